#pragma once
// Which stretch of a reel an EDL event line uses. A source out before the source in is a reel
// played backwards (an M2 line with a negative speed), or timecode that runs over midnight;
// read as anything else, one mistyped line would become a clip of almost a whole day.

#include "timecode/timecode.h"

#include <optional>

struct EdlSourceRange {
    Timecode in; // the clip's first frame
    Timecode out; // the frame after its last; before `in` when the range runs over midnight
};

// The range from source in to source out. A reverse speed gives the range between the two,
// from the out to the in. Without one, an out before the in runs over midnight when the range
// is as long as the record range at the event's speed (`speed` in frames per second, none for
// the reel's own); otherwise the line is reversed and gives no range.
std::optional<EdlSourceRange> edlSourceRange(const Timecode& sourceIn, const Timecode& sourceOut,
    const Timecode& recordIn, const Timecode& recordOut, std::optional<double> speed);
