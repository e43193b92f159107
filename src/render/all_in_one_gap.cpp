/*
 * Compares each clip's in text with the out text of the clip before it and words a notice for the
 * first pair that differs; a list of fewer than two clips has no pair and gives an empty text.
 */
#include "all_in_one_gap.h"

QString allInOneGap(const ClipList& clips)
{
    for (int i = 1; i < clips.size(); ++i) {
        const Ltc_clip& before = clips.at(i - 1);
        const Ltc_clip& clip = clips.at(i);
        // The out text wraps at midnight: a clip ending at 24:00:00:00 meets one at 00:00:00:00.
        if (clip.tcin == before.tcout)
            continue;
        // People count clips from 1: at index 1 the notice names clip 2 and, before it, clip 1.
        return QStringLiteral(
            "The clips of this all-in-one render are not back to back: clip %1 starts at %2, "
            "where clip %3 ends at %4.\nThe file has one start timecode, the first clip's: on "
            "a timeline the clips after the gap do not sit at their own timecode, though the "
            "timecode they carry reads it.")
            .arg(i + 1)
            .arg(clip.tcin)
            .arg(i)
            .arg(before.tcout);
    }
    return {};
}
