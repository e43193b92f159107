#pragma once
// The clip entry's outcomes as the messages the user gets: a refused text, a refused clip, a
// clip added over midnight. Each is a warning, told in the order the entry met them.

#include "clip_entry.h"

#include <QStringList>

class Feedback;

QStringList entryMessages(const Expected<void, QString>& typed);
QStringList entryMessages(const Expected<AddedClip, QString>& added);
QStringList entryMessages(const Expected<QStringList, QString>& day);

// The front ends' hand-off: each message as a warning.
void tellEntry(const QStringList& messages, Feedback& feedback);
