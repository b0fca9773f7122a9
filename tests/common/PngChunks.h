// Builds PNG files chunk by chunk, for pictures no encoder would write: damaged, hostile or
// out of order.
#pragma once

#include <zlib.h>
#include <QByteArray>

inline QByteArray BigEndian(quint32 v) {
    QByteArray bytes;
    for (int shift = 24; shift >= 0; shift -= 8) bytes.append(char(v >> shift));
    return bytes;
}

inline QByteArray PngSignature() { return QByteArray("\x89PNG\r\n\x1a\n", 8); }

// A chunk: length, type, data, CRC.
inline QByteArray Chunk(const QByteArray& type, const QByteArray& data) {
    const QByteArray body = type + data;
    const quint32 crc = crc32(0, reinterpret_cast<const Bytef*>(body.constData()), body.size());
    return BigEndian(quint32(data.size())) + body + BigEndian(crc);
}

// IHDR of 8-bit samples of the given colour type (6: RGBA, 3: palette), not interlaced.
inline QByteArray Ihdr(quint32 width, quint32 height, char colourType = 6) {
    QByteArray data = BigEndian(width) + BigEndian(height);
    data.append(char(8)).append(colourType).append(3, '\0');
    return Chunk("IHDR", data);
}

// A PNG whose header claims the given size, with no image data behind it.
inline QByteArray PngHeaderOnly(quint32 width, quint32 height) {
    return PngSignature() + Ihdr(width, height);
}

inline QByteArray Compressed(const QByteArray& data) {
    uLongf size = compressBound(uLong(data.size()));
    QByteArray packed(int(size), '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
              reinterpret_cast<const Bytef*>(data.constData()), uLong(data.size()), 9);
    packed.truncate(int(size));
    return packed;
}

// The IDAT of a picture whose every row holds `bytesPerRow` bytes of `value`, unfiltered.
inline QByteArray FilledIdat(int bytesPerRow, int rows, char value) {
    QByteArray raw;
    for (int y = 0; y < rows; ++y) raw.append('\0').append(bytesPerRow, value);
    return Chunk("IDAT", Compressed(raw));
}

inline QByteArray Iend() { return Chunk("IEND", {}); }
