#pragma once
// A Start or End as clip lists (ALE, EDL) write it: hours, minutes, seconds and frames of
// exactly two digits each, with ":", ";" or "." between them. Unlike typing, which carries
// over, a list's digits that the rate cannot have make a broken row, not a later timecode.

#include "timecode/expected.h"
#include "timecode/rate.h"

#include <QString>

// Whether `text` is a timecode that `rate` can have, or why not, as a phrase that follows the
// text in a message ("has frames beyond 24 fps", the rate as the list gave it). Without a rate
// ("same") only the fields are checked.
Expected<void, QString> listTimecodeReadable(const QString& text, const Rate* rate);
