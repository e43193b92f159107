// pulsewright-render: renders timecode files from the command line, without a window.
#include "cli/raw_arguments.h"
#include "cli/render_cli.h"
#include "cli/render_messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <cstdio>
#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace {

// Movies need the GUI libraries, whose loading alone costs more than a short LTC render: the
// runs that paint them go to the program beside this one that links them.
int runMoviesProgram(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QString program
        = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("pulsewright-render-movies"));
#ifdef Q_OS_WIN
    // No exec on Windows: run it with this program's console and pass its status on.
    const int status = QProcess::execute(program, application.arguments().mid(1));
    if (status >= 0)
        return status;
#else
    // Replaced in place, so signals and the exit status reach the caller unchanged.
    argv[0] = const_cast<char*>("pulsewright-render-movies");
    execv(QFile::encodeName(program).constData(), argv);
#endif
    std::fprintf(stderr, "pulsewright-render: cannot start %s for the movies\n", qPrintable(program));
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    // Each run pays only for what it uses. The arguments are read again from the application
    // where there is one, which knows the system's own decoding of them.
    const QString unreadable = unreadableArgument(argc, argv);
    if (!unreadable.isEmpty()) {
        std::fprintf(stderr, "pulsewright-render: %s\n", unreadable.toLocal8Bit().constData());
        return 2;
    }
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    qInstallMessageHandler(dropSessionNotices);
    switch (cliApplication(arguments)) {
    case CliApplication::None:
        return runRenderCli(arguments);
    case CliApplication::Core:
        break;
    case CliApplication::Gui:
        return runMoviesProgram(argc, argv);
    }
    QCoreApplication application(argc, argv);
    return runRenderCli(application.arguments().mid(1));
}
