#pragma once
// Runs an external program with an argument list (never through a shell) and waits for its end.

#include <QByteArray>
#include <QProcess>
#include <QStringList>

struct ProgramRun {
    bool started = false;
    bool finished = false; // false when it was ended for running past its time limit
    QByteArray standardOutput; // at most keptOutputBytes of each
    QByteArray standardError;
};

constexpr int noTimeLimit = -1;
// What a probe or an unpacker has to say fits easily; the rest of a flood is read and dropped.
constexpr int keptOutputBytes = 64 * 1024;

// A process whose child leads a process group of its own, so that a wrapper script and
// everything it started can be ended together: killing the script alone would leave its
// children running, holding the output pipes open.
class ProgramProcess : public QProcess {
public:
    using QProcess::QProcess;
    // Kills every process of the child's group (on Unix; elsewhere the child alone).
    void killGroup();

protected:
    void setupChildProcess() override;
};

// Standard input is the null device, so a program that asks a question gets end-of-file instead
// of waiting for an answer forever. A program still running after timeLimitMs is killed with
// its whole process group. The process may be set up by the caller beforehand (for example
// with a start-up modifier).
ProgramRun runProgram(
    ProgramProcess& process, const QString& program, const QStringList& arguments, int timeLimitMs);
ProgramRun runProgram(const QString& program, const QStringList& arguments, int timeLimitMs);
