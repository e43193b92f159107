#include "program_run.h"

#include <QDeadlineTimer>

#ifdef Q_OS_UNIX
#include <signal.h>
#include <unistd.h>
#endif

void ProgramProcess::setupChildProcess()
{
#ifdef Q_OS_UNIX
    ::setpgid(0, 0);
#endif
}

void ProgramProcess::killGroup()
{
#ifdef Q_OS_UNIX
    // The child made itself the group's leader before it ran the program, and the group
    // outlives it as long as any member does.
    if (processId() > 0)
        ::kill(-pid_t(processId()), SIGKILL);
#endif
    kill();
}

ProgramRun runProgram(
    ProgramProcess& process, const QString& program, const QStringList& arguments, int timeLimitMs)
{
    ProgramRun run;
    const QDeadlineTimer deadline(timeLimitMs);
    bool killed = false;
    const auto endGroup = [&] {
        if (!killed)
            process.killGroup();
        killed = true;
    };
    // Called for every read, also inside the waits below: what arrives is dropped past the
    // cap, and a program that never stops writing never lets a wait time out on its own, so
    // the time limit is checked here too.
    const auto keep = [&](QByteArray& kept, const QByteArray& arrived) {
        kept += arrived.left(keptOutputBytes - kept.size());
        if (deadline.hasExpired())
            endGroup();
    };
    const QObject connections;
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &connections,
        [&] { keep(run.standardOutput, process.readAllStandardOutput()); });
    QObject::connect(&process, &QProcess::readyReadStandardError, &connections,
        [&] { keep(run.standardError, process.readAllStandardError()); });

    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments, QIODevice::ReadOnly);
    run.started = process.waitForStarted();
    if (!run.started)
        return run;
    run.finished = process.waitForFinished(int(deadline.remainingTime())) && !killed;
    if (!run.finished) {
        endGroup();
        process.waitForFinished();
    }
    keep(run.standardOutput, process.readAllStandardOutput());
    keep(run.standardError, process.readAllStandardError());
    return run;
}

ProgramRun runProgram(const QString& program, const QStringList& arguments, int timeLimitMs)
{
    ProgramProcess process;
    return runProgram(process, program, arguments, timeLimitMs);
}
