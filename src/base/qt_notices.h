#pragma once
// Qt's own messages on standard error, in both programs.

#include <QString>
#include <QtGlobal>

#include <cstdio>

// Qt's notices that are no news for someone rendering files: the session's (a missing runtime
// folder and the like), and QProcess's note on the pipe to an encoder that stopped reading
// early, whose end the render reports itself. Everything else goes through.
inline void dropQtNotices(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg
        && (message.startsWith(QLatin1String("QStandardPaths:"))
            || message.startsWith(QLatin1String("QSocketNotifier: Invalid socket"))))
        return;
    std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, message).toLocal8Bit().constData());
}
