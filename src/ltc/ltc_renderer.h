#pragma once
// The LTC render run: every clip of a list becomes LTC audio, one Broadcast WAVE file per
// clip ("barename.wav" in the destination folder) or, with the setting `allinone`, one file
// for the whole list that the first clip names and whose time reference it sets.
//
// The run reads `allinone` again for every clip and `volume` and `lowpass` at the start of
// every clip, since the window stays live during a run (progress messages process events).
// It walks its own copy of the list, so changes to the window's list cannot disturb it.

#include "clips/ltc_clip.h"
#include "waveform.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class Feedback;
class Prefs;

// The sample bytes that the file a clip creates will hold: its own, or with `allInOne` those
// of it and every later clip. A clip that cannot be rendered counts nothing.
uint64_t plannedDataBytes(const ClipList& clips, int first, bool allInOne);

class LtcRenderer {
public:
    LtcRenderer(ClipList clips, Prefs& prefs, QString folder, Feedback& feedback);

    // Renders every clip. On a file that cannot be created or written it says so, naming
    // the file and the reason, and stops: files already complete stay, a file that holds
    // finished clips keeps just those, and a file without any is removed. False then.
    bool run();

    // Appends the frames of one clip to the end of an existing LTC file with the cells of the
    // last initNoise, writes the file's sizes and reports "<file> is done".
    bool genLTCframes(int64_t startFrame, int64_t frameCount, const QString& ub, const QString& rate,
        const QString& fileName);

    // The settings that shape the next clip's cells (`volume`, `lowpass`), read now.
    void initNoise(const QString& rate);

    // The run looks at `*requested` before every frame (the window's Stop runs inside a
    // status message); once true it ends: the file being written is removed, complete files
    // stay, and run() returns false without a message. The flag belongs to the caller.
    void stopWhen(const bool* requested) { stopRequested_ = requested; }
    bool stopped() const { return stopped_; }
    // The files this run has completed, and the unfinished one a stop removed.
    const QStringList& finishedFiles() const { return finished_; }
    const QString& removedFile() const { return removed_; }

private:
    bool renderClip(int index);
    bool refuse(const QString& message);
    bool stopRequested() const { return stopRequested_ && *stopRequested_; }
    // Ends a stopped run; `unfinished` (may be empty) is the file that cannot be completed.
    bool halt(const QString& unfinished);
    void fileComplete(const QString& fileName);

    ClipList clips_;
    Prefs& prefs_;
    QString folder_;
    Feedback& feedback_;
    QString fileName_;
    std::optional<BitCells> cells_;
    const bool* stopRequested_ = nullptr;
    bool stopped_ = false;
    QStringList finished_;
    QString removed_;
};
