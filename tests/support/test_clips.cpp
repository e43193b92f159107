/*
 * Builds clips and duration texts for tests by letting Timecode do the counting at the given rate,
 * so the out point is a frame sum rather than text arithmetic.
 */
#include "test_clips.h"

#include "timecode/timecode.h"

Ltc_clip clipOf(const QString& rate, const QString& tcin, const QString& duration, const QString& userBits,
    const QString& name)
{
    const std::string r = rate.toStdString();
    const Timecode in(r, tcin.toStdString());
    const Timecode length(r, duration.toStdString());
    return Ltc_clip(tcin, duration, QString::fromStdString((in + length).text()), in.rate(), userBits, name);
}

QString durationOf(const QString& rate, int64_t frames)
{
    return QString::fromStdString(Timecode(rate.toStdString(), frames).text());
}
