/*
 * Wraps a QFile so that a successful write has left both Qt's buffer and the system's. Call open
 * first, then write, and end with close or discard.
 */
#include "synced_file.h"

#include <cerrno>
#include <cstring>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

bool syncToDisk(int descriptor)
{
#ifdef Q_OS_WIN
    return _commit(descriptor) == 0;
#else
    return fsync(descriptor) == 0;
#endif
}

} // namespace

SyncedFile::SyncedFile(const QString& path)
    : file_(path)
{
}

bool SyncedFile::open()
{
    return file_.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

bool SyncedFile::write(const QByteArray& chunk)
{
    syncError_.clear();
    // The sync sees only what the system already holds, so Qt's buffer is flushed first.
    if (file_.write(chunk) != chunk.size() || !file_.flush())
        return false;
    if (!syncToDisk(file_.handle())) {
        syncError_ = QStringLiteral("the data could not be forced to the disk: %1").arg(std::strerror(errno));
        return false;
    }
    return true;
}

bool SyncedFile::close()
{
    file_.close();
    return file_.error() == QFileDevice::NoError;
}

void SyncedFile::discard()
{
    file_.close();
    file_.remove();
}

QString SyncedFile::errorString() const
{
    // file_ knows nothing of a failed sync, so that text goes first.
    return syncError_.isEmpty() ? file_.errorString() : syncError_;
}
