#include "stop_signals.h"

#include "base/unfinished_work.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

int signalPipe[2] = { -1, -1 };

extern "C" void passSignalOn(int number)
{
    // Only async-signal-safe calls here; errno belongs to the code the signal interrupted.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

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
    // A thread waits for the handler's byte: the cleanup takes locks, which a handler must not.
    if (::pipe2(signalPipe, O_CLOEXEC) != 0)
        return; // the signals keep their default action: the temporary files go at the next run
    std::thread([] {
        unsigned char byte = 0;
        ssize_t got = 0;
        while ((got = ::read(signalPipe[0], &byte, 1)) < 0 && errno == EINTR) { }
        if (got == 1)
            endRun(byte);
    }).detach();
    struct sigaction action = {};
    action.sa_handler = passSignalOn;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : { SIGINT, SIGTERM, SIGHUP })
        sigaction(number, &action, nullptr);
}
