#pragma once
// The level of the LTC signal, the setting `volume`: whole decibels below full scale.

#include <QString>

// A whole number from -60 to 0 ("-18", "0"). Above 0 is past full scale; below -60 the
// signal is too weak for a reader; anything else ("-5.5", a word) would be read as 0 dB.
bool isUsableLevel(const QString& text);
