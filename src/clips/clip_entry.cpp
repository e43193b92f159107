#include "clip_entry.h"

#include "base/std_text.h"
#include "entry_messages.h"
#include "prefs/prefs.h"
#include "timecode/frame_rate.h"
#include "timecode/timecode.h"

#include <QRegularExpression>
#include <QStringList>
#include <utility>

namespace {

const QString sameRate = QStringLiteral("same");
const QString sameRefused = QStringLiteral("do NOT select 'same as source' as FPS");
constexpr int completeLength = 11;

bool complete(const QString& text)
{
    return text.size() == completeLength;
}

QString printed(const Timecode& value)
{
    return toQt(value.text());
}

// The arrow keys step the digit right of the cursor; a cursor before a separator steps nothing.
const char* const stepAtCursor[] = {
    "10:00:00:00",
    "01:00:00:00",
    "00:00:00:00",
    "00:10:00:00",
    "00:01:00:00",
    "00:00:00:00",
    "00:00:10:00",
    "00:00:01:00",
    "00:00:00:00",
    "00:00:00:10",
    "00:00:00:01",
};

} // namespace

ClipEntry::ClipEntry(Prefs& prefs)
    : prefs_(prefs)
{
}

namespace {

// What one cleaning pass reads from a text: its digits, each "." standing for "00".
QString digitsOf(const QString& text)
{
    QString digits;
    digits.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('.'))
            digits += QLatin1String("00");
        else if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    }
    return digits;
}

// Digits in pairs, ":" after the first three pairs; the rest follows the third ":".
QString layOut(QStringView digits)
{
    QString laidOut;
    laidOut.reserve(digits.size() + 3);
    for (int i = 0; i < digits.size(); ++i) {
        if (i == 2 || i == 4 || i == 6)
            laidOut += QLatin1Char(':');
        laidOut += digits[i];
    }
    return laidOut;
}

} // namespace

QString ClipEntry::format_tc(const QString& text, const QString& rate)
{
    const Expected<Rate> read = Rate::parse(toStd(rate));
    return formatAt(text, read ? &*read : nullptr);
}

QString ClipEntry::formatAt(const QString& text, const Rate* rate)
{
    QString digits = digitsOf(text);
    if (digits.size() > 8)
        digits.remove(0, 1);

    const QString laidOut = layOut(digits);
    if (!complete(laidOut) || !rate)
        return laidOut;
    const Expected<Timecode> value = Timecode::fromText(*rate, toStd(laidOut));
    // A text no timecode reads stays as laid out, unnormalised.
    return value ? printed(*value) : laidOut;
}

QString ClipEntry::format_ub(const QString& text)
{
    QString hex = text;
    hex.remove(QRegularExpression(QStringLiteral("[^0-9A-Fa-f]")));
    return hex.toUpper().right(8);
}

QString ClipEntry::text(Field field) const
{
    return fieldText(field);
}

QString ClipEntry::userBits() const
{
    return userBits_;
}

QString& ClipEntry::fieldText(Field field)
{
    return const_cast<QString&>(std::as_const(*this).fieldText(field));
}

const QString& ClipEntry::fieldText(Field field) const
{
    switch (field) {
    case Field::In:
        return in_;
    case Field::Duration:
        return duration_;
    case Field::Out:
        break;
    }
    return out_;
}

Expected<void, QString> ClipEntry::set_tc_in(const QString& text)
{
    return typeField(Field::In, text);
}

Expected<void, QString> ClipEntry::set_tc_duration(const QString& text)
{
    return typeField(Field::Duration, text);
}

Expected<void, QString> ClipEntry::set_tc_out(const QString& text)
{
    return typeField(Field::Out, text);
}

Expected<void, QString> ClipEntry::dropMarkAllowed(const QString& text, const QString& rate)
{
    const FrameRate* row = frame_rates::find(toStd(rate));
    if (!text.contains(QLatin1Char(';')) || !row || frame_rates::withCounting(*row, true))
        return {};
    QStringList dropping;
    for (const FrameRate& other : frame_rates::all())
        if (other.dropFrame())
            dropping << toQt(other.label);
    return Unexpected(
        QStringLiteral("\"%1\": a \";\" marks drop-frame timecode, which %2 fps does not count (only %3 do).")
            .arg(text, toQt(row->label), dropping.join(QStringLiteral(" and "))));
}

