/*
 * Wires the main window: it lays out the form, loads the settings, then ties each control to a
 * setting, to the clip entry core or to a render command. Edits in a field go to the core, and the
 * core's callbacks bring changes back to the fields, the rate buttons and the clip list. Renders
 * run from here too, and because the status line handles pending input while one is under way,
 * Stop and close can arrive in the middle of render_clips. The flags stopping_, quitting_ and
 * closeWhenStopped_ carry those decisions between the calls.
 */
#include "windowInit.h"

#include "base/std_text.h"
#include "clips/entry_messages.h"
#include "prefs/settings_schema.h"
#include "pulsewright_version.h"
#include "timecode/frame_rate.h"
#include "ui_mainwindow.h"
#include "window/clip_list_editor.h"
#include "window/clip_table.h"
#include "window/dialogs.h"
#include "window/file_import.h"
#include "window/import_choosers.h"
#include "window/layout_font.h"
#include "window/recent_lists.h"
#include "window/render_progress.h"
#include "window/tc_input.h"
#include "window/verify_files.h"
#include "window/window_geometry.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <optional>

namespace {

// Stands in the rate rows for the "Same as video" choice and is passed to selectRate like any rate
// value.
const QString sameRate = QStringLiteral("same");
constexpr int clipListBottomMargin = 10;
constexpr int layoutFontPixels = 12;

// The window's controls for the settings of one kind, found by the names the settings table
// gives them ("checkBox_lowpass"), each with its setting.
template <typename Widget, typename Bind>
void forEachSettingControl(const QWidget& window, Setting::Control kind, Bind bind)
{
    for (const Setting& setting : settings_schema::all()) {
        if (setting.control != kind)
            continue;
        // A setting whose control is not in the form, or is of another widget class, gives null
        // here and is passed over.
        if (auto* control = window.findChild<Widget*>(setting.controlName()))
            bind(control, setting.key);
    }
}

// The local files among dragged data; anything else is not for the window.
QStringList localFiles(const QMimeData* data)
{
    QStringList paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    return paths;
}

// An empty result tells eventFilter that the key is not an arrow and belongs to the field.
std::optional<ClipEntry::Arrow> arrowOf(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return ClipEntry::Arrow::Left;
    case Qt::Key_Right:
        return ClipEntry::Arrow::Right;
    case Qt::Key_Up:
        return ClipEntry::Arrow::Up;
    case Qt::Key_Down:
        return ClipEntry::Arrow::Down;
    default:
        return std::nullopt;
    }
}

} // namespace

// The order of the steps matters. The settings are loaded before the controls that show them are
// bound, and bindRates comes before bindKeyboard and showRate, which both read rates_. The
// callbacks of the settings and the core are set last, so filling the controls does not run them,
// and listEditor_ exists by the time clipsChanged can use it.
Mywindow::Mywindow(const AppContext& context, Platform platform, QWidget* parent)
    : QMainWindow(parent)
    , ui_(std::make_unique<Ui_MainWindow>())
    , context_(context)
    , prefs_(std::move(platform))
    , entry_(prefs_)
{
    ui_->setupUi(this);
    setFont(layoutFont(layoutFontPixels));
    // The fixed layout leaves room for a menu bar outside the window (macOS). Where the bar
    // takes room inside the window, the window grows rather than cut off the clip list.
    const int areaHeight = ui_->cliplist->geometry().bottom() + clipListBottomMargin;
    ui_->centralwidget->setMinimumHeight(areaHeight);
    // The size at this point becomes the lower limit, so this comes before the stored geometry is
    // restored at the end.
    setMinimumSize(size());
    // The helper makes itself a child of the central widget, which deletes it. It measures the
    // list and buttons where they stand now, so it must be made before anything moves them.
    new GrowingClipList(*ui_->centralwidget, QSize(width(), areaHeight), *ui_->cliplist,
        { ui_->move_up, ui_->move_down, ui_->remove_clips });
    prefs_.loadprefs();
    setWindowTitle(toQt(pulsewright::name));
    setAcceptDrops(true);
    renderProgress_ = new RenderProgress(ui_->statusbar);
    ui_->statusbar->addPermanentWidget(renderProgress_, 1);

    bindMenus();
    bindClipList();
    bindRates();
    bindKeyboard();
    bindEntryFields();
    bindButtons();
    // Connected before the stored volume is put in the field, so the stored text passes through
    // the same checks as a typed one.
    connect(ui_->volume, &QLineEdit::textChanged, this, &Mywindow::set_volume);

    bindComboBoxes();
    bindLineEdits();
    ui_->volume->setText(prefs_.text(SettingKey::volume));
    bindCheckBoxes();
    // The stored rate is only shown: the fields keep their texts until the first selection.
    showRate(prefs_.text(SettingKey::colorsystem));

    prefs_.onChange([this](SettingKey key) { settingChanged(key); });
    entry_.fieldsChanged = [this] { mirrorFields(); };
    entry_.clipsChanged = [this] { listEditor_->entryChanged(); };
    entry_.rateSelected = [this](const QString& rate) { showRate(rate); };
    showRenderState();
    restoreWindowGeometry(*this, prefs_);
}

