#pragma once
// A file written chunk by chunk, each chunk flushed and forced to the disk before the next,
// so that what a download reports as written is on the disk even if the machine stops.

#include <QFile>
#include <QString>

class SyncedFile {
public:
    explicit SyncedFile(const QString& path);

    // Creates or empties the file. On failure errorString says why.
    bool open();
    bool write(const QByteArray& chunk);
    bool close();
    // Closes and deletes what was written, so that no partial file is taken for a whole one.
    void discard();
    QString errorString() const;

private:
    QFile file_;
    QString syncError_;
};
