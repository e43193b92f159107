/*
 * Asks for files in a dialog, passes them to the matching importer and returns a status line made
 * from the number added and the length of the entry's list. The ALE and EDL choosers share
 * importList(), each giving it its importer as a function. Media files take their own path, since
 * several can be chosen and they do not enter the recent list.
 */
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

#include <functional>

namespace {

using ListImport = std::function<ImportResult(const QString&)>;

QString importList(
    const ListImport& import, const QString& path, ClipEntry& entry, Prefs& prefs, Feedback& feedback)
{
    if (path.isEmpty())
        return {};
    const int added = tellImport(import(path), feedback);
    // Reached even when no clip was added. The path is made absolute and cleaned because the
    // recent list finds duplicates by comparing text: "a/../b.ale" and "b.ale" become one entry.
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
    const int added = tellImport(import_media(paths, entry, prefs, feedback), feedback);
    return importNote(paths, added, entry.todolist().size());
}

QString chooseAndImportAle(QWidget* parent, ClipEntry& entry, Prefs& prefs, Feedback& feedback)
{
    // The dialog runs while the arguments are evaluated, so importList() starts with the choice
    // already made.
    return importList([&](const QString& path) { return import_ale(path, entry, prefs); },
        Dialogs::instance().openFileName(parent, QStringLiteral("Open ALE File..."),
            prefs.text(SettingKey::lastloc), QStringLiteral("ALE Files (*.ale)")),
        entry, prefs, feedback);
}

QString chooseAndImportEdl(QWidget* parent, ClipEntry& entry, Prefs& prefs, Feedback& feedback)
{
    return importList([&](const QString& path) { return import_edl(path, entry, prefs, feedback); },
        Dialogs::instance().openFileName(parent, QStringLiteral("Open EDL File..."),
            prefs.text(SettingKey::lastloc), QStringLiteral("EDL (*.edl *.EDL)")),
        entry, prefs, feedback);
}
