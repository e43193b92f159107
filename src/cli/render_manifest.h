#pragma once
// --manifest FILE: one JSON line per output as it finishes, for a farm's tracking:
//   {"clip":3,"name":"take3","output":"/renders/take3.wav","kind":"wav","status":"made",
//    "seconds":1.25,"bytes":96654,"digest":"sha256:..."}
// status is "made", "skipped" (--skip-existing found it finished), "failed" or "refused".
// The file is appended to, each line with one write() on a file opened for appending, so a
// line is whole or absent even when the task is killed, and a re-run adds to what its first
// run wrote. Each task of a farm gives its own file.

#include <QString>

class RenderManifest {
public:
    struct Entry {
        int clip = 0; // 1-based list position
        QString name;
        QString output;
        QString kind;
        QString status;
        double seconds = 0;
        qint64 bytes = 0;
        QString digest;
    };

    RenderManifest() = default;
    ~RenderManifest();
    RenderManifest(const RenderManifest&) = delete;
    RenderManifest& operator=(const RenderManifest&) = delete;

    // Opens (creates) the file for appending. False, with the system's reason in `error`.
    bool open(const QString& path, QString* error);
    bool isOpen() const { return fd_ >= 0; }
    // Appends the entry's line; nothing without an open file. False when the line could not be
    // written whole.
    bool add(const Entry& entry);

private:
    int fd_ = -1;
};
