/*
 * Walks the chunks of a WAVE file from byte 12 on, taking each 8-byte header in turn, until the
 * data chunk ends the walk with a finished layout. What ds64, fmt and bext chunks say is gathered
 * on the way, so it counts only when they stand before the data. A failed step puts its reason in
 * *error and gives no layout.
 */
#include "wav_file.h"

#include <QtEndian>

namespace {

constexpr uint16_t formatPcm = 1;
constexpr uint16_t formatExtensible = 0xFFFE;
// A data chunk with this 32-bit size has its true size in the ds64 chunk.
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

// The caller makes sure that bytes holds sizeof(T) bytes from offset on; nothing is checked here.
template <typename T> T little(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

bool readFormat(const QByteArray& fmt, PcmFormat* pcm, QString* error)
{
    if (fmt.size() < 16) {
        *error = "its fmt chunk is too short";
        return false;
    }
    uint16_t tag = little<uint16_t>(fmt, 0);
    // WAVE_FORMAT_EXTENSIBLE names the real format in the first two bytes of its sub-format GUID.
    if (tag == formatExtensible && fmt.size() >= 26)
        tag = little<uint16_t>(fmt, 24);
    pcm->channels = little<uint16_t>(fmt, 2);
    pcm->sampleRate = int(little<uint32_t>(fmt, 4));
    pcm->bitsPerSample = little<uint16_t>(fmt, 14);
    const bool supportedBits
        = pcm->bitsPerSample == 16 || pcm->bitsPerSample == 24 || pcm->bitsPerSample == 32;
    // No channels or a zero rate is refused here, before readWavLayout and verifyWav divide by the
    // size of a sample frame.
    if (tag != formatPcm || !supportedBits || pcm->channels < 1 || pcm->sampleRate < 1) {
        *error = QString("its samples are not integer PCM of 16, 24 or 32 bits (format %1, %2 bits)")
                     .arg(tag)
                     .arg(pcm->bitsPerSample);
        return false;
    }
    return true;
}

} // namespace

bool looksLikeWave(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && isWaveForm(file.read(12));
}

std::optional<WavLayout> readWavLayout(QFile& file, QString* error)
{
    WavLayout layout;
    const QByteArray head = file.read(12);
    if (!isWaveForm(head)) {
        *error = "it is not a WAVE file";
        return std::nullopt;
    }
    layout.form = head.left(4);
    const qint64 fileSize = file.size();
    std::optional<uint64_t> ds64DataSize;
    bool haveFormat = false;
    qint64 position = 12;
    // A header needs eight bytes, so a tail of one to seven bytes ends the walk.
    while (position + 8 <= fileSize) {
        file.seek(position);
        const QByteArray chunk = file.read(8);
        const QByteArray id = chunk.left(4);
        uint64_t size = little<uint32_t>(chunk, 4);
        const qint64 body = position + 8;
        if (id == "data") {
            // Without a ds64 chunk the size stays at 0xFFFFFFFF and is cut to the file's end
            // below.
            if (size == sizeInDs64 && ds64DataSize)
                size = *ds64DataSize;
            if (!haveFormat) {
                *error = "its data chunk comes before any fmt chunk";
                return std::nullopt;
            }
            // The inner minimum keeps a huge 64-bit size from turning negative in the cast. With
            // 956 bytes left in the file, a stated size of 2000 and 6-byte sample frames, 956
            // bytes are available and 954 are kept.
            const qint64 available
                = std::min<qint64>(fileSize - body, qint64(std::min<uint64_t>(size, INT64_MAX)));
            layout.dataOffset = body;
            layout.dataBytes = available - available % layout.pcm.blockAlign();
            return layout;
        }
        if (id == "ds64" && size >= 16) {
            const QByteArray sizes = file.read(16);
            if (sizes.size() == 16)
                ds64DataSize = little<uint64_t>(sizes, 8);
        } else if (id == "fmt ") {
            // The fields used lie in the first 26 bytes, so a large stated size must not make this
            // read large.
            if (!readFormat(file.read(qint64(std::min<uint64_t>(size, 64))), &layout.pcm, error))
                return std::nullopt;
            haveFormat = true;
        } else if (id == "bext" && size >= bextTimeReferenceOffset + 8) {
            file.seek(body + bextTimeReferenceOffset);
            const QByteArray reference = file.read(8);
            if (reference.size() == 8)
                layout.timeReference = int64_t(little<uint64_t>(reference, 0));
        }
        // Counted from the chunk's start, not from where reading stopped, so partly read bodies do
        // no harm. A 5-byte body at 20 puts the next header at 26.
        position = body + qint64(size) + qint64(size & 1); // chunks are padded to even sizes
    }
    *error = haveFormat ? "it has no data chunk" : "it has no fmt chunk";
    return std::nullopt;
}
