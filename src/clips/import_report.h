#pragma once
// What an import that read its file has to tell when it ends: the clips it added and its
// messages in the order they are shown, then the status line that closes it. An import that
// reads nothing (an unreadable file, not a list of its kind) gives its reason instead.
//
// The clip entry's own messages (refused rows, a clip over midnight) come first, row by row.

#include "timecode/expected.h"

#include <QString>
#include <QStringList>
#include <QVector>

class Feedback;

struct ImportReport {
    struct Message {
        QString text;
        QString kind; // the message box's title
    };
    int added = 0;
    QVector<Message> messages;
    QString closingStatus; // shown after the messages; none when empty

    // Messages added as warnings, in their order.
    void addWarnings(const QStringList& texts);
};

using ImportResult = Expected<ImportReport, QString>;

// The front ends' hand-off of an import's outcome: the reason as a warning, or the report's
// messages and its closing status line. Returns the clips added.
int tellImport(const ImportResult& import, Feedback& feedback);
