// The settings file as the program finds it at start: read, checked, and replaced by the
// defaults when it is broken or of another version.

#include "fuzz_support.h"
#include "prefs/prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Platform platform = fuzzPlatform();
    Prefs prefs(platform);
    writeInput(prefs.settingsFile(), data, size);
    prefs.loadprefs();
    prefs.serialized();
    return 0;
}
