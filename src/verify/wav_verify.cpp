/*
 * Feeds the samples of a WAVE file block by block through an LtcStream and turns what it finds
 * into facts and failures. A file that cannot be opened, has no usable layout or holds no LTC
 * returns early with that one failure. After that failures add up, so a file can fail for its LTC
 * and its bext time reference at once.
 */
#include "wav_verify.h"

#include "bext_check.h"
#include "ltc_stream.h"
#include "ltc_verdict.h"
#include "plural.h"
#include "wav_file.h"

#include <QFile>

#include <vector>

namespace {

// In sample frames, not bytes: 65536 frames of 24-bit stereo make a block of 393216 bytes.
constexpr qint64 blockFrames = 1 << 16;

QString describe(const WavLayout& layout)
{
    const PcmFormat& pcm = layout.pcm;
    return QString("%1 WAVE, %2-bit PCM, %3 Hz, %4 channel%5")
        .arg(QString::fromLatin1(layout.form))
        .arg(pcm.bitsPerSample)
        .arg(pcm.sampleRate)
        .arg(pcm.channels)
        .arg(pcm.channels == 1 ? "" : "s");
}

} // namespace

FileFindings verifyWav(const QString& path, const VerifyOptions& options, const VerifyProgress& progress)
{
    FileFindings found;
    found.path = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        found.failures << "cannot be read: " + file.errorString();
        return found;
    }
    const Expected<WavLayout, QString> layout = readWavLayout(file);
    if (!layout) {
        found.failures << layout.error();
        return found;
    }
    found.format = describe(*layout);
    const PcmFormat& pcm = layout->pcm;

    LtcStream stream(pcm);
    file.seek(layout->dataOffset);
    std::vector<char> block(size_t(blockFrames * pcm.blockAlign()));
    qint64 remaining = layout->dataBytes;
    while (remaining > 0) {
        const qint64 got = file.read(block.data(), std::min<qint64>(remaining, qint64(block.size())));
        // Without this exit a read that gives nothing would leave remaining unchanged and the loop
        // would not end.
        if (got <= 0)
            break;
        const qint64 frames = got / pcm.blockAlign();
        stream.write(block.data(), size_t(frames));
        remaining -= frames * pcm.blockAlign();
        if (progress)
            progress(double(layout->dataBytes - remaining) / double(layout->dataBytes));
    }
    stream.finish();

    found.ltc = stream.findings();
    if (!found.ltc) {
        found.failures << "no LTC found";
        return found;
    }
    if (pcm.channels > 1)
        found.ltcChannelNote = QString("LTC on channel %1").arg(stream.channel() + 1);
    found.failures << ltcFailures(*found.ltc, options.allowJumps);
    const LtcWordCheck* check = stream.check();
    // Needs both a time reference in the file and a first word with a frame count of 0 or more;
    // otherwise bext stays empty and adds no failure.
    if (layout->timeReference && check->firstFrames() >= 0) {
        found.bext = checkBext(*layout->timeReference, *check->rate(), pcm.sampleRate, check->firstFrames(),
            found.ltc->first.sample);
        if (!found.bext->agrees)
            found.failures << QString(
                "the bext time reference is %1 samples from where the first LTC word puts it")
                                  .arg(found.bext->differenceSamples, 0, 'f', 1);
    }
    return found;
}
