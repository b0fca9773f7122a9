// PngFiles' builders in Qt's bytes, for the tests that build PNG files on Qt.
#pragma once

#include "PngFiles.h"

#include <QByteArray>

// Both conversions carry the length along, so zero bytes inside PNG data survive the way there and
// back.
inline std::string StdBytes(const QByteArray& bytes) { return bytes.toStdString(); }
inline QByteArray QtBytes(const std::string& bytes) { return QByteArray::fromStdString(bytes); }

// The PngFiles qualifier matters in these wrappers: an unqualified call could pick the wrapper of
// the same name.
inline QByteArray BigEndian(quint32 v) { return QtBytes(PngFiles::BigEndian(v)); }

inline QByteArray PngSignature() { return QtBytes(PngFiles::Signature()); }

inline QByteArray Chunk(const QByteArray& type, const QByteArray& data) {
    // The length and CRC are computed by the builder from the converted bytes.
    return QtBytes(PngFiles::Chunk(StdBytes(type), StdBytes(data)));
}

inline QByteArray Ihdr(quint32 width, quint32 height, char colourType = 6) {
    return QtBytes(PngFiles::Ihdr(width, height, colourType));
}

inline QByteArray PngHeaderOnly(quint32 width, quint32 height) {
    return QtBytes(PngFiles::HeaderOnly(width, height));
}

inline QByteArray Compressed(const QByteArray& data) {
    return QtBytes(PngFiles::Compressed(StdBytes(data)));
}

inline QByteArray FilledIdat(int bytesPerRow, int rows, char value) {
    // The counts become unsigned, so a negative one would turn into a huge size.
    return QtBytes(PngFiles::FilledIdat(std::uint32_t(bytesPerRow), std::uint32_t(rows), value));
}

inline QByteArray Iend() { return QtBytes(PngFiles::Iend()); }
