#pragma once
// What the LTC encoder needs to write one clip: no settings store, no clip list. The render
// command makes one job per clip from the clip and the settings.

#include "timecode/rate.h"
#include "timecode/user_bits.h"

#include <QString>

#include <cstdint>

struct LtcJob {
    Rate rate; // the clip's rate, a row of the table: word layout, bit cells, pacing
    int64_t firstFrame = 0; // frame count of the clip's first frame at that rate
    int64_t frameCount = 0;
    UserBits userBits;
    int levelDb = -18; // makeVol's level
    bool lowpass = true; // the rise-time shaping
    QString fileName; // the file's own name, for messages
    // Where the bytes go, when not at fileName: the temporary name the file grows under until
    // the run gives it its own name.
    QString outputPath;
    // Appends to the file an earlier job of the render created (all in one file); otherwise
    // the job creates the file, replacing any of that name.
    bool appends = false;
    // For a file the job creates: its bext time reference (the sample position of the first
    // frame) and the sample bytes it will hold in all, which decide RIFF or RF64.
    int64_t timeReference = 0;
    uint64_t plannedDataBytes = 0;
    // The render's stop, looked at before every frame (the window's Stop runs inside a status
    // message); once true the job ends where it is. Null: the job runs to its end.
    const bool* stop = nullptr;
};
