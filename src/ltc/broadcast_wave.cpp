#include "broadcast_wave.h"

#include "base/write_failure.h"

#include <QFile>
#include <QtEndian>

namespace wav {
namespace {

// The bext fixed part of version 0 (EBU Tech 3285): Description 256, Originator 32,
// OriginatorReference 32, OriginationDate 10 and OriginationTime 8 bytes of text, the
// 64-bit TimeReference, then Version and the 254 reserved bytes. No coding history.
constexpr int bextTextBytes = 256 + 32 + 32 + 10 + 8;
constexpr int bextTailBytes = 2 + 254;
constexpr uint32_t bextChunkSize = bextTextBytes + 8 + bextTailBytes;
constexpr uint32_t fmtChunkSize = 16;
constexpr uint16_t pcmFormat = 1;
// ds64 (EBU Tech 3306): RIFF size, data size and sample count of 64 bits, then the length
// of a table of further chunk sizes, which these files never need.
constexpr uint32_t ds64ChunkSize = 8 + 8 + 8 + 4;
// What an RF64 file holds in the 32-bit size fields: "look in ds64".
constexpr uint32_t sizeInDs64 = 0xFFFFFFFFu;

constexpr qint64 riffSizeOffset = 4;
constexpr qint64 riffDataSizeOffset = 650;
constexpr qint64 ds64RiffSizeOffset = 20;
constexpr qint64 ds64DataSizeOffset = 28;
constexpr qint64 ds64SampleCountOffset = 36;
constexpr qint64 rf64BlockAlignOffset = 32 + (rf64HeaderSize - riffHeaderSize);

template <typename T> void append(QByteArray& bytes, T value)
{
    char le[sizeof(T)];
    qToLittleEndian(value, le);
    bytes.append(le, sizeof(T));
}

template <typename T> bool writeAt(QFileDevice& file, qint64 offset, T value)
{
    char le[sizeof(T)];
    qToLittleEndian(value, le);
    return file.seek(offset) && file.write(le, sizeof(T)) == qint64(sizeof(T));
}

} // namespace

Layout layoutFor(uint64_t dataBytes)
{
    const uint64_t riffSize = uint64_t(riffHeaderSize) - 8 + dataBytes;
    return riffSize <= largestRiffSize ? Layout::Riff : Layout::Rf64;
}

int headerSize(Layout layout)
{
    return layout == Layout::Riff ? riffHeaderSize : rf64HeaderSize;
}

bool canDescribe(Layout layout, uint64_t fileLength)
{
    return layout == Layout::Rf64 || fileLength <= largestRiffSize + 8;
}

QByteArray header(int sampleRate, int bitsPerSample, int channels, int64_t timeReference, Layout layout)
{
    QByteArray bytes;
    bytes.reserve(rf64HeaderSize);
    const bool rf64 = layout == Layout::Rf64;
    bytes.append(rf64 ? "RF64" : "RIFF", 4);
    append<uint32_t>(bytes, rf64 ? sizeInDs64 : 0);
    if (rf64) {
        bytes.append("WAVEds64", 8);
        append<uint32_t>(bytes, ds64ChunkSize);
        append<uint64_t>(bytes, 0); // RIFF size
        append<uint64_t>(bytes, 0); // data size
        append<uint64_t>(bytes, 0); // sample count
        append<uint32_t>(bytes, 0); // table length
        bytes.append("fmt ", 4);
    } else {
        bytes.append("WAVEfmt ", 8);
    }
    append<uint32_t>(bytes, fmtChunkSize);
    append<uint16_t>(bytes, pcmFormat);
    append<uint16_t>(bytes, uint16_t(channels));
    append<uint32_t>(bytes, uint32_t(sampleRate));
    append<uint32_t>(bytes, uint32_t(channels * sampleRate * bitsPerSample / 8));
    append<uint16_t>(bytes, uint16_t(channels * bitsPerSample / 8));
    append<uint16_t>(bytes, uint16_t(bitsPerSample));
    bytes.append("bext", 4);
    append<uint32_t>(bytes, bextChunkSize);
    bytes.append(bextTextBytes, '\0');
    append<int64_t>(bytes, timeReference);
    bytes.append(bextTailBytes, '\0');
    bytes.append("data", 4);
    append<uint32_t>(bytes, rf64 ? sizeInDs64 : 0);
    return bytes;
}

Layout layoutOf(QFileDevice& file)
{
    char id[4] = {};
    const bool read = file.seek(0) && file.read(id, 4) == 4;
    return read && QByteArray(id, 4) == "RF64" ? Layout::Rf64 : Layout::Riff;
}

Expected<void, QString> patchSizes(QFileDevice& file)
{
    const uint64_t length = uint64_t(file.size());
    const Layout layout = layoutOf(file);
    if (!canDescribe(layout, length))
        return Unexpected(QStringLiteral("the file is longer than its header can describe"));
    bool written = false;
    if (layout == Layout::Riff) {
        written = writeAt<uint32_t>(file, riffSizeOffset, uint32_t(length - 8))
            && writeAt<uint32_t>(file, riffDataSizeOffset, uint32_t(length - riffHeaderSize));
    } else {
        char le[2] = {};
        const uint64_t dataBytes = length - rf64HeaderSize;
        if (file.seek(rf64BlockAlignOffset) && file.read(le, 2) == 2) {
            const uint16_t blockAlign = qMax<uint16_t>(1, qFromLittleEndian<uint16_t>(le));
            written = writeAt<uint64_t>(file, ds64RiffSizeOffset, length - 8)
                && writeAt<uint64_t>(file, ds64DataSizeOffset, dataBytes)
                && writeAt<uint64_t>(file, ds64SampleCountOffset, dataBytes / blockAlign);
        }
    }
    if (!written)
        return Unexpected(writeFailure(file));
    return {};
}

} // namespace wav

Expected<void, QString> makeWav(const QString& fileName, int sampleRate, int bitsPerSample, int channels,
    int64_t timeReference, uint64_t plannedDataBytes)
{
    const QByteArray bytes
        = wav::header(sampleRate, bitsPerSample, channels, timeReference, wav::layoutFor(plannedDataBytes));
    QFile file(fileName);
    // Unbuffered: the header is one write, whose shortfall shows at once.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return Unexpected(file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString reason = writeFailure(file);
        file.remove(); // a header cut short is no WAVE file
        return Unexpected(reason);
    }
    return {};
}
