#pragma once
// The eight user-bits digits of a clip (SMPTE 12M binary groups 1-8), read once from the hex
// digits as typed ("1A2B3C4D") and carried by both words of every frame.
//
// The two words store the digits in opposite orders, and files in use carry them so:
//
// | Binary group | LTC word bits | LTC typed digit   | VITC line bits | VITC typed digit  |
// |--------------|---------------|-------------------|----------------|-------------------|
// | 1            | 4-7           | 8th (last)        | 6-9            | 1st (first)       |
// | 2            | 12-15         | 7th               | 16-19          | 2nd               |
// | 3            | 20-23         | 6th               | 26-29          | 3rd               |
// | 4            | 28-31         | 5th               | 36-39          | 4th               |
// | 5            | 36-39         | 4th               | 46-49          | 5th               |
// | 6            | 44-47         | 3rd               | 56-59          | 6th               |
// | 7            | 52-55         | 2nd               | 66-69          | 7th               |
// | 8            | 60-63         | 1st (first)       | 76-79          | 8th (last)        |

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class UserBits {
public:
    static constexpr int digitCount = 8;

    // "00000000".
    UserBits() = default;

    // The first eight characters of `typed`; "a"-"f" count as "A"-"F". A clip only ever holds
    // eight hex digits, and the words have always read anything else, or a missing digit, as 0.
    static UserBits fromText(std::string_view typed) noexcept;

    // The value 0-15 of a digit, place 0 the first typed.
    uint8_t digit(int place) const noexcept { return digits_[size_t(place)]; }
    // The value of binary group 1 + `group` (0-7) in each word's order, by the table above.
    uint8_t ltcGroup(int group) const noexcept { return digit(digitCount - 1 - group); }
    uint8_t vitcGroup(int group) const noexcept { return digit(group); }

    // The eight digits in upper case, in the order typed.
    std::string text() const;

    bool operator==(const UserBits& other) const noexcept { return digits_ == other.digits_; }
    bool operator!=(const UserBits& other) const noexcept { return !(*this == other); }

private:
    std::array<uint8_t, digitCount> digits_ {};
};
