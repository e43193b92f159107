/*
 * Validates and converts decimal text, and rounds doubles to whole numbers.
 */
#include "decimal_text.h"

#include <cmath>
#include <cstdlib>
#include <string>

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
    // Refuses "", "-" and "."; "5." and ".5" pass.
    if (digits == 0)
        return std::nullopt;
    // The copy adds the terminating null strtod needs.
    return std::strtod(std::string(text).c_str(), nullptr);
}

int64_t roundHalfEven(double value)
{
    // In the default rounding mode 2.5 gives 2.
    return static_cast<int64_t>(std::nearbyint(value));
}
