#pragma once
// Where a clip's frames lie at its rate: the one reading of a clip's texts that the LTC jobs
// and the movie jobs share.

#include "clips/ltc_clip.h"
#include "timecode/expected.h"
#include "timecode/rate.h"

#include <cstdint>
#include <string>

struct ClipFrames {
    Rate rate;
    int64_t start = 0; // frame count of `tcin` at the rate
    int64_t count = 0; // `dur` read as a timecode at the rate
};

// The reason is the timecode's when the in or duration text cannot be read at the clip's rate.
Expected<ClipFrames> clipFrames(const Ltc_clip& clip);
