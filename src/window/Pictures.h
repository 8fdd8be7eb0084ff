#pragma once

#include <QIcon>
#include <QImage>
#include <QString>
#include <stdexcept>

// The faces and hands are compiled into the program; these are their resource names.
QString facePictureName(int index); // by FacePicture
QString handPictureName(int index); // by HandPicture

// The program's icon, a plain application window, at the sizes the desktop asks for.
QIcon programIcon();

// What each picture shows, in words a screen reader speaks.
QString facePictureText(int index);
QString handPictureText(int index);

class PictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Decodes one embedded picture. A picture that cannot be decoded is a broken build, and the
// window must not open with a blank box in its place: this throws PictureError naming it.
QImage loadPicture(const QString& resourceName);
