// Start-up of the command-line renderer, whole processes timed: `pulsewright-render --help`
// against a bare Qt Core program (bare_qt_core, built beside it), alternating, 41 rounds
// each; the median of each is compared.

#include "process_run.h"

#include <algorithm>
#include <cstdio>

namespace {

// Takes a copy, so sorting leaves the caller's samples in run order. The list must not be empty;
// with 41 values the answer is element 20, with 20 values on either side.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int, char** argv)
{
    constexpr int rounds = 41;
    // Both programs are looked for beside this one, so all three must be in the same folder.
    const std::string folder = buildFolder(argv[0]);
    const std::vector<std::string> help { folder + "/pulsewright-render", "--help" };
    const std::vector<std::string> bare { folder + "/bare_qt_core" };
    std::vector<double> helpWall, helpCpu, bareWall, bareCpu;
    long helpRss = 0;
    long bareRss = 0;
    for (int round = 0; round < rounds; ++round) {
        const ProcessRun a = runProcess(help);
        const ProcessRun b = runProcess(bare);
        // One failed run ends the benchmark without a RESULT line.
        if (!a.ok || !b.ok) {
            std::fprintf(stderr, "a run failed (--help %d, bare %d)\n", a.ok, b.ok);
            return 1;
        }
        helpWall.push_back(a.seconds);
        helpCpu.push_back(a.cpuSeconds);
        bareWall.push_back(b.seconds);
        bareCpu.push_back(b.cpuSeconds);
        // Memory keeps the largest peak of the rounds, while times are reduced to medians.
        helpRss = std::max(helpRss, a.maxRssKb);
        bareRss = std::max(bareRss, b.maxRssKb);
    }
    // The last ratio, of wall times, is the one to hold against the goal: 12 ms over 10 ms gives
    // 1.20.
    std::printf(
        "RESULT cli_startup | pulsewright-render --help %.1f ms (cpu %.1f ms, peak %.1f MB), bare Qt Core "
        "program %.1f ms (cpu %.1f ms, peak %.1f MB), medians of %d, cpu ratio %.2f | ratio %.2f | goal "
        "1.2\n",
        median(helpWall) * 1e3, median(helpCpu) * 1e3, helpRss / 1024.0, median(bareWall) * 1e3,
        median(bareCpu) * 1e3, bareRss / 1024.0, rounds, median(helpCpu) / median(bareCpu),
        median(helpWall) / median(bareWall));
    return 0;
}
