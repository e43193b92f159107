#pragma once
// Checks the LTC words of one channel as libltc hands them over, one at a time: the rate
// from their spacing, every label against the one before (drop-frame rules included), the
// parity, the user bits and flags, and where each word starts against the rate's grid. Only
// the first few words are held, until the rate is settled; memory does not grow with the file.

#include "ltc_rate.h"
#include "timecode_label.h"
#include "verify_report.h"

#include <ltc.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Timecode;

class LtcWordCheck {
public:
    // Words held before the rate is measured from their spacing.
    static constexpr size_t settlingWords = 32;
    // Called for every word once the rate is settled: its start sample and its frame count
    // at the LTC rate, -1 when its label is no timecode.
    using WordSink = std::function<void(int64_t sample, int64_t frames)>;

    // A known rate (a movie's) replaces the measured one.
    explicit LtcWordCheck(int sampleRate, std::optional<LtcRate> knownRate = std::nullopt);
    ~LtcWordCheck();
    LtcWordCheck(const LtcWordCheck&) = delete;
    LtcWordCheck& operator=(const LtcWordCheck&) = delete;

    void setWordSink(WordSink sink) { sink_ = std::move(sink); }
    // While held, words wait even past the settling count (until released or finished): a
    // stream of several channels lets only the one it picks go on.
    void hold() { holding_ = true; }
    void release();
    void add(const LTCFrameExt& word);
    // Settles the rate of a file shorter than the settling words.
    void finish();

    int64_t words() const { return findings_.words + int64_t(held_.size()); }
    const std::optional<LtcRate>& rate() const { return rate_; }
    // The first word's frame count at the rate, -1 when it has none.
    int64_t firstFrames() const { return firstFrames_; }
    // Complete after finish(); the peak level is the caller's to set.
    const LtcFindings& findings() const { return findings_; }

private:
    void settle();
    void check(const LTCFrameExt& word);

    int sampleRate_;
    std::optional<LtcRate> rate_;
    std::unique_ptr<Timecode> counter_;
    std::vector<LTCFrameExt> held_;
    bool holding_ = false;
    LtcFindings findings_;
    WordSink sink_;
    LabelDigits previous_; // the last word's label
    int64_t previousFrames_ = -1;
    int64_t previousStart_ = 0;
    int64_t runStart_ = 0; // the first word of the run of consecutive words
    int64_t runIndex_ = 0;
    int64_t firstFrames_ = -1;
    uint32_t firstUserBits_ = 0;
};

// The label a word carries.
LabelDigits ltcDigits(const LTCFrame& frame);
