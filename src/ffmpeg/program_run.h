#pragma once
// Runs an external program with an argument list (never through a shell) and waits for its end.

#include <QByteArray>
#include <QStringList>

class QProcess;

struct ProgramRun {
    bool started = false;
    bool finished = false; // false when it was ended for running past its time limit
    QByteArray standardOutput;
    QByteArray standardError;
};

constexpr int noTimeLimit = -1;

// Standard input is the null device, so a program that asks a question gets end-of-file instead
// of waiting for an answer forever. A program still running after timeLimitMs is killed.
// The process may be set up by the caller beforehand (for example with a start-up modifier).
ProgramRun runProgram(
    QProcess& process, const QString& program, const QStringList& arguments, int timeLimitMs);
ProgramRun runProgram(const QString& program, const QStringList& arguments, int timeLimitMs);
