#include "ltc_writer.h"

#include "base/feedback.h"
#include "broadcast_wave.h"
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

bool refuse(Feedback& feedback, const QString& message)
{
    feedback.warnuser(message);
    return false;
}

QString writeFailure(const QString& fileName, const QString& reason)
{
    return QStringLiteral("Could not write %1:\n%2").arg(fileName, reason);
}

const QString& writtenPath(const LtcJob& job)
{
    return job.outputPath.isEmpty() ? job.fileName : job.outputPath;
}

// Appends the job's frames to the end of its existing file and writes the file's sizes.
bool genLTCframes(const LtcJob& job, Feedback& feedback)
{
    const Rate& rate = job.rate;
    const BitCells cells(ltcRate(*rate.row()), makeVol(job.levelDb), job.lowpass);
    SampleFile file(writtenPath(job));
    if (!file.open())
        return refuse(feedback, writeFailure(job.fileName, file.error()));

    feedback.startingFile(job.fileName, double(job.frameCount) * rate.denominator() / rate.numerator());
    const int64_t step = job.frameCount > messageSteps ? job.frameCount / messageSteps : 0;
    int messages = 0;
    BiphaseEncoder encoder(cells);
    const Timecode labels = Timecode::fromFrames(rate, 0);
    const int64_t end = job.firstFrame + job.frameCount;
    const int perWord = rate.framesPerWord();
    const WordSpan span = wordSpan(perWord, job.firstFrame, job.frameCount);
    for (int64_t w = span.firstWord; w < span.endWord && job.frameCount > 0; ++w) {
        const int64_t wordFrame = w * perWord;
        for (int64_t f = std::max(wordFrame, job.firstFrame); f < std::min(wordFrame + perWord, end); ++f) {
            if (job.stop && *job.stop)
                return false;
            // An absolute frame number decides, not the place in the clip.
            if (step != 0 && (f + 1) % step == 0) {
                feedback.progress(job.fileName, f - job.firstFrame + 1, job.frameCount);
                feedback.info_status(job.fileName + ": " + QString::number(messages++) + "% done");
            }
        }
        char* out = file.reserve(BiphaseEncoder::maxFrameBytes);
        if (!out)
            break;
        const LtcFrameWord word = ltcFrameWord(
            wordLabel(labels.frames_to_tc(wordFrame), rate), rate.dropFrame(), job.userBits, rate.family());
        if (w == span.firstWord && span.startsHalfWay) {
            // The first half belongs to the frame before the clip: paced, then overwritten.
            encoder.encodeHalf(word, 0, out);
            file.commit(encoder.encodeHalf(word, 1, out));
        } else if (w + 1 == span.endWord && span.endsHalfWay) {
            file.commit(encoder.encodeHalf(word, 0, out));
        } else {
            file.commit(encoder.encodeFrame(word, out));
        }
    }
    if (!file.error().isEmpty() || !file.finish())
        return refuse(feedback, writeFailure(job.fileName, file.error()));
    feedback.info_status(job.fileName + " is done");
    return true;
}

} // namespace

bool writeLtc(const LtcJob& job, Feedback& feedback)
{
    QString error;
    if (!job.appends
        && !makeWav(writtenPath(job), sampleRate, bitsPerSample, channels, job.timeReference,
            job.plannedDataBytes, &error))
        return refuse(feedback, QStringLiteral("Could not create %1:\n%2").arg(job.fileName, error));
    return genLTCframes(job, feedback);
}
