/*
 * Builds the table of settings once and answers every lookup from it, by key or by name. A text
 * from outside goes through apply, which has check look up the row and judge the text by its kind,
 * then stores the result through the Prefs setters, whose listeners hear of a changed value. The
 * table is the shared state and stays unchanged once built, so references and pointers into it can
 * be kept. The rules for a stored rate and a level stand as functions of their own, apart from
 * check.
 */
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

// Not a rate itself, so usableStoredRate compares with it before Rate::parse is asked.
const QString sameRate = QStringLiteral("same");

QStringList rateChoices()
{
    QStringList rates;
    for (const FrameRate& rate : frame_rates::all())
        rates << toQt(rate.value);
    return rates << sameRate;
}

// The position of a row is its identity: row() indexes by the key's number, so a row out of place
// would silently hand out another setting's kind and default. Program rows and prefpath leave the
// default empty because Prefs works those values out.
std::vector<Setting> makeSchema()
{
    // Setting::defaultFlag compares with exactly "true"; any other spelling would count as off.
    const QString on = QStringLiteral("true");
    const QString off = QStringLiteral("false");
    // One row a line, in the order of SettingKey.
    // clang-format off
    return {
        { SettingKey::FFmpeg, "FFmpeg", Kind::Program, {}, Control::None, {} },
        { SettingKey::FFprobe, "FFprobe", Kind::Program, {}, Control::None, {} },
        { SettingKey::version, "version", Kind::Version, toQt(pulsewright::version), Control::None, {} },
        { SettingKey::colorsystem, "colorsystem", Kind::Rate, "25", Control::None, rateChoices() },
        { SettingKey::lastrenderloc, "lastrenderloc", Kind::Folder, "", Control::None, {} },
        { SettingKey::lastloc, "lastloc", Kind::Folder, "", Control::None, {} },
        { SettingKey::lowpass, "lowpass", Kind::Switch, on, Control::CheckBox, {} },
        { SettingKey::volume, "volume", Kind::Level, "-18", Control::None, {} },
        { SettingKey::sourcesub, "sourcesub", Kind::Switch, off, Control::None, {} },
        { SettingKey::allinone, "allinone", Kind::Switch, off, Control::CheckBox, {} },
        { SettingKey::addLTCtoVITC, "addLTCtoVITC", Kind::Switch, on, Control::CheckBox, {} },
        { SettingKey::LTCout, "LTCout", Kind::Switch, on, Control::CheckBox, {} },
        { SettingKey::alpha, "alpha", Kind::Switch, on, Control::None, {} },
        { SettingKey::VITCout, "VITCout", Kind::Switch, off, Control::CheckBox, {} },
        { SettingKey::BITC, "BITC", Kind::Switch, on, Control::CheckBox, {} },
        { SettingKey::UB, "UB", Kind::Switch, on, Control::CheckBox, {} },
        { SettingKey::Hsize, "Hsize", Kind::Pixels, "480", Control::LineEdit, {} },
        { SettingKey::Vsize, "Vsize", Kind::Pixels, "270", Control::LineEdit, {} },
        { SettingKey::vitcHeight, "vitcHeight", Kind::Pixels, "4", Control::LineEdit, {} },
        { SettingKey::vitcCell, "vitcCell", Kind::Choice, "fit", Control::ComboBox, { "fit", "broadcast" } },
        { SettingKey::codec, "codec", Kind::Choice, "H264", Control::ComboBox, { "PNG", "RLE", "ProRes LT", "H264" } },
        // File > Open Recent (one path a line) and the window's place and size.
        { SettingKey::recentLists, "recentLists", Kind::WindowState, "", Control::None, {} },
        { SettingKey::windowGeometry, "windowGeometry", Kind::WindowState, "", Control::None, {} },
        { SettingKey::prefpath, "prefpath", Kind::SettingsFolder, {}, Control::None, {} },
    };
    // clang-format on
}

