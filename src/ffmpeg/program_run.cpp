#include "program_run.h"

#include <QProcess>

ProgramRun runProgram(
    QProcess& process, const QString& program, const QStringList& arguments, int timeLimitMs)
{
    ProgramRun run;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments, QIODevice::ReadOnly);
    run.started = process.waitForStarted();
    if (!run.started)
        return run;
    run.finished = process.waitForFinished(timeLimitMs);
    if (!run.finished) {
        process.kill();
        process.waitForFinished();
    }
    run.standardOutput = process.readAllStandardOutput();
    run.standardError = process.readAllStandardError();
    return run;
}

ProgramRun runProgram(const QString& program, const QStringList& arguments, int timeLimitMs)
{
    QProcess process;
    return runProgram(process, program, arguments, timeLimitMs);
}
