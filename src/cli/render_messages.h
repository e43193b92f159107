#pragma once
// Qt's own messages in the command-line renderers.

#include <QtGlobal>

#include <cstdio>

// Qt's notices about the session (a missing runtime folder and the like) are no news for
// someone rendering files; everything else goes through.
inline void dropSessionNotices(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths:")))
        return;
    std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, message).toLocal8Bit().constData());
}
