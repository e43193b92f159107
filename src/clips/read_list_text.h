#pragma once
// The text of a clip list file (ALE, EDL) as editing systems leave it: UTF-8 from most
// of them, Windows-1252 from older Windows exports; a file that is not text, or far larger
// than any list, is refused before it is read as one.

#include <QString>

// Ten thousand events or rows take a few MB; a file this size is something else.
constexpr qint64 maxListBytes = qint64(64) * 1024 * 1024;

struct ListText {
    QString text;
    // Empty when `text` holds the file; otherwise the whole message for the user.
    QString problem;
};

// Reads the file at path; `kind` names the list in messages ("EDL", "ALE").
ListText readListText(const QString& path, const QString& kind);
