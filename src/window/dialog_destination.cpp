/*
 * Builds one question from the list of files that would be overwritten and returns the answer
 * given through the installed Dialogs.
 */
#include "dialog_destination.h"

#include <QDir>

bool DialogDestination::replaceExisting(const QStringList& existing)
{
    constexpr int namedFiles = 5;
    QStringList lines;
    lines << (existing.size() == 1 ? QStringLiteral("Replace 1 existing file?")
                                   : QStringLiteral("Replace %1 existing files?").arg(existing.size()));
    lines << QString();
    for (const QString& file : existing.mid(0, namedFiles))
        lines << QDir::toNativeSeparators(file);
    // Seven files give five paths and then "and 2 more"; five or fewer are all named.
    if (existing.size() > namedFiles)
        lines << QStringLiteral("and %1 more").arg(existing.size() - namedFiles);
    return Dialogs::instance().confirm(
        parent_, QStringLiteral("Replace files"), lines.join(QLatin1Char('\n')), QStringLiteral("Replace"));
}
