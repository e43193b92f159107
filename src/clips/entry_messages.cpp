/*
 * Turns outcomes of the clip entry into lists of messages, empty when there is nothing to tell, so
 * callers can append them without a check.
 */
#include "entry_messages.h"

#include "base/feedback.h"

QStringList entryMessages(const Expected<void, QString>& typed)
{
    return typed ? QStringList() : QStringList { typed.error() };
}

QStringList entryMessages(const Expected<AddedClip, QString>& added)
{
    if (!added)
        return { added.error() };
    // A clip that was added can still carry a warning.
    return added->warning.isEmpty() ? QStringList() : QStringList { added->warning };
}

QStringList entryMessages(const Expected<QStringList, QString>& day)
{
    return day ? *day : QStringList { day.error() };
}

void tellEntry(const QStringList& messages, Feedback& feedback)
{
    for (const QString& message : messages)
        feedback.warnuser(message);
}
