/*
 * Tries the folders in order on each call, so a file in an earlier folder hides its namesake in a
 * later one.
 */
#include "app_context.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

AppContext::AppContext(QStringList resourceFolders)
    : folders_(std::move(resourceFolders))
{
}

QStringList AppContext::defaultResourceFolders()
{
    // Needs the application object to exist already, so a default-built context must come after
    // it.
    return resourceFoldersFor(QCoreApplication::applicationDirPath());
}

QStringList AppContext::resourceFoldersFor(const QString& programFolder)
{
    const QDir folder(programFolder);
    // For /usr/bin this gives /usr/bin/resources, then /usr/share/pulsewright.
    return { folder.filePath(QStringLiteral("resources")),
        QDir::cleanPath(folder.filePath(QStringLiteral("../share/pulsewright"))) };
}

std::optional<QString> AppContext::resource(const QString& name) const
{
    for (const QString& folder : folders_) {
        const QFileInfo candidate(QDir(folder), name);
        // True for folders too; a dangling link counts as missing.
        if (candidate.exists())
            return QDir::cleanPath(candidate.absoluteFilePath());
    }
    return std::nullopt;
}
