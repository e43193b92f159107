// pulsewright-render: renders timecode files from the command line, without a window.
#include "base/qt_notices.h"
#include "cli/raw_arguments.h"
#include "cli/render_cli.h"
#include "cli/standard_output.h"
#include "cli/stop_signals.h"

#include <QGuiApplication>

int main(int argc, char* argv[])
{
    qInstallMessageHandler(dropQtNotices);
    const QString unreadable = unreadableArgument(argc, argv);
    if (!unreadable.isEmpty()) {
        std::fprintf(stderr, "pulsewright-render: %s\n", unreadable.toLocal8Bit().constData());
        return 2;
    }
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    CliOptions options;
    if (const std::optional<int> status = readCliArguments(arguments, options))
        return closeStandardOutput(*status);

    stopRunsOnSignals();

    // Qt takes its own options (-platform, -reverse, ...) out of the arguments it is given: it
    // gets the program name alone, so every argument means the same in every run.
    int qtArgc = 1;
    char* qtArgv[] = { argv[0], nullptr };
    // Each run pays only for what it uses: painting movies needs a GUI application (fonts, a
    // platform plugin), about 9 ms more than LTC files and lists.
    if (paintsMovies(options)) {
        // Never a display: the frames are painted off screen.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication application(qtArgc, qtArgv);
        return closeStandardOutput(runRenderCli(options));
    }
    QCoreApplication application(qtArgc, qtArgv);
    return closeStandardOutput(runRenderCli(options));
}
