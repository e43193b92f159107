/*
 * Reads the header and the 16-bit samples of RIFF and RF64 WAVE files. readWavInfo walks the
 * chunks up to the data chunk and notes its offset and size, which forEachSampleBlock uses to seek
 * there and hand the samples on in blocks. readSamples joins those blocks into one vector.
 */
#include "wav_reader.h"

#include <QFile>
#include <QtEndian>

namespace {

template <typename T> T le(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

} // namespace

WavInfo readWavInfo(const QString& path)
{
    WavInfo info;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        info.error = file.errorString();
        return info;
    }
    info.fileSize = file.size();
    const QByteArray head = file.read(12);
    if (head.size() < 12 || (head.left(4) != "RIFF" && head.left(4) != "RF64") || head.mid(8, 4) != "WAVE") {
        info.error = "not a WAVE file";
        return info;
    }
    info.form = head.left(4);
    info.riffSize32 = le<uint32_t>(head, 4);
    info.riffSize = info.riffSize32;
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(8);
        if (chunk.size() < 8)
            break;
        const QByteArray id = chunk.left(4);
        const uint32_t size = le<uint32_t>(chunk, 4);
        if (id == "data") {
            info.dataOffset = file.pos();
            info.dataSize32 = size;
            // In an RF64 file the 64-bit size comes from the ds64 chunk read earlier, and the
            // 32-bit field must not replace it.
            if (info.form == "RIFF")
                info.dataSize = size;
            return info;
        }
        // Chunks are padded to an even length: one of 5 bytes takes up 6.
        const QByteArray body = file.read(size + (size & 1));
        if (id == "ds64") {
            info.riffSize = le<uint64_t>(body, 0);
            info.dataSize = le<uint64_t>(body, 8);
            info.ds64Samples = le<uint64_t>(body, 16);
        } else if (id == "fmt ") {
            info.channels = le<uint16_t>(body, 2);
            info.sampleRate = int(le<uint32_t>(body, 4));
            info.bitsPerSample = le<uint16_t>(body, 14);
        } else if (id == "bext") {
            // The fixed text fields before it take 256 + 32 + 32 + 10 + 8 = 338 bytes.
            info.timeReference = le<int64_t>(body, 338);
        }
    }
    info.error = "no data chunk";
    return info;
}

bool forEachSampleBlock(const QString& path, const WavInfo& info,
    const std::function<void(const int16_t* samples, size_t count)>& sink)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(info.dataOffset))
        return false;
    uint64_t left = info.dataSize;
    std::vector<int16_t> block(1 << 16);
    while (left > 0) {
        // 200000 bytes of data come as 131072 and then 68928, or 65536 and 34464 samples.
        const qint64 want = qint64(qMin<uint64_t>(left, block.size() * 2));
        const qint64 got = file.read(reinterpret_cast<char*>(block.data()), want);
        // A file shorter than its header says ends here; the sink keeps the blocks it already had.
        if (got != want)
            return false;
        for (auto& sample : block)
            sample = qFromLittleEndian(sample);
        sink(block.data(), size_t(got / 2));
        left -= uint64_t(got);
    }
    return true;
}

std::vector<int16_t> readSamples(const QString& path)
{
    std::vector<int16_t> samples;
    forEachSampleBlock(path, readWavInfo(path),
        [&](const int16_t* block, size_t count) { samples.insert(samples.end(), block, block + count); });
    return samples;
}
