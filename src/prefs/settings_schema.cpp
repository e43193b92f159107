#include "settings_schema.h"

#include "base/std_text.h"
#include "prefs/prefs.h"
#include "pulsewright_version.h"
#include "timecode/frame_rate.h"
#include "timecode/rate.h"

#include <QRegularExpression>

namespace {

using Kind = Setting::Kind;
using Control = Setting::Control;

const QString sameRate = QStringLiteral("same");

QStringList rateChoices()
{
    QStringList rates;
    for (const FrameRate& rate : frame_rates::all())
        rates << toQt(rate.value);
    return rates << sameRate;
}

std::vector<Setting> makeSchema()
{
    const QString on = QStringLiteral("true");
    const QString off = QStringLiteral("false");
    return {
        { "FFmpeg", Kind::Program, {}, Control::None, {} },
        { "FFprobe", Kind::Program, {}, Control::None, {} },
        { "version", Kind::Version, QString::fromUtf8(pulsewright::version), Control::None, {} },
        { "colorsystem", Kind::Rate, "25", Control::None, rateChoices() },
        { "lastrenderloc", Kind::Folder, "", Control::None, {} },
        { "lastloc", Kind::Folder, "", Control::None, {} },
        { "lowpass", Kind::Switch, on, Control::CheckBox, {} },
        { "volume", Kind::Level, "-18", Control::None, {} },
        { "sourcesub", Kind::Switch, off, Control::None, {} },
        { "allinone", Kind::Switch, off, Control::CheckBox, {} },
        { "addLTCtoVITC", Kind::Switch, on, Control::CheckBox, {} },
        { "LTCout", Kind::Switch, on, Control::CheckBox, {} },
        { "alpha", Kind::Switch, on, Control::None, {} },
        { "VITCout", Kind::Switch, off, Control::CheckBox, {} },
        { "BITC", Kind::Switch, on, Control::CheckBox, {} },
        { "UB", Kind::Switch, on, Control::CheckBox, {} },
        { "Hsize", Kind::Pixels, "480", Control::LineEdit, {} },
        { "Vsize", Kind::Pixels, "270", Control::LineEdit, {} },
        { "vitcHeight", Kind::Pixels, "4", Control::LineEdit, {} },
        { "vitcCell", Kind::Choice, "fit", Control::ComboBox, { "fit", "broadcast" } },
        { "codec", Kind::Choice, "H264", Control::ComboBox, { "PNG", "RLE", "ProRes LT", "H264" } },
        // File > Open Recent (one path a line) and the window's place and size.
        { "recentLists", Kind::WindowState, "", Control::None, {} },
        { "windowGeometry", Kind::WindowState, "", Control::None, {} },
        { "prefpath", Kind::SettingsFolder, {}, Control::None, {} },
    };
}

QString refused(const QString& why, const QString& text)
{
    return why + ", not \"" + text + "\"";
}

} // namespace

QString Setting::controlName() const
{
    switch (control) {
    case Control::None:
        return {};
    case Control::CheckBox:
        return QStringLiteral("checkBox_") + key;
    case Control::LineEdit:
        return QStringLiteral("lineEdit_") + key;
    case Control::ComboBox:
        return QStringLiteral("comboBox_") + key;
    }
    return {};
}

namespace settings_schema {

const std::vector<Setting>& all()
{
    static const std::vector<Setting> schema = makeSchema();
    return schema;
}

const Setting* find(const QString& key)
{
    for (const Setting& setting : all())
        if (setting.key == key)
            return &setting;
    return nullptr;
}

Checked check(const QString& key, const QString& text)
{
    const Setting* setting = find(key);
    if (!setting || !setting->settable())
        return { {}, "unknown setting \"" + key + "\"" };
    switch (setting->kind) {
    case Kind::Switch:
        if (text != QLatin1String("true") && text != QLatin1String("false"))
            return { {}, refused(key + " takes true or false", text) };
        return { text, {} };
    case Kind::Level:
        if (!usableLevel(text))
            return { {}, refused(key + " takes a whole number of dB from -60 to 0", text) };
        return { text, {} };
    case Kind::Pixels:
        if (!QRegularExpression(QStringLiteral("^[0-9]+$")).match(text).hasMatch())
            return { {}, refused(key + " takes a whole number of pixels", text) };
        return { text, {} };
    case Kind::Rate:
    case Kind::Choice:
        if (!setting->choices.contains(text))
            return { {},
                refused(key + " takes one of " + setting->choices.join(QStringLiteral(", ")), text) };
        return { text, {} };
    case Kind::Program:
    case Kind::Folder:
    case Kind::Version:
    case Kind::SettingsFolder:
    case Kind::WindowState:
        break;
    }
    return { text, {} };
}

QString apply(Prefs& prefs, const QString& key, const QString& text)
{
    const Checked checked = check(key, text);
    if (!checked.problem.isEmpty())
        return checked.problem;
    if (find(key)->isSwitch())
        prefs.setFlag(key, checked.value == QLatin1String("true"));
    else
        prefs.setText(key, checked.value);
    return {};
}

bool usableStoredRate(const QString& value)
{
    return value == sameRate || Rate::parse(toStd(value)).has_value();
}

bool usableLevel(const QString& text)
{
    static const QRegularExpression wholeNumber(QStringLiteral("^-?[0-9]{1,9}$"));
    if (!wholeNumber.match(text).hasMatch())
        return false;
    const int level = text.toInt();
    return level >= -60 && level <= 0;
}

QString valuesText(const Setting& setting)
{
    switch (setting.kind) {
    case Kind::Switch:
        return QStringLiteral("true or false");
    case Kind::Level:
        return QStringLiteral("-60 to 0 dB");
    case Kind::Pixels:
        return QStringLiteral("pixels");
    case Kind::Rate:
    case Kind::Choice:
        return setting.choices.join(QStringLiteral(", "));
    case Kind::Program:
        return QStringLiteral("program paths");
    case Kind::Folder:
        return QStringLiteral("folders");
    case Kind::Version:
    case Kind::SettingsFolder:
    case Kind::WindowState:
        break;
    }
    return {};
}

} // namespace settings_schema
