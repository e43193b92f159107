#pragma once
// A Feedback that keeps what the core said, for tests to read back, and can act inside a
// status update the way a user can while the window processes events.

#include "base/feedback.h"

#include <QStringList>

#include <functional>

class RecordingFeedback : public Feedback {
public:
    void info_status(const QString& text) override
    {
        statuses << text;
        if (duringStatus)
            duringStatus(text);
    }
    void warnuser(const QString& message, const QString& kind = QStringLiteral("Warning")) override
    {
        warnings << message;
        kinds << kind;
    }

    QStringList statuses;
    QStringList warnings;
    QStringList kinds;
    std::function<void(const QString&)> duringStatus;
};
