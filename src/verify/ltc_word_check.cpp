/*
 * Turns decoded LTC words into findings in two phases. Words first pile up in held_ until settle()
 * fixes the rate, measured from their spacing unless it was given, and builds counter_. From then
 * on check() takes each word straight from add(), after the held ones in their order. Each check
 * compares a word with the state left by the one before, so words must arrive in stream order.
 * finish() comes last: it settles a short stream and fills in the last label.
 */
#include "ltc_word_check.h"

#include "base/std_text.h"
#include "timecode/timecode.h"
#include "timecode_label.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstring>

namespace {

// The 80 bits in the order they are sent, bit n in byte n / 8 (libltc's layout on
// little-endian machines). SMPTE 12-1 makes the number of 0 bits in a word even, so the
// number of 1 bits is even too.
bool parityHolds(const LTCFrame& frame)
{
    unsigned char bytes[LTC_FRAME_BIT_COUNT / 8];
    std::memcpy(bytes, &frame, sizeof bytes);
    int ones = 0;
    for (unsigned char byte : bytes)
        ones += int(std::bitset<8>(byte).count());
    return ones % 2 == 0;
}

// The user bits as typed: the first digit travels last, in bits 60-63.
QString typedUserBits(const LTCFrame& f)
{
    return QString::asprintf(
        "%X%X%X%X%X%X%X%X", f.user8, f.user7, f.user6, f.user5, f.user4, f.user3, f.user2, f.user1);
}

uint32_t packedUserBits(const LTCFrame& f)
{
    // The four-bit fields promote to int, where a user8 of 8 or more shifted by 28 would reach the
    // sign bit, so that one is made unsigned first.
    return f.user1 | f.user2 << 4 | f.user3 << 8 | f.user4 << 12 | f.user5 << 16 | f.user6 << 20
        | f.user7 << 24 | uint32_t(f.user8) << 28;
}

// BGF0 and BGF2 trade places with the parity bit between the 25-frame and the other rates.
int binaryGroupFlags(const LTCFrame& f, const LtcRate& rate)
{
    const bool twentyFive = rate.nominal == 25;
    const int bgf0 = twentyFive ? f.biphase_mark_phase_correction : f.binary_group_flag_bit0;
    const int bgf2 = twentyFive ? f.binary_group_flag_bit0 : f.binary_group_flag_bit2;
    return bgf0 | f.binary_group_flag_bit1 << 1 | bgf2 << 2;
}

double medianSpacing(std::vector<double> spacings)
{
    std::nth_element(spacings.begin(), spacings.begin() + spacings.size() / 2, spacings.end());
    return spacings[spacings.size() / 2];
}

} // namespace

LabelDigits ltcDigits(const LTCFrame& f)
{
    LabelDigits digits;
    digits.hours = f.hours_tens * 10 + f.hours_units;
    digits.minutes = f.mins_tens * 10 + f.mins_units;
    digits.seconds = f.secs_tens * 10 + f.secs_units;
    digits.frames = f.frame_tens * 10 + f.frame_units;
    digits.dropFlag = f.dfbit;
    // A four-bit units field can hold 10 to 15, and the sums above would hide it: tens 1 with
    // units 12 gives 22, which looks like a proper label.
    digits.unitsValid = f.frame_units < 10 && f.secs_units < 10 && f.mins_units < 10 && f.hours_units < 10;
    return digits;
}

LtcWordCheck::LtcWordCheck(int sampleRate, std::optional<LtcRate> knownRate)
    : sampleRate_(sampleRate)
    , rate_(knownRate)
{
}

LtcWordCheck::~LtcWordCheck() = default;

void LtcWordCheck::add(const LTCFrameExt& word)
{
    if (counter_)
        return check(word);
    held_.push_back(word);
    if (!holding_ && held_.size() >= settlingWords)
        settle();
}

void LtcWordCheck::release()
{
    holding_ = false;
    if (!counter_ && held_.size() >= settlingWords)
        settle();
}

void LtcWordCheck::finish()
{
    if (!counter_ && !held_.empty())
        settle();
    if (findings_.words > 0)
        findings_.last.timecode = previous_.text();
}

