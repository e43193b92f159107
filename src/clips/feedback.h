#pragma once
// How the core speaks to the user: the window shows these in its status line and message
// boxes, the command-line renderer on its terminal.

#include <QString>

class Feedback {
public:
    virtual ~Feedback() = default;
    // Progress. The window repaints and handles pending input before it returns.
    virtual void info_status(const QString& text) = 0;
    // A notice the user must see; kind is the message box's title.
    virtual void warnuser(const QString& message, const QString& kind = QStringLiteral("Warning")) = 0;
};
