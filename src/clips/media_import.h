#pragma once
// "Pick source clips": for each media file its start timecode, duration and frame rate from
// a MediaInfo analysis, entered through the clip entry as a user would, one clip per file.

#include "import_report.h"
#include "media_analysis.h"

#include <QStringList>

class ClipEntry;
class Feedback;
class Prefs;

// The four values one file gives the import; empty until found.
struct MediaValues {
    QString start; // the first timecode track's first frame
    QString duration; // the General track's duration as timecode
    QString frameRate; // the General track's frame rate, or "same" when that is selected
    QString dropFrame; // the first video track's drop-frame flag
};

// Fills the values from the tracks in order, each from the first track that has it. The start
// comes from a timecode ("Other") track, else from the first video track: MPEG-2 program and
// transport streams carry it there only. With sameRate the frame rate reads "same" and the
// file's own is never taken.
MediaValues gatherMediaValues(const QVector<MediaTrack>& tracks, bool sameRate);

// MediaInfo's frame-rate text as the value of the rate nearest it ("25.000" gives "25"), the
// drop-frame row of that rate with the drop-frame flag "Yes". A text near no rate the
// program makes ("50.000") comes back as it was and selects no rate.
QString normaliseMediaRate(const QString& frameRate, const QString& dropFrame);

// Imports the files in the given order and stores the first one's folder in `lastloc`.
// Progress goes to the status line, ending with how many clips were loaded; a file without
// start, duration or frame rate is skipped. After the files, one message names each skipped
// file with its reason, and one notice each file whose rate the program does not make (its
// clip is made at the selected rate): the report's messages, notice first.
ImportReport import_media(const QStringList& paths, ClipEntry& entry, Prefs& prefs, Feedback& feedback);
