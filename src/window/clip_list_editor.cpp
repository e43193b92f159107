/*
 * Turns the user's edits of the clip table into new lists and undo steps. Removing, moving and
 * renaming compute a changed copy of the to-do list and pass it to apply(), which stores it,
 * updates the model, records the step and selects rows. Changes the entry makes itself arrive
 * through entryChanged(), which works out what happened from the list's length before and after.
 */
#include "clip_list_editor.h"

#include "clips/clip_entry.h"
#include "clips/clip_file_name.h"
#include "window/clip_list_edits.h"
#include "window/clip_table.h"
#include "window/dialogs.h"

namespace {

QString clips(int count)
{
    return count == 1 ? QStringLiteral("1 clip") : QStringLiteral("%1 clips").arg(count);
}

const QString undoHint = QStringLiteral("Edit > Undo (Ctrl+Z) brings them back");

} // namespace

ClipListEditor::ClipListEditor(
    ClipEntry& entry, ClipTable& table, QWidget* dialogParent, std::function<void(const QString&)> note)
    : entry_(entry)
    , table_(table)
    , dialogParent_(dialogParent)
    , note_(std::move(note))
    , model_(entry.todolist())
    , history_(entry.todolist(), [this] { model_.reload(); })
{
    table_.setModel(&model_);
    // Renames typed in the table and rows dropped in it come back through these two callbacks, so
    // they take the same path through apply() as the other edits.
    model_.renameRequested = [this](int row, const QString& name) { rename(row, name); };
    model_.moveRequested = [this](const QList<int>& rows, int before) { moveRows(rows, before); };
    connect(&history_.stack(), &QUndoStack::indexChanged, this, [this] {
        // Undo and Redo leave the list as a step left it; the step was the user's.
        table_.clearSelection();
    });
}

void ClipListEditor::entryChanged()
{
    // The length at the last recorded step, against which the new one is compared: 3 before and 5
    // now gives "Add 2 clips".
    const int before = history_.before().size();
    const int now = entry_.todolist().size();
    model_.reload();
    if (now > before) {
        history_.record(QStringLiteral("Add ") + clips(now - before));
        note_(QStringLiteral("%1 added; %2 in the list").arg(clips(now - before)).arg(now));
    } else if (now == 0 && before > 0) {
        history_.record(QStringLiteral("Clear list"));
        note_(QStringLiteral("List cleared (%1); %2").arg(clips(before), undoHint));
    } else {
        // Same length, or shorter but not empty: a step is recorded, but no count would describe
        // it, so the status line is left alone.
        history_.record(QStringLiteral("Change the list"));
    }
}

void ClipListEditor::showUnrecorded()
{
    history_.adopt();
    model_.reload();
}

void ClipListEditor::apply(
    const ClipList& after, const QString& what, const QString& said, const QList<int>& selected)
{
    // Compared before the list is replaced. Moves and renames keep the length and need just a
    // refresh; a removal needs the reload.
    const bool sameLength = after.size() == entry_.todolist().size();
    entry_.todolist() = after;
    if (sameLength)
        model_.refreshRows(); // called from the view's own editor and drop handling
    else
        model_.reload();
    // Rows are selected after this, because a change of the undo stack's index clears the
    // selection. When no change was recorded, the status line is not touched either.
    const bool changed = history_.record(what);
    table_.selectRows(selected);
    if (changed)
        note_(said);
}

void ClipListEditor::removeSelected()
{
    const QList<int> rows = table_.selectedRowNumbers();
    if (rows.isEmpty())
        return;
    const ClipList after = clip_list_edits::withoutRows(entry_.todolist(), rows);
    // The selection goes to the row that moved into the gap. Removing rows 1 and 2 of five selects
    // row 1; removing row 4 selects row 3, the new last; emptying the list gives -1 and selects
    // nothing.
    const int next = qMin(rows.first(), after.size() - 1);
    apply(after, QStringLiteral("Remove ") + clips(rows.size()),
        QStringLiteral("%1 removed; %2").arg(clips(rows.size()), undoHint),
        next >= 0 ? QList<int> { next } : QList<int>());
}

void ClipListEditor::moveSelected(int step)
{
    const QList<int> rows = table_.selectedRowNumbers();
    QList<int> moved;
    // An empty selection, or a block already at the edge, returns the same list.
    const ClipList after = clip_list_edits::rowsStepped(entry_.todolist(), rows, step, &moved);
    apply(after, QStringLiteral("Move ") + clips(rows.size()),
        QStringLiteral("%1 moved %2").arg(clips(rows.size()), step < 0 ? "up" : "down"), moved);
}

void ClipListEditor::moveRows(const QList<int>& rows, int before)
{
    QList<int> moved;
    const ClipList after = clip_list_edits::rowsMovedBefore(entry_.todolist(), rows, before, &moved);
    // moved holds rows counted from 0, the message counts from 1: a block that lands at row 2 is
    // reported as row 3.
    apply(after, QStringLiteral("Move ") + clips(rows.size()),
        QStringLiteral("%1 moved to row %2").arg(clips(rows.size())).arg(moved.value(0) + 1), moved);
}

void ClipListEditor::rename(int row, const QString& name)
{
    if (row < 0 || row >= entry_.todolist().size())
        return;
    const Ltc_clip& clip = entry_.todolist().at(row);
    // Cleaned as the lists' names are; a name that cannot name a file gives the default name.
    QString clean = cleanClipFileName(name.trimmed());
    if (clean.isEmpty())
        clean = Ltc_clip::defaultName(clip.sys, clip.tcin, clip.tcout);
    // Edited as a copy, so that the stored list still holds the old name until apply() replaces
    // it.
    ClipList after = entry_.todolist();
    after[row].barename = clean;
    // The long text explains why the result differs from what was typed. A blank name gets it too,
    // since the default name is not equal to the empty text.
    const QString said = clean == name.trimmed()
        ? QStringLiteral("Clip %1 renamed \"%2\"").arg(row + 1).arg(clean)
        : QStringLiteral("Clip %1 renamed \"%2\": a file name cannot hold / \\ : * ? \" < > |, control "
                         "characters or a device name, and an empty name gives the default")
              .arg(row + 1)
              .arg(clean);
    apply(after, QStringLiteral("Rename clip %1").arg(row + 1), said, { row });
}

void ClipListEditor::clear()
{
    // An empty list skips the question and still goes to the entry.
    const int count = entry_.todolist().size();
    if (count > 0
        && !Dialogs::instance().confirm(dialogParent_, QStringLiteral("Clear list"),
            QStringLiteral("Remove all %1 from the list?\n%2.").arg(clips(count), undoHint),
            QStringLiteral("Clear list")))
        return;
    // Does not use apply(): the entry empties its own list, and the undo step for that belongs to
    // entryChanged().
    entry_.clear_list();
}