// Defined here, where the types that the header only declares are complete, as unique_ptr needs to
// delete them.
Mywindow::~Mywindow() = default;

void Mywindow::bindMenus()
{
    connect(ui_->action_pick_source, &QAction::triggered, this, &Mywindow::pick_source);
    connect(ui_->actionOpen_ALE, &QAction::triggered, this, &Mywindow::open_ale);
    connect(ui_->actionOpen_EDL, &QAction::triggered, this, &Mywindow::open_edl);
    connect(ui_->actionVerify_files, &QAction::triggered, this, &Mywindow::verify_files);
    connect(ui_->action_quit, &QAction::triggered, this, &QWidget::close);
    // From the event loop, not from inside the click: the render handles input in its status
    // messages, and a click on Stop must not meet a mouse press still under way.
    connect(ui_->actionRender, &QAction::triggered, this, &Mywindow::render_clips, Qt::QueuedConnection);
    // A direct connection, unlike Render: Stop has to act at once, while render_clips may still be
    // on the call stack.
    connect(ui_->actionStop, &QAction::triggered, this, &Mywindow::stop_render);
    connect(new RecentMenu(*ui_->menuOpen_Recent, prefs_), &RecentMenu::chosen, this,
        [this](const QString& path) { openFiles({ path }); });
    connect(ui_->actionPick_FFmpeg, &QAction::triggered, this, &Mywindow::pickFFmpeg);
    connect(ui_->actionOpen_the_manual, &QAction::triggered, this, &Mywindow::open_the_manual);
    connect(ui_->actionAbout, &QAction::triggered, this, &Mywindow::show_about);
}

void Mywindow::bindClipList()
{
    listEditor_ = std::make_unique<ClipListEditor>(
        entry_, *ui_->cliplist, this, [this](const QString& text) { ui_->info->setText(text); });
    QUndoStack& undo = listEditor_->undoStack();
    // The undo stack keeps the enabled state and the text of both actions up to date by itself.
    QAction* undoAction = undo.createUndoAction(this, QStringLiteral("&Undo"));
    undoAction->setObjectName(QStringLiteral("actionUndo"));
    undoAction->setShortcut(QKeySequence::Undo);
    QAction* redoAction = undo.createRedoAction(this, QStringLiteral("&Redo"));
    redoAction->setObjectName(QStringLiteral("actionRedo"));
    redoAction->setShortcut(QKeySequence::Redo);
    ui_->menuEdit->insertActions(ui_->actionRemove_clips, { undoAction, redoAction });
    ui_->menuEdit->insertSeparator(ui_->actionRemove_clips);

    // Delete and Ctrl+Up/Down belong to the list: the fields keep theirs.
    for (QAction* action : { ui_->actionRemove_clips, ui_->actionMove_up, ui_->actionMove_down }) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // With this shortcut context an action answers only while the focus is in a widget it was
        // added to, or in a child of it; without this line the keys would not reach the list.
        ui_->cliplist->addAction(action);
    }
    connect(ui_->actionRemove_clips, &QAction::triggered, listEditor_.get(), &ClipListEditor::removeSelected);
    connect(ui_->remove_clips, &QPushButton::clicked, listEditor_.get(), &ClipListEditor::removeSelected);
    connect(ui_->actionMove_up, &QAction::triggered, this, [this] { listEditor_->moveSelected(-1); });
    connect(ui_->move_up, &QPushButton::clicked, this, [this] { listEditor_->moveSelected(-1); });
    connect(ui_->actionMove_down, &QAction::triggered, this, [this] { listEditor_->moveSelected(1); });
    connect(ui_->move_down, &QPushButton::clicked, this, [this] { listEditor_->moveSelected(1); });
    connect(ui_->actionClear_list, &QAction::triggered, this, &Mywindow::clear_list);
}

