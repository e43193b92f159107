#include "prefs.h"

#include "base/std_text.h"
#include "base/write_failure.h"
#include "prefs/settings_schema.h"
#include "pulsewright_version.h"
#include "timecode/expected.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

namespace {

using Json = nlohmann::ordered_json;

void printLine(const QString& line)
{
    std::printf("%s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
}

std::string fileKey(SettingKey key)
{
    return toStd(settings_schema::row(key).name);
}

// Settings are a few hundred bytes; a file far beyond that is no settings file.
constexpr qint64 largestSettingsFile = 1 << 20;

// Brackets inside the object: counted outside strings, before any parser sees the text, so a
// value nested a hundred thousand deep costs one pass and never a deep copy or dump.
bool nestsInsideTopLevel(const QByteArray& text)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > 1)
                return true;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return false;
}

// A flat JSON object of scalar values read from the file, or why the file is not one.
Expected<Json, QString> readSettings(QFile& file)
{
    if (!file.open(QIODevice::ReadOnly))
        return Unexpected(QStringLiteral("it cannot be read: %1").arg(file.errorString()));
    if (file.size() > largestSettingsFile)
        return Unexpected(QStringLiteral("it is larger than 1 MiB"));
    const QByteArray text = file.read(largestSettingsFile + 1);
    if (text.size() > largestSettingsFile)
        return Unexpected(QStringLiteral("it is larger than 1 MiB"));
    if (nestsInsideTopLevel(text))
        return Unexpected(QStringLiteral("it holds nested values"));
    Json parsed = Json::parse(text.constData(), text.constData() + text.size(), nullptr, false);
    if (parsed.is_discarded())
        return Unexpected(QStringLiteral("it is not valid JSON"));
    if (!parsed.is_object())
        return Unexpected(QStringLiteral("it is not a JSON object"));
    return parsed;
}

// A name beside the file that no earlier kept copy has.
QString keptName(const QString& path)
{
    const QString base = path + QStringLiteral(".broken-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = base;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = base + QStringLiteral("-%1").arg(n);
    return name;
}

} // namespace

Prefs::Prefs(Platform platform)
    : platform_(std::move(platform))
{
    settings_[fileKey(SettingKey::version)] = pulsewright::version;
}

QString Prefs::settingsFolder() const
{
    return platform_.dataFolder;
}

QString Prefs::settingsFile() const
{
    return platform_.join(settingsFolder(), QStringLiteral("preferences.json"));
}

void Prefs::loadprefs()
{
    const QString folder = settingsFolder();
    if (!QFileInfo(folder).isDir())
        printLine(
            QDir().mkpath(folder) ? QStringLiteral("succes") : QStringLiteral("mkdir settingsfolder failed"));

    const QString path = settingsFile();
    QFile file(path);
    // A missing or empty file holds nothing to lose: the defaults simply take its place.
    const bool nothingStored = !file.exists() || QFileInfo(path).size() == 0;
    if (nothingStored) {
        refreshprefs();
    } else if (Expected<Json, QString> parsed = readSettings(file)) {
        settings_ = std::move(*parsed);
    } else {
        file.close();
        keepBrokenFile(parsed.error());
        refreshprefs();
    }

    const auto stored = settings_.find(fileKey(SettingKey::version));
    if (stored == settings_.end() || !stored->is_string()
        || stored->get<std::string>() != pulsewright::version)
        refreshprefs();

    // A rate no timecode can be counted at (a hand edit) would fail every field and render.
    for (const Setting& setting : settings_schema::all()) {
        const QString value = text(setting.key);
        if (setting.kind == Setting::Kind::Rate && !settings_schema::usableStoredRate(value)) {
            printLine(QStringLiteral("unusable frame rate \"%1\" in the settings: %2 is used")
                          .arg(value, setting.defaultText));
            settings_[fileKey(setting.key)] = toStd(setting.defaultText);
        }
    }

    settings_[fileKey(SettingKey::prefpath)] = toStd(settingsFolder());
}

void Prefs::keepBrokenFile(const QString& problem)
{
    const QString path = settingsFile();
    const QString kept = keptName(path);
    if (QFile::rename(path, kept))
        printLine(QStringLiteral("%1 is broken (%2); it is kept as %3 and the defaults are used")
                      .arg(path, problem, kept));
    else
        printLine(QStringLiteral("%1 is broken (%2) and could not be kept; the defaults are used")
                      .arg(path, problem));
}

void Prefs::refreshprefs()
{
    resetToDefaults();
    saveprefs();
}

