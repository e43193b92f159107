// The clip list edited through the real window: selecting rows, Delete, the move buttons and
// keys, a drag within the list, renaming in place, Edit > Undo and Redo, "Clear list", and
// the duplicate-name refusal followed by a rename and a render.

#include "clips/entry_messages.h"
#include "window_fixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

namespace {

// Adds clips at 25 fps, one second each, starting at the given hours, named as given.
void addClips(WindowFixture& fixture, const QStringList& names)
{
    // The rate and the duration are set once and hold for the whole loop, so each turn changes
    // just the in point.
    ClipEntry& entry = fixture.window().entry();
    entry.selectRate(QStringLiteral("25"));
    tellEntry(entryMessages(entry.set_tc_duration(QStringLiteral("00000100"))), fixture.window());
    for (int i = 0; i < names.size(); ++i) {
        // The hour is 10 plus the index, so the first clip gets 10000000, that is 10:00:00:00, and
        // the second 11:00:00:00. The default name expected in rename_data depends on these times.
        tellEntry(entryMessages(entry.set_tc_in(QString::number(10 + i) + QStringLiteral("000000"))),
            fixture.window());
        tellEntry(entryMessages(entry.add_clip(names[i])), fixture.window());
    }
}

// Reads the names back from the shown list, so a test compares what the user sees. The first line
// is the column header and is dropped. The name is the sixth tab-separated column, index 5, and
// section() without an end takes everything from there on.
QStringList names(WindowFixture& fixture)
{
    QStringList shown;
    for (const QString& line : fixture.shownClips().mid(1))
        shown << line.section('\t', 5);
    return shown;
}

QTableView* table(WindowFixture& fixture)
{
    return fixture.child<QTableView>("cliplist");
}

// Clicks the rows as a user does: the first plainly, the others with Ctrl.
void selectRows(WindowFixture& fixture, const QList<int>& rows)
{
    QTableView* view = table(fixture);
    view->setFocus();
    for (int i = 0; i < rows.size(); ++i) {
        // visualRect answers in viewport coordinates, which is why the click goes to the viewport
        // and not to the view itself.
        const QRect cell = view->visualRect(view->model()->index(rows[i], 0));
        // The plain click replaces an earlier selection and each Ctrl click adds to it. For rows 0
        // and 3 that leaves exactly those two selected. A row listed twice would be toggled off
        // again.
        QTest::mouseClick(
            view->viewport(), Qt::LeftButton, i == 0 ? Qt::NoModifier : Qt::ControlModifier, cell.center());
    }
}

// Sends the shortcut to the table, so the key path of Undo is covered here, while undoAndRedo
// triggers the menu action.
void undo(WindowFixture& fixture)
{
    QTest::keyClick(table(fixture), Qt::Key_Z, Qt::ControlModifier);
}

// Renames the row by a double click on its Name cell and typing, as a user does.
void renameRow(WindowFixture& fixture, int row, const QString& name)
{
    QTableView* view = table(fixture);
    // Column 5 is the Name column, the same index that names() reads.
    const QRect cell = view->visualRect(view->model()->index(row, 5));
    // The single click makes this cell the current one before the double click that opens its
    // editor.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    // The editor is a child the view creates by itself, so it is found through the focus. The
    // QPointer turns null when the view destroys the editor, which the wait at the end relies on.
    QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    // Null means that no line edit took the focus. The macro returns from this helper alone, not
    // from the test that called it.
    QVERIFY(editor);
    // With the old name selected, the first typed character replaces it.
    editor->selectAll();
    QTest::keyClicks(editor, name);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!editor); // the view commits and closes its editor from the event loop
}

} // namespace

// Each test builds its own WindowFixture, so no clips, selection or undo history pass from one to
// the next. The slots ending in _data feed the table rows to the slot of the same name.
class TestWindowClips : public QObject {
    Q_OBJECT

private slots:
    void removeSelectedRows_data();
    void removeSelectedRows();
    void move_data();
    void move();
    void dragWithinTheList();
    void rename_data();
    void rename();
    void undoAndRedo();
    void clearList_asksAndUndoes();
    void duplicateNames_renameThenRender();
};

