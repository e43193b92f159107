#include "setting_values.h"

#include "prefs/prefs.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

const QStringList switches = {"lowpass", "sourcesub", "allinone", "addLTCtoVITC", "LTCout",
                              "alpha",   "VITCout",   "BITC",     "UB"};
const QStringList pixelSizes = {"Hsize", "Vsize", "vitcHeight"};
const QStringList freeTexts = {"FFmpeg", "FFprobe", "lastrenderloc", "lastloc"};
const QStringList codecs = {"PNG", "RLE", "ProRes LT", "H264"};
const QStringList rates = {"23.976", "24", "25", "29.97d", "29.97", "30", "same"};

QString volumeError(const QString& value)
{
    bool whole = false;
    const int level = value.toInt(&whole);
    // As in the level field, a positive level counts as negative.
    if (!whole || level > 60 || level < -60)
        return "volume takes a whole number of dB from -60 to 0, not \"" + value + "\"";
    return {};
}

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
        const QString error = volumeError(value);
        if (!error.isEmpty())
            return error;
        const int level = value.toInt();
        prefs.setText(key, QString::number(level > 0 ? -level : level));
        return {};
    }
    if (pixelSizes.contains(key)) {
        if (!QRegularExpression("^[0-9]+$").match(value).hasMatch())
            return key + " takes a whole number of pixels, not \"" + value + "\"";
        prefs.setText(key, value);
        return {};
    }
    if (key == "codec") {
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
    if (freeTexts.contains(key)) {
        prefs.setText(key, value);
        return {};
    }
    return "unknown setting \"" + key + "\"";
}
