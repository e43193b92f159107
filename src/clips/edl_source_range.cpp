#include "edl_source_range.h"

#include <cmath>

namespace {

// Frames from `from` to `to`, over midnight when `to` is the earlier label.
int64_t framesUntil(const Timecode& from, const Timecode& to)
{
    const int64_t frames = to.frame_number() - from.frame_number();
    return frames < 0 ? frames + from.dayLength() : frames;
}

} // namespace

std::optional<EdlSourceRange> edlSourceRange(const Timecode& sourceIn, const Timecode& sourceOut,
    const Timecode& recordIn, const Timecode& recordOut, std::optional<double> speed)
{
    if (sourceOut.frame_number() >= sourceIn.frame_number())
        return EdlSourceRange { sourceIn, sourceOut };
    if (speed && *speed < 0)
        return EdlSourceRange { sourceOut, sourceIn };
    // The record side plays at the timeline's rate; the reel at the M2 speed, or at that rate.
    const double ratio = speed ? *speed / sourceIn.integerRate() : 1.0;
    const double expected = double(framesUntil(recordIn, recordOut)) * ratio;
    // An M2 speed is rounded to a tenth of a frame a second: a frame of slack.
    if (std::abs(double(framesUntil(sourceIn, sourceOut)) - expected) <= 1.0)
        return EdlSourceRange { sourceIn, sourceOut };
    return std::nullopt;
}
