/*
 * Walks the chunks of a WAVE file from byte 12 on and gathers the PCM format, the 64-bit data size
 * and the bext time reference until it meets the data chunk. That chunk ends the walk, so the
 * others count only when they stand before it. Each chunk is reached by an absolute seek, which
 * lets a branch read as little of a body as it needs.
 */
#include "wav_file.h"

#include <QtEndian>

namespace {

constexpr uint16_t formatPcm = 1;
constexpr uint16_t formatExtensible = 0xFFFE;
constexpr uint32_t sizeInDs64 = 0xFFFFFFFFu;
// bext: Description 256, Originator 32, OriginatorReference 32, OriginationDate 10,
// OriginationTime 8, then TimeReferenceLow and TimeReferenceHigh.
constexpr int bextTimeReferenceOffset = 338;

bool isWaveForm(const QByteArray& head)
{
    const QByteArray form = head.left(4);
    return head.size() >= 12 && (form == "RIFF" || form == "RF64" || form == "BW64")
        && head.mid(8, 4) == "WAVE";
}

// Checks no bounds: the caller makes sure that offset + sizeof(T) bytes are there.
template <typename T> T little(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

Expected<PcmFormat, QString> readFormat(const QByteArray& fmt)
{
    if (fmt.size() < 16)
        return Unexpected(QStringLiteral("its fmt chunk is too short"));
    PcmFormat format;
    uint16_t tag = little<uint16_t>(fmt, 0);
    // WAVE_FORMAT_EXTENSIBLE names the real format in the first two bytes of its sub-format GUID.
    if (tag == formatExtensible && fmt.size() >= 26)
        tag = little<uint16_t>(fmt, 24);
    format.channels = little<uint16_t>(fmt, 2);
    format.sampleRate = int(little<uint32_t>(fmt, 4));
    format.bitsPerSample = little<uint16_t>(fmt, 14);
    const bool supportedBits
        = format.bitsPerSample == 16 || format.bitsPerSample == 24 || format.bitsPerSample == 32;
    // At least one channel of at least 16 bits also keeps the block size that readWavLayout
    // divides by above zero. A rate past 2^31 - 1 turns negative in the int and fails here too.
    if (tag != formatPcm || !supportedBits || format.channels < 1 || format.sampleRate < 1)
        return Unexpected(QString("its samples are not integer PCM of 16, 24 or 32 bits (format %1, %2 bits)")
                              .arg(tag)
                              .arg(format.bitsPerSample));
    return format;
}

} // namespace

bool looksLikeWave(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && isWaveForm(file.read(12));
}

Expected<WavLayout, QString> readWavLayout(QFile& file)
{
    WavLayout layout;
    const QByteArray head = file.read(12);
    if (!isWaveForm(head))
        return Unexpected(QStringLiteral("it is not a WAVE file"));
    layout.form = head.left(4);
    const qint64 fileSize = file.size();
    std::optional<uint64_t> ds64DataSize;
    bool haveFormat = false;
    qint64 position = 12;
    while (position + 8 <= fileSize) {
        file.seek(position);
        const QByteArray chunk = file.read(8);
        const QByteArray id = chunk.left(4);
        uint64_t size = little<uint32_t>(chunk, 4);
        const qint64 body = position + 8;
        if (id == "data") {
            if (size == sizeInDs64 && ds64DataSize)
                size = *ds64DataSize;
            if (!haveFormat)
                return Unexpected(QStringLiteral("its data chunk comes before any fmt chunk"));
            // The size is capped at INT64_MAX first, since a larger one would turn negative as
            // qint64. With 1007 bytes left in the file, a stated size of 2000 and 4-byte sample
            // frames, available is 1007 and dataBytes 1004.
            const qint64 available
                = std::min<qint64>(fileSize - body, qint64(std::min<uint64_t>(size, INT64_MAX)));
            layout.dataOffset = body;
            layout.dataBytes = available - available % layout.pcm.blockAlign();
            return layout;
        }
        // Bytes 0-7 of the body hold the RIFF size, bytes 8-15 the size of the data chunk.
        if (id == "ds64" && size >= 16) {
            const QByteArray sizes = file.read(16);
            if (sizes.size() == 16)
                ds64DataSize = little<uint64_t>(sizes, 8);
        } else if (id == "fmt ") {
            const Expected<PcmFormat, QString> format
                = readFormat(file.read(qint64(std::min<uint64_t>(size, 64))));
            if (!format)
                return Unexpected(format.error());
            layout.pcm = *format;
            haveFormat = true;
        } else if (id == "bext" && size >= bextTimeReferenceOffset + 8) {
            file.seek(body + bextTimeReferenceOffset);
            const QByteArray reference = file.read(8);
            if (reference.size() == 8)
                layout.timeReference = int64_t(little<uint64_t>(reference, 0));
        }
        // A 5-byte body at 20 ends at 25, and the next chunk starts at 26. Here size still comes
        // from 32 bits, so the sum does not overflow and each step moves on by at least 8 bytes.
        position = body + qint64(size) + qint64(size & 1); // chunks are padded to even sizes
    }
    return Unexpected(
        haveFormat ? QStringLiteral("it has no data chunk") : QStringLiteral("it has no fmt chunk"));
}
