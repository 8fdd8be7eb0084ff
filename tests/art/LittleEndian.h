#pragma once

#include <QByteArray>
#include <QtEndian>

// Field readers for the BMP and ICO headers. An icon's directory says where its images start, so a
// truncated or damaged file can point past its own end: a field that does not lie wholly inside
// the bytes reads as 0, and the file fails the size checks instead of crashing the test process.
template <typename Field> quint32 fieldAt(const QByteArray& bytes, qsizetype offset) {
    if (offset < 0 || offset > bytes.size() - qsizetype{sizeof(Field)})
        return 0;
    // Byte by byte through QByteArrayView: GCC's bounds check, in the sanitizer build, cannot
    // see that the size test above keeps a read through the raw pointer inside the bytes.
    quint32 value = 0;
    for (qsizetype index = qsizetype{sizeof(Field)} - 1; index >= 0; --index)
        value = value << 8 | quint8(QByteArrayView(bytes).at(offset + index));
    return value;
}

inline quint32 byteAt(const QByteArray& bytes, qsizetype offset) {
    return fieldAt<quint8>(bytes, offset);
}

inline quint32 u16At(const QByteArray& bytes, qsizetype offset) {
    return fieldAt<quint16>(bytes, offset);
}

inline quint32 u32At(const QByteArray& bytes, qsizetype offset) {
    return fieldAt<quint32>(bytes, offset);
}
