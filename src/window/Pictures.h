#pragma once

#include <QIcon>
#include <QImage>
#include <QString>
#include <stdexcept>

// The faces and hands are compiled into the program; these are their resource names.
QString facePictureResource(int index); // by FacePicture
QString handPictureResource(int index); // by HandPicture

// The program's icon, a plain application window, at the sizes the desktop asks for.
QIcon programIcon();

// Each picture's accessible name: what it shows, in the words a screen reader speaks.
QString faceAccessibleName(int index);
QString handAccessibleName(int index);

class PictureError : public std::runtime_error {
public:
    explicit PictureError(const QString& resourceName)
        : std::runtime_error("cannot decode the picture " + resourceName.toStdString()),
          resourceName(resourceName) {}
    const QString resourceName;
};

// Decodes one embedded picture. A picture that cannot be decoded is a broken build, and the
// window must not open with a blank box in its place: this throws PictureError naming it.
QImage loadPicture(const QString& resourceName);
