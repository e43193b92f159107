#include "timecode.h"

#include "decimal_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace {

Unexpected<std::string> unreadableTimecode(std::string_view text)
{
    return Unexpected("Unreadable timecode \"" + std::string(text) + "\".");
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

// Hours, minutes, seconds and frames: ";" and "." read as ":", further fields ignored.
Expected<std::array<int64_t, 4>> fieldsOf(std::string_view text)
{
    std::array<int64_t, 4> fields {};
    size_t start = 0;
    for (size_t field = 0; field < fields.size(); ++field) {
        if (start > text.size())
            return unreadableTimecode(text);
        size_t end = text.find_first_of(":;.", start);
        if (end == std::string_view::npos)
            end = text.size();
        auto value = readWholeNumber(text.substr(start, end - start));
        if (!value)
            return unreadableTimecode(text);
        fields[field] = *value;
        start = end + 1;
    }
    return fields;
}

char* writeTwoDigits(char* out, int64_t value)
{
    out[0] = static_cast<char>('0' + value / 10);
    out[1] = static_cast<char>('0' + value % 10);
    return out + 2;
}

} // namespace

Rate Timecode::usableRate(std::string_view text)
{
    Expected<Rate> rate = Rate::parse(text);
    if (!rate)
        throw TimecodeError(rate.error());
    return *rate;
}

