#include "atomic_output.h"

#include "unfinished_work.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#include <utility>

namespace {

const QRegularExpression& temporaryPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\..*\.pw-([A-Za-z0-9-]+)-([0-9]+)-[0-9a-f]{8}(\.[^.]*)?$)"));
    return pattern;
}

// The host name as it may stand in a file name: letters, digits and '-'.
QString hostTag()
{
    QString host = QSysInfo::machineHostName();
    for (QChar& c : host)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != '-')
            c = '-';
    return host.isEmpty() ? QStringLiteral("host") : host;
}

// The stem cut, at a whole character, so that the temporary name around it fits the 255 bytes
// of a file name: a final name that fits must not fail for the longer name it is written under.
QString fittingStem(const QString& stem, const QString& around)
{
    constexpr int longestName = 255;
    const int room = longestName - QFile::encodeName(around).size();
    QString fitting = stem;
    while (!fitting.isEmpty() && QFile::encodeName(fitting).size() > room) {
        fitting.chop(1);
        if (!fitting.isEmpty() && fitting.at(fitting.size() - 1).isHighSurrogate())
            fitting.chop(1);
    }
    return fitting;
}

bool running(qint64 pid)
{
    // EPERM: it runs, as another user.
    return pid == qint64(getpid()) || kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

AtomicOutput::AtomicOutput(QString finalPath)
    : finalPath_(std::move(finalPath))
{
}

AtomicOutput::~AtomicOutput()
{
    discard();
}

AtomicOutput::AtomicOutput(AtomicOutput&& other) noexcept
    : finalPath_(std::move(other.finalPath_))
    , temporaryPath_(std::exchange(other.temporaryPath_, {}))
{
}

AtomicOutput& AtomicOutput::operator=(AtomicOutput&& other) noexcept
{
    if (this != &other) {
        discard();
        finalPath_ = std::move(other.finalPath_);
        temporaryPath_ = std::exchange(other.temporaryPath_, {});
    }
    return *this;
}

Expected<void, QString> AtomicOutput::create()
{
    discard();
    const QFileInfo target(finalPath_);
    const QString name = target.fileName();
    const QString suffix = target.suffix();
    const QString stem = suffix.isEmpty() ? name : name.left(name.size() - suffix.size() - 1);
    const QString tail = suffix.isEmpty() ? QString() : "." + suffix;
    for (int attempt = 0; attempt < 16; ++attempt) {
        // Joined, not formatted: a name may hold "%1".
        const QString mark = ".pw-" + hostTag() + "-" + QString::number(qint64(getpid())) + "-"
            + QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QChar('0')) + tail;
        const QString candidate = QDir(target.path()).filePath("." + fittingStem(stem, "." + mark) + mark);
        // Known before it exists: a run cut short by a signal removes it.
        unfinished_work::addFile(candidate);
        const int fd = ::open(QFile::encodeName(candidate).constData(),
            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            temporaryPath_ = candidate;
            return {};
        }
        unfinished_work::removeFile(candidate);
        if (errno != EEXIST)
            break;
    }
    return Unexpected(systemError());
}

Expected<void, QString> AtomicOutput::commit()
{
    const QByteArray from = QFile::encodeName(temporaryPath_);
    // Flushed first: after a crash of the machine the final name holds the whole file or
    // what stood there before, never a file whose blocks were not written yet.
    const int fd = ::open(from.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (!synced || ::rename(from.constData(), QFile::encodeName(finalPath_).constData()) != 0) {
        const QString reason = systemError();
        if (fd >= 0)
            ::close(fd);
        discard();
        return Unexpected(reason);
    }
    ::close(fd);
    unfinished_work::removeFile(std::exchange(temporaryPath_, {}));
    return {};
}

void AtomicOutput::discard()
{
    if (temporaryPath_.isEmpty())
        return;
    const QString path = std::exchange(temporaryPath_, {});
    ::unlink(QFile::encodeName(path).constData());
    unfinished_work::removeFile(path);
}

bool AtomicOutput::isTemporaryName(const QString& fileName)
{
    return temporaryPattern().match(fileName).hasMatch();
}

QStringList AtomicOutput::removeStale(const QString& folder)
{
    QStringList removed;
    const QString host = hostTag();
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch match = temporaryPattern().match(name);
        if (!match.hasMatch() || match.captured(1) != host || running(match.captured(2).toLongLong()))
            continue;
        if (QFile::remove(dir.filePath(name)))
            removed << name;
    }
    return removed;
}
