/*
 * Renders a clip list to LTC files, one clip at a time. run() takes the clips in order;
 * renderClip() times a clip, creates a WAVE file when one is due, builds the bit cells and hands
 * over to genLTCframes(), which reopens the file by name and appends the samples. fileName_
 * carries the current file from clip to clip, and that file counts as complete only once no
 * further clip will go into it. refuse() and halt() both return false, which ends the whole run;
 * stopped_ tells a stop from a failure.
 */
#include "ltc_renderer.h"

#include "broadcast_wave.h"
#include "base/feedback.h"
#include "frame_word.h"
#include "prefs/prefs.h"
#include "sample_file.h"
#include "timecode/timecode.h"

#include <QFile>

namespace {

constexpr int sampleRate = 48000;
constexpr int bitsPerSample = 16;
constexpr int channels = 1;
// Clips of more frames than this show percentage messages, one per hundredth.
constexpr int64_t messageSteps = 100;

struct ClipTiming {
    LtcRate rate;
    int64_t startFrame = 0;
    int64_t frameCount = 0;
    int64_t timeReference = 0;
};

std::optional<ClipTiming> timingOf(const Ltc_clip& clip, QString* error)
{
    ClipTiming timing;
    timing.rate = ltcRate(clip.sys);
    if (!timing.rate.valid()) {
        *error = QStringLiteral("Cannot render LTC at the frame rate \"%1\" (clip %2).")
                     .arg(clip.sys, clip.barename);
        return std::nullopt;
    }
    try {
        const std::string rate = clip.sys.toStdString();
        timing.startFrame = Timecode(rate, clip.tcin.toStdString()).frame_number();
        // The duration is read as a label counted from zero, so its frame number is the length:
        // 00:00:10:00 at 25 gives 250 frames.
        timing.frameCount = Timecode(rate, clip.dur.toStdString()).frame_number();
        timing.timeReference = Timecode(rate, timing.startFrame).sam();
    } catch (const TimecodeError& e) {
        *error = QStringLiteral("Cannot render clip %1: %2")
                     .arg(clip.barename, QString::fromStdString(e.what()));
        return std::nullopt;
    }
    return timing;
}

QString writeFailure(const QString& fileName, const QString& reason)
{
    return QStringLiteral("Could not write %1:\n%2").arg(fileName, reason);
}

} // namespace

uint64_t plannedDataBytes(const ClipList& clips, int first, bool allInOne)
{
    const int last = allInOne ? clips.size() - 1 : first;
    uint64_t bytes = 0;
    QString ignored; // a clip that cannot be timed stops the run when its turn comes
    for (int i = first; i <= last; ++i)
        if (const std::optional<ClipTiming> timing = timingOf(clips[i], &ignored))
            bytes += clipSampleBytes(timing->rate, timing->frameCount);
    return bytes;
}

LtcRenderer::LtcRenderer(ClipList clips, Prefs& prefs, QString folder, Feedback& feedback)
    : clips_(std::move(clips))
    , prefs_(prefs)
    , folder_(std::move(folder))
    , feedback_(feedback)
{
}

bool LtcRenderer::run()
{
    for (int i = 0; i < clips_.size(); ++i) {
        if (stopRequested()) {
            // Between clips a combined file is still open for the clips to come.
            const bool combined = i > 0 && prefs_.flag("allinone");
            // A separate file is complete here, because renderClip() returned true for its only
            // clip.
            if (!combined && !fileName_.isEmpty())
                fileComplete(fileName_);
            return halt(combined ? fileName_ : QString());
        }
        if (!renderClip(i))
            return false;
    }
    // Starting a file notes the one before it; the last has no successor, so it is noted here. An
    // empty list leaves the name empty and still returns true.
    if (!fileName_.isEmpty())
        fileComplete(fileName_);
    return true;
}

void LtcRenderer::fileComplete(const QString& fileName)
{
    // Two clips with the same barename lead to the same path, which is listed once.
    if (!finished_.contains(fileName))
        finished_ << fileName;
}

