/*
 * Tests a level text by its form first, then by its range.
 */
#include "output_level.h"

#include <QRegularExpression>

bool isUsableLevel(const QString& text)
{
    // Nine digits always fit an int, so toInt below cannot overflow.
    static const QRegularExpression wholeNumber(QStringLiteral("^-?[0-9]{1,9}$"));
    if (!wholeNumber.match(text).hasMatch())
        return false;
    const int level = text.toInt();
    return level >= -60 && level <= 0;
}
