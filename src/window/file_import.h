#pragma once
// Files handed to the window whole (dropped on it, named on the command line, picked from
// File > Open Recent): each is imported as its menu item would import it, by its kind.

#include <QStringList>

class ClipEntry;
class Feedback;
class Prefs;

enum class FileKind { Ale, Edl, Media };

// By the name's extension (".ale", ".edl", any case); everything else is a media file.
FileKind fileKindOf(const QString& path);

// Imports the files in their order: ALE and EDL lists one by one (each then heads File >
// Open Recent), runs of media files together. Returns the clips added.
int importFiles(const QStringList& paths, ClipEntry& entry, Prefs& prefs, Feedback& feedback);

// The status line after an import: "list.ale: 12 clips added; 36 in the list".
QString importNote(const QStringList& paths, int added, int inList);