void LtcWordCheck::settle()
{
    if (!rate_) {
        // The spacing of neighbours, leaving out the gaps where words were lost.
        std::vector<double> spacings;
        for (size_t i = 1; i < held_.size(); ++i)
            spacings.push_back(double(held_[i].off_start - held_[i - 1].off_start));
        // A lone word has no spacing, so 25 frames a second stands in: 1920 samples at 48 kHz.
        const double nominalFrameSamples = sampleRate_ / 25.0;
        double spacing = spacings.empty() ? nominalFrameSamples : medianSpacing(spacings);
        // The median finds the usual spacing, but starts are whole samples: at 29.97 fps and 48
        // kHz it would be 1601 or 1602. The mean of the spacings within a tenth of it comes near
        // the true 1601.6.
        double sum = 0;
        int counted = 0;
        for (double s : spacings)
            if (std::abs(s - spacing) < spacing * 0.1) {
                sum += s;
                ++counted;
            }
        if (counted > 0)
            spacing = sum / counted;
        const auto flagged
            = std::count_if(held_.begin(), held_.end(), [](const LTCFrameExt& w) { return w.ltc.dfbit; });
        // More than half of the held words must carry the flag, so 16 of 32 is not enough and a
        // few misread words do not decide it.
        rate_ = nearestLtcRate(sampleRate_ / spacing, flagged * 2 > int64_t(held_.size()));
    }
    counter_ = std::make_unique<Timecode>(toStd(rate_->rateText()));
    findings_.fps = rate_->fpsText();
    findings_.dropFrame = rate_->dropFrame;
    std::vector<LTCFrameExt> held;
    // Emptied before the checks, since words() adds the held words to the checked ones and would
    // count some twice if the sink asked.
    held.swap(held_);
    for (const LTCFrameExt& word : held)
        check(word);
}

void LtcWordCheck::check(const LTCFrameExt& word)
{
    const LTCFrame& f = word.ltc;
    const LabelDigits digits = ltcDigits(f);
    const int64_t frames = labelFrames(digits, rate_->nominal, *counter_);
    const int64_t start = word.off_start;
    const double frameSamples = rate_->samplesAt(1, sampleRate_);
    if (findings_.words == 0) {
        findings_.first = { digits.text(), start };
        findings_.userBits = typedUserBits(f);
        findings_.binaryGroupFlags = binaryGroupFlags(f, *rate_);
        firstFrames_ = frames;
        firstUserBits_ = packedUserBits(f);
        runStart_ = start;
    } else {
        // The modulo lets the last label of the day be followed by 0. A label that is no timecode
        // breaks the sequence twice, at itself and at the next word.
        const bool follows
            = frames >= 0 && previousFrames_ >= 0 && frames == (previousFrames_ + 1) % counter_->dayLength();
        if (!follows) {
            ++findings_.discontinuityCount;
            if (findings_.discontinuities.size() < LtcFindings::maxKept)
                findings_.discontinuities.push_back({ start, previous_.text(), digits.text() });
        }
        // A new run starts where the labels jump or words were lost; its grid starts afresh.
        if (!follows || start - previousStart_ > frameSamples * 1.5) {
            runStart_ = start;
            runIndex_ = 0;
        } else
            ++runIndex_;
        if (packedUserBits(f) != firstUserBits_)
            findings_.userBitsVary = true;
    }
    // Measured from the run's start, so small errors add up instead of vanishing between
    // neighbours: at 25 fps and 48 kHz the word with index 10 is due 19200 samples in, and one at
    // 19203 is off by 3.
    const double error = double(start - runStart_) - runIndex_ * frameSamples;
    findings_.maxStartErrorSamples = std::max(findings_.maxStartErrorSamples, std::abs(error));
    findings_.driftSamples = error;
    if (!parityHolds(f))
        ++findings_.parityErrors;
    findings_.last.sample = start;
    previous_ = digits;
    ++findings_.words;
    previousFrames_ = frames;
    previousStart_ = start;
    if (sink_)
        sink_(start, frames);
}
