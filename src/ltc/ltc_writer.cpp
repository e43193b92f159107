/*
 * Turns a job into LTC audio: a job that does not append first creates its file with a header,
 * then both kinds take the same path and add samples at the file's end. That path walks the frame
 * words the clip touches, encodes each into SampleFile's buffer and lets finish() write the rest
 * and patch the sizes. A stop returns before finish(), so buffered samples are dropped and the
 * header sizes stay unpatched.
 */
#include "ltc_writer.h"

#include "base/feedback.h"
#include "broadcast_wave.h"
#include "frame_word.h"
#include "sample_file.h"
#include "timecode/timecode.h"
#include "waveform.h"

#include <algorithm>

namespace {

constexpr int sampleRate = 48000;
constexpr int bitsPerSample = 16;
constexpr int channels = 1;
// Clips of more frames than this show percentage messages, one per hundredth.
constexpr int64_t messageSteps = 100;

Unexpected<QString> writeFailure(const QString& fileName, const QString& reason)
{
    return Unexpected(QStringLiteral("Could not write %1:\n%2").arg(fileName, reason));
}

const QString& writtenPath(const LtcJob& job)
{
    return job.outputPath.isEmpty() ? job.fileName : job.outputPath;
}

// Appends the job's frames to the end of its existing file and writes the file's sizes.
Expected<LtcWritten, QString> genLTCframes(const LtcJob& job, Feedback& feedback)
{
    const Rate& rate = job.rate;
    const BitCells cells(ltcRate(*rate.row()), makeVol(job.levelDb), job.lowpass);
    SampleFile file(writtenPath(job));
    if (const Expected<void, QString> opened = file.open(); !opened)
        return writeFailure(job.fileName, opened.error());

    feedback.startingFile(job.fileName, double(job.frameCount) * rate.denominator() / rate.numerator());
    // 1000 frames give a step of 10; at 100 frames or fewer the step is 0, which also keeps the
    // modulo below from dividing by zero.
    const int64_t step = job.frameCount > messageSteps ? job.frameCount / messageSteps : 0;
    int messages = 0;
    BiphaseEncoder encoder(cells);
    const Timecode labels = Timecode::fromFrames(rate, 0);
    const int64_t end = job.firstFrame + job.frameCount;
    const int perWord = rate.framesPerWord();
    // With two frames per word, frames 3 to 6 touch words 1 to 3: the second half of word 1, all
    // of word 2 and the first half of word 3.
    const WordSpan span = wordSpan(perWord, job.firstFrame, job.frameCount);
    // The frame count is tested too, because an empty clip starting inside a word still spans that
    // word.
    for (int64_t w = span.firstWord; w < span.endWord && job.frameCount > 0; ++w) {
        const int64_t wordFrame = w * perWord;
        for (int64_t f = std::max(wordFrame, job.firstFrame); f < std::min(wordFrame + perWord, end); ++f) {
            if (job.stop && *job.stop)
                return LtcWritten::Stopped;
            // An absolute frame number decides, not the place in the clip.
            if (step != 0 && (f + 1) % step == 0) {
                feedback.progress(job.fileName, f - job.firstFrame + 1, job.frameCount);
                feedback.info_status(job.fileName + ": " + QString::number(messages++) + "% done");
            }
        }
        // On a failed write the loop just ends; finish() below returns the stored reason.
        char* out = file.reserve(BiphaseEncoder::maxFrameBytes);
        if (!out)
            break;
        const LtcFrameWord word = ltcFrameWord(
            wordLabel(labels.frames_to_tc(wordFrame), rate), rate.dropFrame(), job.userBits, rate.family());
        if (w == span.firstWord && span.startsHalfWay) {
            // The first half belongs to the frame before the clip: paced, then overwritten.
            encoder.encodeHalf(word, 0, out);
            // Encoding the first half has already advanced the polarity and pacing, so this half
            // continues from them; only its bytes are committed.
            file.commit(encoder.encodeHalf(word, 1, out));
        } else if (w + 1 == span.endWord && span.endsHalfWay) {
            file.commit(encoder.encodeHalf(word, 0, out));
        } else {
            file.commit(encoder.encodeFrame(word, out));
        }
    }
    if (const Expected<void, QString> finished = file.finish(); !finished)
        return writeFailure(job.fileName, finished.error());
    feedback.info_status(job.fileName + " is done");
    return LtcWritten::Complete;
}

} // namespace

Expected<LtcWritten, QString> writeLtc(const LtcJob& job, Feedback& feedback)
{
    if (!job.appends) {
        const Expected<void, QString> made = makeWav(
            writtenPath(job), sampleRate, bitsPerSample, channels, job.timeReference, job.plannedDataBytes);
        if (!made)
            return Unexpected(QStringLiteral("Could not create %1:\n%2").arg(job.fileName, made.error()));
    }
    return genLTCframes(job, feedback);
}
