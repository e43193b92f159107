// Timecode text, as typed, pasted or read from a list: the cleaning of a field, the field
// that repeats it until the text stays the same, and the reading of the text as a Timecode.
// The input's first line is the frame-rate string, the rest the text.

#include "clips/clip_entry.h"
#include "clips/entry_messages.h"
#include "fuzz_support.h"
#include "prefs/prefs.h"
#include "timecode/timecode.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Platform platform = fuzzPlatform();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t lineEnd = input.find('\n');
    const std::string rate = input.substr(0, lineEnd);
    const std::string text = lineEnd == std::string::npos ? std::string() : input.substr(lineEnd + 1);
    const QString qRate = QString::fromStdString(rate);
    const QString qText = QString::fromStdString(text);

    // Text and rates that cannot be read are refused with TimecodeError; anything else is a find.
    try {
        Timecode::parse_timecode(text);
    } catch (const TimecodeError&) {
    }
    try {
        Timecode timecode(rate, text);
        timecode.frames_to_tc(timecode.frame_number());
    } catch (const TimecodeError&) {
    }

    ClipEntry::format_tc(qText, qRate);
    Prefs prefs(platform);
    SilentFeedback feedback;
    ClipEntry entry(prefs);
    entry.selectRate(qRate);
    tellEntry(entryMessages(entry.set_tc_in(qText)), feedback);
    return 0;
}
