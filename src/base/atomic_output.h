#pragma once
// An output file that appears under its final name only when it is complete. The writer fills
// a temporary file beside the final name and renames it over that name at the end: a render
// killed at any moment, SIGKILL included, leaves no file under a final name that is not
// complete; renders of one name at once leave the last complete one; an existing file or
// symbolic link at the final name is replaced by the rename, never written through.
//
// The temporary name, hidden and ending in the final name's extension (FFmpeg picks the
// container from it):
//     .<stem>.pw-<host>-<pid>-<8 hex digits><.extension>      .take1.pw-vm-4711-0f3a9c21.wav
// A stem too long for that name to fit a file name's 255 bytes is cut short in it.
// The host and the writer's process id say whose it is, so that a later run can remove the
// files of writers that are gone. A folder shared by several machines (a render farm's file
// server) holds files of writers on other hosts, whose process ids mean nothing here: those
// are left alone.

#include "timecode/expected.h"

#include <QString>

class AtomicOutput {
public:
    explicit AtomicOutput(QString finalPath = {});
    // Removes the temporary file unless it was committed.
    ~AtomicOutput();
    AtomicOutput(const AtomicOutput&) = delete;
    AtomicOutput& operator=(const AtomicOutput&) = delete;
    AtomicOutput(AtomicOutput&& other) noexcept;
    AtomicOutput& operator=(AtomicOutput&& other) noexcept;

    // Creates an empty temporary file of a new name, exclusively (O_EXCL: never an existing
    // file, never through a symbolic link), or the system's reason.
    Expected<void, QString> create();
    const QString& finalPath() const { return finalPath_; }
    const QString& temporaryPath() const { return temporaryPath_; }

    // Flushes the temporary file to the disk and renames it over the final name, or gives the
    // reason when either fails; the temporary file is removed then.
    Expected<void, QString> commit();
    // Removes the temporary file.
    void discard();

    // Whether `fileName` (no folder) is a temporary name of this scheme.
    static bool isTemporaryName(const QString& fileName);
    // Removes the temporary files in `folder` whose writer, on this host, is no longer running.
    // Returns their names.
    static QStringList removeStale(const QString& folder);

private:
    QString finalPath_;
    QString temporaryPath_;
};