void Mywindow::bindKeyboard()
{
    // Enter in any entry field is "Add clip".
    for (QLineEdit* field : { ui_->tc_in, ui_->tc_duration, ui_->tc_out, ui_->UserBits })
        connect(field, &QLineEdit::returnPressed, this, &Mywindow::add_clip);
    // Tab goes on from "Add clip" to the frame rates; the arrow keys move among them.
    QWidget* previous = ui_->add_clip;
    // Each button is placed after the one before it, so the tab order is that of rates_, with
    // "Same as video" last.
    for (const RateControl& rate : qAsConst(rates_)) {
        rate.button->setFocusPolicy(Qt::StrongFocus);
        setTabOrder(previous, rate.button);
        previous = rate.button;
    }
}

// One radio button and one Setup menu item per rate of the table, in its order, above the
// "Same as video" choice, which is no rate. Rates of frame pairs take the second column, so
// the first keeps the buttons where users know them.
void Mywindow::bindRates()
{
    // Both columns must be box layouts in the form: the buttons are placed by index, which the
    // cast makes possible.
    auto* singles = qobject_cast<QBoxLayout*>(ui_->set_same->parentWidget()->layout());
    auto* pairs = qobject_cast<QBoxLayout*>(ui_->pairRatesWidget->layout());
    for (const FrameRate& row : frame_rates::all()) {
        const QString value = toQt(row.value);
        QBoxLayout* buttons = row.framePairs ? pairs : singles;
        auto* button = new QRadioButton(toQt(row.label), buttons->parentWidget());
        // The object names come from the rate's value: 29.97 would give the button "set_2997" and
        // the menu item "action29_97".
        button->setObjectName(QStringLiteral("set_") + QString(value).remove(QLatin1Char('.')));
        // A single rate goes in just before set_same, whose index grows by one with each
        // insertion, so the buttons keep the table's order. A pair rate goes to the end of its
        // column.
        buttons->insertWidget(row.framePairs ? buttons->count() : buttons->indexOf(ui_->set_same), button);
        auto* item = new QAction(toQt(row.label), this);
        item->setObjectName(
            QStringLiteral("action") + QString(value).replace(QLatin1Char('.'), QLatin1Char('_')));
        item->setCheckable(true);
        ui_->menuSetup->insertAction(ui_->actionSame_as_Video, item);
        rates_.append({ value, button, item });
    }
    rates_.append({ sameRate, ui_->set_same, ui_->actionSame_as_Video });
    // Radio buttons exclude each other only within one parent: the two columns share a group.
    auto* oneChoice = new QButtonGroup(this);
    // clicked and triggered come from the user's choice and not from setChecked, so showRate can
    // update the controls without selecting the rate again.
    for (const RateControl& control : qAsConst(rates_)) {
        oneChoice->addButton(control.button);
        const QString rate = control.rate;
        connect(control.button, &QRadioButton::clicked, this, [this, rate] { entry_.selectRate(rate); });
        connect(control.item, &QAction::triggered, this, [this, rate] { entry_.selectRate(rate); });
    }
}

void Mywindow::bindEntryFields()
{
    // The rows are set once, before the filters and connections use them; entryFieldOf hands out
    // pointers into this list, which a later change to it could leave dangling.
    fields_ = {
        { ClipEntry::Field::In, ui_->tc_in, QStringLiteral("Set TC in") },
        { ClipEntry::Field::Duration, ui_->tc_duration, QStringLiteral("Set Duration") },
        { ClipEntry::Field::Out, ui_->tc_out, QStringLiteral("Set TC Out") },
    };
    for (const EntryField& field : qAsConst(fields_)) {
        field.edit->installEventFilter(this);
        connect(field.edit, &QLineEdit::textChanged, this,
            [this, field](const QString& text) { fieldEdited(field, text); });
    }
    connect(ui_->UserBits, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The core decides what the user bits become, and the field then shows the core's text.
        // Without the blocker that rewrite would run this handler again.
        entry_.set_ub(text);
        const QSignalBlocker quiet(ui_->UserBits);
        ui_->UserBits->setText(entry_.userBits());
    });
}

