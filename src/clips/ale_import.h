#pragma once
// "Open ALE": one clip per data row of an Avid Log Exchange file, with the row's Start and
// End and its Name as the clip's name, entered through the clip entry as a user would.

#include "import_report.h"

#include <QString>

class ClipEntry;
class Prefs;

// Imports the ALE file at path and stores its folder in `lastloc`. A file without a Column or
// a Data line is not an ALE file: one message says so. What the file itself gives (unreadable,
// too large, not text, a column line without Start or End, rows that cannot give a clip, and
// notices of how it was read) is reported in one message that names the file and the lines:
// titled "Notice" when nothing was refused, "Warning" otherwise. Rows the clip entry refuses
// get its own messages. A file it cannot read, or not an ALE file, gives the reason.
ImportResult import_ale(const QString& path, ClipEntry& entry, Prefs& prefs);
