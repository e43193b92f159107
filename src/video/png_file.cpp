/*
 * Encodes an image as PNG by cutting it into runs of black and non-black rows. Each run becomes a
 * deflate segment of its own; black ones come from a cache keyed by row count, the others are
 * converted to RGB and compressed. The checksum of all rows grows alongside, and the chunks are
 * then assembled in a buffer that is reused for the next image.
 */
#include "png_file.h"

#include <QFile>

#include <cstring>

namespace {

// Alpha is part of the comparison, so a pixel must be opaque to count as black; any other row is
// simply compressed.
constexpr QRgb black = 0xff000000;

// Most significant byte first, whatever the machine's own order: 480 becomes 00 00 01 E0.
void appendBigEndian(QByteArray& out, uint32_t value)
{
    const char bytes[4] = { char(value >> 24), char(value >> 16), char(value >> 8), char(value) };
    out.append(bytes, 4);
}

} // namespace

PngWriter::PngWriter()
{
    // Raw deflate (negative window bits): the zlib header and trailer are written here.
    deflateInit2(&zlib_, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
}

PngWriter::~PngWriter()
{
    deflateEnd(&zlib_);
}

// Compresses one independent segment: no match reaches back into an earlier one.
void PngWriter::deflateSegment(const uchar* data, size_t length, int flush, QByteArray& out)
{
    // Also sets total_out back to 0, which the loop below uses as its offset into this segment.
    deflateReset(&zlib_);
    zlib_.next_in = const_cast<uchar*>(data);
    zlib_.avail_in = uInt(length);
    const int start = out.size();
    const int room = int(deflateBound(&zlib_, uLong(length))) + 16; // + the flush marker
    do {
        out.resize(start + int(zlib_.total_out) + room);
        zlib_.next_out = reinterpret_cast<Bytef*>(out.data() + start + zlib_.total_out);
        zlib_.avail_out = uInt(room);
        // A completely filled output may mean that more is pending, so the loop makes room and
        // calls again until some space is left over.
        deflate(&zlib_, flush);
    } while (zlib_.avail_out == 0);
    out.resize(start + int(zlib_.total_out));
}

// Compared with memcmp, which the C library does many bytes at a time.
bool PngWriter::isBlackRow(const QImage& image, int y) const
{
    // Reads as many pixels as blackRow_ holds, so encode must have matched it to the image's width
    // first.
    return std::memcmp(image.constScanLine(y), blackRow_.data(), blackRow_.size() * sizeof(QRgb)) == 0;
}

const PngWriter::BlackRows& PngWriter::blackRows(int rowCount, size_t rowBytes)
{
    auto found = blackRuns_.find(rowCount);
    if (found != blackRuns_.end())
        return found->second;
    // A black row is all zeros in the file too: the filter byte 0, then zero RGB bytes. At 480
    // wide that is 1441 zeros a row.
    const std::vector<uchar> zeros(rowCount * rowBytes, 0);
    BlackRows run;
    deflateSegment(zeros.data(), zeros.size(), Z_SYNC_FLUSH, run.deflated);
    run.adler = adler32(adler32(0, nullptr, 0), zeros.data(), uInt(zeros.size()));
    // A map does not move its entries, so the returned reference outlasts later insertions, until
    // encode clears the map for another width.
    return blackRuns_.emplace(rowCount, std::move(run)).first->second;
}

void PngWriter::appendChunk(const char* type, const QByteArray& data)
{
    appendBigEndian(file_, uint32_t(data.size()));
    file_.append(type, 4);
    file_.append(data);
    // The CRC runs over the type and the data but not the length.
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size()));
    appendBigEndian(file_, uint32_t(crc));
}

const QByteArray& PngWriter::encode(const QImage& image)
{
    const int width = image.width();
    const int height = image.height();
    const size_t rowBytes = size_t(width) * 3 + 1;
    // The cached runs are keyed by row count alone, so they hold for one width only.
    if (width != cachedWidth_) {
        blackRuns_.clear();
        blackRow_.assign(size_t(width), black);
        cachedWidth_ = width;
    }

    idat_.clear();
    idat_.append("\x78\x01", 2); // deflate, 32 KB window, fastest level
    uLong adler = adler32(0, nullptr, 0);
    for (int y = 0; y < height;) {
        const bool black = isBlackRow(image, y);
        int end = y + 1;
        // Extends the run while rows stay of the same kind: if rows 0 to 3 carry blocks and row 4
        // is black, the first run ends at 4.
        while (end < height && isBlackRow(image, end) == black)
            ++end;
        const size_t length = (end - y) * rowBytes;
        if (black) {
            const BlackRows& run = blackRows(end - y, rowBytes);
            idat_.append(run.deflated);
            // Joins the two checksums from the length of the second part alone, without reading
            // the zeros again.
            adler = adler32_combine(adler, run.adler, z_off_t(length));
        } else {
            rows_.resize(length);
            uchar* out = rows_.data();
            for (int row = y; row < end; ++row) {
                *out++ = 0; // filter type None
                const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(row));
                for (int x = 0; x < width; ++x) {
                    *out++ = uchar(qRed(pixels[x]));
                    *out++ = uchar(qGreen(pixels[x]));
                    *out++ = uchar(qBlue(pixels[x]));
                }
            }
            deflateSegment(rows_.data(), length, Z_SYNC_FLUSH, idat_);
            adler = adler32(adler, rows_.data(), uInt(length));
        }
        y = end;
    }
    // The segments before it end in a sync flush, which does not close the stream; without this
    // block a reader would expect more data.
    deflateSegment(nullptr, 0, Z_FINISH, idat_); // the final, empty block
    appendBigEndian(idat_, uint32_t(adler));

    QByteArray header;
    appendBigEndian(header, uint32_t(width));
    appendBigEndian(header, uint32_t(height));
    header.append("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, no filter method, no interlace

    file_.clear();
    file_.append("\x89PNG\r\n\x1a\n", 8);
    appendChunk("IHDR", header);
    appendChunk("IDAT", idat_);
    appendChunk("IEND", QByteArray());
    return file_;
}

bool PngWriter::write(const QImage& image, const QString& path, QString* error)
{
    const QByteArray& bytes = encode(image);
    QFile file(path);
    // Flushing here brings out errors from buffered bytes while they can still be reported, and
    // the error is checked again after closing.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush()) {
        file.close();
        if (file.error() == QFileDevice::NoError)
            return true;
    }
    *error = QStringLiteral("%1: %2").arg(path, file.errorString());
    return false;
}
