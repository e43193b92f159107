/*
 * Builds the report as a tree of ordered_json values and prints it once at the end. fileJson()
 * makes one object per file from the parts its findings hold, with ltcJson() for the LTC part.
 * Keys come out in the order they are inserted, so moving a statement here moves its key in the
 * report.
 */
#include "report_json.h"

#include "base/std_text.h"

#include <nlohmann/json.hpp>

#include <cmath>

using nlohmann::ordered_json;

namespace {

std::string text(const QString& value)
{
    return toStd(value);
}

double rounded(double value)
{
    // One decimal, with halves going away from zero: 1.25 becomes 1.3.
    return std::round(value * 10) / 10;
}

ordered_json label(const LtcLabel& l)
{
    return { { "timecode", text(l.timecode) }, { "sample", l.sample } };
}

ordered_json ltcJson(const LtcFindings& ltc)
{
    // Made an array explicitly, since a default ordered_json is null and an empty list would print
    // as that.
    ordered_json gaps = ordered_json::array();
    for (const LtcDiscontinuity& gap : ltc.discontinuities)
        gaps.push_back({ { "sample", gap.sample }, { "from", text(gap.from) }, { "to", text(gap.to) } });
    ordered_json json = { { "fps", text(ltc.fps) }, { "drop_frame", ltc.dropFrame }, { "words", ltc.words },
        { "first", label(ltc.first) }, { "last", label(ltc.last) }, { "user_bits", text(ltc.userBits) },
        { "parity_errors", ltc.parityErrors } };
    // JSON has no infinity: a silent channel has no peak.
    json["peak_dbfs"] = std::isfinite(ltc.peakDbfs) ? ordered_json(rounded(ltc.peakDbfs)) : ordered_json();
    json["max_start_error_samples"] = rounded(ltc.maxStartErrorSamples);
    json["discontinuities"] = gaps;
    return json;
}

ordered_json fileJson(const FileFindings& found)
{
    ordered_json json = { { "path", text(found.path) }, { "result", found.passes() ? "pass" : "fail" } };
    if (found.ltc)
        json["ltc"] = ltcJson(*found.ltc);
    if (found.bext)
        json["bext"] = { { "time_reference", found.bext->timeReference },
            { "timecode", text(found.bext->timecode) }, { "agrees", found.bext->agrees } };
    if (found.tmcd)
        json["tmcd"] = { { "start", text(found.tmcd->start) }, { "rate", text(found.tmcd->rate) },
            { "drop_frame", found.tmcd->dropFrame } };
    if (found.vitc)
        json["vitc"]
            = { { "frames_read", found.vitc->framesRead }, { "check_errors", found.vitc->checkErrors } };
    // With VITC findings the list is written even when empty, as []; without them the key appears
    // only when there is something to list.
    if (found.vitc || !found.mismatches.empty()) {
        ordered_json mismatches = ordered_json::array();
        for (const CarrierMismatch& m : found.mismatches) {
            ordered_json entry = { { "frame", m.frame } };
            // A carrier with no value at this frame gets no key. The pairs hold pointers, so
            // *value is the optional and **value its text.
            for (const auto& [key, value] :
                { std::pair { "tmcd", &m.tmcd }, { "vitc", &m.vitc }, { "ltc", &m.ltc } })
                if (*value)
                    entry[key] = text(**value);
            mismatches.push_back(entry);
        }
        json["mismatches"] = mismatches;
    }
    return json;
}

} // namespace

QString jsonReport(const std::vector<FileFindings>& files)
{
    ordered_json list = ordered_json::array();
    for (const FileFindings& found : files)
        list.push_back(fileJson(found));
    return toQt(ordered_json { { "files", list } }.dump(2)) + '\n';
}
