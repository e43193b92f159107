#pragma once
// Edit > Undo for the clip list: every change of the list, whoever made it (an added clip, an
// import, a removal, a move, a rename, "Clear list"), becomes one step that holds the list
// before and after it. Lists share their clips until one changes, so a step costs little.

#include "clips/ltc_clip.h"

#include <QUndoStack>

#include <functional>

class ClipListHistory {
public:
    // `list` is the list the steps restore; `restored` runs after an undo or redo put one back.
    ClipListHistory(ClipList& list, std::function<void()> restored);

    // Called after the list changed; `what` names the step ("Remove 2 clips"). An unchanged
    // list records nothing. Returns whether a step was recorded.
    bool record(const QString& what);
    // Takes the list as it is now without a step: a change that is not the user's edit.
    void adopt();
    const ClipList& before() const { return known_; }

    QUndoStack& stack() { return stack_; }

private:
    class Step;
    void restore(const ClipList& clips);

    ClipList& list_;
    std::function<void()> restored_;
    ClipList known_; // the list as the last step left it
    QUndoStack stack_;
};
