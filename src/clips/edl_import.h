#pragma once
// "Open EDL": one clip for every source range of a CMX 3600 edit decision list, named by
// event number and reel ("001_A001C003"), entered through the clip entry as a user would.

#include "import_report.h"

#include <QString>

class ClipEntry;
class Feedback;
class Prefs;

// Imports the EDL file at path at the selected rate, which its FCM lines switch between
// drop-frame and non-drop-frame counting where it counts both ways, and stores its folder in
// `lastloc`. Black, empty ranges and ranges already made from the same reel give no clip; a reel
// played backwards (a negative M2 speed) gives the range between its two timecodes, and a source
// out before its in without one is a line that cannot give a clip. Every range gets a name of its
// own: a second range of one name gets "_2" ("001_A001_2"). A file without an event line is not
// an EDL. Lines that cannot give a clip are named in one message, notices (a counting the rate
// cannot have, a cleaned name) in another; clips the clip entry refuses or warns about get its
// own messages. The status line says when the file is read and, after the report's messages,
// how many clips it gave. With "same" selected, or a file it cannot read, or not an EDL, it
// gives the reason.
ImportResult import_edl(const QString& path, ClipEntry& entry, Prefs& prefs, Feedback& feedback);
