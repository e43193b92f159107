/*
 * Sorts a mixed batch of paths by extension and passes each to its importer, adding up the clip
 * counts that tellImport returns. ALE and EDL lists go one at a time, while neighbouring media
 * files are gathered and go in one call, so clips are added in the order of the paths.
 */
#include "file_import.h"

#include "clips/ale_import.h"
#include "clips/edl_import.h"
#include "clips/media_import.h"
#include "window/recent_lists.h"

#include <QDir>
#include <QFileInfo>

FileKind fileKindOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("ale"))
        return FileKind::Ale;
    if (suffix == QLatin1String("edl"))
        return FileKind::Edl;
    return FileKind::Media;
}

int importFiles(const QStringList& paths, ClipEntry& entry, Prefs& prefs, Feedback& feedback)
{
    int added = 0;
    QStringList media;
    // Emptying the list as it is handed over lets this run before each ALE or EDL and again after
    // the loop without importing a file twice: a.mov, b.mov, x.edl, c.mov becomes [a, b], x, [c].
    const auto importMedia = [&] {
        if (!media.isEmpty())
            added += tellImport(import_media(std::exchange(media, {}), entry, prefs, feedback), feedback);
    };
    for (const QString& path : paths) {
        const FileKind kind = fileKindOf(path);
        if (kind == FileKind::Media) {
            media << path;
            continue;
        }
        importMedia();
        added += tellImport(
            kind == FileKind::Ale ? import_ale(path, entry, prefs) : import_edl(path, entry, prefs, feedback),
            feedback);
        // Stored absolute, since a relative path from the command line would depend on the working
        // directory.
        recent_lists::add(prefs, QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    }
    importMedia();
    return added;
}

QString importNote(const QStringList& paths, int added, int inList)
{
    const auto clips = [](int count) {
        return count == 1 ? QStringLiteral("1 clip") : QStringLiteral("%1 clips").arg(count);
    };
    const QString from = paths.size() == 1 ? QFileInfo(paths.first()).fileName()
                                           : QStringLiteral("%1 files").arg(paths.size());
    return QStringLiteral("%1: %2 added; %3 in the list").arg(from, clips(added)).arg(inList);
}
