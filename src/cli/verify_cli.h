#pragma once
// pulsewright-render --verify: the report on standard output, progress on standard error
// when it is a terminal, and the verifier's exit status (0 every file passes, 1 one fails,
// 2 a file that is neither a WAV file nor a movie, or a bad setting).

#include "base/platform.h"
#include "cli_options.h"

int runVerifyCli(const CliOptions& options, const Platform& platform);
