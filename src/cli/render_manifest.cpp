/*
 * Holds one descriptor from open() until destruction and hands each entry to it as a compact JSON
 * line, unbuffered, so nothing waits for a flush.
 */
#include "render_manifest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

RenderManifest::~RenderManifest()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool RenderManifest::open(const QString& path, QString* error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    fd_ = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd_ < 0)
        *error = QString::fromLocal8Bit(std::strerror(errno));
    return fd_ >= 0;
}

bool RenderManifest::add(const Entry& entry)
{
    // Without a manifest there is nothing to lose, so callers need not ask isOpen() first.
    if (fd_ < 0)
        return true;
    // Seconds are kept to the millisecond: 1.23456 becomes 1235 / 1000 = 1.235.
    const QJsonObject line { { "clip", entry.clip }, { "name", entry.name }, { "output", entry.output },
        { "kind", entry.kind }, { "status", entry.status },
        { "seconds", qRound(entry.seconds * 1000) / 1000.0 }, { "bytes", double(entry.bytes) },
        { "digest", entry.digest } };
    const QByteArray bytes = QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
    ssize_t written;
    // A call interrupted by a signal has written nothing, so repeating it cannot double the line.
    do
        written = ::write(fd_, bytes.constData(), size_t(bytes.size()));
    while (written < 0 && errno == EINTR);
    return written == bytes.size();
}
