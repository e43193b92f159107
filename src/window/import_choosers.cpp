#include "import_choosers.h"

#include "clips/ale_import.h"
#include "clips/edl_import.h"
#include "clips/media_import.h"
#include "window/dialogs.h"
#include "prefs/prefs.h"

void chooseAndImportMedia(QWidget* parent, ClipEntry& entry, Prefs& prefs, Feedback& feedback)
{
    const QStringList paths
        = Dialogs::instance().openFileNames(parent, QStringLiteral("Select one or more clips."),
            prefs.text(QStringLiteral("lastloc")), QStringLiteral("Media Files (*.*)"));
    if (!paths.isEmpty())
        import_media(paths, entry, prefs, feedback);
}

void chooseAndImportAle(QWidget* parent, ClipEntry& entry, Prefs& prefs, Feedback& feedback)
{
    const QString path = Dialogs::instance().openFileName(parent, QStringLiteral("Open ALE File..."),
        prefs.text(QStringLiteral("lastloc")), QStringLiteral("ALE Files (*.ale)"));
    if (!path.isEmpty())
        import_ale(path, entry, prefs, feedback);
}

void chooseAndImportEdl(QWidget* parent, ClipEntry& entry, Prefs& prefs, Feedback& feedback)
{
    const QString path = Dialogs::instance().openFileName(parent, QStringLiteral("Open EDL File..."),
        prefs.text(QStringLiteral("lastloc")), QStringLiteral("EDL (*.edl *.EDL)"));
    if (!path.isEmpty())
        import_edl(path, entry, prefs, feedback);
}
