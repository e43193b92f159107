#include "unfinished_work.h"

#include <QFile>

#include <mutex>
#include <set>

#include <signal.h>
#include <unistd.h>

namespace unfinished_work {
namespace {

struct Registry {
    std::mutex mutex;
    std::set<QString> files;
    std::set<qint64> children;
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

} // namespace

void addFile(const QString& temporaryPath)
{
    const std::lock_guard<std::mutex> lock(registry().mutex);
    registry().files.insert(temporaryPath);
}

void removeFile(const QString& temporaryPath)
{
    const std::lock_guard<std::mutex> lock(registry().mutex);
    registry().files.erase(temporaryPath);
}

void addChild(qint64 processId)
{
    const std::lock_guard<std::mutex> lock(registry().mutex);
    registry().children.insert(processId);
}

void removeChild(qint64 processId)
{
    const std::lock_guard<std::mutex> lock(registry().mutex);
    registry().children.erase(processId);
}

QStringList abandonAll()
{
    // Never unlocked: a file the run would start after this could not be removed any more.
    registry().mutex.lock();
    // The programs first, so that none writes to a file after it is removed.
    for (const qint64 child : registry().children)
        ::kill(pid_t(child), SIGKILL);
    QStringList removed;
    for (const QString& path : registry().files)
        if (::unlink(QFile::encodeName(path).constData()) == 0)
            removed << path;
    return removed;
}

} // namespace unfinished_work
