#include "sandbox_platform.h"

#include <QDir>

Platform sandboxPlatform(const QString& root)
{
    Platform platform = Platform::current();
    platform.dataFolder = QDir(root).filePath(QStringLiteral("data"));
    // The data folder is left to the code under test: whether it exists is part of what it checks.
    platform.tempFolder = QDir(root).filePath(QStringLiteral("tmp"));
    QDir().mkpath(platform.tempFolder);
    return platform;
}

Platform injectedPlatform(const QString& systemName, const QString& root)
{
    Platform platform = sandboxPlatform(root);
    platform.systemName = systemName;
    platform.applicationsFolder = QDir(root).filePath(QStringLiteral("Applications")) + '/';
    platform.executableSearchPath.clear();
    return platform;
}