Expected<void, QString> ClipEntry::typeField(Field field, const QString& text)
{
    const Expected<void, QString> allowed = dropMarkAllowed(text, rate());
    if (allowed)
        changeField(field, text);
    else
        notifyFields(); // the field shows its text again, without the refused one
    return allowed;
}

QString ClipEntry::clean_tc(const QString& text, const QString& rate)
{
    const Expected<Rate> read = Rate::parse(toStd(rate));
    return cleanAt(text, read ? &*read : nullptr);
}

QString ClipEntry::cleanAt(const QString& text, const Rate* rate)
{
    // Each pass drops one surplus digit, so the text settles within its length; the bound
    // only matters for a rate whose printed form does not read back alike (millisecond mode).
    const int passLimit = text.size() * 2 + 4;
    // While more than nine digits remain, a pass only drops the first one and lays out the
    // rest: those passes are skipped in one step, which keeps a pasted megabyte linear.
    const QString digits = digitsOf(text);
    const int skipped = qBound(0, int(digits.size()) - 9, passLimit);
    QString cleaned = skipped > 0 ? layOut(QStringView(digits).mid(skipped)) : text;
    for (int pass = skipped; pass < passLimit; ++pass) {
        const QString next = formatAt(cleaned, rate);
        if (next == cleaned)
            break;
        cleaned = next;
    }
    return cleaned;
}

void ClipEntry::changeField(Field field, const QString& text)
{
    fieldText(field) = cleanAt(text, selectedRate());
    linkFrom(field);
    notifyFields();
}

void ClipEntry::linkFrom(Field field)
{
    const Field partner = field == Field::In ? Field::Duration : Field::In;
    const Field result = field == Field::Out ? Field::Duration : Field::Out;
    const QString& own = fieldText(field);
    const QString& other = fieldText(partner);
    const Rate* rate = selectedRate();
    if (!complete(own) || !complete(other) || !rate)
        return;
    const Expected<Timecode> a = Timecode::fromText(*rate, toStd(own));
    const Expected<Timecode> b = Timecode::fromText(*rate, toStd(other));
    // A text an importer put in unread leaves the linked field alone.
    if (!a || !b)
        return;
    // The out field follows in + duration; editing the out sets duration = out - in.
    fieldText(result) = printed(field == Field::Out ? *a - *b : *a + *b);
}

void ClipEntry::set_ub(const QString& text)
{
    userBits_ = format_ub(text);
    notifyFields();
}

void ClipEntry::putText(Field field, const QString& text)
{
    fieldText(field) = text;
    notifyFields();
}

int ClipEntry::arrowTC(Field field, Arrow arrow, int cursor)
{
    const bool vertical = arrow == Arrow::Up || arrow == Arrow::Down;
    int p = cursor;
    if (vertical && p == completeLength)
        p = completeLength - 1;
    // The line edit has already moved the cursor by one; never let it rest before a separator.
    if (!vertical && p % 3 == 2)
        p = arrow == Arrow::Left ? qMax(0, p - 1) : qMin(completeLength, p + 1);

    const QString current = fieldText(field);
    if (!complete(current))
        return cursor;
    if (!vertical || p < 0 || p >= completeLength)
        return p;
    // "same" has no value to step.
    const Rate* rate = selectedRate();
    if (!rate)
        return p;
    const Expected<Timecode> value = Timecode::fromText(*rate, toStd(current));
    if (!value)
        return p;
    const Timecode step = Timecode::fromText(*rate, stepAtCursor[p]).value();
    const QString moved = printed(arrow == Arrow::Up ? *value + step : *value - step);
    if (moved != current)
        changeField(field, moved);
    return p;
}

void ClipEntry::selectRate(const QString& rate)
{
    prefs_.setText(SettingKey::colorsystem, rate);
    if (rateSelected)
        rateSelected(rate);
    if (rate == sameRate)
        return;
    changeField(Field::In, in_);
    changeField(Field::Duration, duration_);
}

