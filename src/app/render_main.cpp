// pulsewright-render: renders timecode files from the command line, without a window.
#include "app/render_cli.h"

#include <QGuiApplication>

int main(int argc, char* argv[])
{
    // Painting the video frames needs a GUI application, but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    return runRenderCli(application.arguments().mid(1));
}
