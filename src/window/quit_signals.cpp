/*
 * Turns a byte arriving on the signal pipe into a call of the quit function on the event loop.
 */
#include "quit_signals.h"

#include "base/signal_pipe.h"

#include <unistd.h>

QuitSignals::QuitSignals(std::function<void()> quit)
    : quit_(std::move(quit))
{
    const int readEnd = signal_pipe::install();
    if (readEnd < 0)
        return; // the signals keep their default action: the program ends unsaved, as before
    notifier_ = std::make_unique<QSocketNotifier>(readEnd, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this, readEnd] {
        char byte = 0;
        if (::read(readEnd, &byte, 1) == 1)
            quit_();
    });
}

QuitSignals::~QuitSignals()
{
    if (!notifier_)
        return;
    // The notifier goes first, so it no longer watches the descriptor when the pipe is removed.
    notifier_.reset();
    signal_pipe::remove();
}
