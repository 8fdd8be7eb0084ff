#pragma once

#include <QByteArray>
#include <QtGlobal>

// Field readers for the BMP and ICO headers. Reading past the end gives 0 rather than crashing,
// so a truncated file fails the size checks instead of the test process.
inline quint32 byteAt(const QByteArray& bytes, qsizetype offset) {
    return offset >= 0 && offset < bytes.size() ? static_cast<quint8>(bytes[offset]) : 0;
}

inline quint32 u16At(const QByteArray& bytes, qsizetype offset) {
    return byteAt(bytes, offset) | byteAt(bytes, offset + 1) << 8;
}

inline quint32 u32At(const QByteArray& bytes, qsizetype offset) {
    return u16At(bytes, offset) | u16At(bytes, offset + 2) << 16;
}
