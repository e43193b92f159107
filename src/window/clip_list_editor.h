#pragma once
// The clip list as the user edits it: the table shows the to-do list; rows are removed, moved
// up and down (buttons, keys or a drag) and renamed in place; "Clear list" asks first; every
// change, the entry's own (added clips, imports) included, is a step of Edit > Undo. Each
// edit says on the status line what it did.

#include "clips/ltc_clip.h"
#include "window/clip_list_history.h"
#include "window/clip_list_model.h"

#include <QObject>

#include <functional>

class ClipEntry;
class ClipTable;

class ClipListEditor : public QObject {
    Q_OBJECT
public:
    // `note` puts a line on the status line; boxes open over `dialogParent`.
    ClipListEditor(
        ClipEntry& entry, ClipTable& table, QWidget* dialogParent, std::function<void(const QString&)> note);

    // The entry changed the list: it is shown and the change becomes a step.
    void entryChanged();
    // Shows the list as it is, without a step: a render named its first clip.
    void showUnrecorded();

    void removeSelected();
    // -1 up, +1 down, the selected rows as a block.
    void moveSelected(int step);
    void moveRows(const QList<int>& rows, int before);
    void rename(int row, const QString& name);
    // "Clear list": asks first when the list holds clips.
    void clear();

    QUndoStack& undoStack() { return history_.stack(); }
    ClipListModel& model() { return model_; }

private:
    // Puts `after` in the list's place as one step named `what`, then selects `selected`.
    void apply(const ClipList& after, const QString& what, const QString& said, const QList<int>& selected);

    ClipEntry& entry_;
    ClipTable& table_;
    QWidget* dialogParent_;
    std::function<void(const QString&)> note_;
    ClipListModel model_;
    ClipListHistory history_;
};
