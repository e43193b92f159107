/*
 * Tests a text by parsing it and turning the parser's TimecodeError into false.
 */
#include "timecode_text.h"

#include "timecode/timecode.h"

bool readsAsTimecode(const QString& text)
{
    try {
        Timecode::parse_timecode(text.toStdString());
        return true;
    } catch (const TimecodeError&) {
        return false;
    }
}
