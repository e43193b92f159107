/*
 * Keeps the recent paths in one text setting and shows them in a menu. The setting is the only
 * store: the menu reads it again whenever it is about to open, so add() has no menu to notify.
 * Choosing an item only emits its path.
 */
#include "recent_lists.h"

#include "prefs/prefs.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace {

const SettingKey key = SettingKey::recentLists;

} // namespace

namespace recent_lists {

QStringList read(const Prefs& prefs)
{
    return prefs.text(key).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(0, kept);
}

void add(Prefs& prefs, const QString& path)
{
    // Removing before prepending moves a known path to the front without lengthening the list; a
    // new ninth path pushes out the oldest.
    QStringList paths = read(prefs);
    paths.removeAll(path);
    paths.prepend(path);
    prefs.setText(key, paths.mid(0, kept).join(QLatin1Char('\n')));
}

} // namespace recent_lists

RecentMenu::RecentMenu(QMenu& menu, Prefs& prefs)
    : QObject(&menu)
    , menu_(menu)
    , prefs_(prefs)
{
    connect(&menu_, &QMenu::aboutToShow, this, &RecentMenu::fill);
    fill();
}

void RecentMenu::fill()
{
    menu_.clear();
    const QStringList paths = recent_lists::read(prefs_);
    for (int i = 0; i < paths.size(); ++i) {
        const QString path = paths.at(i);
        // A "&" in the name is doubled so that it shows instead of marking a shortcut: "a&b.ale"
        // becomes "&1 a&&b.ale".
        QAction* item = menu_.addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(
            QFileInfo(path).fileName().replace(QLatin1Char('&'), QLatin1String("&&"))));
        item->setToolTip(QDir::toNativeSeparators(path));
        connect(item, &QAction::triggered, this, [this, path] { emit chosen(path); });
    }
    if (paths.isEmpty())
        menu_.addAction(tr("No lists opened yet"))->setEnabled(false);
    menu_.setToolTipsVisible(true);
}
