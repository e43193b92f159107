#include "list_timecode.h"

#include "base/std_text.h"

#include <QRegularExpression>

Expected<void, QString> listTimecodeReadable(const QString& text, const Rate* rate)
{
    static const QRegularExpression form(QStringLiteral("^(\\d\\d)[:;.](\\d\\d)[:;.](\\d\\d)[:;.](\\d\\d)$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return Unexpected(QStringLiteral("is not a timecode (two digits per field, as in 01:00:00:00)"));
    const int hours = match.captured(1).toInt();
    const int minutes = match.captured(2).toInt();
    const int seconds = match.captured(3).toInt();
    const int frames = match.captured(4).toInt();
    if (hours > 23)
        return Unexpected(QStringLiteral("has hours beyond 23"));
    if (minutes > 59)
        return Unexpected(QStringLiteral("has minutes beyond 59"));
    if (seconds > 59)
        return Unexpected(QStringLiteral("has seconds beyond 59"));
    // No rate to check the frames against ("same"): the clip entry refuses the clip.
    if (!rate)
        return {};
    if (frames >= rate->integerRate())
        return Unexpected(QStringLiteral("has frames beyond %1 fps").arg(toQt(rate->exactText())));
    // SMPTE ST 12-1: drop-frame counting has no labels 00 and 01 in minutes not divisible by ten.
    if (rate->dropFrame() && minutes % 10 != 0 && seconds == 0 && frames < rate->dropCount())
        return Unexpected(QStringLiteral("is a label that drop-frame counting skips"));
    return {};
}