Timecode::Timecode(std::string_view framerate, std::string_view start_timecode,
    std::optional<double> start_seconds, std::optional<int64_t> frames, std::optional<double> samples,
    int samrate)
    : rate_(usableRate(framerate))
    , samrate_(samrate)
{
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
    , rate_(usableRate(framerate))
{
}

Expected<Timecode> Timecode::fromText(const Rate& rate, std::string_view text)
{
    Timecode value(rate, 0);
    Expected<Count> count = value.countOf(text);
    if (!count)
        return Unexpected(count.error());
    value.frames_ = count->frames;
    value.fractionFrame_ = count->fraction;
    return value;
}

Expected<Timecode> Timecode::parse(std::string_view rateText, std::string_view text)
{
    Expected<Rate> rate = Rate::parse(rateText);
    if (!rate)
        return Unexpected(rate.error());
    return fromText(*rate, text);
}

void Timecode::set_timecode(std::string_view text)
{
    frames_ = tc_to_frames(text);
}

std::array<int64_t, 4> Timecode::parse_timecode(std::string_view text)
{
    Expected<std::array<int64_t, 4>> fields = fieldsOf(text);
    if (!fields)
        throw TimecodeError(fields.error());
    return *fields;
}

int64_t Timecode::tc_to_frames(std::string_view text)
{
    Expected<Count> count = countOf(text);
    if (!count)
        throw TimecodeError(count.error());
    if (count->fraction)
        fractionFrame_ = true;
    return count->frames;
}

Expected<Timecode::Count> Timecode::countOf(std::string_view text) const
{
    Expected<std::array<int64_t, 4>> fields = fieldsOf(text);
    if (!fields)
        return Unexpected(fields.error());
    auto [h, m, s, f] = *fields;

    bool readsFraction = false;
    if (!rate_.msFrame() && std::count(text.begin(), text.end(), '.') == 1) {
        auto point = text.find('.');
        auto end = text.find_first_of(":;", point);
        auto digits = text.substr(point + 1, end == std::string_view::npos ? end : end - point - 1);
        auto fraction = readDecimal("0." + std::string(digits));
        if (!fraction || digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
            return unreadableTimecode(text);
        f = roundHalfEven(*fraction * rate_.realRate());
        readsFraction = true;
    }

    // The fields are any whole numbers the text holds ("99:99:99:99", or eighteen digits of
    // hours), so the products below can pass the int64 range. 128 bits hold every product of
    // such a field and a rate up to the fastest (1000 frames a second); the range check then
    // sees the true count and refuses it rather than letting it wrap.
    __extension__ typedef __int128 Wide;
    const Wide rate = rate_.integerRate();
    const Wide totalMinutes = Wide { 60 } * h + m;
    // ST 12-1: every minute but each tenth skips dropCount labels at its start. The minutes
    // begun before this one that are tenths are floor(totalMinutes / 10), counted backwards
    // too for a negative field. floorDiv takes int64 only, so the floor is written out here.
    const Wide tenthMinutes = totalMinutes >= 0
        ? totalMinutes / Rate::minutesPerDroppingBlock
        : -((-totalMinutes + Rate::minutesPerDroppingBlock - 1) / Rate::minutesPerDroppingBlock);
    const Wide labelDroppingMinutes = totalMinutes - tenthMinutes;
    const Wide labels = rate * 3600 * h + rate * 60 * m + rate * s + f;
    const Wide count = labels - Wide { rate_.dropCount() } * labelDroppingMinutes;
    // Half the int64 range: a sum or difference of two counts stays in range too.
    if (count > INT64_MAX / 2 || count < INT64_MIN / 2)
        return unreadableTimecode(text);
    return Count { static_cast<int64_t>(count), readsFraction };
}

TimecodeDigits Timecode::frames_to_tc(int64_t count) const
{
    int64_t n = floorMod(count, dayLength());

    // ST 12-1 drop-frame: turn the count into the label count by putting back the labels
    // skipped before it: dropCount in each dropping minute of every whole ten-minute block,
    // then in each dropping minute begun inside the current block. Past its first dropCount
    // frames, the block's first minute (which keeps its labels) is as long as a dropping one.
    if (rate_.dropFrame()) {
        const int64_t drop = rate_.dropCount();
        const int64_t wholeBlocks = n / rate_.framesPerTenMinutes();
        const int64_t intoBlock = n % rate_.framesPerTenMinutes();
        int64_t skippedLabels = drop * Rate::labelDroppingMinutesPerBlock * wholeBlocks;
        if (intoBlock > drop)
            skippedLabels += drop * ((intoBlock - drop) / rate_.framesPerDroppingMinute());
        n += skippedLabels;
    }

    const int64_t rate = rate_.integerRate();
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
    if (rate_.dropFrame())
        return ";";
    if (rate_.msFrame() || fractionFrame_)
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
            rate_.msFrame() ? "%02lld:%02lld:%02lld%s%03lld" : "%02lld:%02lld:%02lld%s%02lld",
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
    *p++ = rate_.dropFrame() ? ';' : ':';
    writeTwoDigits(p, static_cast<int64_t>(d.frames));
}

int64_t Timecode::float_to_frames(double seconds) const
{
    if (rate_.pulledDown())
        seconds /= Rate::pullDownFactor;
    return roundHalfEven(seconds * rate_.integerRate());
}

double Timecode::secs() const noexcept
{
    const double factor = rate_.pulledDown() ? Rate::pullDownFactor : 1.0;
    return static_cast<double>(frames_) / rate_.integerRate() * factor;
}

int64_t Timecode::sam() const noexcept
{
    // Evaluated in this order in double precision, then truncated: files already written
    // carry exactly these positions, including where the product falls just short of a
    // whole number (frame 201 at 25 gives 385920, not 385921).
    const double multiplier = rate_.pulledDown() ? 1001.0 : 1000.0;
    const double position
        = static_cast<double>(frames_) / rate_.integerRate() * multiplier * (samrate_ / 1000.0) + 1.0;
    return static_cast<int64_t>(position);
}

bool Timecode::operator==(const Timecode& other) const noexcept
{
    return rate_.framerate() == other.rate_.framerate() && frames_ == other.frames_;
}

bool Timecode::operator>=(const Timecode& other) const noexcept
{
    return rate_.framerate() == other.rate_.framerate() && frames_ >= other.frames_;
}

bool Timecode::operator<=(const Timecode& other) const noexcept
{
    return rate_.framerate() == other.rate_.framerate() && frames_ <= other.frames_;
}

std::string Timecode::unsupportedOperandMessage(const char* mangledTypeName)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(mangledTypeName, nullptr, nullptr, &status), std::free);
    const std::string name = status == 0 && readable ? readable.get() : mangledTypeName;
    return "Type " + name + " not supported for arithmetic.";
}
