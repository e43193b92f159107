/*
 * Collects the facts about the machine that the program depends on into one Platform value.
 * current() reads them from Qt and the environment; findExecutable() then searches the path list
 * stored in the object, so a later change of PATH does not reach it.
 */
#include "platform.h"

#include "base/std_text.h"
#include "pulsewright_version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>

namespace {

QString currentSystemName()
{
    const QString kernel = QSysInfo::kernelType();
    if (kernel == "darwin")
        return QStringLiteral("Darwin");
    if (kernel == "winnt")
        return QStringLiteral("Windows");
    if (kernel == "linux")
        return QStringLiteral("Linux");
    // Any other kernel keeps Qt's own spelling, such as "freebsd".
    return kernel;
}

QString userDataFolder()
{
    // QStandardPaths takes the folder names from the application object.
    QCoreApplication::setOrganizationName(toQt(pulsewright::author));
    // Both names must be set before writableLocation() is called, and they stay set for the whole
    // process.
    QCoreApplication::setApplicationName(toQt(pulsewright::name));
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
}

} // namespace

Platform Platform::current()
{
    Platform platform;
    platform.systemName = currentSystemName();
    platform.dataFolder = QDir::toNativeSeparators(userDataFolder());
    platform.tempFolder = QDir::toNativeSeparators(QDir::tempPath());
    platform.applicationsFolder = QStringLiteral("/Applications/");
    // Empty entries are dropped: on Unix "/usr/bin::/bin" gives two folders.
    platform.executableSearchPath
        = QString::fromLocal8Bit(qgetenv("PATH")).split(QDir::listSeparator(), Qt::SkipEmptyParts);
    return platform;
}

QString Platform::join(const QString& folder, const QString& name) const
{
    if (folder.isEmpty())
        return name;
    // "/tmp/" and "a.wav" give "/tmp/a.wav", without a doubled slash.
    if (folder.endsWith('/') || folder.endsWith(separator()))
        return folder + name;
    return folder + separator() + name;
}

QString Platform::findExecutable(const QString& name) const
{
    for (const QString& folder : executableSearchPath) {
        const QFileInfo candidate(QDir(folder), name);
        // Folders can carry the execute permission too, hence isFile(); the first match in path
        // order wins.
        if (candidate.isFile() && candidate.isExecutable())
            return candidate.absoluteFilePath();
    }
    return {};
}
