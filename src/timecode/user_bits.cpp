/*
 * Converts user-bits text to digit values and back, with both directions using the same place
 * order.
 */
#include "user_bits.h"

namespace {

uint8_t hexValue(char c) noexcept
{
    if (c >= '0' && c <= '9')
        return uint8_t(c - '0');
    if (c >= 'A' && c <= 'F')
        return uint8_t(c - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return uint8_t(c - 'a' + 10);
    return 0;
}

} // namespace

UserBits UserBits::fromText(std::string_view typed) noexcept
{
    UserBits bits;
    // Places past the end of a short text keep their initial 0: "1A" gives 1, 10 and six zeros.
    for (size_t place = 0; place < bits.digits_.size() && place < typed.size(); ++place)
        bits.digits_[place] = hexValue(typed[place]);
    return bits;
}

std::string UserBits::text() const
{
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    std::string typed(digitCount, '0');
    // hexValue yields only 0-15, so this index stays inside hexDigits.
    for (size_t place = 0; place < digits_.size(); ++place)
        typed[place] = hexDigits[digits_[place]];
    return typed;
}
