#pragma once
// The file choosers in front of the importers: the window's "Pick source clips", "Open ALE"
// and "Open EDL" run these. Cancelling a chooser changes nothing, `lastloc` included. Each
// returns the status line that says what came in, or an empty text when cancelled.

#include <QString>

class ClipEntry;
class Feedback;
class Prefs;
class QWidget;

// Asks for one or more media files, starting in `lastloc`, and imports them.
QString chooseAndImportMedia(QWidget* parent, ClipEntry& entry, Prefs& prefs, Feedback& feedback);
// Asks for one ALE file, starting in `lastloc`, and imports its clips; the file then heads
// File > Open Recent.
QString chooseAndImportAle(QWidget* parent, ClipEntry& entry, Prefs& prefs, Feedback& feedback);
// Asks for one EDL file, starting in `lastloc`, and imports a clip per source range; the
// file then heads File > Open Recent.
QString chooseAndImportEdl(QWidget* parent, ClipEntry& entry, Prefs& prefs, Feedback& feedback);
