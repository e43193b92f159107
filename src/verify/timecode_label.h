#pragma once
// The BCD digits an LTC word or a VITC line carries, as text and as a frame count.

#include <QString>

#include <array>
#include <cstdint>

class Timecode;

struct LabelDigits {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int frames = 0;
    bool dropFlag = false;
    bool unitsValid = true; // false when a units digit is above 9

    // HH:MM:SS:FF, ";" before the frames when the drop-frame flag is set.
    std::array<char, 11> characters() const;
    QString text() const;
};

// The frame count of the label at the counter's rate (frames per second `nominal`, drop-frame
// as the counter counts), or -1 when the label is no timecode at that rate: a digit out of
// range, or a label that drop-frame counting skips.
int64_t labelFrames(const LabelDigits& label, int nominal, Timecode& counter);
