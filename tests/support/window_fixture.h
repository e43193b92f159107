#pragma once
// The real main window over a throw-away settings folder, with scripted dialogs and a record
// of the FFmpeg tests it asked for.

#include "sandbox_platform.h"
#include "scripted_dialogs.h"
#include "test_files.h"
#include "window/windowInit.h"

#include <QAbstractItemView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QVariantMap>
#include <QtTest>

// Records the state of "VITC out" each time the FFmpeg test runs.
class RecordingWindow : public Mywindow {
public:
    using Mywindow::Mywindow;
    void init_ff_test() override { vitcOutAtFFmpegTest << prefs().flag(SettingKey::VITCout); }
    QList<bool> vitcOutAtFFmpegTest;
};

class WindowFixture {
public:
    // `stored` is written to the settings file before the window starts (texts and switches).
    explicit WindowFixture(const QVariantMap& stored = {})
        : platform_(sandboxPlatform(folder_.path()))
    {
        if (!stored.isEmpty()) {
            Prefs prefs(platform_);
            prefs.loadprefs();
            for (auto it = stored.begin(); it != stored.end(); ++it) {
                const SettingKey key = settings_schema::find(it.key())->key;
                if (it.value().type() == QVariant::Bool)
                    prefs.setFlag(key, it.value().toBool());
                else
                    prefs.setText(key, it.value().toString());
            }
            prefs.saveprefs();
        }
        open();
    }

    RecordingWindow& window() { return *window_; }

    // Closes the window (saving its settings) and opens a new one over the same settings.
    void reopen()
    {
        window_->close();
        window_.reset();
        open();
    }

    // The clip list as shown: the header line, then one line per row, cells joined by tabs.
    QStringList shownClips()
    {
        const QAbstractItemModel* model = child<QAbstractItemView>("cliplist")->model();
        QStringList lines;
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->headerData(column, Qt::Horizontal).toString();
        lines << cells.join('\t');
        for (int row = 0; row < model->rowCount(); ++row) {
            cells.clear();
            for (int column = 0; column < model->columnCount(); ++column)
                cells << model->index(row, column).data().toString();
            lines << cells.join('\t');
        }
        return lines;
    }

    template <typename T> T* child(const QString& name)
    {
        T* found = window_->findChild<T*>(name);
        if (!found)
            qFatal("no child %s", qPrintable(name));
        return found;
    }

    QString resourceFolder() const { return folder_.path() + QStringLiteral("/resources"); }

    // The settings file as it is on disk now.
    QJsonObject settingsFile() const
    {
        return QJsonDocument::fromJson(readFile(Prefs(platform_).settingsFile())).object();
    }
    // The settings as the window holds them.
    QJsonObject settingsInMemory() { return QJsonDocument::fromJson(window_->prefs().serialized()).object(); }

    ScriptedDialogs dialogs;

private:
    void open()
    {
        window_ = std::make_unique<RecordingWindow>(AppContext({ resourceFolder() }), platform_);
        window_->show();
        (void)QTest::qWaitForWindowExposed(window_.get());
    }

    QTemporaryDir folder_;
    Platform platform_;
    std::unique_ptr<RecordingWindow> window_;
};

// The keys whose values differ between two settings snapshots.
inline QStringList changedKeys(const QJsonObject& before, const QJsonObject& after)
{
    QStringList keys;
    for (const QString& key : after.keys())
        if (before.value(key) != after.value(key))
            keys << key;
    for (const QString& key : before.keys())
        if (!after.contains(key))
            keys << key;
    return keys;
}