bool LtcRenderer::halt(const QString& unfinished)
{
    stopped_ = true;
    // removed_ stays empty when the deletion fails, so it names only a file that is really gone.
    if (!unfinished.isEmpty() && QFile::remove(unfinished))
        removed_ = unfinished;
    return false;
}

bool LtcRenderer::renderClip(int index)
{
    const Ltc_clip& clip = clips_[index];
    QString error;
    const std::optional<ClipTiming> timing = timingOf(clip, &error);
    // Timing comes before makeWav, so a clip that cannot be timed neither creates nor replaces a
    // file.
    if (!timing)
        return refuse(error);
    const bool allInOne = prefs_.flag("allinone");
    if (!allInOne || index == 0) {
        if (!fileName_.isEmpty())
            fileComplete(fileName_);
        fileName_ = prefs_.platform().join(folder_, clip.barename + ".wav");
        if (!makeWav(fileName_, sampleRate, bitsPerSample, channels, timing->timeReference,
                plannedDataBytes(clips_, index, allInOne), &error))
            return refuse(QStringLiteral("Could not create %1:\n%2").arg(fileName_, error));
    }
    initNoise(clip.sys);
    return genLTCframes(timing->startFrame, timing->frameCount, clip.ub, clip.sys, fileName_);
}

void LtcRenderer::initNoise(const QString& rate)
{
    // The leading :: reaches the free function, which the member of the same name hides. emplace
    // discards the previous clip's cells.
    cells_.emplace(::initNoise(rate, prefs_));
}

bool LtcRenderer::genLTCframes(
    int64_t startFrame, int64_t frameCount, const QString& ub, const QString& rate, const QString& fileName)
{
    // cells_ is empty until initNoise() has run, and this method can be called from outside
    // without it.
    if (!cells_ || !cells_->rate().valid())
        return refuse(QStringLiteral("Cannot render LTC at the frame rate \"%1\".").arg(rate));
    const UserBitValues userBits = userBitValues(ub);
    const bool rate25 = rate == QLatin1String("25");
    SampleFile file(fileName);
    if (!file.open())
        return refuse(writeFailure(fileName, file.error()));

    // 1000 frames give a step of 10; 100 frames or fewer give 0, which turns the messages off and
    // guards the modulo below.
    const int64_t step = frameCount > messageSteps ? frameCount / messageSteps : 0;
    int messages = 0;
    // A new encoder for each clip: also in a combined file, a clip starts at polarity 0 and is
    // paced from its own first sample. It refers to *cells_, so initNoise() must not run before
    // the loop ends.
    BiphaseEncoder encoder(*cells_);
    Timecode timecode(rate.toStdString(), startFrame);
    char text[16];
    for (int64_t f = startFrame; f < startFrame + frameCount; ++f, timecode.next()) {
        if (stopRequested()) {
            // Closed before halt() deletes it, since Windows does not normally delete a file that
            // is open.
            file.close();
            return halt(fileName);
        }
        timecode.writeText(text, sizeof text);
        // An absolute frame number decides, not the place in the clip.
        if (step != 0 && (f + 1) % step == 0) {
            // With a start at frame 1003 and a step of 10, the first message comes at frame 1009
            // and reports 7 frames.
            feedback_.progress(fileName, f - startFrame + 1, frameCount);
            feedback_.info_status(fileName + ": " + QString::number(messages++) + "% done");
        }
        // Asks for the largest possible frame, as hold samples make the length vary; commit() then
        // counts only the bytes encodeFrame() returned.
        char* out = file.reserve(BiphaseEncoder::maxFrameBytes);
        if (!out)
            break;
        file.commit(encoder.encodeFrame(ltcFrameWord(text, userBits, rate25), out));
    }
    if (!file.error().isEmpty() || !file.finish()) {
        file.discardClip();
        return refuse(writeFailure(fileName, file.error()));
    }
    feedback_.info_status(fileName + " is done");
    return true;
}

bool LtcRenderer::refuse(const QString& message)
{
    feedback_.warnuser(message);
    return false;
}
