/*
 * Picks a check by the setting's key and stores the text only once it passes, so a refused value
 * leaves the preferences as they were. Each branch returns by itself; a key that no branch claims
 * falls through to the last line and is refused.
 */
#include "setting_values.h"

#include "prefs/prefs.h"
#include "render/output_level.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// Keys are compared with their case: "bitc" is an unknown setting, not BITC.
const QStringList switches = {"lowpass", "sourcesub", "allinone", "addLTCtoVITC", "LTCout",
                              "alpha",   "VITCout",   "BITC",     "UB"};
const QStringList pixelSizes = {"Hsize", "Vsize", "vitcHeight"};
const QStringList freeTexts = {"FFmpeg", "FFprobe", "lastrenderloc", "lastloc"};
const QStringList codecs = {"PNG", "RLE", "ProRes LT", "H264"};
const QStringList rates = {"23.976", "24", "25", "29.97d", "29.97", "30", "same"};

} // namespace

QString applySetting(Prefs& prefs, const QString& key, const QString& value)
{
    if (switches.contains(key)) {
        if (value != "true" && value != "false")
            return key + " takes true or false, not \"" + value + "\"";
        prefs.setFlag(key, value == "true");
        return {};
    }
    if (key == "volume") {
        // A script's 5 is not turned into -5: it asked for a level past full scale.
        if (!isUsableLevel(value))
            return "volume takes a whole number of dB from -60 to 0, not \"" + value + "\"";
        prefs.setText(key, value);
        return {};
    }
    if (pixelSizes.contains(key)) {
        // Digits alone pass: an empty value, "-5" and "12px" are all refused.
        if (!QRegularExpression("^[0-9]+$").match(value).hasMatch())
            return key + " takes a whole number of pixels, not \"" + value + "\"";
        prefs.setText(key, value);
        return {};
    }
    if (key == "codec") {
        // The spelling must match the list exactly, so "h264" is refused; the message names the
        // accepted ones.
        if (!codecs.contains(value))
            return "codec takes one of " + codecs.join(", ") + ", not \"" + value + "\"";
        prefs.setText(key, value);
        return {};
    }
    if (key == "colorsystem") {
        if (!rates.contains(value))
            return "colorsystem takes one of " + rates.join(", ") + ", not \"" + value + "\"";
        prefs.setText(key, value);
        return {};
    }
    // Any text is taken here, an empty one too.
    if (freeTexts.contains(key)) {
        prefs.setText(key, value);
        return {};
    }
    return "unknown setting \"" + key + "\"";
}
