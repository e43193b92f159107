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
    // The kind of a message that tells without refusing anything.
    static QString notice() { return QStringLiteral("Notice"); }
    // Figures behind a progress message, for displays that show rates and time left; the
    // status line has the same news as text, so the window needs none of it.
    virtual void progress(const QString& file, qint64 framesDone, qint64 framesTotal)
    {
        Q_UNUSED(file)
        Q_UNUSED(framesDone)
        Q_UNUSED(framesTotal)
    }
    // A file of `seconds` of material is about to be written; displays that show steps of
    // progress for long files only decide by it.
    virtual void startingFile(const QString& file, double seconds)
    {
        Q_UNUSED(file)
        Q_UNUSED(seconds)
    }
};
