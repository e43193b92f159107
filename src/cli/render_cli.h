#pragma once
// pulsewright-render: the clips of its sources rendered (or listed) with the window's own
// logic and settings, without a window. Exit statuses: 0 done, 1 a render failed, 2 bad
// arguments or a source refused something.

#include "base/platform.h"
#include "cli/cli_options.h"

#include <QStringList>

#include <optional>

// Reads the arguments (without the program name). Answers --help and usage errors on the
// standard streams and returns their exit status; returns nothing when `options` hold a run.
std::optional<int> readCliArguments(const QStringList& arguments, CliOptions& options);

// Runs what the options ask for. Needs a core application, and a GUI application when
// paintsMovies(options).
int runRenderCli(const CliOptions& options, const Platform& platform = Platform::current());
