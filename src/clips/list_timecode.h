#pragma once
// A Start or End as clip lists (ALE, EDL) write it: hours, minutes, seconds and frames of
// exactly two digits each, with ":", ";" or "." between them. Unlike typing, which carries
// over, a list's digits that the rate cannot have make a broken row, not a later timecode.

#include "timecode/rate.h"

#include <QString>

// Empty when `text` is a timecode that `rate` can have; otherwise why not, as a phrase that
// follows the text in a message ("has frames beyond 24 fps"). Without a rate ("same") only
// the fields are checked; `rateText` is the rate as the list gave it.
QString listTimecodeProblem(const QString& text, const QString& rateText, const Rate* rate);
