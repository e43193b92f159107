#include "timecode.h"

#include "frame_rate.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace {

constexpr int64_t secondsPerDay = 86400;
// SMPTE ST 12-1 drop-frame counting skips labels in every minute but the tenth: a day has
// 1440 minutes, and the 144 that are multiples of ten keep all their labels.
constexpr int64_t labelDroppingMinutesPerDay = 1440 - 144;
constexpr int64_t minutesPerDroppingBlock = 10;
constexpr int64_t labelDroppingMinutesPerBlock = minutesPerDroppingBlock - 1;
// For a drop-frame rate outside the table: real rate × 0.066666 labels a dropping minute,
// which is 2 at 29.97 and 4 at 59.94 (ST 12-1's counts).
constexpr double dropCountPerFrameOfRate = 0.066666;
// A 1000/1001 rate's timecode runs this much slower than the clock.
constexpr double pullDownFactor = 1.001;
// A decimal rate printed with few digits ("59.94", "47.952") stands for whole × 1000/1001
// when it lies this close (relative) to it; "23.98" (0.017 % off) does not.
constexpr double pulledDownTolerance = 1e-5;
// Millisecond mode counts 1000 "frames" a second; no real rate is faster. The bound keeps
// every product of a rate in range and every drop-frame block longer than its drop count.
constexpr double fastestRate = 1000;

struct RateInfo {
    std::string framerate;
    int integerRate = 0;
    double realRate = 0;
    int dropCount = 0;
    // Drop-frame counting works on ten-minute blocks: 17982 frames at 29.97, of which every
    // minute but the first has 1798.
    int64_t framesPerTenMinutes = 0;
    int64_t framesPerDroppingMinute = 0;
    bool dropFrame = false;
    bool msFrame = false;
    // A 1000/1001 rate: seconds and sample positions stretch by 1.001.
    bool pulledDown = false;
};

[[noreturn]] void unusableRate(std::string_view rate)
{
    throw TimecodeError("Unusable frame rate \"" + std::string(rate) + "\".");
}

[[noreturn]] void unreadableTimecode(std::string_view text)
{
    throw TimecodeError("Unreadable timecode \"" + std::string(text) + "\".");
}

