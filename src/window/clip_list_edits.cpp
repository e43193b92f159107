/*
 * Computes edited copies of a clip list without changing the one passed in. Requested rows first
 * go through validRows(), so callers may pass them unsorted, repeated or out of range. A step up
 * or down is worked out as a move before a given row, and the move is built from withoutRows()
 * plus the lifted block.
 */
#include "clip_list_edits.h"

#include <algorithm>

namespace {

QList<int> validRows(const ClipList& clips, QList<int> rows)
{
    std::sort(rows.begin(), rows.end());
    // unique() drops neighbouring duplicates only, hence the sort before it; withoutRows() relies
    // on the order too.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(
        std::remove_if(rows.begin(), rows.end(), [&](int row) { return row < 0 || row >= clips.size(); }),
        rows.end());
    return rows;
}

bool sameClip(const Ltc_clip& a, const Ltc_clip& b)
{
    // A field missing from this comparison would make clips that differ just there count as equal.
    return a.tcin == b.tcin && a.dur == b.dur && a.tcout == b.tcout && a.sys == b.sys && a.ub == b.ub
        && a.barename == b.barename;
}

} // namespace

namespace clip_list_edits {

ClipList withoutRows(const ClipList& clips, const QList<int>& rows)
{
    const QList<int> gone = validRows(clips, rows);
    ClipList kept;
    for (int i = 0; i < clips.size(); ++i)
        if (!std::binary_search(gone.begin(), gone.end(), i))
            kept << clips.at(i);
    return kept;
}

ClipList rowsMovedBefore(const ClipList& clips, const QList<int>& rows, int before, QList<int>* moved)
{
    const QList<int> taken = validRows(clips, rows);
    // `before` may equal the size, which means the end of the list.
    before = qBound(0, before, clips.size());
    ClipList block;
    for (const int row : taken)
        block << clips.at(row);
    // The place counts in the list without the block.
    const int at
        = before - int(std::count_if(taken.begin(), taken.end(), [&](int row) { return row < before; }));
    // In A B C D E, rows 1 and 2 moved before row 4 leave A D E; at = 4 - 2 = 2, giving A D B C E
    // with the block at rows 2 and 3.
    ClipList result = withoutRows(clips, taken);
    for (int i = 0; i < block.size(); ++i)
        result.insert(at + i, block.at(i));
    if (moved) {
        moved->clear();
        for (int i = 0; i < block.size(); ++i)
            *moved << at + i;
    }
    return result;
}

ClipList rowsStepped(const ClipList& clips, const QList<int>& rows, int step, QList<int>* moved)
{
    const QList<int> taken = validRows(clips, rows);
    // Nothing to do when the rows already form an unbroken block at the edge. Rows 0 and 2 stepped
    // up do not, so they are gathered at rows 0 and 1.
    if (taken.isEmpty() || (step < 0 && taken.first() == 0 && taken.last() == taken.size() - 1)
        || (step > 0 && taken.first() == clips.size() - taken.size() && taken.last() == clips.size() - 1)) {
        if (moved)
            *moved = taken;
        return clips;
    }
    // Up: the block lands before the row above its first; down: after the row below its last.
    const int before = step < 0 ? qMax(0, taken.first() - 1) : qMin(clips.size(), taken.last() + 2);
    // Rows 2 and 3 of six: up gives before = 1 and lands at 1 and 2; down gives before = 5 and
    // lands at 3 and 4.
    return rowsMovedBefore(clips, taken, before, moved);
}

bool sameClips(const ClipList& a, const ClipList& b)
{
    // The sizes are compared first because equal() reads b as far as a reaches.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), sameClip);
}

} // namespace clip_list_edits