void TestWindowClips::removeSelectedRows_data()
{
    // Column names and types must match the QFETCH calls of removeSelectedRows. Plain string
    // literals are stored as QString by QTestData.
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QString>("how"); // "key", "button" or "menu"
    QTest::addColumn<QStringList>("left");

    QTest::newRow("one row by the Delete key") << QList<int> { 1 } << "key" << QStringList { "a", "c", "d" };
    // Rows 0 and 3 are not neighbours, so the removal has to cope with a gap.
    QTest::newRow("two rows by the button") << QList<int> { 0, 3 } << "button" << QStringList { "b", "c" };
    QTest::newRow("every row by the menu") << QList<int> { 0, 1, 2, 3 } << "menu" << QStringList();
}

void TestWindowClips::removeSelectedRows()
{
    QFETCH(QList<int>, rows);
    QFETCH(QString, how);
    QFETCH(QStringList, left);

    WindowFixture fixture;
    addClips(fixture, { "a", "b", "c", "d" });
    selectRows(fixture, rows);
    // Whatever is neither "key" nor "button" takes the menu branch.
    if (how == "key")
        QTest::keyClick(table(fixture), Qt::Key_Delete);
    else if (how == "button")
        QTest::mouseClick(fixture.child<QPushButton>("remove_clips"), Qt::LeftButton);
    else
        fixture.child<QAction>("actionRemove_clips")->trigger();

    QCOMPARE(names(fixture), left);
    // The list the entry holds must shrink together with the one on display.
    QCOMPARE(fixture.window().entry().todolist().size(), left.size());
    // The inner text picks singular or plural: one row gives "1 clip removed", rows 0 and 3 give
    // "2 clips removed".
    QVERIFY(fixture.child<QLabel>("info")->text().contains(
        QStringLiteral("%1 removed")
            .arg(rows.size() == 1 ? QStringLiteral("1 clip") : QStringLiteral("%1 clips").arg(rows.size()))));
    // One undo must bring back all removed rows at their old places, even when they were apart.
    undo(fixture);
    QCOMPARE(names(fixture), (QStringList { "a", "b", "c", "d" }));
}

void TestWindowClips::move_data()
{
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("order");
    // The selection has to follow the moved clips, so that pressing again moves the same ones on.
    QTest::addColumn<QList<int>>("selectedAfter");

    QTest::newRow("up by the button")
        << QList<int> { 2 } << "up" << QStringList { "a", "c", "b", "d" } << QList<int> { 1 };
    QTest::newRow("down by Ctrl+Down")
        << QList<int> { 0 } << "Ctrl+Down" << QStringList { "b", "a", "c", "d" } << QList<int> { 1 };
    // Rows 2 and 3 (c, d) pass b as one block and keep their own order, ending at rows 1 and 2.
    QTest::newRow("a block up by Ctrl+Up")
        << QList<int> { 2, 3 } << "Ctrl+Up" << QStringList { "a", "c", "d", "b" } << QList<int> { 1, 2 };
    // At the edge of the list nothing moves and the selection stays as it was.
    QTest::newRow("the first row up stays")
        << QList<int> { 0 } << "up" << QStringList { "a", "b", "c", "d" } << QList<int> { 0 };
    QTest::newRow("the last row down stays")
        << QList<int> { 3 } << "down" << QStringList { "a", "b", "c", "d" } << QList<int> { 3 };
}

void TestWindowClips::move()
{
    QFETCH(QList<int>, rows);
    QFETCH(QString, how);
    QFETCH(QStringList, order);
    QFETCH(QList<int>, selectedAfter);

    WindowFixture fixture;
    addClips(fixture, { "a", "b", "c", "d" });
    selectRows(fixture, rows);
    // "up" and "down" press the buttons; the names with Ctrl go to the table as keys.
    if (how == "up" || how == "down")
        QTest::mouseClick(fixture.child<QPushButton>(how == "up" ? "move_up" : "move_down"), Qt::LeftButton);
    else
        QTest::keyClick(table(fixture), how == "Ctrl+Up" ? Qt::Key_Up : Qt::Key_Down, Qt::ControlModifier);

    QCOMPARE(names(fixture), order);
    QList<int> selected;
    for (const QModelIndex& index : table(fixture)->selectionModel()->selectedRows())
        selected << index.row();
    // selectedRows() promises no order, so the rows are sorted before the comparison.
    std::sort(selected.begin(), selected.end());
    QCOMPARE(selected, selectedAfter);
    // The renderers get the list in its new order.
    QCOMPARE(fixture.window().entry().todolist().first().barename, order.first());
}

