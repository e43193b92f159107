#pragma once
// The LTC render run: every clip of a list becomes LTC audio, one Broadcast WAVE file per
// clip ("barename.wav" in the destination folder) or, all in one, one file for the whole list
// that the first clip names and whose time reference it sets.
//
// Each clip becomes one LtcJob as its turn comes: the run reads all-in-one and the settings
// `volume` and `lowpass` at the start of every clip, since the window stays live during a run
// (progress messages process events). It walks its own copy of the list, so changes to the window's
// list cannot disturb it.

#include "base/atomic_output.h"
#include "clips/ltc_clip.h"
#include "ltc/ltc_job.h"
#include "timecode/expected.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class Feedback;
class Prefs;

// The sample bytes that the file a clip creates will hold: its own, or with `allInOne` those
// of it and every later clip. A clip that cannot be rendered counts nothing.
uint64_t plannedDataBytes(const ClipList& clips, int first, bool allInOne);

class LtcRenderer {
public:
    // `allInOne` belongs to the caller, who may change it during the run.
    LtcRenderer(ClipList clips, const Prefs& prefs, QString folder, const bool& allInOne, Feedback& feedback);

    // Renders every clip. Each file is written under a temporary name and takes its own name
    // only when it is complete (AtomicOutput). On a file that cannot be created or written it
    // stops: files already complete stay, the file being written is removed and what stood
    // under its name stays. The reasons are the messages for the user, in the order they
    // arose, each naming the file and why: a clip that cannot be rendered, then the file
    // before it that could not be completed.
    Expected<void, QStringList> run();

    // The run looks at `*requested` before every frame; once true it ends: the file being
    // written is removed, complete files stay, and run() fails with no message of its own (a
    // complete file that cannot take its name still has one). The flag belongs to the caller.
    void stopWhen(const bool* requested) { stopRequested_ = requested; }
    bool stopped() const { return stopped_; }
    // The files this run has completed, and the unfinished one a stop removed.
    const QStringList& finishedFiles() const { return finished_; }
    const QString& removedFile() const { return removed_; }

private:
    // The job of clip `index` with the settings as they are now.
    Expected<LtcJob, QString> jobFor(int index) const;
    // Completes the file before and opens `fileName` under its temporary name.
    Expected<void, QString> startFile(const QString& fileName);
    // Gives the file being written its own name.
    Expected<void, QString> commitOutput();
    bool stopRequested() const { return stopRequested_ && *stopRequested_; }
    // Ends the run at a clip whose job cannot be made, for `reason`.
    Unexpected<QStringList> unreadableClip(const QString& reason);
    // Ends a stopped run, telling `reasons`: the file being written is complete unless
    // `unfinished`.
    Unexpected<QStringList> halt(bool unfinished, QStringList reasons = {});

    ClipList clips_;
    const Prefs& prefs_;
    QString folder_;
    const bool& allInOne_;
    Feedback& feedback_;
    QString fileName_; // the file the last job wrote: all in one, the next appends to it
    AtomicOutput output_; // where the file's bytes go until it is complete
    const bool* stopRequested_ = nullptr;
    bool stopped_ = false;
    QStringList finished_;
    QString removed_;
};
