#pragma once
// The edits the clip list offers, on a copy of the list: remove rows, move rows as a block.

#include "clips/ltc_clip.h"

#include <QList>

namespace clip_list_edits {

// The list without the given rows (in any order; rows outside the list are ignored).
ClipList withoutRows(const ClipList& clips, const QList<int>& rows);

// The given rows taken out and put back together, in their order, before the clip that stood
// at `before` (the list's size puts them last). `moved` receives their new rows.
ClipList rowsMovedBefore(const ClipList& clips, const QList<int>& rows, int before, QList<int>* moved);

// The rows as a block one place up (step -1) or down (+1); the list unchanged at its ends.
ClipList rowsStepped(const ClipList& clips, const QList<int>& rows, int step, QList<int>* moved);

// Whether two lists hold the same clips in the same order.
bool sameClips(const ClipList& a, const ClipList& b);

} // namespace clip_list_edits
