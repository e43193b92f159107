#include "stop_signals.h"

#include "base/signal_pipe.h"
#include "base/unfinished_work.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>
#include <unistd.h>

namespace {

[[noreturn]] void endRun(int number)
{
    const QStringList removed = unfinished_work::abandonAll();
    std::fprintf(stderr, "pulsewright-render: stopped by signal %d (%s); %s\n", number, strsignal(number),
        removed.isEmpty() ? "no file was being written"
                          : "the file being written was removed, finished files stay");
    std::fflush(stderr);
    // No destructors: the main thread is still busy with the file that was just removed.
    ::_exit(128 + number);
}

} // namespace

void stopRunsOnSignals()
{
    const int readEnd = signal_pipe::install();
    if (readEnd < 0)
        return; // the signals keep their default action: the temporary files go at the next run
    // A thread of its own reads the pipe: the run's loops do not return to an event loop, and
    // the cleanup takes locks.
    std::thread([readEnd] {
        unsigned char byte = 0;
        ssize_t got = 0;
        while ((got = ::read(readEnd, &byte, 1)) < 0 && errno == EINTR) { }
        if (got == 1)
            endRun(byte);
    }).detach();
}