// With "Hsize takes a whole number of pixels" and "12px" this gives: Hsize takes a whole number of
// pixels, not "12px".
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
        return QStringLiteral("checkBox_") + name;
    case Control::LineEdit:
        return QStringLiteral("lineEdit_") + name;
    case Control::ComboBox:
        return QStringLiteral("comboBox_") + name;
    }
    return {};
}

namespace settings_schema {

const std::vector<Setting>& all()
{
    static const std::vector<Setting> schema = makeSchema();
    return schema;
}

// The key's number is used unchecked as the index: version is the third enumerator, so it reads
// all()[2].
const Setting& row(SettingKey key)
{
    // The rows are in the order of the keys (a test holds them so).
    return all()[size_t(key)];
}

// Names match exactly, case included: "volume" is found, "Volume" gives nullptr.
const Setting* find(const QString& name)
{
    for (const Setting& setting : all())
        if (setting.name == name)
            return &setting;
    return nullptr;
}

// An accepted text comes back as it was typed, so "007" for Hsize stays "007". Keys the program
// keeps for itself, such as "version", get the same answer as unknown ones.
Checked check(const QString& name, const QString& text)
{
    const Setting* setting = find(name);
    if (!setting || !setting->settable())
        return { {}, "unknown setting \"" + name + "\"" };
    switch (setting->kind) {
    case Kind::Switch:
        if (text != QLatin1String("true") && text != QLatin1String("false"))
            return { {}, refused(name + " takes true or false", text) };
        return { text, {} };
    case Kind::Level:
        if (!usableLevel(text))
            return { {}, refused(name + " takes a whole number of dB from -60 to 0", text) };
        return { text, {} };
    case Kind::Pixels:
        // The form is checked, not the size: "0" and "99999" pass; "-4", "1.5" and an empty text
        // do not.
        if (!QRegularExpression(QStringLiteral("^[0-9]+$")).match(text).hasMatch())
            return { {}, refused(name + " takes a whole number of pixels", text) };
        return { text, {} };
    case Kind::Rate:
    case Kind::Choice:
        if (!setting->choices.contains(text))
            return { {},
                refused(name + " takes one of " + setting->choices.join(QStringLiteral(", ")), text) };
        return { text, {} };
    // Paths are taken without a look at the disk. The last three kinds were already turned away by
    // settable() and are listed to keep the switch complete.
    case Kind::Program:
    case Kind::Folder:
    case Kind::Version:
    case Kind::SettingsFolder:
    case Kind::WindowState:
        break;
    }
    return { text, {} };
}

// Changes the settings in memory only; writing them to the file takes a separate Prefs::saveprefs.
QString apply(Prefs& prefs, const QString& name, const QString& text)
{
    const Checked checked = check(name, text);
    if (!checked.problem.isEmpty())
        return checked.problem;
    // Cannot be nullptr here: check reports a problem for a name without a row.
    const Setting* setting = find(name);
    // Prefs::flag ignores a stored text and returns the default, so lowpass kept as the text
    // "false" would still read as on.
    if (setting->isSwitch())
        prefs.setFlag(setting->key, checked.value == QLatin1String("true"));
    else
        prefs.setText(setting->key, checked.value);
    return {};
}

// Prefs::loadprefs puts the default in place of a value refused here.
bool usableStoredRate(const QString& value)
{
    return value == sameRate || Rate::parse(toStd(value)).has_value();
}

bool usableLevel(const QString& text)
{
    // Nine digits at most keep the number within an int. A longer one would make toInt return 0 on
    // overflow, which the range test below would take as 0 dB.
    static const QRegularExpression wholeNumber(QStringLiteral("^-?[0-9]{1,9}$"));
    if (!wholeNumber.match(text).hasMatch())
        return false;
    const int level = text.toInt();
    return level >= -60 && level <= 0;
}

// Follows the cases of check, so a kind that changes there needs its wording changed here. Kinds
// that settable() refuses give an empty text.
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
