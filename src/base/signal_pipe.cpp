#include "signal_pipe.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace signal_pipe {
namespace {

const int endingSignals[] = { SIGTERM, SIGINT, SIGHUP };
// [0] is read by the program, [1] is written by the handler.
int ends[2] = { -1, -1 };

extern "C" void writeSignal(int number)
{
    // Only async-signal-safe calls here; errno belongs to the code the signal interrupted.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = ::write(ends[1], &byte, 1);
    errno = savedErrno;
}

void setHandler(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : endingSignals)
        sigaction(number, &action, nullptr);
}

} // namespace

int install()
{
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return -1;
    // A handler must never block, even when signals come faster than they are read.
    ::fcntl(ends[1], F_SETFL, ::fcntl(ends[1], F_GETFL) | O_NONBLOCK);
    setHandler(writeSignal);
    return ends[0];
}

void remove()
{
    if (ends[0] < 0)
        return;
    setHandler(SIG_DFL);
    ::close(ends[0]);
    ::close(ends[1]);
    ends[0] = ends[1] = -1;
}

} // namespace signal_pipe
