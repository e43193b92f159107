#pragma once
// The text of a clip list file (ALE, EDL), read whole. Lists are small: a file larger than
// any list is refused before it is read, so no size of file can exhaust the memory. Text that
// is not UTF-8 was written by a Windows program and is read as Windows-1252.

#include <QString>
#include <QtGlobal>

// Far above any real clip list (a thousand logged clips take well under a megabyte).
constexpr qint64 maxListFileBytes = 64 * 1024 * 1024;

struct ListFileText {
    enum class Status { Read, Unreadable, TooLarge, NotText };
    Status status = Status::Read;
    QString text;
    // Why the file could not be read (Unreadable), as the system says it.
    QString reason;
    // The first line that is not UTF-8 when the text was read as Windows-1252; 0 for UTF-8.
    int windows1252Line = 0;
};

ListFileText readListFileText(const QString& path);
