#pragma once
// The usage texts, their option lists laid out from the option table.

#include "cli/cli_option_table.h"

#include <QString>

// The text of pulsewright-render --help.
QString cliUsage();

// A heading and, under it, the options of `modes` that `section` lists: each option's name
// and value after two spaces, its description from `column` on (or on the next lines when the
// name reaches the column).
QString cliOptionSection(CliModes modes, CliSection section, int column);
