/*
 * Reads a clip's timecode texts as frame numbers; the rate must outlive the result, which keeps
 * its address.
 */
#include "clip_frames.h"

#include "timecode/timecode.h"

ClipFrames clipFrames(const Ltc_clip& clip, const FrameRate& rate)
{
    return { &rate, Timecode(rate.value, clip.tcin.toStdString()).frame_number(),
        Timecode(rate.value, clip.dur.toStdString()).frame_number() };
}
