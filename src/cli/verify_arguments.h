#pragma once
// The command line of a verification: --verify FILE... [--json] [--allow-jumps] [--quiet]
// [--set KEY=VALUE]... (the settings name the FFmpeg and FFprobe programs). Options and files
// may come in any order; "--" ends the options, for a file whose name starts with "-".

#include "cli_options.h"

inline QString verifyOption()
{
    return QStringLiteral("--verify");
}

// Reads a verification's arguments (without the program name) into `options`; on a usage
// error returns false with a one-line explanation in `error`.
bool parseVerifyArguments(const QStringList& arguments, CliOptions& options, QString& error);
