// pulsewright-render-movies: pulsewright-render for the runs that paint movies, with the
// GUI libraries they need. pulsewright-render hands such runs over to it.
#include "cli/render_cli.h"
#include "cli/render_messages.h"

#include <QGuiApplication>

int main(int argc, char* argv[])
{
    qInstallMessageHandler(dropSessionNotices);
    // Painting the video frames needs a GUI application, but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    return runRenderCli(application.arguments().mid(1), [](VitcRenderStep::Finished finished) {
        return std::make_unique<VitcRenderStep>(std::move(finished));
    });
}
