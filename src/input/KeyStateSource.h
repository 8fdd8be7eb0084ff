#pragma once

#include <QObject>
#include <cstdint>

// Answers the state of one key, by virtual-key code, as the program's own keyboard input has
// left it: bit 0x80 is set while the key is down. A down key may set the bits above it too.
//
// changed() says that a key went down or up: the answers may now differ. It tells whoever reads
// the keys to read them again, and is never a key event to act on.
class KeyStateSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual std::int16_t keyState(int virtualKey) const = 0;

Q_SIGNALS:
    void changed();
};
