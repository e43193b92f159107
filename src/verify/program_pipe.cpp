/*
 * Runs a program and lets the caller pull its standard output in blocking reads, while standard
 * error is collected on the side. The order is to construct, read until the end, call finish() and
 * then ask for errorText(), since finish() picks up the last of the messages. programOutput goes
 * through these steps for short outputs.
 */
#include "program_pipe.h"

namespace {

// Standard error is only kept for a message; a flood of it must not grow without bound.
constexpr int keptErrorBytes = 16 * 1024;

} // namespace

ProgramPipe::ProgramPipe(const QString& program, const QStringList& arguments)
{
    // With the null device as input the program cannot sit waiting for someone to type.
    process_.setStandardInputFile(QProcess::nullDevice());
    process_.start(program, arguments, QIODevice::ReadOnly);
    started_ = process_.waitForStarted(-1);
}

ProgramPipe::~ProgramPipe()
{
    // A caller that gives up midway leaves the program running; it is killed and waited for here.
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(-1);
    }
}

bool ProgramPipe::waitForData()
{
    // Buffered bytes are checked before the state, so output left behind by a program that has
    // already exited is still delivered.
    while (process_.bytesAvailable() == 0) {
        if (process_.state() == QProcess::NotRunning)
            return false;
        // Waiting also drains standard error, so the program never stalls on a full pipe.
        process_.waitForReadyRead(100);
        errors_ += process_.readAllStandardError();
        // The oldest bytes go first, which keeps the end of the messages.
        if (errors_.size() > keptErrorBytes)
            errors_.remove(0, errors_.size() - keptErrorBytes);
    }
    return true;
}

qint64 ProgramPipe::readSome(char* data, qint64 size)
{
    if (!started_ || !waitForData())
        return 0;
    return process_.read(data, size);
}

bool ProgramPipe::readExactly(char* data, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        // A pipe delivers pieces of any size, so one read may bring less than was asked for.
        const qint64 got = readSome(data + done, size - done);
        if (got <= 0)
            return false;
        done += got;
    }
    return true;
}

int ProgramPipe::finish()
{
    if (!started_)
        return notStarted;
    process_.closeReadChannel(QProcess::StandardOutput);
    process_.waitForFinished(-1);
    errors_ += process_.readAllStandardError();
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
}

QByteArray programOutput(const QString& program, const QStringList& arguments, int* exitCode)
{
    ProgramPipe pipe(program, arguments);
    QByteArray output;
    char buffer[64 * 1024];
    qint64 got;
    while ((got = pipe.readSome(buffer, sizeof buffer)) > 0)
        output.append(buffer, int(got));
    const int status = pipe.finish();
    if (exitCode)
        *exitCode = status;
    return output;
}
