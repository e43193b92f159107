#pragma once

#include <QString>

// Whether text reads as hours, minutes, seconds and frames. The importers put a start
// timecode into the in field exactly as the file gives it, so they check it here first:
// the field's linking could not count frames from anything else.
bool readsAsTimecode(const QString& text);
