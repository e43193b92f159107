#pragma once
// The program's one window: it owns the settings and the clip entry core, binds the settings
// controls to their settings by object name, mirrors the entry fields and the clip list, and
// is the status line and message box through which the rest of the program speaks.

#include "base/app_context.h"
#include "base/feedback.h"
#include "clips/clip_entry.h"
#include "prefs/prefs.h"

#include "render/movie_jobs.h"
#include "render/render_command.h"
#include "render/vitc_render_step.h"
#include "window/dialog_destination.h"
#include "window/find_ffmpeg.h"

#include <QMainWindow>
#include <memory>

class ClipListEditor;
class QAction;
class QLineEdit;
class QRadioButton;
class RenderProgress;
class Tc_input;
class Ui_MainWindow;

class Mywindow : public QMainWindow, public Feedback {
    Q_OBJECT

public:
    explicit Mywindow(
        const AppContext& context, Platform platform = Platform::current(), QWidget* parent = nullptr);
    ~Mywindow() override;

    // Sets the status line, then lets the window repaint and handle pending input.
    void info_status(const QString& text) override;
    // A modal about-box over the window; `kind` is its title.
    void warnuser(const QString& message, const QString& kind = QStringLiteral("Warning")) override;
    // The render's figures, for the progress bar in the status bar.
    void progress(const QString& file, qint64 framesDone, qint64 framesTotal) override;

    // Imports files as their menu items would (ALE, EDL, media), as when dropped on the window.
    void openFiles(const QStringList& paths);
    // The quit signals' way out: a running render is stopped without a question.
    void closeStoppingRender();

    Prefs& prefs() { return prefs_; }
    ClipEntry& entry() { return entry_; }
    const AppContext& appContext() const { return context_; }

public slots:
    void setpref(SettingKey key, const QString& value);
    void togglepref(SettingKey key);
    void set_volume(const QString& text);

    void add_clip();
    void clear_list();
    void make_24();
    void display_clips();

    void pick_source();
    void open_ale();
    void open_edl();
    void verify_files();
    void render_clips();
    // Stops the running render: finished files stay, the unfinished one is removed.
    void stop_render();
    void pickFFmpeg();
    // Runs before "VITC out" is switched on: the FFmpeg discovery.
    virtual void init_ff_test();

    void open_the_manual();
    void open_file(const QString& path);
    void show_about();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct RateControl {
        QString rate;
        QRadioButton* button;
        QAction* item;
    };
    struct EntryField {
        ClipEntry::Field field;
        QLineEdit* edit;
        QString dialogCaption;
    };

    void bindMenus();
    void bindClipList();
    void bindKeyboard();
    // What the window shows of a setting changed by anyone: the clip list repaints, and "All in
    // one file" reaches a running render.
    void settingChanged(SettingKey key);
    RenderRequest renderRequest() const;
    void showRenderState();
    void videoEnded(bool allMade);
    void sayAllDone();
    void bindRates();
    void bindEntryFields();
    void bindButtons();
    void bindComboBoxes();
    void bindLineEdits();
    void bindCheckBoxes();
    void showRate(const QString& rate);
    void mirrorFields();
    // Opens a file with the program the desktop associates with it; false when none could.
    bool openDocument(const QString& path);
    void fieldEdited(const EntryField& field, const QString& text);
    const EntryField* entryFieldOf(const QObject* object) const;
    void openTimecodeDialog(const EntryField& field);

    std::unique_ptr<Ui_MainWindow> ui_;
    AppContext context_;
    Prefs prefs_;
    ClipEntry entry_;
    DialogDestination renderDestination_ { this };
    VitcRenderStep videoStep_ { [this](bool allMade, const QStringList&) { videoEnded(allMade); },
        [this](const FrameSettings& painted) { storePaintedSize(prefs_, painted); } };
    // One command for the window's life, so that a second "Render" during a render is refused.
    RenderCommand renderCommand_ { prefs_, *this, renderDestination_, &videoStep_ };
    QList<RateControl> rates_;
    QList<EntryField> fields_;
    std::unique_ptr<Tc_input> tc_input_;
    // The FFmpeg locator: made anew each time "VITC out" is switched on, or by the picker.
    std::unique_ptr<FindFFmpeg> findff;
    // Gone before the window's widgets: its undo steps end while the table is still there.
    std::unique_ptr<ClipListEditor> listEditor_;
    RenderProgress* renderProgress_ = nullptr; // owned by the status bar
    bool stopping_ = false; // a stopped render's movies report their end without news
    bool quitting_ = false; // the quit is decided: no question
    bool closeWhenStopped_ = false; // the LTC run ends first, then the window closes
};
