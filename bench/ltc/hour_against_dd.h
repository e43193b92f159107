#pragma once
// One hour of LTC at a rate rendered by `pulsewright-render --clip RATE,00000000,01000000 --out
// DIR` against dd writing the same number of bytes with bs=1M, best of `rounds` each,
// alternating, whole processes timed. The renderer flushes each finished file to the disk
// before it takes its name (a crash never leaves a part-made file under it): dd with
// conv=fsync does the same work, and is timed too.

#include <cstdint>
#include <string>

struct HourAgainstDd {
    bool ok = false;
    double render = 1e9; // best wall-clock seconds
    double renderCpu = 1e9;
    double dd = 1e9;
    double ddCpu = 1e9;
    double ddSynced = 1e9; // dd conv=fsync
    long renderRssKb = 0; // the largest peak of the rounds
    int64_t bytes = 0;
};

HourAgainstDd hourAgainstDd(
    const std::string& renderer, const std::string& folder, const std::string& rate, int rounds);
