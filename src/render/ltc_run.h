#pragma once
// The LTC render run: every clip of a list becomes LTC audio, one Broadcast WAVE file per
// clip ("barename.wav" in the destination folder) or, with the setting `allinone`, one file
// for the whole list that the first clip names and whose time reference it sets.
//
// Each clip becomes one LtcJob as its turn comes: the run reads `allinone`, `volume` and
// `lowpass` at the start of every clip, since the window stays live during a run (progress
// messages process events). It walks its own copy of the list, so changes to the window's
// list cannot disturb it.

#include "clips/ltc_clip.h"
#include "ltc/ltc_job.h"

#include <QString>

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

private:
    // The job of clip `index` with the settings as they are now; nullopt with the reason.
    std::optional<LtcJob> jobFor(int index, QString* error) const;

    ClipList clips_;
    Prefs& prefs_;
    QString folder_;
    Feedback& feedback_;
    QString fileName_; // the file the last job wrote: all in one, the next appends to it
};