void Mywindow::bindButtons()
{
    connect(ui_->pick_source, &QPushButton::clicked, this, &Mywindow::pick_source);
    connect(ui_->pick_ale, &QPushButton::clicked, this, &Mywindow::open_ale);
    connect(ui_->add_clip, &QPushButton::clicked, this, &Mywindow::add_clip);
    connect(ui_->clear_list, &QPushButton::clicked, this, &Mywindow::clear_list);
    // Queued for the same reason as Render in the menu.
    connect(ui_->render, &QPushButton::clicked, this, &Mywindow::render_clips, Qt::QueuedConnection);
    connect(ui_->stop, &QPushButton::clicked, this, &Mywindow::stop_render);
    connect(ui_->make_24, &QPushButton::clicked, this, &Mywindow::make_24);
}

void Mywindow::bindComboBoxes()
{
    forEachSettingControl<QComboBox>(
        *this, Setting::Control::ComboBox, [this](QComboBox* combo, SettingKey key) {
            // The choices come from the settings table and replace any items the form has.
            combo->clear();
            combo->addItems(settings_schema::row(key).choices);
            // A stored text that matches no item shows the first one and stays stored as it is.
            combo->setCurrentIndex(qMax(0, combo->findText(prefs_.text(key))));
            // textActivated reports only a choice by the user, so filling the box stores nothing.
            connect(combo, &QComboBox::textActivated, this,
                [this, key](const QString& text) { setpref(key, text); });
        });
}

void Mywindow::bindLineEdits()
{
    forEachSettingControl<QLineEdit>(
        *this, Setting::Control::LineEdit, [this](QLineEdit* edit, SettingKey key) {
            // A setting the store does not have leaves its field as the form made it, with no
            // validator and no connection.
            if (!prefs_.has(key))
                return;
            edit->setText(prefs_.text(key));
            // The validator holds back typed characters other than digits. An emptied field counts
            // as unfinished input rather than wrong input, so the change to an empty text still
            // reaches setpref.
            edit->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]+")), edit));
            connect(edit, &QLineEdit::textChanged, this,
                [this, key](const QString& text) { setpref(key, text); });
        });
}

void Mywindow::bindCheckBoxes()
{
    forEachSettingControl<QCheckBox>(
        *this, Setting::Control::CheckBox, [this](QCheckBox* box, SettingKey key) {
            // The click handler flips the setting instead of storing the box's state, so the two
            // have to start out equal. setChecked does not emit clicked and so flips nothing.
            box->setChecked(prefs_.flag(key));
            connect(box, &QCheckBox::clicked, this, [this, key] { togglepref(key); });
        });
}

void Mywindow::info_status(const QString& text)
{
    ui_->info->setText(text);
    // The Stop button's state doubles as a record of what was last shown: when it differs from the
    // command, a render has begun or ended since.
    if (renderCommand_.running() != ui_->stop->isEnabled())
        showRenderState();
    // Slots of this window, stop_render and closeEvent among them, can run inside this call. A
    // caller must expect the render's state and the lists to have changed when it returns.
    QCoreApplication::processEvents();
}

void Mywindow::progress(const QString& file, qint64 framesDone, qint64 framesTotal)
{
    // The first figures of a run may come before any status text, so the bar is started here if
    // need be.
    if (!renderProgress_->active())
        showRenderState();
    renderProgress_->progress(file, framesDone, framesTotal);
}

void Mywindow::showRenderState()
{
    // May be called at any time and repeatedly: the bar begins only when it is not yet active, so
    // a run in progress is not started over, and it ends whenever nothing is running.
    const bool running = renderCommand_.running();
    ui_->stop->setEnabled(running);
    ui_->actionStop->setEnabled(running);
    if (running && !renderProgress_->active())
        renderProgress_->begin(renderCommand_.outputs());
    else if (!running)
        renderProgress_->end();
}

void Mywindow::warnuser(const QString& message, const QString& kind)
{
    Dialogs::instance().about(this, kind, message);
}

void Mywindow::setpref(SettingKey key, const QString& value)
{
    prefs_.setText(key, value);
}

void Mywindow::togglepref(SettingKey key)
{
    // The flag is read before it is flipped, so an unset flag means that VITC out is about to be
    // switched on. Switching it off skips the discovery.
    if (key == SettingKey::VITCout && !prefs_.flag(key))
        init_ff_test();
    prefs_.toggle(key);
}

void Mywindow::settingChanged(SettingKey key)
{
    if (key == SettingKey::allinone)
        renderCommand_.followAllInOne(prefs_.flag(key));
    display_clips();
}

