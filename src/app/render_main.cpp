// pulsewright-render: renders timecode files from the command line, without a window.
#include "app/render_cli.h"

#include <cstdio>

#include <QGuiApplication>

namespace {

// Qt's notices about the session (a missing runtime folder and the like) are no news for
// someone rendering files; everything else goes through.
void dropSessionNotices(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths:")))
        return;
    std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, message).toLocal8Bit().constData());
}

} // namespace

int main(int argc, char* argv[])
{
    // Painting the video frames needs a GUI application, but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(dropSessionNotices);
    QGuiApplication application(argc, argv);
    return runRenderCli(application.arguments().mid(1));
}
