#pragma once
// Text from outside (a list file's names, a path, an argument) on its way to a terminal: a
// control character in it could retitle the terminal, move the cursor or erase the lines
// before it, such as a refusal. Shown as an escape instead, so the user sees what the text holds.

#include <QString>

// Every control character as an escape: C0 and DEL as \x1b, C1 and the bidirectional
// overrides as \u0085. Line breaks are kept when `keepLineBreaks` (a message of several lines).
QString escapeControls(const QString& text, bool keepLineBreaks = true);
