// The ALE import of a whole file: the tab-separated reader, the sections and columns, and the
// clip entry that every row goes through.

#include "clips/ale_import.h"
#include "clips/clip_entry.h"
#include "fuzz_support.h"
#include "prefs/prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Platform platform = fuzzPlatform();
    static const QString path = QDir(platform.tempFolder).filePath(QStringLiteral("input.ale"));
    writeInput(path, data, size);

    Prefs prefs(platform);
    SilentFeedback feedback;
    ClipEntry entry(prefs);
    tellImport(import_ale(path, entry, prefs), feedback);
    return 0;
}