void Mywindow::set_volume(const QString& text)
{
    // Runs on every change of the text, including the ones it makes itself. Typing "12" goes
    // through "1", which becomes "-1" and is stored by the nested call; the next digit gives
    // "-12", stored as it stands. Zero is stored unchanged.
    static const QRegularExpression foreign(QStringLiteral("[^0-9-]"));
    static const QRegularExpression wholeNumber(QStringLiteral("^-?[0-9]+$"));
    const QString stored = prefs_.text(SettingKey::volume);
    if (text.contains(foreign)) {
        // Goes back to the last stored number: after "-5", typing a letter gives "-5" again.
        ui_->volume->setText(stored);
        return;
    }
    // An empty field or a lone minus is left in place but not stored, so the setting keeps its
    // last number meanwhile.
    if (text.isEmpty() || text == QLatin1String("-"))
        return; // still typing
    // Digits and minus signs that make no number ("1-", "--5") are refused like a foreign sign.
    if (!wholeNumber.match(text).hasMatch()) {
        ui_->volume->setText(stored);
        return;
    }
    // Levels are attenuations: a positive number gets its minus sign. The field's change runs
    // this handler again for the new text, which finishes the job.
    const double level = text.toDouble();
    if (level > 0) {
        ui_->volume->setText(QLatin1Char('-') + text);
        return;
    }
    // For "-75" the field changes to "-60" first, so it already shows the limit while the warning
    // is open.
    if (level < -60) {
        ui_->volume->setText(QStringLiteral("-60"));
        prefs_.setText(SettingKey::volume, QStringLiteral("-60"));
        warnuser(QStringLiteral("Volume lower than -60 won't work!"));
        return;
    }
    prefs_.setText(SettingKey::volume, text);
}

void Mywindow::showRate(const QString& rate)
{
    // A rate that has no row leaves the present choice showing.
    const auto shown = std::find_if(
        rates_.cbegin(), rates_.cend(), [&rate](const RateControl& control) { return control.rate == rate; });
    if (shown == rates_.cend())
        return;
    // The button group clears the other buttons. The menu items share no group, so each one is set
    // or cleared by hand.
    shown->button->setChecked(true);
    for (const RateControl& control : qAsConst(rates_))
        control.item->setChecked(control.item == shown->item);
}

void Mywindow::mirrorFields()
{
    for (const EntryField& field : qAsConst(fields_)) {
        // Setting a text moves the cursor to the end, so a field that already agrees is left
        // alone. The blocker keeps the core's own text from coming back to it as an edit.
        if (field.edit->text() != entry_.text(field.field)) {
            const QSignalBlocker quiet(field.edit);
            field.edit->setText(entry_.text(field.field));
        }
    }
    if (ui_->UserBits->text() != entry_.userBits()) {
        const QSignalBlocker quiet(ui_->UserBits);
        ui_->UserBits->setText(entry_.userBits());
    }
}

const Mywindow::EntryField* Mywindow::entryFieldOf(const QObject* object) const
{
    for (const EntryField& field : fields_)
        if (field.edit == object)
            return &field;
    return nullptr;
}

void Mywindow::fieldEdited(const EntryField& field, const QString& text)
{
    // The text goes to the core's setter for this field, the messages about the result are shown,
    // and the field then takes the core's version of the text. The other fields follow through
    // mirrorFields when the core reports a change.
    Expected<void, QString> typed;
    switch (field.field) {
    case ClipEntry::Field::In:
        typed = entry_.set_tc_in(text);
        break;
    case ClipEntry::Field::Duration:
        typed = entry_.set_tc_duration(text);
        break;
    case ClipEntry::Field::Out:
        typed = entry_.set_tc_out(text);
        break;
    }
    tellEntry(entryMessages(typed), *this);
    // The handler rewrites its own field every time, which puts the cursor at the end.
    const QSignalBlocker quiet(field.edit);
    field.edit->setText(entry_.text(field.field));
}

