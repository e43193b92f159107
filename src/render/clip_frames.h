#pragma once
// Where a clip's frames lie at its rate: the one reading of a clip's texts that the LTC jobs
// and the movie jobs share.

#include "clips/ltc_clip.h"
#include "timecode/frame_rate.h"

#include <cstdint>

struct ClipFrames {
    const FrameRate* rate = nullptr;
    int64_t start = 0; // frame count of `tcin` at the rate
    int64_t count = 0; // `dur` read as a timecode at the rate
};

// Throws TimecodeError when the in or duration text cannot be read at that rate.
ClipFrames clipFrames(const Ltc_clip& clip, const FrameRate& rate);
