/*
 * Reads a clip's start and duration texts at the clip's rate into frame counts; the first text
 * that fails hands back its error unchanged.
 */
#include "clip_frames.h"

#include "base/std_text.h"
#include "timecode/timecode.h"

Expected<ClipFrames> clipFrames(const Ltc_clip& clip)
{
    const Expected<Timecode> in = Timecode::fromText(clip.rate, toStd(clip.tcin));
    if (!in)
        return Unexpected(in.error());
    const Expected<Timecode> duration = Timecode::fromText(clip.rate, toStd(clip.dur));
    if (!duration)
        return Unexpected(duration.error());
    return ClipFrames { clip.rate, in->frame_number(), duration->frame_number() };
}