// A drag of rows: the view's own drop handling, fed the data its drag would carry.
void TestWindowClips::dragWithinTheList()
{
    WindowFixture fixture;
    addClips(fixture, { "a", "b", "c", "d" });
    QTableView* view = table(fixture);
    selectRows(fixture, { 0, 1 });
    // The caller owns the data mimeData() returns. The three events below just point to it, so it
    // is deleted after the last of them.
    QMimeData* data = view->model()->mimeData(view->selectionModel()->selectedRows());

    // Onto the lower half of row 3 ("d"): the rows go after it.
    const QRect target = view->visualRect(view->model()->index(3, 0));
    // One pixel above the bottom edge of the row, so that the drop counts as below "d" and not as
    // on or above it.
    const QPoint at(target.center().x(), target.bottom() - 1);
    // Enter, move and drop are sent in the order Qt delivers them in a real drag; the enter event
    // must be accepted for the drag to go on.
    QDragEnterEvent enter(at, Qt::MoveAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(view->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDragMoveEvent moveEvent(at, Qt::MoveAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(view->viewport(), &moveEvent);
    QDropEvent drop(at, Qt::MoveAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(view->viewport(), &drop);
    delete data;

    // Taking a and b out leaves c d, and they are put back behind d. A single undo must revert
    // both halves of the move.
    QCOMPARE(names(fixture), (QStringList { "c", "d", "a", "b" }));
    undo(fixture);
    QCOMPARE(names(fixture), (QStringList { "a", "b", "c", "d" }));
}

void TestWindowClips::rename_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    // True where the typed text cannot be kept as it is and the status must say why.
    QTest::addColumn<bool>("cleaned");

    QTest::newRow("a plain name") << "Take 7"
                                  << "Take 7" << false;
    // The slash and the colon each become an underscore.
    QTest::newRow("a folder separator and a colon") << "scene/1:a"
                                                    << "scene_1_a" << true;
    // CON is a reserved device name on Windows, so an underscore goes in front.
    QTest::newRow("a device name") << "CON"
                                   << "_CON" << true;
    // Nothing usable is left of the dots, so the name is built from rate, in and out. Clip b
    // starts at 11:00:00:00 and lasts one second, which gives 11000000 and 11000100.
    QTest::newRow("dots only: the default name") << ".."
                                                 << "25_11000000_11000100" << true;
}

void TestWindowClips::rename()
{
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(bool, cleaned);

    WindowFixture fixture;
    addClips(fixture, { "a", "b" });
    renameRow(fixture, 1, typed);

    QCOMPARE(names(fixture), (QStringList { "a", name }));
    QCOMPARE(fixture.window().entry().todolist().at(1).barename, name);
    const QString status = fixture.child<QLabel>("info")->text();
    // The message counts clips from 1, so row 1 is "Clip 2". Just the start is compared, as the
    // reason for a cleaned name may follow it.
    QVERIFY2(status.startsWith(QStringLiteral("Clip 2 renamed \"%1\"").arg(name)), qPrintable(status));
    QCOMPARE(status.contains("a file name cannot hold"), cleaned);
    undo(fixture);
    QCOMPARE(names(fixture), (QStringList { "a", "b" }));
}

// Undo takes back every kind of change in turn, the entry's added clips included; Redo
// brings them again.
void TestWindowClips::undoAndRedo()
{
    WindowFixture fixture;
    addClips(fixture, { "a", "b", "c" });
    selectRows(fixture, { 0 });
    QTest::keyClick(table(fixture), Qt::Key_Delete); // b c
    // After the removal the list is b c, so row 1 is c.
    selectRows(fixture, { 1 });
    QTest::mouseClick(fixture.child<QPushButton>("move_up"), Qt::LeftButton); // c b
    renameRow(fixture, 0, "x"); // x b
    QCOMPARE(names(fixture), (QStringList { "x", "b" }));

    auto* undoAction = fixture.child<QAction>("actionUndo");
    // The action's text names the step it would take back next; the ampersand marks the menu
    // mnemonic.
    QCOMPARE(undoAction->text(), QStringLiteral("&Undo Rename clip 1"));
    undoAction->trigger();
    QCOMPARE(names(fixture), (QStringList { "c", "b" }));
    undoAction->trigger();
    QCOMPARE(names(fixture), (QStringList { "b", "c" }));
    undoAction->trigger();
    QCOMPARE(names(fixture), (QStringList { "a", "b", "c" }));
    QCOMPARE(undoAction->text(), QStringLiteral("&Undo Add 1 clip"));
    // The fourth undo reaches past the edits into the setup: each clip was added as a step of its
    // own, so just c goes.
    undoAction->trigger();
    QCOMPARE(names(fixture), (QStringList { "a", "b" }));

    auto* redoAction = fixture.child<QAction>("actionRedo");
    // The first redo adds c again and the second removes a. The move and the rename are still
    // waiting to be redone.
    redoAction->trigger();
    redoAction->trigger();
    QCOMPARE(names(fixture), (QStringList { "b", "c" }));
    // A new change drops what was left to redo.
    tellEntry(entryMessages(fixture.window().entry().add_clip(QStringLiteral("d"))), fixture.window());
    QVERIFY(!redoAction->isEnabled());
    QCOMPARE(names(fixture), (QStringList { "b", "c", "d" }));
}

void TestWindowClips::clearList_asksAndUndoes()
{
    WindowFixture fixture;
    addClips(fixture, { "a", "b" });
    // The scripted answer to the question is no, so the list must stay untouched.
    fixture.dialogs.answers << false;
    fixture.child<QAction>("actionClear_list")->trigger();
    QCOMPARE(names(fixture), (QStringList { "a", "b" }));
    // value(0) gives a default Call if nothing was asked, so the checks fail instead of reading
    // past the end.
    const ScriptedDialogs::Call asked = fixture.dialogs.callsOf("confirm").value(0);
    QCOMPARE(asked.title, QStringLiteral("Clear list"));
    QCOMPARE(asked.filter, QStringLiteral("Clear list")); // the button
    QCOMPARE(asked.text,
        QStringLiteral("Remove all 2 clips from the list?\nEdit > Undo (Ctrl+Z) brings them back."));

    fixture.dialogs.answers << true;
    // The second round goes through the button, after the menu item in the first; both must ask.
    QTest::mouseClick(fixture.child<QPushButton>("clear_list"), Qt::LeftButton);
    QCOMPARE(names(fixture), QStringList());
    QVERIFY(fixture.child<QLabel>("info")->text().startsWith("List cleared (2 clips)"));
    undo(fixture);
    QCOMPARE(names(fixture), (QStringList { "a", "b" }));
}

// The refusal names the rows and says how to rename; after the rename the render goes through.
void TestWindowClips::duplicateNames_renameThenRender()
{
    // Declared before the fixture, so the folder is removed after the window is gone.
    QTemporaryDir out;
    WindowFixture fixture;
    // "take" and "Take" differ in case alone and still count as duplicates, since their files
    // would collide where file names ignore case.
    addClips(fixture, { "take", "other", "Take" });
    // The refusal comes before the folder chooser, so this path stays queued and serves the second
    // render.
    fixture.dialogs.paths << out.path();
    fixture.child<QAction>("actionRender")->trigger();
    QCoreApplication::processEvents(); // the render runs from the event loop
    const QString refusal = fixture.dialogs.texts("about").value(0);
    QVERIFY2(refusal.contains("clips 1 and 3: \"take\", \"Take\""), qPrintable(refusal));
    QVERIFY2(refusal.contains("double-click a clip's name there to rename it"), qPrintable(refusal));
    QVERIFY(fixture.dialogs.callsOf("existingDirectory").isEmpty());

    // Row 2 is the third clip, "Take", the later of the two that clash.
    renameRow(fixture, 2, "take2");
    fixture.child<QAction>("actionRender")->trigger();
    QCoreApplication::processEvents(); // the render runs from the event loop
    QCOMPARE(fixture.dialogs.callsOf("existingDirectory").size(), 1);
    // entryList sorts by name, so the expected files stand in alphabetical order and not in that
    // of the clips.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files), (QStringList { "other.wav", "take.wav", "take2.wav" }));
    QCOMPARE(fixture.child<QLabel>("info")->text(),
        QStringLiteral("all done: 3 files in %1").arg(QDir::toNativeSeparators(out.path())));
}

// Supplies main() with a QApplication and runs the test slots. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestWindowClips)
#include "tst_window_clips.moc"
