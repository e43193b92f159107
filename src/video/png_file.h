#pragma once
// Writes the frame images as PNG: 8-bit RGB, as Qt writes an RGB32 image, with the least
// work. The frames are temporary and read once by FFmpeg, so the rows go unfiltered through
// zlib at its fastest level, and the work that repeats from frame to frame is done once:
// - one compressor per writer, reset rather than set up anew for every file;
// - most rows of a frame are black, and the compressed form of a run of black rows is kept
//   and copied, so only the rows of the VITC line and of the text are compressed.
// Qt's own writer spends most of its time choosing adaptive row filters.
//
// Layout (ISO/IEC 15948): the 8-byte signature, then the chunks IHDR (width, height, bit
// depth 8, colour type 2 = RGB, compression 0, filter method 0, no interlace), one IDAT and
// IEND; every chunk is its big-endian length, its type, its data and the CRC-32 of type and
// data. IDAT holds a zlib stream (RFC 1950) of the rows, each a filter byte 0 and the RGB
// bytes: the header 78 01, raw deflate segments (RFC 1951) that each end on a byte boundary
// (a sync flush), so they can be joined in any order, a final empty block, and the Adler-32
// of all rows.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <map>
#include <vector>
#include <zlib.h>

class PngWriter {
public:
    PngWriter();
    ~PngWriter();
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    // The PNG file of an RGB32 image.
    const QByteArray& encode(const QImage& image);
    // Encodes and writes; false with the reason in *error when the file could not be written.
    bool write(const QImage& image, const QString& path, QString* error);

private:
    struct BlackRows {
        QByteArray deflated;
        uLong adler = 0;
    };

    void deflateSegment(const uchar* data, size_t length, int flush, QByteArray& out);
    bool isBlackRow(const QImage& image, int y) const;
    const BlackRows& blackRows(int rowCount, size_t rowBytes);
    void appendChunk(const char* type, const QByteArray& data);

    z_stream zlib_ {};
    int cachedWidth_ = -1;
    std::map<int, BlackRows> blackRuns_; // by row count, for rows of cachedWidth_
    std::vector<QRgb> blackRow_; // cachedWidth_ black pixels
    std::vector<uchar> rows_;
    QByteArray idat_;
    QByteArray file_;
};
