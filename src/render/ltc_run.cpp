/*
 * Walks the clip list once, turning each clip into a job that writeLtc() renders into the
 * temporary file held by `output_`. jobFor() decides whether a clip opens a file or appends to the
 * one still open. startFile() commits the file before it, so a file takes its own name when the
 * next one starts or when the run ends. halt() and unreadableClip() are the early ends, and decide
 * whether the open file is still committed.
 */
#include "ltc_run.h"

#include "base/std_text.h"
#include "clip_frames.h"
#include "ltc/ltc_writer.h"
#include "ltc/waveform.h"
#include "prefs/prefs.h"
#include "timecode/timecode.h"

namespace {

// The rate is tested before the texts. A clip that passes therefore has a row, which
// plannedDataBytes() dereferences without a test of its own.
Expected<ClipFrames, QString> framesOf(const Ltc_clip& clip)
{
    if (!clip.rate.row())
        return Unexpected(QStringLiteral("Cannot render LTC at the frame rate \"%1\" (clip %2).")
                              .arg(clip.sys, clip.barename));
    Expected<ClipFrames> frames = clipFrames(clip);
    if (!frames)
        return Unexpected(
            QStringLiteral("Cannot render clip %1: %2").arg(clip.barename, toQt(frames.error())));
    return *frames;
}

} // namespace

uint64_t plannedDataBytes(const ClipList& clips, int first, bool allInOne)
{
    // `last` is inclusive: for three clips all in one with `first` 0 it is 2, otherwise the loop
    // runs once.
    const int last = allInOne ? clips.size() - 1 : first;
    uint64_t bytes = 0;
    // A clip that cannot be read stops the run when its turn comes.
    for (int i = first; i <= last; ++i)
        if (const Expected<ClipFrames, QString> frames = framesOf(clips[i]))
            bytes += clipSampleBytes(ltcRate(*frames->rate.row()), frames->start, frames->count);
    return bytes;
}

// Only the list and the folder are owned; the settings, the all-in-one flag and the feedback are
// references that must outlive the renderer.
LtcRenderer::LtcRenderer(
    ClipList clips, const Prefs& prefs, QString folder, const bool& allInOne, Feedback& feedback)
    : clips_(std::move(clips))
    , prefs_(prefs)
    , folder_(std::move(folder))
    , allInOne_(allInOne)
    , feedback_(feedback)
{
}

Expected<void, QStringList> LtcRenderer::run()
{
    for (int i = 0; i < clips_.size(); ++i) {
        // Between clips a combined file is still open for the clips to come.
        if (stopRequested())
            return halt(i > 0 && allInOne_);
        // Made before a file is opened, so a clip that cannot be read creates none.
        Expected<LtcJob, QString> job = jobFor(i);
        if (!job)
            return unreadableClip(job.error());
        if (!job->appends)
            if (const Expected<void, QString> started = startFile(job->fileName); !started)
                return Unexpected(QStringList { started.error() });
        // Has to follow startFile(), which replaces `output_`; an appending job gets the path of
        // the file still open.
        job->outputPath = output_.temporaryPath();
        // The pointer goes along, not its value, so a stop raised in mid-clip is visible through
        // the job.
        job->stop = stopRequested_;
        const Expected<LtcWritten, QString> written = writeLtc(*job, feedback_);
        if (written && *written == LtcWritten::Stopped)
            return halt(true);
        // A write that failed as Stop was pressed still says why.
        if (!written && stopRequested())
            return halt(true, { written.error() });
        if (!written) {
            output_.discard();
            return Unexpected(QStringList { written.error() });
        }
    }
    // The last file has no later startFile() to commit it.
    if (const Expected<void, QString> committed = commitOutput(); !committed)
        return Unexpected(QStringList { committed.error() });
    return {};
}

Expected<void, QString> LtcRenderer::startFile(const QString& fileName)
{
    // All in one may change during a run: a file is complete when the next one starts.
    if (Expected<void, QString> committed = commitOutput(); !committed)
        return committed;
    // Changed only after the commit, which uses the old name in its message and in `finished_`.
    fileName_ = fileName;
    output_ = AtomicOutput(fileName_);
    if (const Expected<void, QString> created = output_.create(); !created)
        return Unexpected(QStringLiteral("Could not create %1:\n%2").arg(fileName_, created.error()));
    return {};
}

Expected<void, QString> LtcRenderer::commitOutput()
{
    // startFile() calls this for the first clip too, when nothing has been opened; having nothing
    // to commit counts as success.
    if (output_.temporaryPath().isEmpty())
        return {};
    const Expected<void, QString> committed = output_.commit();
    if (!committed)
        return Unexpected(QStringLiteral("Could not write %1:\n%2").arg(fileName_, committed.error()));
    finished_ << fileName_;
    return {};
}

Unexpected<QStringList> LtcRenderer::unreadableClip(const QString& reason)
{
    QStringList reasons { reason };
    // The file before is complete unless the clip was to join it.
    if (!allInOne_)
        if (const Expected<void, QString> committed = commitOutput(); !committed)
            reasons << committed.error();
    return Unexpected(reasons);
}

Unexpected<QStringList> LtcRenderer::halt(bool unfinished, QStringList reasons)
{
    // With one file per clip, a stop seen before clip 3 commits clip 2's file; all in one, the
    // same stop removes the combined file.
    stopped_ = true;
    if (!unfinished) {
        if (const Expected<void, QString> committed = commitOutput(); !committed)
            reasons << committed.error();
        return Unexpected(reasons);
    }
    if (!output_.temporaryPath().isEmpty())
        removed_ = fileName_;
    output_.discard();
    return Unexpected(reasons);
}

Expected<LtcJob, QString> LtcRenderer::jobFor(int index) const
{
    const Ltc_clip& clip = clips_[index];
    const Expected<ClipFrames, QString> frames = framesOf(clip);
    if (!frames)
        return Unexpected(frames.error());
    LtcJob job;
    job.rate = frames->rate;
    job.firstFrame = frames->start;
    job.frameCount = frames->count;
    job.userBits = UserBits::fromText(toStd(clip.ub));
    job.levelDb = prefs_.text(SettingKey::volume).toInt();
    job.lowpass = prefs_.flag(SettingKey::lowpass);
    // Read afresh per clip: switched off before clip 3, that clip starts its own file; switched
    // on, it joins clip 2's file, which is not committed yet.
    job.appends = allInOne_ && index > 0;
    if (job.appends) {
        job.fileName = fileName_;
    } else {
        job.fileName = prefs_.platform().join(folder_, clip.barename + ".wav");
        job.timeReference = Timecode::fromFrames(job.rate, job.firstFrame).sam();
        // A combined file is opened only at index 0, so its count covers the whole list; a file
        // opened later counts its own clip.
        job.plannedDataBytes = plannedDataBytes(clips_, index, allInOne_);
    }
    return job;
}
