#pragma once
// Every setting the program keeps, one row each: its key, what it holds, its default and the
// window control that shows it. The settings store (defaults, the check at load), --set, the
// usage text and the window's bindings all read this table: a new setting is one row here.

#include <QString>
#include <QStringList>

#include <vector>

class Prefs;

// One per row of the table below, in its order; named as the settings file names them.
enum class SettingKey {
    FFmpeg,
    FFprobe,
    version,
    colorsystem,
    lastrenderloc,
    lastloc,
    lowpass,
    volume,
    sourcesub,
    allinone,
    addLTCtoVITC,
    LTCout,
    alpha,
    VITCout,
    BITC,
    UB,
    Hsize,
    Vsize,
    vitcHeight,
    vitcCell,
    codec,
    recentLists,
    windowGeometry,
    prefpath,
};

struct Setting {
    // What the setting holds. A switch is stored as a JSON boolean, every other kind as a text,
    // numbers too ("-18").
    enum class Kind {
        Switch, // true or false
        Rate, // a frame-rate value, or "same" (the rate of the source media)
        Level, // whole dB from -60 to 0
        Pixels, // a whole number of pixels
        Choice, // one of `choices`
        Program, // an external program's path; its default depends on the platform
        Folder, // the folder last chosen
        Version, // the version that wrote the file, kept by the program itself
        SettingsFolder, // where the file lives, set at every load
        WindowState, // the window's own record (recent lists, its place), kept by the window
    };
    // The window's control, named by its prefix and the key: "checkBox_lowpass".
    enum class Control { None, CheckBox, LineEdit, ComboBox };

    SettingKey key;
    QString name; // the key in the settings file and in --set, fixed by the files users have
    Kind kind;
    QString defaultText; // "true" or "false" for a switch; empty where the store computes it
    Control control;
    QStringList choices; // what a Rate or a Choice takes, in the order offered

    bool isSwitch() const { return kind == Kind::Switch; }
    bool defaultFlag() const { return defaultText == QLatin1String("true"); }
    // Given a value from outside (--set): kinds the program keeps for itself are not.
    bool settable() const
    {
        return kind != Kind::Version && kind != Kind::SettingsFolder && kind != Kind::WindowState;
    }
    // "checkBox_lowpass", or an empty text for a setting without a control.
    QString controlName() const;
};

namespace settings_schema {

// Every setting, in the order the defaults are set. A fresh file lists them so, but for the
// version, which the store holds from its start and so comes first, and the settings folder,
// written last from the first close on.
const std::vector<Setting>& all();
const Setting& row(SettingKey key);
// The row of a key named as the settings file names it, or nullptr.
const Setting* find(const QString& name);

// A text from outside the window (the command line) checked as the setting's control would
// take it: the value to store, or why the setting cannot take it. A script's level of 5 is not
// turned into -5, as the window's field does while typing: it asked for a level past full scale.
struct Checked {
    QString value;
    QString problem; // empty when the value is taken
};
Checked check(const QString& name, const QString& text);
// Checks the text and stores its value, a switch as a boolean; returns the problem, or an
// empty text.
QString apply(Prefs& prefs, const QString& name, const QString& text);

// Whether a rate read from the settings file can stand: every timecode field and render counts
// at it, and a hand edit can leave any text there. Wider than the rates offered, since lists
// may select any rate a timecode can count at. Other values are taken as they are.
bool usableStoredRate(const QString& value);

// Whether a level (the setting `volume`) can be rendered: a whole number of dB from -60 to 0
// ("-18", "0"). Above 0 is past full scale; below -60 the signal is too weak for a reader;
// anything else from a hand-edited file ("-5.5", a word) would be read as 0 dB.
bool usableLevel(const QString& text);

// The values a kind takes, for a usage text: "true or false", "PNG, RLE, ProRes LT, H264".
QString valuesText(const Setting& setting);

} // namespace settings_schema
