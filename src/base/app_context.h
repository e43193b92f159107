#pragma once
// Resolves the files shipped with the program by name ("themes", "style.css", "manual.pdf",
// "7za.exe"): in the build tree's resources folder beside the program, or in the installed
// tree's share/pulsewright, found from the program's own folder so that one tree works under
// /usr, /usr/local or an unpacked package.

#include <QString>
#include <QStringList>
#include <optional>

class AppContext {
public:
    // Looks in these folders, in order; by default those for the running program.
    explicit AppContext(QStringList resourceFolders = defaultResourceFolders());

    // The full path of a shipped file or folder, or nothing when it is missing.
    std::optional<QString> resource(const QString& name) const;
    const QStringList& resourceFolders() const { return folders_; }

    static QStringList defaultResourceFolders();
    // "resources" beside the program (a build tree), then ../share/pulsewright (an install).
    static QStringList resourceFoldersFor(const QString& programFolder);

private:
    QStringList folders_;
};
