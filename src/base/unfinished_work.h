#pragma once
// What a run has under way at any moment: the temporary files it is writing and the programs
// it runs (FFmpeg). A run ended by a signal abandons them: the programs are stopped and the
// files removed, so nothing part-made and no orphaned encoder outlives it.

#include <QString>
#include <QStringList>

namespace unfinished_work {

void addFile(const QString& temporaryPath);
void removeFile(const QString& temporaryPath);
void addChild(qint64 processId);
void removeChild(qint64 processId);

// Kills the programs, removes the files and returns their paths. Everything the run would
// register afterwards waits for ever: call it only on the way out of the process.
QStringList abandonAll();

} // namespace unfinished_work
