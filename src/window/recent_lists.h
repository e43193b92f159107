#pragma once
// File > Open Recent: the last ALE and EDL lists opened, newest first, kept in the setting
// `recentLists` (one path a line).

#include <QObject>
#include <QStringList>

class Prefs;
class QMenu;

namespace recent_lists {

constexpr int kept = 8;

QStringList read(const Prefs& prefs);
// Puts the path first; it appears once, and the oldest beyond `kept` go.
void add(Prefs& prefs, const QString& path);

} // namespace recent_lists

// Fills the menu each time it opens: "&1 name.ale" and so on, the full path as tooltip.
class RecentMenu : public QObject {
    Q_OBJECT
public:
    RecentMenu(QMenu& menu, Prefs& prefs);

signals:
    void chosen(const QString& path);

private:
    void fill();

    QMenu& menu_;
    Prefs& prefs_;
};
