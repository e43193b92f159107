#pragma once
// SIGTERM, SIGINT and SIGHUP (a logout, a `kill`, Ctrl+C in the terminal) end the window as
// "Quit" does, so its close handling saves the settings. The event loop, woken by the signal
// pipe, runs the quit.

#include <QSocketNotifier>

#include <functional>
#include <memory>

class QuitSignals {
public:
    // Installs the handlers; `quit` runs on the event loop for each signal caught. One at a time.
    explicit QuitSignals(std::function<void()> quit);
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

private:
    std::function<void()> quit_;
    std::unique_ptr<QSocketNotifier> notifier_;
};
