#pragma once
// The input area without widgets: the three linked timecode fields (in, duration, out),
// the user bits, the selected frame rate and the to-do list. The window mirrors it into its
// line edits; the importers and the command-line renderer drive it as a user would.

#include "ltc_clip.h"
#include "timecode/expected.h"

#include <QStringList>

#include <functional>
#include <optional>

class Prefs;

// A clip Add clip appended, with what the user must know of it: a clip that runs over midnight
// is added all the same.
struct AddedClip {
    QString warning; // empty when none
};

class ClipEntry {
public:
    enum class Field { In, Duration, Out };
    enum class Arrow { Left, Right, Up, Down };

    explicit ClipEntry(Prefs& prefs);

    // One cleaning pass of a timecode field's text at a frame-rate string.
    static QString format_tc(const QString& text, const QString& rate);
    // The passes a change of a field runs: the text as it is once it stays the same.
    static QString clean_tc(const QString& text, const QString& rate);
    // Whether a field's text can be typed at a rate, or why not: a ";" (drop-frame) where the
    // rate has no drop-frame counting.
    static Expected<void, QString> dropMarkAllowed(const QString& text, const QString& rate);
    // The user-bits field: hex digits only, upper case, the last eight.
    static QString format_ub(const QString& text);

    QString text(Field field) const;
    QString userBits() const;

    // A change of a field's text, as typed (or written with notifications on): the text is
    // cleaned pass after pass until it stays the same, then normalised and linked. A text
    // dropMarkAllowed refuses leaves the field as it was and gives its reason.
    Expected<void, QString> set_tc_in(const QString& text);
    Expected<void, QString> set_tc_duration(const QString& text);
    Expected<void, QString> set_tc_out(const QString& text);
    void set_ub(const QString& text);
    // A write with the field's notifications blocked: the text goes in exactly as given.
    void putText(Field field, const QString& text);

    // An arrow key released in a field with the cursor at `cursor`; returns the new cursor.
    int arrowTC(Field field, Arrow arrow, int cursor);

    // The rate operations: store the frame-rate string (or "same") and, unless it is
    // "same", re-normalise the in and duration fields at the new rate.
    void selectRate(const QString& rate);
    // The same for a rate read already (an importer's row): its text becomes the setting.
    void selectRate(const Rate& rate);
    QString rate() const;
    // The rate setting's value, read again only when its text changed: the fields are
    // cleaned and linked at it at every keystroke. Null for "same" or an unusable text.
    const Rate* selectedRate() const;
    // Why selectedRate is null.
    std::string rateProblem() const;

    // Validates the fields and appends a clip, or gives the reason it refuses one.
    Expected<AddedClip, QString> add_clip(const QString& name = {});
    void clear_list();
    // The day as 24 clips of an hour, or why none is tried ("same", an unusable rate). Its
    // value is what the hours' typing and Add clip had to tell, in order (see entry_messages.h).
    Expected<QStringList, QString> make_24();
    // The clip list as the window shows it: a header line, then one line per clip.
    QString display_clips() const;
    const ClipList& todolist() const { return todolist_; }
    ClipList& todolist() { return todolist_; }

    // Holds clipsChanged back while alive (guards nest) and fires it once at the end when the
    // list changed meanwhile, so an import of thousands of clips rebuilds the display once.
    class ClipBatch {
    public:
        explicit ClipBatch(ClipEntry& entry);
        ~ClipBatch();
        ClipBatch(const ClipBatch&) = delete;
        ClipBatch& operator=(const ClipBatch&) = delete;

    private:
        ClipEntry& entry_;
    };

    // What the window listens to, to mirror the state into its widgets.
    std::function<void()> fieldsChanged;
    std::function<void()> clipsChanged;
    std::function<void(const QString& rate)> rateSelected;

private:
    // A pass and the passes at a rate read already; no rate ("same", an unusable setting)
    // leaves the digits as laid out.
    static QString formatAt(const QString& text, const Rate* rate);
    static QString cleanAt(const QString& text, const Rate* rate);
    const QString& fieldText(Field field) const;
    QString& fieldText(Field field);
    // Cleans the field until its text stays the same, then links the result field.
    void changeField(Field field, const QString& text);
    // A text typed (or given by a script): refused when dropMarkAllowed says why.
    Expected<void, QString> typeField(Field field, const QString& text);
    void linkFrom(Field field);
    void notifyFields();
    void notifyClips();

    Prefs& prefs_;
    QString in_ = QStringLiteral("00:00:00:00");
    QString duration_ = QStringLiteral("00:00:00:00");
    QString out_ = QStringLiteral("00:00:00:00");
    QString userBits_ = QStringLiteral("00000000");
    ClipList todolist_;
    mutable QString rateText_;
    mutable std::optional<Expected<Rate>> rate_;
    int batchDepth_ = 0;
    bool clipsChangedInBatch_ = false;
};
