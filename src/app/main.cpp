#include "base/app_context.h"
#include "base/qt_notices.h"
#include "window/program_arguments.h"
#include "window/quit_signals.h"
#include "window/startup.h"
#include "window/windowInit.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    qInstallMessageHandler(dropQtNotices);
    QStringList raw;
    for (int i = 1; i < argc; ++i)
        raw << QString::fromLocal8Bit(argv[i]);
    // Answered before the application object exists: they need no display.
    const ProgramArguments early = readProgramArguments(raw, true);
    switch (early.action) {
    case ProgramArguments::Action::Help:
        std::fputs(programUsage().toLocal8Bit().constData(), stdout);
        return 0;
    case ProgramArguments::Action::Version:
        std::fputs(programVersion().toLocal8Bit().constData(), stdout);
        return 0;
    case ProgramArguments::Action::Refused:
        std::fprintf(stderr, "%s\n", early.error.toLocal8Bit().constData());
        return 2;
    case ProgramArguments::Action::Run:
        break;
    }
    // Must be set before the application object exists: Qt scales by each screen's density.
    qputenv("QT_AUTO_SCREEN_SCALE_FACTOR", "1");
    QApplication application(argc, argv);
    const ProgramArguments arguments = readProgramArguments(application.arguments().mid(1), false);
    if (arguments.action == ProgramArguments::Action::Refused) {
        std::fprintf(stderr, "%s\n", arguments.error.toLocal8Bit().constData());
        return 2;
    }
    const AppContext context;
    applyTheme(application, context);
    applyStyleSheet(application, context);
    // Installed before the window loads the settings; a signal that comes meanwhile waits
    // in the socket until the event loop runs.
    Mywindow* shown = nullptr;
    const QuitSignals quitSignals([&shown] {
        if (shown)
            shown->closeStoppingRender();
    });
    Mywindow window(context);
    shown = &window;
    window.show();
    // Once the window is up, so that the imports' messages have it to stand over.
    QTimer::singleShot(0, &window, [&window, &arguments] { window.openFiles(arguments.files); });
    return application.exec();
}