// A plain decimal number: optional sign, digits, optional fraction. No exponent, no words.
std::optional<double> readDecimal(std::string_view text)
{
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    size_t digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9')
            ++digits;
        else if (text[i] == '.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    if (digits == 0)
        return std::nullopt;
    return std::strtod(std::string(text).c_str(), nullptr);
}

std::optional<int64_t> readWholeNumber(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Python-style division and modulo: the remainder takes the sign of the divisor.
int64_t floorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

int64_t floorMod(int64_t a, int64_t b)
{
    return a - floorDiv(a, b) * b;
}

// Nearest whole number, halves to even.
int64_t roundHalfEven(double value)
{
    return static_cast<int64_t>(std::nearbyint(value));
}

std::string shortestDecimal(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string text = buffer;
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

// A rate the table has no row for (a fraction that rounds to none of its values, a hand edit,
// millisecond mode): its properties come from the number itself.
void readRateOutsideTable(RateInfo& info)
{
    const double pulledUp = info.realRate * pullDownFactor;
    const double whole = std::round(pulledUp);
    info.pulledDown = whole <= fastestRate && std::abs(pulledUp - whole) <= whole * pulledDownTolerance;
    info.integerRate = static_cast<int>(info.pulledDown ? whole : std::trunc(info.realRate));
    info.dropCount
        = info.dropFrame ? static_cast<int>(roundHalfEven(info.realRate * dropCountPerFrameOfRate)) : 0;
    info.framesPerTenMinutes = roundHalfEven(info.realRate * 60 * minutesPerDroppingBlock);
    info.framesPerDroppingMinute = roundHalfEven(info.realRate) * 60 - info.dropCount;
}

RateInfo parseRate(std::string_view exact)
{
    RateInfo info;
    std::string text;
    for (char c : exact) {
        if (c == 'd' || c == 'D')
            info.dropFrame = true;
        else
            text += c;
    }

    if (auto slash = text.find('/'); slash != std::string::npos) {
        std::string numerator = text.substr(0, slash);
        std::string denominator = text.substr(slash + 1);
        if (!numerator.empty() && !denominator.empty()) {
            auto num = readDecimal(numerator);
            auto den = readDecimal(denominator);
            if (!num || !den || *den == 0)
                unusableRate(exact);
            double rate = std::round(*num / *den * 100.0) / 100.0;
            text = shortestDecimal(rate);
        }
    }

    if (text == "ms" || text == "1000") {
        info.msFrame = true;
        text = "1000";
    }
    // "frames" (a rate of 1 with no real rate) has no defined conversions; it is not offered.
    auto real = readDecimal(text);
    if (!real || *real <= 0 || !std::isfinite(*real))
        unusableRate(exact);
    if (*real > fastestRate)
        throw TimecodeError(
            "Unusable frame rate \"" + std::string(exact) + "\": more than 1000 frames per second.");
    info.framerate = text;
    info.realRate = *real;
    if (const FrameRate* row = frame_rates::find(text + (info.dropFrame ? "d" : ""))) {
        info.integerRate = row->framesPerSecond;
        info.dropCount = row->dropCount;
        info.pulledDown = row->pulledDown();
        info.framesPerDroppingMinute = int64_t { row->framesPerSecond } * 60 - row->dropCount;
        info.framesPerTenMinutes = info.framesPerDroppingMinute * labelDroppingMinutesPerBlock
            + int64_t { row->framesPerSecond } * 60;
    } else {
        readRateOutsideTable(info);
    }
    if (info.integerRate < 1)
        unusableRate(exact);
    return info;
}

// Values are built once per rendered frame, nearly always at the rate of the one before.
const RateInfo& cachedRate(std::string_view exact)
{
    thread_local std::string lastExact;
    thread_local RateInfo lastInfo;
    thread_local bool valid = false;
    if (!valid || exact != lastExact) {
        lastInfo = parseRate(exact);
        lastExact.assign(exact);
        valid = true;
    }
    return lastInfo;
}

char* writeTwoDigits(char* out, int64_t value)
{
    out[0] = static_cast<char>('0' + value / 10);
    out[1] = static_cast<char>('0' + value % 10);
    return out + 2;
}

} // namespace

Timecode::Timecode(std::string_view framerate, std::string_view start_timecode,
    std::optional<double> start_seconds, std::optional<int64_t> frames, std::optional<double> samples,
    int samrate)
    : samrate_(samrate)
{
    setRate(framerate);
    if (!start_timecode.empty())
        frames_ = tc_to_frames(start_timecode);
    else if (frames)
        frames_ = *frames;
    else if (start_seconds)
        frames_ = float_to_frames(*start_seconds);
    else if (samples)
        frames_ = float_to_frames(samples_to_seconds(*samples));
}

Timecode::Timecode(std::string_view framerate, int64_t frames)
    : frames_(frames)
{
    setRate(framerate);
}

void Timecode::setRate(std::string_view rate)
{
    const RateInfo& info = cachedRate(rate);
    framerate_ = info.framerate;
    exactFramerate_.assign(rate);
    integerRate_ = info.integerRate;
    realRate_ = info.realRate;
    dropCount_ = info.dropCount;
    framesPerTenMinutes_ = info.framesPerTenMinutes;
    framesPerDroppingMinute_ = info.framesPerDroppingMinute;
    dropFrame_ = info.dropFrame;
    msFrame_ = info.msFrame;
    pulledDown_ = info.pulledDown;
}

int64_t Timecode::dayLength() const noexcept
{
    return integerRate_ * secondsPerDay - int64_t { dropCount_ } * labelDroppingMinutesPerDay;
}

void Timecode::set_timecode(std::string_view text)
{
    frames_ = tc_to_frames(text);
}

std::array<int64_t, 4> Timecode::parse_timecode(std::string_view text)
{
    std::array<int64_t, 4> fields {};
    size_t start = 0;
    for (size_t field = 0; field < fields.size(); ++field) {
        if (start > text.size())
            unreadableTimecode(text);
        size_t end = text.find_first_of(":;.", start);
        if (end == std::string_view::npos)
            end = text.size();
        auto value = readWholeNumber(text.substr(start, end - start));
        if (!value)
            unreadableTimecode(text);
        fields[field] = *value;
        start = end + 1;
    }
    return fields;
}

int64_t Timecode::tc_to_frames(std::string_view text)
{
    auto [h, m, s, f] = parse_timecode(text);

    bool readsFraction = false;
    if (!msFrame_ && std::count(text.begin(), text.end(), '.') == 1) {
        auto point = text.find('.');
        auto end = text.find_first_of(":;", point);
        auto digits = text.substr(point + 1, end == std::string_view::npos ? end : end - point - 1);
        auto fraction = readDecimal("0." + std::string(digits));
        if (!fraction || digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
            unreadableTimecode(text);
        f = roundHalfEven(*fraction * realRate_);
        readsFraction = true;
    }

    // The fields are any whole numbers the text holds ("99:99:99:99", or eighteen digits of
    // hours), so the products below can pass the int64 range. 128 bits hold every product of
    // such a field and a rate up to fastestRate; the range check then sees the true count and
    // refuses it rather than letting it wrap.
    __extension__ typedef __int128 Wide;
    const Wide rate = integerRate_;
    const Wide totalMinutes = Wide { 60 } * h + m;
    // ST 12-1: every minute but each tenth skips dropCount labels at its start. The minutes
    // begun before this one that are tenths are floor(totalMinutes / 10), counted backwards
    // too for a negative field. floorDiv takes int64 only, so the floor is written out here.
    const Wide tenthMinutes = totalMinutes >= 0
        ? totalMinutes / minutesPerDroppingBlock
        : -((-totalMinutes + minutesPerDroppingBlock - 1) / minutesPerDroppingBlock);
    const Wide labelDroppingMinutes = totalMinutes - tenthMinutes;
    const Wide labels = rate * 3600 * h + rate * 60 * m + rate * s + f;
    const Wide count = labels - Wide { dropCount_ } * labelDroppingMinutes;
    // Half the int64 range: a sum or difference of two counts stays in range too.
    if (count > INT64_MAX / 2 || count < INT64_MIN / 2)
        unreadableTimecode(text);
    if (readsFraction)
        fractionFrame_ = true;
    return static_cast<int64_t>(count);
}

TimecodeDigits Timecode::frames_to_tc(int64_t count) const
{
    int64_t n = floorMod(count, dayLength());

    // ST 12-1 drop-frame: turn the count into the label count by putting back the labels
    // skipped before it: dropCount in each dropping minute of every whole ten-minute block,
    // then in each dropping minute begun inside the current block. Past its first dropCount
    // frames, the block's first minute (which keeps its labels) is as long as a dropping one.
    if (dropFrame_) {
        const int64_t drop = dropCount_;
        const int64_t wholeBlocks = n / framesPerTenMinutes_;
        const int64_t intoBlock = n % framesPerTenMinutes_;
        int64_t skippedLabels = drop * labelDroppingMinutesPerBlock * wholeBlocks;
        if (intoBlock > drop)
            skippedLabels += drop * ((intoBlock - drop) / framesPerDroppingMinute_);
        n += skippedLabels;
    }

    const int64_t rate = integerRate_;
    TimecodeDigits digits;
    digits.frames = static_cast<double>(n % rate);
    digits.seconds = (n / rate) % 60;
    digits.minutes = (n / rate / 60) % 60;
    digits.hours = n / rate / 3600;
    if (fractionFrame_)
        digits.frames = std::round(digits.frames / rate * 1000.0) / 1000.0;
    return digits;
}

std::string Timecode::frame_delimiter() const
{
    if (dropFrame_)
        return ";";
    if (msFrame_ || fractionFrame_)
        return ".";
    return ":";
}

std::string Timecode::tc_to_string(const TimecodeDigits& d) const
{
    char buffer[96];
    if (fractionFrame_) {
        std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%06.3f", static_cast<long long>(d.hours),
            static_cast<long long>(d.minutes), static_cast<double>(d.seconds) + d.frames);
    } else {
        std::snprintf(buffer, sizeof buffer,
            msFrame_ ? "%02lld:%02lld:%02lld%s%03lld" : "%02lld:%02lld:%02lld%s%02lld",
            static_cast<long long>(d.hours), static_cast<long long>(d.minutes),
            static_cast<long long>(d.seconds), frame_delimiter().c_str(), static_cast<long long>(d.frames));
    }
    return buffer;
}

std::string Timecode::text() const
{
    if (!printsElevenCharacters())
        return tc_to_string(frames_to_tc(frames_));
    char buffer[11];
    writeElevenCharacters(buffer);
    return std::string(buffer, sizeof buffer);
}

size_t Timecode::writeText(char* out, size_t capacity) const
{
    if (printsElevenCharacters() && capacity >= 11) {
        writeElevenCharacters(out);
        return 11;
    }
    const std::string printed = text();
    const size_t length = std::min(printed.size(), capacity);
    printed.copy(out, length);
    return length;
}

void Timecode::writeElevenCharacters(char* out) const
{
    const TimecodeDigits d = frames_to_tc(frames_);
    char* p = writeTwoDigits(out, d.hours);
    *p++ = ':';
    p = writeTwoDigits(p, d.minutes);
    *p++ = ':';
    p = writeTwoDigits(p, d.seconds);
    *p++ = dropFrame_ ? ';' : ':';
    writeTwoDigits(p, static_cast<int64_t>(d.frames));
}

int64_t Timecode::float_to_frames(double seconds) const
{
    if (pulledDown_)
        seconds /= pullDownFactor;
    return roundHalfEven(seconds * integerRate_);
}

double Timecode::secs() const noexcept
{
    const double factor = pulledDown_ ? pullDownFactor : 1.0;
    return static_cast<double>(frames_) / integerRate_ * factor;
}

int64_t Timecode::sam() const noexcept
{
    // Evaluated in this order in double precision, then truncated: files already written
    // carry exactly these positions, including where the product falls just short of a
    // whole number (frame 201 at 25 gives 385920, not 385921).
    const double multiplier = pulledDown_ ? 1001.0 : 1000.0;
    const double position
        = static_cast<double>(frames_) / integerRate_ * multiplier * (samrate_ / 1000.0) + 1.0;
    return static_cast<int64_t>(position);
}

Timecode Timecode::rebuilt(int64_t count) const
{
    return Timecode(exactFramerate_, count);
}

bool Timecode::operator==(const Timecode& other) const noexcept
{
    return framerate_ == other.framerate_ && frames_ == other.frames_;
}

bool Timecode::operator>=(const Timecode& other) const noexcept
{
    return framerate_ == other.framerate_ && frames_ >= other.frames_;
}

bool Timecode::operator<=(const Timecode& other) const noexcept
{
    return framerate_ == other.framerate_ && frames_ <= other.frames_;
}

std::string Timecode::unsupportedOperandMessage(const char* mangledTypeName)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(mangledTypeName, nullptr, nullptr, &status), std::free);
    const std::string name = status == 0 && readable ? readable.get() : mangledTypeName;
    return "Type " + name + " not supported for arithmetic.";
}
