#pragma once
// The program's settings: an ordered set of keys holding texts and switches, kept in
// "preferences.json" in the per-user data folder.
//
// Keys keep the order in which they first entered (the file's order, new keys at the end);
// keys this version does not know are kept and written back. A file of another version is
// not migrated: the defaults return, except the FFmpeg and FFprobe paths when both exist.
// Which keys there are, their defaults and the values they take: prefs/settings_schema.h.

#include "base/platform.h"
#include "prefs/settings_schema.h"

#include <QString>
#include <nlohmann/json.hpp>

#include <functional>
#include <vector>

class Prefs {
public:
    explicit Prefs(Platform platform = Platform::current());

    // Reads the file; falls back to the defaults when it is missing, broken or of another version.
    // A broken file (not a flat JSON object of scalars, or over 1 MiB) is kept beside it.
    void loadprefs();
    // Resets every known key to its default (keeping working FFmpeg/FFprobe paths) and saves.
    void refreshprefs();
    // The same reset in memory only, for a run that must not touch the user's settings file.
    void resetToDefaults();
    // Writes the file atomically; on failure says so on standard output, keeps the old file
    // and returns false.
    bool saveprefs();

    bool has(SettingKey key) const;
    // Typed reads never fail: a missing key or a value of the wrong JSON type reads as the
    // key's default (empty text, or off, for a switch); the stored value stays.
    QString text(SettingKey key) const;
    bool flag(SettingKey key) const;
    void setText(SettingKey key, const QString& value);
    void setFlag(SettingKey key, bool value);
    // Flips a switch; returns the new state.
    bool toggle(SettingKey key);

    // Called each time setText, setFlag or toggle changes a stored value, in the order the
    // listeners were added; loads and resets call none. A listener lives as long as the store.
    using Listener = std::function<void(SettingKey key)>;
    void onChange(Listener listener) { listeners_.push_back(std::move(listener)); }

    QString settingsFolder() const;
    QString settingsFile() const;
    const Platform& platform() const { return platform_; }
    // The exact bytes saveprefs writes.
    QByteArray serialized() const;

    static QString defaultText(SettingKey key);
    static bool defaultFlag(SettingKey key);

private:
    // Stores `value` under the key's name and tells the listeners when it differs.
    void store(SettingKey key, nlohmann::ordered_json value);
    // Moves an unusable settings file aside under a new name, so the defaults never replace
    // what the user had, and says so on standard output.
    void keepBrokenFile(const QString& problem);
    QString defaultFFmpeg() const;
    QString defaultFFprobe() const;
    QString defaultProgram(const QString& name, const QString& windowsName) const;

    Platform platform_;
    nlohmann::ordered_json settings_;
    std::vector<Listener> listeners_;
};
