#pragma once
// Whole processes timed from outside, as a user's shell would run them: start-up included.

#include <string>
#include <vector>

struct ProcessRun {
    double seconds = 0;
    double cpuSeconds = 0; // user + system: what the process itself costs on a busy machine
    long maxRssKb = 0;
    bool ok = false; // started and exited with status 0
};

// Runs the program (looked up on PATH) with its standard output thrown away, and waits for it.
// Dirty pages of earlier runs are written back first, outside the time measured.
ProcessRun runProcess(const std::vector<std::string>& args);

// The folder of this program's build, where the programs measured are.
std::string buildFolder(const char* argv0);
