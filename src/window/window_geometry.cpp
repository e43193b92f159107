/*
 * Saves and restores the window's geometry as Base64 text in one setting, and resizes the clip
 * list with its area. The helper measures the margins and the gap once, at the first layout, and
 * its event filter applies them again on each resize, so rounding or drift cannot build up.
 */
#include "window_geometry.h"

#include "prefs/prefs.h"

#include <QEvent>
#include <QWidget>

namespace {

const SettingKey key = SettingKey::windowGeometry;

} // namespace

void restoreWindowGeometry(QWidget& window, const Prefs& prefs)
{
    // Qt's own encoding brings the window back onto a screen that is still there.
    const QByteArray stored = QByteArray::fromBase64(prefs.text(key).toLatin1());
    if (!stored.isEmpty())
        window.restoreGeometry(stored);
}

void storeWindowGeometry(const QWidget& window, Prefs& prefs)
{
    prefs.setText(key, QString::fromLatin1(window.saveGeometry().toBase64()));
}

GrowingClipList::GrowingClipList(QWidget& area, QSize areaSize, QWidget& list, const QList<QWidget*>& buttons)
    : QObject(&area)
    , area_(area)
    , list_(list)
    , buttons_(buttons)
{
    // Right and bottom edges are the last pixel inside, hence the ones. In an area 800 wide with
    // buttons ending at 789 the margin is 10; at 900 they end at 889.
    const int buttonsRight
        = buttons_.isEmpty() ? list_.geometry().right() : buttons_.first()->geometry().right();
    rightMargin_ = areaSize.width() - 1 - buttonsRight;
    bottomMargin_ = areaSize.height() - 1 - list_.geometry().bottom();
    gap_ = buttons_.isEmpty() ? 0 : buttons_.first()->x() - list_.geometry().right() - 1;
    area_.installEventFilter(this);
}

bool GrowingClipList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &area_ && event->type() == QEvent::Resize) {
        const int buttonsRight = area_.width() - 1 - rightMargin_;
        int listRight = buttonsRight;
        for (QWidget* button : qAsConst(buttons_)) {
            button->move(buttonsRight - button->width() + 1, button->y());
            // The leftmost button sets the list's edge.
            listRight = qMin(listRight, button->x() - gap_ - 1);
        }
        list_.resize(listRight - list_.x() + 1, area_.height() - bottomMargin_ - list_.y());
    }
    return QObject::eventFilter(watched, event);
}