// Returning true keeps an event from the field and false lets the field handle it. Objects that
// are not timecode fields go to the base class.
bool Mywindow::eventFilter(QObject* watched, QEvent* event)
{
    const EntryField* field = entryFieldOf(watched);
    if (!field)
        return QMainWindow::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::KeyPress: {
        // Up and Down act on release only; the field must not see the press.
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Presses of Left and Right pass through, so the field has already moved its cursor when
        // the release comes. With the cursor at 5, Left moves it to 4, and arrowTC is then given
        // 4.
        return key == Qt::Key_Up || key == Qt::Key_Down;
    }
    case QEvent::KeyRelease: {
        const auto arrow = arrowOf(static_cast<QKeyEvent*>(event)->key());
        if (!arrow)
            return false;
        // arrowTC returns the place where the cursor belongs afterwards, which has to be set
        // because rewriting the field's text moves it.
        field->edit->setCursorPosition(entry_.arrowTC(field->field, *arrow, field->edit->cursorPosition()));
        return true;
    }
    case QEvent::MouseButtonDblClick:
        openTimecodeDialog(*field);
        return true;
    default:
        return false;
    }
}

void Mywindow::openTimecodeDialog(const EntryField& field)
{
    // exec returns when the dialog closes, and the dialog object stays until the next one replaces
    // it. With no timecode from it the field is unchanged; otherwise the text is set with signals
    // on, so it goes through fieldEdited as if typed.
    tc_input_ = std::make_unique<Tc_input>(this, prefs_, field.dialogCaption, field.edit->text());
    tc_input_->exec();
    if (const auto timecode = tc_input_->gettc())
        field.edit->setText(*timecode);
}

void Mywindow::add_clip()
{
    tellEntry(entryMessages(entry_.add_clip()), *this);
}

void Mywindow::clear_list()
{
    listEditor_->clear();
}

void Mywindow::make_24()
{
    tellEntry(entryMessages(entry_.make_24()), *this);
}

void Mywindow::display_clips()
{
    // The table reads the list as it paints.
    ui_->cliplist->viewport()->update();
}

void Mywindow::pick_source()
{
    // An empty note leaves the status line as it is; open_ale and open_edl work the same way.
    const QString note = chooseAndImportMedia(this, entry_, prefs_, *this);
    if (!note.isEmpty())
        info_status(note);
}

void Mywindow::open_ale()
{
    const QString note = chooseAndImportAle(this, entry_, prefs_, *this);
    if (!note.isEmpty())
        info_status(note);
}

void Mywindow::open_edl()
{
    const QString note = chooseAndImportEdl(this, entry_, prefs_, *this);
    if (!note.isEmpty())
        info_status(note);
}

void Mywindow::openFiles(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    const int added = importFiles(paths, entry_, prefs_, *this);
    // The list's size is read after the import, so the note gets the new total beside the number
    // added.
    info_status(importNote(paths, added, entry_.todolist().size()));
}

void Mywindow::verify_files()
{
    verifyChosenFiles(this, prefs_, *this);
}

// The check boxes store each click in their settings at once: the settings are their state.
RenderRequest Mywindow::renderRequest() const
{
    // The request holds the settings as they are when Render is chosen. Of later changes,
    // settingChanged passes on only "All in one file".
    RenderRequest request;
    request.ltcFiles = prefs_.flag(SettingKey::LTCout);
    request.movies = prefs_.flag(SettingKey::VITCout);
    request.ltcSoundTrack = prefs_.flag(SettingKey::addLTCtoVITC);
    request.allInOne = prefs_.flag(SettingKey::allinone);
    request.folder = prefs_.text(SettingKey::lastrenderloc);
    return request;
}

void Mywindow::render_clips()
{
    stopping_ = false;
    const RenderRequest request = renderRequest();
    const RenderCommand::Outcome outcome = renderCommand_.render_clips(entry_.todolist(), request);
    // Stored before sayAllDone, which reads the folder for its message from this setting.
    if (!outcome.folder.isEmpty())
        prefs_.setText(SettingKey::lastrenderloc, outcome.folder);
    if (outcome.result == RenderCommand::Result::Refused)
        warnuser(outcome.refusal);
    // "All in one file" names the first clip after the chosen file: not the user's edit.
    listEditor_->showUnrecorded();
    if (outcome.result == RenderCommand::Result::Rendered && !request.movies)
        sayAllDone(); // the movies say theirs when they end
    showRenderState();
    // closeEvent set this flag while the run above was still on the stack. The run has returned by
    // now, and quitting_ is set, so this second close asks nothing.
    if (closeWhenStopped_)
        close();
}

void Mywindow::stop_render()
{
    if (!renderCommand_.running())
        return;
    // Set before the command is told to stop, so that an end of the movies reported during that
    // call is already known to be a stop.
    stopping_ = true;
    renderCommand_.stop();
    showRenderState();
}

