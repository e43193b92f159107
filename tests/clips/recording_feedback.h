#pragma once
// A Feedback that keeps what the core said, for tests to read back.

#include "clips/feedback.h"

#include <QStringList>

class RecordingFeedback : public Feedback {
public:
    void info_status(const QString& text) override { statuses << text; }
    void warnuser(const QString& message, const QString& kind = QStringLiteral("Warning")) override
    {
        warnings << message;
        kinds << kind;
    }

    QStringList statuses;
    QStringList warnings;
    QStringList kinds;
};
