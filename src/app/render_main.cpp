// pulsewright-render: renders timecode files from the command line, without a window.
#include "app/render_cli.h"

#include <cstdio>

#include <QCoreApplication>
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
    // Start-up is a large part of a short render: each run pays only for the application
    // object it uses. The arguments are read again from the application where there is one,
    // which knows the system's own decoding of them.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    qInstallMessageHandler(dropSessionNotices);
    switch (cliApplication(arguments)) {
    case CliApplication::None:
        return runRenderCli(arguments);
    case CliApplication::Core: {
        QCoreApplication application(argc, argv);
        return runRenderCli(application.arguments().mid(1));
    }
    case CliApplication::Gui:
        break;
    }
    // Painting the video frames needs a GUI application, but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    return runRenderCli(application.arguments().mid(1));
}