void Prefs::resetToDefaults()
{
    auto existingFile = [this](SettingKey key) {
        const auto value = settings_.find(fileKey(key));
        return value != settings_.end() && value->is_string()
            && QFileInfo(toQt(value->get<std::string>())).isFile();
    };
    const bool keepPrograms = existingFile(SettingKey::FFmpeg) && existingFile(SettingKey::FFprobe);
    for (const Setting& setting : settings_schema::all()) {
        const std::string key = toStd(setting.name);
        if (setting.kind == Setting::Kind::Program) {
            if (!keepPrograms)
                settings_[key]
                    = toStd(setting.key == SettingKey::FFmpeg ? defaultFFmpeg() : defaultFFprobe());
        } else if (setting.isSwitch()) {
            settings_[key] = setting.defaultFlag();
        } else if (setting.kind != Setting::Kind::SettingsFolder) {
            settings_[key] = toStd(setting.defaultText);
        }
    }
}

QByteArray Prefs::serialized() const
{
    // Indent 4, "key": value, non-ASCII as \u escapes, no line break after the last brace.
    const std::string text = settings_.dump(4, ' ', true, Json::error_handler_t::replace);
    QByteArray bytes = QByteArray::fromStdString(text);
    if (platform_.isWindows())
        bytes.replace("\n", "\r\n");
    return bytes;
}

bool Prefs::saveprefs()
{
    const QString path = settingsFile();
    printLine(QStringLiteral("SAVING"));
    printLine(path);

    // A temporary file in the same folder, renamed over the old one once fully written,
    // so a crash or a full disk never leaves a truncated settings file. Unbuffered: through
    // Qt's write buffer a write cut short by a full disk still reports success on commit.
    QSaveFile file(path);
    const QByteArray bytes = serialized();
    QString problem;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        problem = file.errorString();
    else if (file.write(bytes) != bytes.size())
        problem = writeFailure(file);
    else if (!file.commit())
        problem = file.errorString();
    if (!problem.isEmpty()) {
        printLine(QStringLiteral("could not save the settings to %1: %2").arg(path, problem));
        return false;
    }
    return true;
}

bool Prefs::has(SettingKey key) const
{
    return settings_.contains(fileKey(key));
}

QString Prefs::text(SettingKey key) const
{
    const auto value = settings_.find(fileKey(key));
    if (value != settings_.end() && value->is_string())
        return toQt(value->get<std::string>());
    // The program paths have no fixed default: theirs depends on the platform.
    if (key == SettingKey::FFmpeg)
        return defaultFFmpeg();
    if (key == SettingKey::FFprobe)
        return defaultFFprobe();
    return defaultText(key);
}

bool Prefs::flag(SettingKey key) const
{
    const auto value = settings_.find(fileKey(key));
    if (value != settings_.end() && value->is_boolean())
        return value->get<bool>();
    return defaultFlag(key);
}

void Prefs::setText(SettingKey key, const QString& value)
{
    store(key, toStd(value));
}

void Prefs::setFlag(SettingKey key, bool value)
{
    store(key, value);
}

void Prefs::store(SettingKey key, Json value)
{
    Json& stored = settings_[fileKey(key)];
    if (stored == value)
        return;
    stored = std::move(value);
    for (const Listener& listener : listeners_)
        listener(key);
}

bool Prefs::toggle(SettingKey key)
{
    const bool flipped = !flag(key);
    setFlag(key, flipped);
    return flipped;
}

QString Prefs::defaultText(SettingKey key)
{
    const Setting& setting = settings_schema::row(key);
    return setting.isSwitch() ? QString() : setting.defaultText;
}

bool Prefs::defaultFlag(SettingKey key)
{
    const Setting& setting = settings_schema::row(key);
    return setting.isSwitch() && setting.defaultFlag();
}

QString Prefs::defaultProgram(const QString& name, const QString& windowsName) const
{
    if (platform_.isMac())
        return platform_.applicationsFolder + name;
    if (!platform_.isWindows()) {
        // Elsewhere the system's package manager installs the programs on the PATH.
        const QString found = platform_.findExecutable(name);
        if (!found.isEmpty())
            return found;
    }
    return platform_.join(platform_.join(settingsFolder(), QStringLiteral("FFmpeg")), windowsName);
}

QString Prefs::defaultFFmpeg() const
{
    return defaultProgram(QStringLiteral("ffmpeg"), QStringLiteral("ffmpeg.exe"));
}

QString Prefs::defaultFFprobe() const
{
    return defaultProgram(QStringLiteral("ffprobe"), QStringLiteral("ffprobe.exe"));
}