void ClipEntry::selectRate(const Rate& rate)
{
    const QString text = toQt(rate.exactText());
    rateText_ = text;
    rate_ = rate;
    selectRate(text);
}

QString ClipEntry::rate() const
{
    return prefs_.text(SettingKey::colorsystem);
}

std::string ClipEntry::rateProblem() const
{
    return selectedRate() ? std::string() : rate_->error();
}

const Rate* ClipEntry::selectedRate() const
{
    const QString text = rate();
    if (!rate_ || text != rateText_) {
        rateText_ = text;
        rate_ = Rate::parse(toStd(text));
    }
    return *rate_ ? &**rate_ : nullptr;
}

Expected<AddedClip, QString> ClipEntry::add_clip(const QString& name)
{
    const QString rate = this->rate();
    if (rate == sameRate)
        return Unexpected(sameRefused);
    if (!complete(in_) || !complete(duration_) || !complete(out_))
        return Unexpected(QStringLiteral("Incomplete In, Out or Duration TC"));
    // Only a text put in unread by an importer, or a hand-edited rate, is refused here.
    const Rate* clipRate = selectedRate();
    if (!clipRate)
        return Unexpected(toQt(rateProblem()));
    const Expected<Timecode> duration = Timecode::fromText(*clipRate, toStd(duration_));
    const Expected<Timecode> in = duration ? Timecode::fromText(*clipRate, toStd(in_)) : duration;
    if (!in)
        return Unexpected(toQt(in.error()));
    if (duration->frame_number() == 0)
        return Unexpected(QStringLiteral("Zero duration!"));
    const bool overMidnight = in->frame_number() + duration->frame_number() > clipRate->dayLength();
    todolist_.append(
        Ltc_clip(in_, duration_, out_, *clipRate, userBits_.leftJustified(8, QLatin1Char('0')), name));
    AddedClip added;
    // An import adds many clips: the message says which one.
    if (overMidnight)
        added.warning = QStringLiteral("You know this will run over midnight?\nThe clip \"%1\" runs from %2 "
                                       "over midnight to %3.")
                            .arg(todolist_.last().barename, in_, out_);
    notifyClips();
    return added;
}

void ClipEntry::clear_list()
{
    todolist_ = ClipList();
    notifyClips();
}

Expected<QStringList, QString> ClipEntry::make_24()
{
    const QString rate = this->rate();
    if (rate == sameRate)
        return Unexpected(sameRefused);
    const Rate* hourRate = selectedRate();
    if (!hourRate)
        return Unexpected(toQt(rateProblem()));
    const QString oneHour = printed(Timecode::fromText(*hourRate, "01:00:00:00").value());
    ClipBatch batch(*this);
    // A rate whose timecode has no eleven characters (millisecond mode) refuses every hour.
    QStringList told = entryMessages(set_tc_duration(oneHour));
    for (int hour = 0; hour < 24; ++hour) {
        told << entryMessages(set_tc_in(QStringLiteral("%1:00:00:00").arg(hour, 2, 10, QLatin1Char('0'))));
        told << entryMessages(add_clip());
    }
    return told;
}

QString ClipEntry::display_clips() const
{
    QString shown = QStringLiteral("tcIn\tduration\ttcOut\tfps\tUserBits\tName\r");
    for (const Ltc_clip& clip : todolist_)
        shown += QStringList { clip.tcin, clip.dur, clip.tcout, clip.sys, clip.ub, clip.barename }.join(
                     QLatin1Char('\t'))
            + QLatin1Char('\r');
    return shown;
}

void ClipEntry::notifyFields()
{
    if (fieldsChanged)
        fieldsChanged();
}

void ClipEntry::notifyClips()
{
    if (batchDepth_ > 0)
        clipsChangedInBatch_ = true;
    else if (clipsChanged)
        clipsChanged();
}

ClipEntry::ClipBatch::ClipBatch(ClipEntry& entry)
    : entry_(entry)
{
    ++entry_.batchDepth_;
}

ClipEntry::ClipBatch::~ClipBatch()
{
    if (--entry_.batchDepth_ == 0 && entry_.clipsChangedInBatch_) {
        entry_.clipsChangedInBatch_ = false;
        entry_.notifyClips();
    }
}
