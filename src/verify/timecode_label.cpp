#include "timecode_label.h"

#include "timecode/timecode.h"

namespace {

// Every field is at most two digits: the tens of each are at most 3 bits wide.
void twoDigits(int value, char* out)
{
    out[0] = char('0' + value / 10 % 10);
    out[1] = char('0' + value % 10);
}

} // namespace

std::array<char, 11> LabelDigits::characters() const
{
    // Made for every word of a file, so without formatting machinery.
    std::array<char, 11> text { { 0, 0, ':', 0, 0, ':', 0, 0, dropFlag ? ';' : ':', 0, 0 } };
    twoDigits(hours, &text[0]);
    twoDigits(minutes, &text[3]);
    twoDigits(seconds, &text[6]);
    twoDigits(frames, &text[9]);
    return text;
}

QString LabelDigits::text() const
{
    const std::array<char, 11> text = characters();
    return QString::fromLatin1(text.data(), int(text.size()));
}

int64_t labelFrames(const LabelDigits& label, int nominal, Timecode& counter)
{
    // Drop-frame counting (SMPTE ST 12-1) skips the first labels of every minute but each tenth.
    const bool skipped = counter.drop_frame() && label.seconds == 0 && label.frames < counter.dropCount()
        && label.minutes % 10 != 0;
    if (!label.unitsValid || label.frames >= nominal || label.seconds > 59 || label.minutes > 59
        || label.hours > 23 || skipped)
        return -1;
    const std::array<char, 11> text = label.characters();
    return counter.tc_to_frames(std::string_view(text.data(), text.size()));
}
