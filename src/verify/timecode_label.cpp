#include "timecode_label.h"

#include "timecode/timecode.h"

QString LabelDigits::text() const
{
    return QString::asprintf("%02d:%02d:%02d%c%02d", hours, minutes, seconds, dropFlag ? ';' : ':', frames);
}

int64_t labelFrames(const LabelDigits& label, int nominal, Timecode& counter)
{
    // Drop-frame counting (SMPTE ST 12-1) skips the first labels of every minute but each tenth.
    const bool skipped = counter.drop_frame() && label.seconds == 0 && label.frames < counter.dropCount()
        && label.minutes % 10 != 0;
    if (!label.unitsValid || label.frames >= nominal || label.seconds > 59 || label.minutes > 59
        || label.hours > 23 || skipped)
        return -1;
    return counter.tc_to_frames(label.text().toStdString());
}
