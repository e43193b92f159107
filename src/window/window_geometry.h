#pragma once
// The window's place and size: kept in the setting `windowGeometry` when the window closes
// and given back at the next start. The window never gets smaller than its first size, so no
// control is cut off; when it grows, the clip list grows with it and its buttons follow its
// right edge, while every other control keeps its place.

#include <QObject>
#include <QSize>

class Prefs;
class QWidget;

void restoreWindowGeometry(QWidget& window, const Prefs& prefs);
void storeWindowGeometry(const QWidget& window, Prefs& prefs);

class GrowingClipList : public QObject {
public:
    // `area` holds the list and its buttons at their first places; `areaSize` is its first size.
    GrowingClipList(QWidget& area, QSize areaSize, QWidget& list, const QList<QWidget*>& buttons);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& area_;
    QWidget& list_;
    QList<QWidget*> buttons_;
    int rightMargin_; // from the buttons' right edge to the area's
    int bottomMargin_;
    int gap_; // between the list and the buttons
};
