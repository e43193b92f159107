/*
 * Runs the renderer, a plain dd and a syncing dd in each round and reduces them to one set of best
 * figures. The size of the rendered file sets how much both dd runs write, so the render has to
 * come first. Each output is deleted before the next process starts, so they never share the disk.
 */
#include "hour_against_dd.h"

#include "process_run.h"

#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <cstdio>

HourAgainstDd hourAgainstDd(
    const std::string& renderer, const std::string& folder, const std::string& rate, int rounds)
{
    const std::string renderedFile = folder + "/hour.wav";
    const std::string ddFile = folder + "/dd.bin";
    HourAgainstDd result;
    for (int round = 0; round < rounds; ++round) {
        const ProcessRun render = runProcess(
            { renderer, "--clip", rate + ",00000000,01000000,,hour", "--out", folder, "--quiet" });
        // Has to be read before the file is deleted on the next line.
        result.bytes = QFileInfo(QString::fromStdString(renderedFile)).size();
        std::remove(renderedFile.c_str());
        // count_bytes makes count a number of bytes, not of 1M blocks: 1500000 gives one full
        // block and a last one of 451424 bytes.
        const ProcessRun dd = runProcess({ "dd", "if=/dev/zero", "of=" + ddFile, "bs=1M",
            "count=" + std::to_string(result.bytes), "iflag=count_bytes", "status=none" });
        std::remove(ddFile.c_str());
        const ProcessRun ddSynced = runProcess({ "dd", "if=/dev/zero", "of=" + ddFile, "bs=1M",
            "count=" + std::to_string(result.bytes), "iflag=count_bytes", "conv=fsync", "status=none" });
        std::remove(ddFile.c_str());
        if (!render.ok || !dd.ok || !ddSynced.ok) {
            std::fprintf(
                stderr, "a run failed (render %d, dd %d, dd conv=fsync %d)\n", render.ok, dd.ok, ddSynced.ok);
            // ok is still false here, which tells the caller not to use the figures.
            return result;
        }
        std::printf("round %d: render %.3f s (cpu %.3f s, peak %ld KB), dd %.3f s (cpu %.3f s), "
                    "dd conv=fsync %.3f s, %lld bytes\n",
            round + 1, render.seconds, render.cpuSeconds, render.maxRssKb, dd.seconds, dd.cpuSeconds,
            ddSynced.seconds, static_cast<long long>(result.bytes));
        // Each minimum is taken alone, so the best wall and CPU times may come from different
        // rounds.
        result.ddSynced = std::min(result.ddSynced, ddSynced.seconds);
        result.render = std::min(result.render, render.seconds);
        result.dd = std::min(result.dd, dd.seconds);
        result.renderCpu = std::min(result.renderCpu, render.cpuSeconds);
        result.ddCpu = std::min(result.ddCpu, dd.cpuSeconds);
        result.renderRssKb = std::max(result.renderRssKb, render.maxRssKb);
    }
    result.ok = true;
    return result;
}
