/*
 * Turns changes already made to the clip list into undo steps by comparing the list with a
 * remembered copy of it. record() pushes a Step holding both versions; undo and redo go through
 * restore(), which sets list and copy together and then calls the owner's callback.
 */
#include "clip_list_history.h"

#include "window/clip_list_edits.h"

class ClipListHistory::Step : public QUndoCommand {
public:
    Step(ClipListHistory& history, ClipList before, ClipList after, const QString& what)
        : QUndoCommand(what)
        , history_(history)
        , before_(std::move(before))
        , after_(std::move(after))
    {
    }
    void undo() override { history_.restore(before_); }
    void redo() override
    {
        // Pushed after the change was made: the first redo has nothing to do.
        if (std::exchange(made_, false))
            return;
        history_.restore(after_);
    }

private:
    ClipListHistory& history_;
    ClipList before_;
    ClipList after_;
    bool made_ = true;
};

ClipListHistory::ClipListHistory(ClipList& list, std::function<void()> restored)
    : list_(list)
    , restored_(std::move(restored))
    , known_(list)
{
}

bool ClipListHistory::record(const QString& what)
{
    if (clip_list_edits::sameClips(known_, list_))
        return false;
    // known_ takes the new list while its old value becomes the step's "before".
    ClipList before = std::exchange(known_, list_);
    stack_.push(new Step(*this, std::move(before), list_, what));
    return true;
}

void ClipListHistory::adopt()
{
    // Without this, the next record() would count the change as part of its own step.
    known_ = list_;
}

void ClipListHistory::restore(const ClipList& clips)
{
    list_ = clips;
    // With both equal again, a record() called from restored_ finds no difference and pushes
    // nothing.
    known_ = clips;
    if (restored_)
        restored_();
}
