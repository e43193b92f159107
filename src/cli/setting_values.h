#pragma once
// Settings given as text from outside the window (the command line), checked the way the
// window's controls would have checked them.

#include <QString>

class Prefs;

// Stores VALUE in KEY; returns an empty text, or why the setting cannot take that value.
QString applySetting(Prefs& prefs, const QString& key, const QString& value);
