#pragma once
// An all-in-one file holds one start timecode, the first clip's (the WAVE file's time
// reference, the movie's timecode track): clips that do not follow each other without a gap
// do not sit at their own timecode on a timeline, though their LTC and VITC read it.

#include "clips/ltc_clip.h"

#include <QString>

// A notice naming the first clip that does not start where the one before it ends; empty when
// every clip does.
QString allInOneGap(const ClipList& clips);
