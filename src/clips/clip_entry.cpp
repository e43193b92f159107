#include "clip_entry.h"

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

std::string stdText(const QString& text)
{
    return text.toStdString();
}

QString printed(const Timecode& value)
{
    return QString::fromStdString(value.text());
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

ClipEntry::ClipEntry(Prefs& prefs, Feedback& feedback)
    : prefs_(prefs)
    , feedback_(feedback)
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
    QString digits = digitsOf(text);
    if (digits.size() > 8)
        digits.remove(0, 1);

    const QString laidOut = layOut(digits);
    if (!complete(laidOut))
        return laidOut;
    try {
        return printed(Timecode(stdText(rate), stdText(laidOut)));
    } catch (const TimecodeError&) {
        // "same" (or a rate no Timecode takes): the digits stay as laid out, unnormalised.
        return laidOut;
    }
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

void ClipEntry::set_tc_in(const QString& text)
{
    typeField(Field::In, text);
}

void ClipEntry::set_tc_duration(const QString& text)
{
    typeField(Field::Duration, text);
}

void ClipEntry::set_tc_out(const QString& text)
{
    typeField(Field::Out, text);
}

Expected<void, QString> ClipEntry::dropMarkAllowed(const QString& text, const QString& rate)
{
    const FrameRate* row = frame_rates::find(stdText(rate));
    if (!text.contains(QLatin1Char(';')) || !row || frame_rates::withCounting(*row, true))
        return {};
    QStringList dropping;
    for (const FrameRate& other : frame_rates::all())
        if (other.dropFrame())
            dropping << QString::fromUtf8(other.label.data(), int(other.label.size()));
    return Unexpected(QStringLiteral(
        "\"%1\": a \";\" marks drop-frame timecode, which %2 fps does not count (only %3 do).")
                          .arg(text, QString::fromUtf8(row->label.data(), int(row->label.size())),
                              dropping.join(QStringLiteral(" and "))));
}

void ClipEntry::typeField(Field field, const QString& text)
{
    const Expected<void, QString> allowed = dropMarkAllowed(text, rate());
    if (allowed) {
        changeField(field, text);
        return;
    }
    feedback_.warnuser(allowed.error());
    notifyFields();
}

QString ClipEntry::clean_tc(const QString& text, const QString& rate)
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
        const QString next = format_tc(cleaned, rate);
        if (next == cleaned)
            break;
        cleaned = next;
    }
    return cleaned;
}

void ClipEntry::changeField(Field field, const QString& text)
{
    fieldText(field) = clean_tc(text, rate());
    linkFrom(field);
    notifyFields();
}

void ClipEntry::linkFrom(Field field)
{
    const Field partner = field == Field::In ? Field::Duration : Field::In;
    const Field result = field == Field::Out ? Field::Duration : Field::Out;
    const QString& own = fieldText(field);
    const QString& other = fieldText(partner);
    if (!complete(own) || !complete(other))
        return;
    try {
        const std::string rate = stdText(this->rate());
        const Timecode a(rate, stdText(own));
        const Timecode b(rate, stdText(other));
        // The out field follows in + duration; editing the out sets duration = out - in.
        fieldText(result) = printed(field == Field::Out ? a - b : a + b);
    } catch (const TimecodeError&) {
        // "same", or a text an importer put in unread: the linked field is left alone.
    }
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
    try {
        const std::string rate = stdText(this->rate());
        const Timecode value(rate, stdText(current));
        const Timecode step(rate, stepAtCursor[p]);
        const QString moved = printed(arrow == Arrow::Up ? value + step : value - step);
        if (moved != current)
            changeField(field, moved);
    } catch (const TimecodeError&) {
        // "same": there is no value to step.
    }
    return p;
}

void ClipEntry::selectRate(const QString& rate)
{
    prefs_.setText(QStringLiteral("colorsystem"), rate);
    if (rateSelected)
        rateSelected(rate);
    if (rate == sameRate)
        return;
    changeField(Field::In, in_);
    changeField(Field::Duration, duration_);
}

QString ClipEntry::rate() const
{
    return prefs_.text(QStringLiteral("colorsystem"));
}

bool ClipEntry::add_clip(const QString& name)
{
    const QString rate = this->rate();
    if (rate == sameRate) {
        feedback_.warnuser(sameRefused);
        return false;
    }
    if (!complete(in_) || !complete(duration_) || !complete(out_)) {
        feedback_.warnuser(QStringLiteral("Incomplete In, Out or Duration TC"));
        return false;
    }
    bool overMidnight = false;
    try {
        const std::string r = stdText(rate);
        const int64_t durationFrames = Timecode(r, stdText(duration_)).frame_number();
        const int64_t inFrame = Timecode(r, stdText(in_)).frame_number();
        if (durationFrames == 0) {
            feedback_.warnuser(QStringLiteral("Zero duration!"));
            return false;
        }
        overMidnight = inFrame + durationFrames > Timecode(r, "24:00:00:00").frame_number();
    } catch (const TimecodeError& error) {
        // Only a text put in unread by an importer, or a hand-edited rate, gets here.
        feedback_.warnuser(QString::fromStdString(error.what()));
        return false;
    }
    todolist_.append(
        Ltc_clip(in_, duration_, out_, rate, userBits_.leftJustified(8, QLatin1Char('0')), name));
    // An import adds many clips: the message says which one.
    if (overMidnight)
        feedback_.warnuser(
            QStringLiteral("You know this will run over midnight?\nThe clip \"%1\" runs from %2 "
                           "over midnight to %3.")
                .arg(todolist_.last().barename, in_, out_));
    notifyClips();
    return true;
}

void ClipEntry::clear_list()
{
    todolist_ = ClipList();
    notifyClips();
}

void ClipEntry::make_24()
{
    const QString rate = this->rate();
    if (rate == sameRate) {
        feedback_.warnuser(sameRefused);
        return;
    }
    QString oneHour;
    try {
        oneHour = printed(Timecode(stdText(rate), "01:00:00:00"));
    } catch (const TimecodeError& error) {
        feedback_.warnuser(QString::fromStdString(error.what()));
        return;
    }
    ClipBatch batch(*this);
    set_tc_duration(oneHour);
    for (int hour = 0; hour < 24; ++hour) {
        set_tc_in(QStringLiteral("%1:00:00:00").arg(hour, 2, 10, QLatin1Char('0')));
        add_clip();
    }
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
