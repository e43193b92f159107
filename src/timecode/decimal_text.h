#pragma once
// Reading numbers out of rate and timecode texts, as both read them.

#include <cstdint>
#include <optional>
#include <string_view>

// A plain decimal number: optional sign, digits, optional fraction. No exponent, no words.
std::optional<double> readDecimal(std::string_view text);

// Nearest whole number, halves to even.
int64_t roundHalfEven(double value);
