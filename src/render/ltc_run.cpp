#include "ltc_run.h"

#include "base/feedback.h"
#include "base/std_text.h"
#include "clip_frames.h"
#include "ltc/ltc_writer.h"
#include "ltc/waveform.h"
#include "prefs/prefs.h"
#include "timecode/timecode.h"

namespace {

std::optional<ClipFrames> framesOf(const Ltc_clip& clip, QString* error)
{
    if (!clip.rate.row()) {
        *error = QStringLiteral("Cannot render LTC at the frame rate \"%1\" (clip %2).")
                     .arg(clip.sys, clip.barename);
        return std::nullopt;
    }
    Expected<ClipFrames> frames = clipFrames(clip);
    if (!frames) {
        *error = QStringLiteral("Cannot render clip %1: %2").arg(clip.barename, toQt(frames.error()));
        return std::nullopt;
    }
    return *frames;
}

} // namespace

uint64_t plannedDataBytes(const ClipList& clips, int first, bool allInOne)
{
    const int last = allInOne ? clips.size() - 1 : first;
    uint64_t bytes = 0;
    QString ignored; // a clip that cannot be read stops the run when its turn comes
    for (int i = first; i <= last; ++i)
        if (const std::optional<ClipFrames> frames = framesOf(clips[i], &ignored))
            bytes += clipSampleBytes(ltcRate(*frames->rate.row()), frames->start, frames->count);
    return bytes;
}

LtcRenderer::LtcRenderer(
    ClipList clips, const Prefs& prefs, QString folder, const bool& allInOne, Feedback& feedback)
    : clips_(std::move(clips))
    , prefs_(prefs)
    , folder_(std::move(folder))
    , allInOne_(allInOne)
    , feedback_(feedback)
{
}

bool LtcRenderer::run()
{
    for (int i = 0; i < clips_.size(); ++i) {
        // Between clips a combined file is still open for the clips to come.
        if (stopRequested())
            return halt(i > 0 && allInOne_);
        QString error;
        std::optional<LtcJob> job = jobFor(i, &error);
        if (!job) {
            feedback_.warnuser(error);
            // The file before is complete unless the next clip was to join it.
            if (!allInOne_)
                commitOutput();
            return false;
        }
        if (!job->appends) {
            // All in one may change during a run: a file is complete when the next one starts.
            if (!commitOutput())
                return false;
            fileName_ = job->fileName;
            output_ = AtomicOutput(fileName_);
            if (!output_.create(&error)) {
                feedback_.warnuser(QStringLiteral("Could not create %1:\n%2").arg(fileName_, error));
                return false;
            }
        }
        job->outputPath = output_.temporaryPath();
        job->stop = stopRequested_;
        if (!writeLtc(*job, feedback_)) {
            if (stopRequested())
                return halt(true);
            output_.discard();
            return false;
        }
    }
    return commitOutput();
}

bool LtcRenderer::commitOutput()
{
    QString error;
    if (output_.temporaryPath().isEmpty())
        return true;
    if (output_.commit(&error)) {
        finished_ << fileName_;
        return true;
    }
    feedback_.warnuser(QStringLiteral("Could not write %1:\n%2").arg(fileName_, error));
    return false;
}

bool LtcRenderer::halt(bool unfinished)
{
    stopped_ = true;
    if (!unfinished) {
        commitOutput();
        return false;
    }
    if (!output_.temporaryPath().isEmpty())
        removed_ = fileName_;
    output_.discard();
    return false;
}

std::optional<LtcJob> LtcRenderer::jobFor(int index, QString* error) const
{
    const Ltc_clip& clip = clips_[index];
    const std::optional<ClipFrames> frames = framesOf(clip, error);
    if (!frames)
        return std::nullopt;
    LtcJob job;
    job.rate = frames->rate;
    job.firstFrame = frames->start;
    job.frameCount = frames->count;
    job.userBits = UserBits::fromText(toStd(clip.ub));
    job.levelDb = prefs_.text(SettingKey::volume).toInt();
    job.lowpass = prefs_.flag(SettingKey::lowpass);
    job.appends = allInOne_ && index > 0;
    if (job.appends) {
        job.fileName = fileName_;
    } else {
        job.fileName = prefs_.platform().join(folder_, clip.barename + ".wav");
        job.timeReference = Timecode::fromFrames(job.rate, job.firstFrame).sam();
        job.plannedDataBytes = plannedDataBytes(clips_, index, allInOne_);
    }
    return job;
}
