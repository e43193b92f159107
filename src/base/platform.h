#pragma once
// What the program needs to know about the system it runs on. Tests inject another
// system's name and folders so that the macOS and Windows branches run on any machine.

#include <QString>
#include <QStringList>

struct Platform {
    QString systemName; // as uname/platform.system() names it: "Darwin", "Windows", "Linux"
    QString dataFolder; // the per-user data folder for this program
    QString tempFolder; // the system's temporary folder
    QString applicationsFolder; // "/Applications/" on macOS
    QStringList executableSearchPath; // where programs are looked up by name (PATH)

    static Platform current();

    bool isMac() const { return systemName.toLower().contains("dar"); }
    bool isWindows() const { return systemName.toLower().contains("windows"); }
    QChar separator() const { return isWindows() ? QChar('\\') : QChar('/'); }
    QString join(const QString& folder, const QString& name) const;
    QString lineEnding() const { return isWindows() ? QStringLiteral("\r\n") : QStringLiteral("\n"); }
    // The first executable file of that name on the search path, or an empty text.
    QString findExecutable(const QString& name) const;
};
