/*
 * Finds resource files by trying a list of folders in order; the first folder that has the name
 * wins.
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
    // The application object must exist before this call, as the path comes from it.
    const QString programFolder = QCoreApplication::applicationDirPath();
    return { QDir(programFolder).filePath(QStringLiteral("resources")),
        QDir(programFolder).filePath(QStringLiteral("../share/pulsewright/resources")) };
}

std::optional<QString> AppContext::resource(const QString& name) const
{
    for (const QString& folder : folders_) {
        const QFileInfo candidate(QDir(folder), name);
        // cleanPath resolves the ".." that the second default folder brings in.
        if (candidate.exists())
            return QDir::cleanPath(candidate.absoluteFilePath());
    }
    return std::nullopt;
}
