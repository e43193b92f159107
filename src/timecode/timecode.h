#pragma once
// A timecode value: a 0-based frame count and the frame rate that gives it meaning.
//
// The rate is a Rate value, read from its text once (rate.h lists the texts). Text is made
// from the count only when asked for, and the count wraps at 24 hours only when it is printed.
//
// Drop-frame counting follows SMPTE ST 12-1: at 29.97 the labels 00 and 01 of every
// minute not divisible by ten are skipped.

#include "expected.h"
#include "rate.h"

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

class TimecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Hours, minutes, seconds and frames as frames_to_tc gives them; with the fraction display
// on, `frames` is a fraction of a second.
struct TimecodeDigits {
    int64_t hours = 0;
    int64_t minutes = 0;
    int64_t seconds = 0;
    double frames = 0;
};

class Timecode {
public:
    static constexpr int defaultSampleRate = 48000;

    static Timecode fromFrames(const Rate& rate, int64_t frames) noexcept { return Timecode(rate, frames); }
    // The reason is the TimecodeError message the constructors give.
    static Expected<Timecode> fromText(const Rate& rate, std::string_view text);
    static Expected<Timecode> parse(std::string_view rateText, std::string_view text);

    // The first of start_timecode (non-empty), frames, start_seconds and samples sets the
    // count; none of them gives frame 0. Throws TimecodeError for an unusable rate or text.
    explicit Timecode(std::string_view framerate, std::string_view start_timecode = {},
        std::optional<double> start_seconds = std::nullopt, std::optional<int64_t> frames = std::nullopt,
        std::optional<double> samples = std::nullopt, int samrate = defaultSampleRate);
    Timecode(std::string_view framerate, int64_t frames);

    const Rate& rate() const noexcept { return rate_; }
    // Rate text without the drop-frame mark ("29.97" for "29.97d"); "1000" in ms mode.
    std::string framerate() const { return std::string(rate_.framerate()); }
    // The rate exactly as passed, mark included.
    std::string exactFramerate() const { return std::string(rate_.exactText()); }
    int integerRate() const noexcept { return rate_.integerRate(); }
    double realRate() const noexcept { return rate_.realRate(); }
    bool drop_frame() const noexcept { return rate_.dropFrame(); }
    bool ms_frame() const noexcept { return rate_.msFrame(); }
    bool fraction_frame() const noexcept { return fractionFrame_; }
    int samrate() const noexcept { return samrate_; }
    // Labels skipped at the start of each minute in drop-frame counting (2 at 29.97).
    int dropCount() const noexcept { return rate_.dropCount(); }
    // Frame count of 24:00:00:00 at this rate and mode.
    int64_t dayLength() const noexcept { return rate_.dayLength(); }

    void set_timecode(std::string_view text);
    void set_fractional(bool on) noexcept { fractionFrame_ = on; }

    // Hours, minutes, seconds, frames of timecode text (";" and "." read as ":").
    static std::array<int64_t, 4> parse_timecode(std::string_view text);
    // Reading a fraction of a second switches this value's fraction display on.
    int64_t tc_to_frames(std::string_view text);
    TimecodeDigits frames_to_tc(int64_t count) const;
    std::string tc_to_string(const TimecodeDigits& digits) const;
    std::string frame_delimiter() const;
    int64_t float_to_frames(double seconds) const;
    double samples_to_seconds(double samples) const noexcept { return samples / samrate_; }

    // The text form: what the fields, the clip records and the renderers use.
    std::string text() const;
    // Writes the text form without allocating in the common eleven-character case;
    // returns its length (at most capacity).
    size_t writeText(char* out, size_t capacity) const;

    int64_t frame_number() const noexcept { return frames_; }
    int64_t hrs() const { return frames_to_tc(frames_).hours; }
    int64_t mins() const { return frames_to_tc(frames_).minutes; }
    double frs() const { return frames_to_tc(frames_).frames; }
    // Elapsed seconds from 00:00:00:00.
    double secs() const noexcept;
    // Audio sample position at samrate, one past the exact product (see sam()).
    int64_t sam() const noexcept;

    void add_frames(int64_t n) noexcept { frames_ += n; }
    void sub_frames(int64_t n) noexcept { frames_ -= n; }
    Timecode& next() noexcept
    {
        ++frames_;
        return *this;
    }
    Timecode& back() noexcept
    {
        --frames_;
        return *this;
    }

    // Sums and differences keep this value's rate (the drop-frame mark survives) but not its
    // fraction display or sample rate; the other operand's rate plays no part.
    Timecode operator+(const Timecode& other) const { return rebuilt(frames_ + other.frames_); }
    Timecode operator-(const Timecode& other) const { return rebuilt(frames_ - other.frames_); }
    template <typename T> Timecode operator+(const T& other) const
    {
        return rebuilt(frames_ + wholeFrames(other));
    }
    template <typename T> Timecode operator-(const T& other) const
    {
        return rebuilt(frames_ - wholeFrames(other));
    }

    // Values of different framerate texts are never equal, at least or at most.
    bool operator==(const Timecode& other) const noexcept;
    bool operator!=(const Timecode& other) const noexcept { return !(*this == other); }
    bool operator>=(const Timecode& other) const noexcept;
    bool operator<=(const Timecode& other) const noexcept;
    bool operator==(int64_t n) const noexcept { return frames_ == n; }
    bool operator!=(int64_t n) const noexcept { return frames_ != n; }
    bool operator>=(int64_t n) const noexcept { return frames_ >= n; }
    bool operator<=(int64_t n) const noexcept { return frames_ <= n; }

private:
    Timecode(const Rate& rate, int64_t frames) noexcept
        : frames_(frames)
        , rate_(rate)
    {
    }
    static Rate usableRate(std::string_view text);
    // The count of a timecode text, and whether the text holds a fraction of a second.
    struct Count {
        int64_t frames = 0;
        bool fraction = false;
    };
    Expected<Count> countOf(std::string_view text) const;
    Timecode rebuilt(int64_t count) const noexcept { return Timecode(rate_, count); }
    bool printsElevenCharacters() const noexcept
    {
        return !fractionFrame_ && !rate_.msFrame() && rate_.integerRate() <= 100;
    }
    void writeElevenCharacters(char* out) const;

    template <typename T> static int64_t wholeFrames(const T& value)
    {
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
            return static_cast<int64_t>(value);
        else
            throw TimecodeError(unsupportedOperandMessage(typeid(T).name()));
    }
    static std::string unsupportedOperandMessage(const char* mangledTypeName);

    int64_t frames_ = 0;
    Rate rate_;
    int samrate_ = defaultSampleRate;
    bool fractionFrame_ = false;
};
