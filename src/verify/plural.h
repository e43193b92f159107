#pragma once
// "1 sample", "2 samples": counts in the reports read as sentences.

#include <QString>

inline QString counted(double count, const QString& noun, int decimals = 0)
{
    return QString::number(count, 'f', decimals) + ' ' + noun + (count == 1 ? "" : "s");
}
