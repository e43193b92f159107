#pragma once
// The text of a clip list file (ALE, EDL), read whole. Lists are small: a file larger than
// any list is refused before it is read, so no size of file can exhaust the memory. Text that
// is not UTF-8 was written by a Windows program and is read as Windows-1252.

#include "timecode/expected.h"

#include <QString>
#include <QtGlobal>

// Far above any real clip list (a thousand logged clips take well under a megabyte).
constexpr qint64 maxListFileBytes = 64 * 1024 * 1024;

struct ListFileText {
    QString text;
    // The first line that is not UTF-8 when the text was read as Windows-1252; 0 for UTF-8.
    int windows1252Line = 0;
};

// Why a list file was not read.
struct ListFileProblem {
    enum class Kind { Unreadable, TooLarge, NotText };
    Kind kind = Kind::Unreadable;
    QString systemReason; // as the system says it, for Unreadable

    // The message naming the kind of list ("ALE", "EDL") and the path as shown to the user.
    QString message(const QString& listKind, const QString& shownPath) const;
};

Expected<ListFileText, ListFileProblem> readListFileText(const QString& path);
