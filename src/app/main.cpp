#include "base/app_context.h"
#include "base/qt_notices.h"
#include "window/quit_signals.h"
#include "window/startup.h"
#include "window/windowInit.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    qInstallMessageHandler(dropQtNotices);
    // Must be set before the application object exists: Qt scales by each screen's density.
    qputenv("QT_AUTO_SCREEN_SCALE_FACTOR", "1");
    QApplication application(argc, argv);
    const AppContext context;
    applyTheme(application, context);
    applyStyleSheet(application, context);
    // Installed before the window loads the settings; a signal that comes meanwhile waits
    // in the socket until the event loop runs.
    Mywindow* shown = nullptr;
    const QuitSignals quitSignals([&shown] {
        if (shown)
            shown->close();
    });
    Mywindow window(context);
    shown = &window;
    window.show();
    return application.exec();
}