void Mywindow::videoEnded(bool allMade)
{
    // Called by the video step when its movies have ended. The news is given only if all were made
    // and nobody stopped the run, and the flag is then cleared for the next one.
    showRenderState();
    if (allMade && !stopping_)
        sayAllDone();
    stopping_ = false;
}

void Mywindow::sayAllDone()
{
    const int files = renderCommand_.outputs().size();
    // Three files give "all done: 3 files in" and the folder, one file gives "1 file". The folder
    // is filled in last, so a percent sign and digit in its name are not taken for a placeholder.
    info_status(QStringLiteral("all done: %1 file%2 in %3")
                    .arg(files)
                    .arg(files == 1 ? "" : "s")
                    .arg(QDir::toNativeSeparators(prefs_.text(SettingKey::lastrenderloc))));
}

void Mywindow::pickFFmpeg()
{
    // Uses the locator that is already there; without one it makes a locator that skips the
    // discovery, as the user is about to choose the program.
    if (!findff)
        findff = FindFFmpeg::withoutDiscovery(this, prefs_, context_);
    findff->pickFFmpeg();
}

void Mywindow::init_ff_test()
{
    findff = std::make_unique<FindFFmpeg>(this, prefs_, context_);
}

// With no render running, the window stores its state and closes. During a render the user may
// decline, which keeps everything as it was. Otherwise the render is stopped: if it ends at once
// the close goes on, and if not, this close is refused and render_clips repeats it later. A render
// that ends while the question is open makes stop_render do nothing, and the close goes on.
void Mywindow::closeEvent(QCloseEvent* event)
{
    if (renderCommand_.running()) {
        if (!quitting_
            && !Dialogs::instance().confirm(this, QStringLiteral("Quit"),
                QStringLiteral("A render is running. Stop it and quit?"), QStringLiteral("Stop and quit"))) {
            event->ignore();
            return;
        }
        quitting_ = true;
        stop_render();
        if (renderCommand_.running()) {
            // The LTC run is further down this call stack: it ends at its next frame, and
            // render_clips closes the window then.
            closeWhenStopped_ = true;
            event->ignore();
            return;
        }
    }
    // The geometry is written into the settings, so it has to come before they are saved.
    storeWindowGeometry(*this, prefs_);
    prefs_.saveprefs();
    event->accept();
}

void Mywindow::closeStoppingRender()
{
    // With the decision already made, the ordinary close runs without its question, including the
    // wait for an LTC run.
    quitting_ = true;
    close();
}

void Mywindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt delivers a drop only where the drag was accepted, so a drag without local files never
    // gets as far as dropEvent.
    if (!localFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void Mywindow::dropEvent(QDropEvent* event)
{
    const QStringList paths = localFiles(event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    // The imports' boxes wait until the drag has ended: the program the files came from
    // must not hang on them.
    QTimer::singleShot(0, this, [this, paths] { openFiles(paths); });
}

void Mywindow::open_the_manual()
{
    // A missing manual and a missing PDF program get different messages; the second names the
    // path, so the user can open the file by other means.
    const auto manual = context_.resource(QStringLiteral("manual.pdf"));
    if (!manual) {
        warnuser(QStringLiteral("could not open manual.pdf"));
        return;
    }
    if (!openDocument(*manual))
        warnuser(QStringLiteral("No program to open PDF files was found, so the manual cannot be "
                                "shown here. Open it with any PDF reader; it is at:\n%1")
                     .arg(QDir::toNativeSeparators(*manual)));
}

void Mywindow::open_file(const QString& path)
{
    if (!openDocument(path))
        warnuser(QStringLiteral("could not open ") + path);
}

bool Mywindow::openDocument(const QString& path)
{
    const Platform& platform = prefs_.platform();
    // Cleans the path before it is handed on: "/docs/../manual.pdf" becomes "/manual.pdf", and on
    // Windows "C:/docs/a.pdf" then becomes "C:\docs\a.pdf".
    QString normalised = QDir::cleanPath(path);
    if (platform.isWindows())
        normalised.replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (platform.isMac())
        // The path is one argument, never part of a shell line; -2 means "could not start".
        return QProcess::execute(QStringLiteral("open"), { normalised }) != -2;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(normalised));
}

void Mywindow::show_about()
{
    warnuser(QStringLiteral("this is version %1\r\nmade by %2")
                 .arg(prefs_.text(SettingKey::version), toQt(pulsewright::author)),
        QStringLiteral("About"));
}
