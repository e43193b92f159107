#pragma once
// "Open EDL": one clip for every source range of a CMX 3600 edit decision list, named by
// event number and reel ("001_A001C003"), entered through the clip entry as a user would.

#include <QString>

class ClipEntry;
class Feedback;
class Prefs;

// Imports the EDL file at path at the selected rate, which its FCM lines switch between
// drop-frame and non-drop-frame counting where it counts both ways (29.97), and stores its folder in
// `lastloc`. Black, empty ranges and ranges already made from the same reel give no clip. Lines that cannot
// give a clip are named in one message, notices (a counting the rate cannot have, a cleaned name) in another;
// clips the clip entry refuses or warns about get its own messages. Returns the number of clips added.
int import_edl(const QString& path, ClipEntry& entry, Prefs& prefs, Feedback& feedback);
