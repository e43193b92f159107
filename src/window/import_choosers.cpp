#include "import_choosers.h"

#include "clips/ale_import.h"
#include "clips/clip_entry.h"
#include "clips/edl_import.h"
#include "clips/media_import.h"
#include "prefs/prefs.h"
#include "window/dialogs.h"
#include "window/file_import.h"
#include "window/recent_lists.h"

#include <QDir>
#include <QFileInfo>

namespace {

using ListImport = int (*)(const QString&, ClipEntry&, Prefs&, Feedback&);

QString importList(ListImport import, const QString& path, ClipEntry& entry, Prefs& prefs, Feedback& feedback)
{
    if (path.isEmpty())
        return {};
    const int added = import(path, entry, prefs, feedback);
    recent_lists::add(prefs, QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    return importNote({ path }, added, entry.todolist().size());
}

} // namespace

QString chooseAndImportMedia(QWidget* parent, ClipEntry& entry, Prefs& prefs, Feedback& feedback)
{
    const QStringList paths
        = Dialogs::instance().openFileNames(parent, QStringLiteral("Select one or more clips."),
            prefs.text(SettingKey::lastloc), QStringLiteral("Media Files (*.*)"));
    if (paths.isEmpty())
        return {};
    // Whatever their names, the files chosen here are media files.
    const int added = import_media(paths, entry, prefs, feedback);
    return importNote(paths, added, entry.todolist().size());
}

QString chooseAndImportAle(QWidget* parent, ClipEntry& entry, Prefs& prefs, Feedback& feedback)
{
    return importList(import_ale,
        Dialogs::instance().openFileName(parent, QStringLiteral("Open ALE File..."),
            prefs.text(SettingKey::lastloc), QStringLiteral("ALE Files (*.ale)")),
        entry, prefs, feedback);
}

QString chooseAndImportEdl(QWidget* parent, ClipEntry& entry, Prefs& prefs, Feedback& feedback)
{
    return importList(import_edl,
        Dialogs::instance().openFileName(parent, QStringLiteral("Open EDL File..."),
            prefs.text(SettingKey::lastloc), QStringLiteral("EDL (*.edl *.EDL)")),
        entry, prefs, feedback);
}
