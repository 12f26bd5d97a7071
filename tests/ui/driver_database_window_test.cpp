// The driver database window on a copy of the shipped driver database: list, groups, editor,
// filter, actions and printing, driven through the widgets.
#include "db/ui/driver_database_screenshot.h"
#include "db/ui/driver_database_window.h"
#include "db/ui/driver_filter_panel.h"
#include "db/ui/driver_list_view.h"
#include "db/ui/driver_value_grid.h"
#include "print/ui/print_selection_dialog.h"
#include "shell/app_config.h"
#include "shell/shipped_data.h"

#include "driver_window_fixture.h"
#include "shell_fixture.h"
#include "ui_test_app.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

using Button = UserDialogs::Button;
using Row = DriverValueEditor::Row;

// Fixture for the driver database window tests. Each test starts on an open window over the
// fixture's database copy, and the helpers reach the list, the editor and the actions by the texts
// the window shows.
class DriverDatabaseWindowTest : public DriverWindowFixture {
protected:
    // A fatal failure while opening the window ends the setup before the dialog log is cleared.
    // Clearing it means every later check on dialogs.texts() sees only the messages the test
    // itself caused.
    void SetUp() override
    {
        openWindow();
        if (HasFatalFailure())
            return;
        dialogs.clear();
    }

    // Chooses a driver the way a click would: the selection is replaced by that one row, then
    // clicked is emitted, which is what moves the editor to the record. A name missing from the
    // current view fails the test.
    void choose(const QString& name)
    {
        DriverListView* list = window->listView();
        const QModelIndex index = list->indexOf(name);
        ASSERT_TRUE(index.isValid()) << name.toStdString();
        // Clearing first leaves the chosen row as the only selected one, so checks on
        // selectedNames or Delete see just this record.
        list->clearSelection();
        list->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // The window reacts to the click signal, not to the selection change, so the signal is
        // emitted by hand.
        Q_EMIT list->clicked(index);
    }
    // The rows of the list as the view shows them.
    QAbstractItemModel& rows() const { return *window->listView()->model(); }
    // With no parent this addresses top-level rows, which in the grouped view are the group
    // captions rather than drivers.
    QString cell(int row, int column, const QModelIndex& parent = QModelIndex()) const
    {
        return rows().index(row, column, parent).data().toString();
    }
    // Gives a null icon when the row has no decoration, as in the view without icons.
    QIcon icon(const QModelIndex& index) const { return index.data(Qt::DecorationRole).value<QIcon>(); }
    // Unlike choose, this adds to the selection without clearing it and emits no click. Several
    // rows can then be selected while the editor stays on its record.
    void select(const QString& name)
    {
        const QModelIndex index = window->listView()->indexOf(name);
        ASSERT_TRUE(index.isValid()) << name.toStdString();
        window->listView()->selectionModel()->select(index,
                                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Actions are found by their text including any & mnemonic, for example "&Qts" or "&SQL".
    void trigger(const char* name)
    {
        QAction* a = window->action(QString::fromLatin1(name));
        ASSERT_TRUE(a) << name;
        a->trigger();
    }
    // The full name held by the database's editor, which can differ from the shortened text of the
    // name label.
    QString name() const { return window->database().editor().value(Row::Name); }

};

TEST_F(DriverDatabaseWindowTest, ListFillsGroupedWithIcons)
{
    // The shipped copy holds 32 records; the six group sizes below add up to 9+8+6+2+4+3 = 32.
    EXPECT_EQ(window->countLabel()->text(), "Driver: 32");
    DriverListView* list = window->listView();
    EXPECT_EQ(list->groupCaptions(),
              (QStringList{"Woofer", "Mid-range", "Tweeter", "AIRMOTION", "RADIATOR", "COAXIAL"}));
    const std::vector<int> sizes = {9, 8, 6, 2, 4, 3};
    for (int g = 0; g < 6; ++g)
        EXPECT_EQ(rows().rowCount(rows().index(g, 0)), sizes[g]) << g;
    EXPECT_EQ(rows().headerData(6, Qt::Horizontal).toString(), "USerId");
    // Row 0 under the first caption is the first woofer; entries of the grouped view carry icons.
    EXPECT_FALSE(icon(rows().index(0, 0, rows().index(0, 0))).isNull());
    // The All view shows the first record by name.
    EXPECT_EQ(name(), "Example AMT 120x45 folded ribbon");
    EXPECT_EQ(window->windowTitle(), "Driver database");
    EXPECT_EQ(window->minimumSize(), QSize(850, 510));

    // View 1 is a flat list of all 32 rows with no groups; view 2 is flat as well but without
    // icons.
    window->viewChoice()->setCurrentIndex(1);
    EXPECT_EQ(rows().rowCount(), 32);
    EXPECT_FALSE(rows().hasChildren(rows().index(0, 0)));
    EXPECT_TRUE(list->groupCaptions().isEmpty());
    window->viewChoice()->setCurrentIndex(2);
    EXPECT_EQ(rows().rowCount(), 32);
    EXPECT_TRUE(icon(rows().index(0, 0)).isNull());
}

TEST_F(DriverDatabaseWindowTest, HeaderClickSortsThroughTheDatabase)
{
    window->viewChoice()->setCurrentIndex(1);
    DriverListView* list = window->listView();
    // Vas is a number column: the first click sorts descending.
    Q_EMIT list->header()->sectionClicked(3);
    // Rows 0 and 31 are the first and last of the 32 flat rows.
    const double first = cell(0, 3).toDouble();
    const double last = cell(31, 3).toDouble();
    EXPECT_GE(first, last);
    // A second click on the same header reverses the order to ascending.
    Q_EMIT list->header()->sectionClicked(3);
    EXPECT_LE(cell(0, 3).toDouble(), cell(31, 3).toDouble());
}

TEST_F(DriverDatabaseWindowTest, SelectingFillsTheEditor)
{
    choose("Example MI130 aluminium cone");
    const DriverValueEditor& editor = window->database().editor();
    EXPECT_EQ(name(), "Example MI130 aluminium cone");
    // Grid rows run from 1 to lastRow, and each one mirrors the editor's value and key texts.
    for (int row = 1; row <= DriverValueEditor::lastRow; ++row) {
        EXPECT_EQ(window->valueGrid()->valueText(row), editor.value(row)) << row;
        EXPECT_EQ(window->valueGrid()->keyText(row), editor.key(row)) << row;
    }
    EXPECT_EQ(window->valueGrid()->valueText(Row::Type), "MID130");
    EXPECT_EQ(window->valueGrid()->valueText(Row::Shape), "ROUND");
    EXPECT_EQ(window->nameLabel()->text(), "Example MI130 aluminium cone");
    EXPECT_FALSE(window->cloudPanel()->isHidden());
    EXPECT_TRUE(window->ebpBox()->isHidden());
    // selected is the fixture's copy of the record the window last reported as selected.
    EXPECT_EQ(selected.LSPBezeichnung, "Example MI130 aluminium cone");
    EXPECT_EQ(window->valueGrid()->columnWidth(0), 110);

    // A woofer shows the EBP gauge at its rounded EBP.
    const QString woofer = cell(0, 0, rows().index(0, 0));
    choose(woofer);
    EXPECT_FALSE(window->ebpBox()->isHidden());
    // The gauge shows the database value clamped to 20..120, so a value of 135 would show as 120
    // and 12 as 20.
    EXPECT_EQ(window->ebpGauge()->value(), std::clamp(window->database().ebpGaugeValue(), 20, 120));
    EXPECT_EQ(window->ebpGauge()->minimum(), 20);
    EXPECT_EQ(window->ebpGauge()->maximum(), 120);
}

TEST_F(DriverDatabaseWindowTest, ArrowKeysMoveTheEditorAlongTheList)
{
    window->viewChoice()->setCurrentIndex(1);
    // In the flat view row 0 is a driver, so choosing it and pressing Down lands on row 1.
    choose(cell(0, 0));
    QTest::keyClick(window->listView(), Qt::Key_Down);
    EXPECT_EQ(name(), cell(1, 0));
}

TEST_F(DriverDatabaseWindowTest, GroupedListIsChosenAndSelectedWithMouseAndKeys)
{
    // Real mouse clicks need a shown, exposed window with room for the rows.
    window->resize(1200, 800);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    DriverListView* list = window->listView();
    auto click = [&](const QModelIndex& index, Qt::KeyboardModifiers keys = {}) {
        // Scrolling first keeps visualRect inside the viewport, so the click hits the row.
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, keys, list->visualRect(index).center());
    };
    // Following the caption order, top-level row 0 holds the woofers, row 1 the mid-range drivers
    // and row 2 the tweeters.
    const QModelIndex woofers = rows().index(0, 0);
    const QModelIndex mids = rows().index(1, 0);
    const QModelIndex tweeters = rows().index(2, 0);

    // A group caption chooses nothing.
    const QString before = name();
    click(mids);
    EXPECT_EQ(name(), before);

    // Entries of two groups, the later one first: each chosen as clicked, listed in list order.
    const QModelIndex tweeter = rows().index(0, 0, tweeters);
    const QModelIndex woofer = rows().index(1, 0, woofers);
    click(tweeter);
    EXPECT_EQ(name(), tweeter.data().toString());
    click(woofer, Qt::ControlModifier);
    EXPECT_EQ(name(), woofer.data().toString());
    // The tweeter was clicked first, yet selectedNames lists the woofer first because it follows
    // list order.
    EXPECT_EQ(list->selectedNames(), (QStringList{woofer.data().toString(), tweeter.data().toString()}));

    // Down from the last woofer rests on the next caption, choosing nothing; the next Down
    // chooses the first mid-range driver.
    const QModelIndex lastWoofer = rows().index(rows().rowCount(woofers) - 1, 0, woofers);
    click(lastWoofer);
    QTest::keyClick(list, Qt::Key_Down);
    // The first Down rests on the caption, so the editor keeps the last woofer.
    EXPECT_EQ(name(), lastWoofer.data().toString());
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(name(), rows().index(0, 0, mids).data().toString());
    // A plain Down replaces the Ctrl-built selection with the single chosen driver.
    EXPECT_EQ(list->selectedNames(), QStringList{name()});
}

TEST_F(DriverDatabaseWindowTest, LongNamesAreShortenedInTheLabel)
{
    // A 50-character name: the label shows at most 35 characters while the editor keeps all 50.
    window->valueGrid()->enterValue(Row::Name, QString(50, 'x'));
    EXPECT_LE(window->nameLabel()->text().size(), 35);
    EXPECT_EQ(name(), QString(50, 'x'));
}

TEST_F(DriverDatabaseWindowTest, ShapeChangeRelabelsTheDimensionRowsAtOnce)
{
    choose("Example MI130 aluminium cone");
    DriverValueGrid* grid = window->valueGrid();
    // For each shape, the keys of the four dimension rows; "-" marks a row that the shape leaves
    // unused.
    const struct {
        const char* shape;
        QStringList keys;
    } cases[] = {
        {"RECTANGLE-RECTANGLE", {"Outer Width*", "Outer Height*", "Inner Width*", "Inner Height*"}},
        {"RECTANGLE", {"Outer Width*", "Outer Height*", "Inner Ø *", "-"}},
        {"ROUND", {"Outer Ø *", "Inner Ø *", "-", "-"}},
    };
    for (const auto& c : cases) {
        // Setting the combo text alone is enough to relabel the rows and store the shape in the
        // editor.
        grid->shapeChoice()->setCurrentText(QString::fromUtf8(c.shape));
        QStringList keys;
        for (int row = Row::Dim1; row <= Row::Dim4; ++row)
            keys << grid->keyText(row);
        EXPECT_EQ(keys, c.keys) << c.shape;
        EXPECT_EQ(window->database().editor().value(Row::Shape), QString::fromUtf8(c.shape));
    }
}

TEST_F(DriverDatabaseWindowTest, TypedKeysAndCalculatorsSetTheChangeFlag)
{
    choose("Example MI130 aluminium cone");
    // A freshly chosen record starts without changes.
    EXPECT_FALSE(window->database().hasChanges());
    window->valueGrid()->enterValue(Row::Qes, "0.4");
    window->valueGrid()->enterValue(Row::Qms, "4");
    EXPECT_EQ(window->database().editor().value(Row::Qes), "0.4");
    // The Qts calculator asks before taking its result; Yes accepts it. From Qes 0.4 and Qms 4 it
    // gives 0.4·4/(0.4+4) = 1.6/4.4 ≈ 0.3636, shown as 0.364.
    dialogs.queueAnswer(Button::Yes);
    trigger("&Qts");
    EXPECT_EQ(dialogs.texts(), QStringList{"Use calculated Qts? 0.364"});
    EXPECT_EQ(window->valueGrid()->valueText(Row::Qts), "0.364");
    EXPECT_TRUE(window->database().hasChanges());
}

// Keys typed into a value cell reach the change flag; a decimal point alone does not set it.
TEST_F(DriverDatabaseWindowTest, TypingIntoTheGrid)
{
    choose("Example MI130 aluminium cone");
    window->show();
    DriverValueGrid* grid = window->valueGrid();
    // Grid rows are 0-based while Row values start at 1, so the Qes row is Row::Qes - 1; column 1
    // holds the values.
    grid->editItem(grid->item(Row::Qes - 1, 1));
    QLineEdit* editor = nullptr;
    // Line edits whose parent is a combo box are passed over, so the one kept is the cell's
    // editor.
    for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>()) {
        if (!qobject_cast<QComboBox*>(e->parentWidget()))
            editor = e;
    }
    ASSERT_TRUE(editor);
    editor->clear();
    // A lone "." leaves the change flag unset; the following "5" sets it.
    QTest::keyClicks(editor, ".");
    EXPECT_FALSE(window->database().hasChanges());
    QTest::keyClicks(editor, "5");
    EXPECT_TRUE(window->database().hasChanges());
    EXPECT_EQ(editor->text(), ".5");
    // Emitting commitData by hand writes the editor text back, as closing the editor would.
    Q_EMIT grid->itemDelegateForColumn(1)->commitData(editor);
    EXPECT_EQ(window->database().editor().value(Row::Qes), ".5");
    // Separator rows cannot be edited.
    EXPECT_FALSE(grid->item(10 - 1, 1)->flags() & Qt::ItemIsEditable);
}

// Leaving the window with unsaved changes of an own record asks to save them; Yes saves.
TEST_F(DriverDatabaseWindowTest, DeactivationOffersSaving)
{
    choose("Example MI130 aluminium cone");
    // Copy makes an own record from the shared one, and the copy becomes the record the editor
    // shows.
    trigger("Copy");
    const QString copy = name();
    window->valueGrid()->enterValue(Row::Price, "77");
    // A typed key marks the record as changed, which the deactivation check needs before it asks.
    window->valueGrid()->onKeyTyped(QChar('7'));
    dialogs.clear();
    dialogs.queueAnswer(Button::Yes);
    // The deactivate event is sent straight to the window, so no other window has to take focus.
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(window.get(), &deactivate);
    EXPECT_EQ(dialogs.texts().value(0), "Driver data not saved! Do you want to save it now?");
    EXPECT_FALSE(window->database().hasChanges());
    // Choosing another record and coming back reloads the copy from the database, proving the
    // price of 77 was saved.
    choose("Example MI130 aluminium cone");
    choose(copy);
    EXPECT_EQ(window->valueGrid()->valueText(Row::Price), "77");
}

TEST_F(DriverDatabaseWindowTest, SavingASharedRecordIsRefused)
{
    choose("Example MI130 aluminium cone");
    // The chosen record is a shared cloud record, so Save only shows the hint to make a copy.
    window->valueGrid()->enterValue(Row::Price, "99");
    trigger("Save");
    EXPECT_EQ(dialogs.texts(),
              QStringList{"From Veltro Engineering added cloud driver can not be saved. Create a copy."});
}

TEST_F(DriverDatabaseWindowTest, FilterPanelBuildsTheSqlLine)
{
    // The field choice fills only after activation; more than one entry means real fields are
    // listed.
    window->activate(); // reads the table description
    DriverFilterPanel* panel = window->filterPanel();
    ASSERT_GT(panel->fieldChoice()->count(), 1);

    // Manufacturer and type family from the trees.
    QTreeWidget* makers = panel->manufacturerTree();
    const auto maker = makers->findItems("EXAMPLE", Qt::MatchExactly);
    ASSERT_EQ(maker.size(), 1);
    makers->setCurrentItem(maker.front());
    // itemClicked is emitted by hand; it ticks the manufacturer box and shows the chosen name in
    // the label.
    Q_EMIT makers->itemClicked(maker.front(), 0);
    EXPECT_TRUE(panel->manufacturerActive()->isChecked());
    EXPECT_EQ(panel->manufacturerLabel()->text(), "EXAMPLE");
    QTreeWidget* types = panel->typeTree();
    const auto woofer = types->findItems("WOOFER300", Qt::MatchExactly);
    ASSERT_EQ(woofer.size(), 1);
    types->setCurrentItem(woofer.front());
    Q_EMIT types->itemClicked(woofer.front(), 0);
    trigger("Filter");
    // Both filter lines begin with the clause that leaves out records marked DEL while keeping
    // those with a NULL mark. The type family WOOFER300 becomes LIKE "%WOO%", and the 9 hits match
    // the woofer group.
    EXPECT_EQ(window->sqlLine()->text(),
              "SELECT * FROM speaker WHERE  ((MEMSICKE<>\"DEL\") or (MEMSICKE is NULL))  and "
              "(firma=\"EXAMPLE\")  and  (kat LIKE \"%WOO%\") order by bez");
    EXPECT_EQ(window->countLabel()->text(), "Driver: 9");
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();

    // Unticking a tree's box puts its label back to "?".
    panel->manufacturerActive()->setChecked(false);
    EXPECT_EQ(panel->manufacturerLabel()->text(), "?");
    panel->typeActive()->setChecked(false);

    // The parameter filter: "Type" includes "coax", without ordering.
    const int typeLine = panel->fieldChoice()->findText("Type");
    // Index 0 of the field choice is not a field, so a found line must be above 0.
    ASSERT_GT(typeLine, 0);
    panel->chooseField(typeLine);
    EXPECT_TRUE(panel->parameterActive()->isChecked());
    // Condition 1 takes a single value: the X box prompts for input and the Y box is disabled
    // behind dashes.
    panel->chooseCondition(1);
    EXPECT_EQ(panel->xBox()->text(), "Input here");
    EXPECT_EQ(panel->yBox()->text(), "------");
    EXPECT_FALSE(panel->yBox()->isEnabled());
    panel->xBox()->setText("coax");
    trigger("Filter");
    EXPECT_EQ(window->sqlLine()->text(),
              "SELECT * FROM speaker WHERE  ((MEMSICKE<>\"DEL\") or (MEMSICKE is NULL))  and "
              " KAT LIKE \"%COAX%\"");
    EXPECT_EQ(window->countLabel()->text(), "Driver: 3");

    // Condition 2 takes a range, so both boxes prompt and Y is enabled again.
    panel->chooseCondition(2);
    EXPECT_EQ(panel->xBox()->text(), "input min here");
    EXPECT_EQ(panel->yBox()->text(), "input max. here");
    EXPECT_TRUE(panel->yBox()->isEnabled());

    // "All" unticks every box.
    trigger("All");
    EXPECT_FALSE(panel->parameterActive()->isChecked());
    EXPECT_EQ(window->countLabel()->text(), "Driver: 32");

    // Nothing ticked.
    dialogs.clear();
    // With no box ticked, Filter refuses and only reports the missing criteria.
    trigger("Filter");
    EXPECT_EQ(dialogs.texts(), QStringList{"Missing search criterias!"});
}

TEST_F(DriverDatabaseWindowTest, FreeSqlLineRuns)
{
    // A free SQL line runs as typed; the 2 hits match the AIRMOTION group.
    window->sqlLine()->setText("SELECT * FROM speaker WHERE kat=\"AIRMOTION\" order by bez");
    trigger("&SQL");
    EXPECT_EQ(window->countLabel()->text(), "Driver: 2");
    EXPECT_EQ(name(), "Example AMT 120x45 folded ribbon");
    // A failing query shows one error and leaves the previous list of 2 in place.
    window->sqlLine()->setText("SELECT * FROM nowhere");
    trigger("&SQL");
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().front().startsWith("SQL error: Database closed or wrong SQL command!"));
    EXPECT_EQ(window->countLabel()->text(), "Driver: 2");
}

TEST_F(DriverDatabaseWindowTest, DeleteTrashAndUndeleteThroughTheButtons)
{
    choose("Example MI130 aluminium cone");
    trigger("Copy");
    const QString copy = name();
    // The copy keeps the source name followed by " COPY " and a suffix. It adds a 33rd record and,
    // being an own record, hides the cloud panel.
    ASSERT_TRUE(copy.startsWith("Example MI130 aluminium cone COPY ")) << copy.toStdString();
    EXPECT_EQ(window->countLabel()->text(), "Driver: 33");
    EXPECT_TRUE(window->cloudPanel()->isHidden());

    // Nothing selected.
    window->listView()->clearSelection();
    trigger("Delete");
    EXPECT_EQ(dialogs.texts(), QStringList{"Select a driver to delete."});

    // Into the trash.
    dialogs.clear();
    choose(copy);
    dialogs.queueAnswer(Button::Yes);
    trigger("Delete");
    // After the confirmation, the report lists each deleted name followed by a comma.
    EXPECT_EQ(dialogs.texts(),
              (QStringList{"Are you sure? Delete <1 Chassis >", "Driver(s) deleted: " + copy + ","}));
    EXPECT_EQ(window->countLabel()->text(), "Driver: 32");

    // The trash view holds it; Un-Delete brings it back.
    trigger("View Trash");
    EXPECT_EQ(window->countLabel()->text(), "Driver: 1");
    choose(copy);
    trigger("Un-Delete");
    EXPECT_EQ(window->countLabel()->text(), "Driver: 33");

    // Deleted twice it is gone.
    choose(copy);
    dialogs.queueAnswer(Button::Yes);
    trigger("Delete");
    trigger("View Trash");
    choose(copy);
    dialogs.queueAnswer(Button::Yes);
    trigger("Delete");
    trigger("View Trash");
    EXPECT_EQ(window->countLabel()->text(), "Driver: 0");
    trigger("All");
    EXPECT_EQ(window->countLabel()->text(), "Driver: 32");
    EXPECT_FALSE(window->listView()->indexOf(copy).isValid());

    // A shared record is skipped.
    dialogs.clear();
    choose("Example MI130 aluminium cone");
    dialogs.queueAnswer(Button::Yes);
    trigger("Delete");
    EXPECT_TRUE(dialogs.texts().contains(
        "Skipped: Veltro Engineering Cloud driver can not be deleted  Example MI130 aluminium cone"));
    EXPECT_EQ(window->countLabel()->text(), "Driver: 32");
}

TEST_F(DriverDatabaseWindowTest, ImportMenuInsertsAndShowsTheDriver)
{
    // Writes a JSON driver file into the fixture folder. The test expects the name text, with its
    // leading space, to end up split into a manufacturer in capitals and a name without spaces.
    const QString file = env.folder.file("w170.sdrv");
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("{\"name\":\" Visaton W170 S\",\"fs\":37.5,\"vas\":35.4,\"qes\":0.45,\"qms\":3.1,"
                  "\"qts\":0.39,\"re\":3.2,\"sd\":0.0133,\"bl\":7.2,\"le\":0.00055,\"xmax\":0.004,"
                  "\"cms\":0.00091,\"mms\":0.0145,\"rms\":1.2,\"n0\":0.0042,\"spl_2.83V\":88.5,"
                  "\"pe\":50,\"shape\":\"circular\"}");
    }
    // The queued input answers the file question with this path.
    dialogs.queueInput(file);
    trigger(".sdrv");
    EXPECT_EQ(name(), "W170S");
    EXPECT_EQ(window->countLabel()->text(), "Driver: 33");
    EXPECT_EQ(window->valueGrid()->valueText(Row::Manufacturer), "VISATON");
    EXPECT_TRUE(window->cloudPanel()->isHidden());
    // The new record belongs to the group New.
    EXPECT_EQ(window->listView()->groupCaptions().front(), "New");
    // Cancelling the file choice changes nothing.
    dialogs.clear();
    // With no input queued the file choice comes back empty, and nothing is imported.
    trigger(".wdr");
    EXPECT_EQ(window->countLabel()->text(), "Driver: 33");
}

TEST_F(DriverDatabaseWindowTest, CheckFlashesTheEditor)
{
    choose("Example MI130 aluminium cone");
    trigger("Check");
    // A complete record flashes the grid green; the dialog texts are printed to help when the
    // check fails.
    EXPECT_TRUE(window->valueGrid()->styleSheet().contains("#80ff80"))
        << dialogs.texts().join('|').toStdString();
    // An Fs of 0 counts as a missing parameter, so Check flashes red and names what is missing.
    window->valueGrid()->enterValue(Row::Fs, "0");
    trigger("Check");
    EXPECT_TRUE(window->valueGrid()->styleSheet().contains("#ff8080"));
    ASSERT_FALSE(dialogs.texts().isEmpty());
    EXPECT_TRUE(dialogs.texts().back().startsWith("Can not save, missed driver paramteter: "));
}

TEST_F(DriverDatabaseWindowTest, PrintWithoutSelectionWarns)
{
    window->listView()->clearSelection();
    // Print needs a selection and otherwise only warns.
    trigger("Print");
    EXPECT_EQ(dialogs.texts(), QStringList{"Select a driver first!"});
}

TEST_F(DriverDatabaseWindowTest, PrintsTwoSelectedRecordsOnePageEach)
{
    window->viewChoice()->setCurrentIndex(1);
    const QString first = "Example MI130 aluminium cone";
    const QString second = "Example MI170 paper cone";
    window->listView()->clearSelection();
    // select rather than choose, so the editor keeps the record it showed before printing.
    select(first);
    select(second);
    const QString shown = name();

    const QString pdf = env.folder.file("drivers.pdf");
    // The queued path answers the PDF file question, and Yes answers the question to print every
    // selected record.
    dialogs.queueInput(pdf);
    dialogs.queueAnswer(Button::Yes);
    QString heading;
    // While the modal print dialog runs, the timer polls every 10 ms for it. It then picks the
    // last printer entry, accepts, and stops polling.
    QTimer ok;
    QObject::connect(&ok, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<PrintSelectionDialog*>(w); d && d->isVisible()) {
                ok.stop();
                heading = d->windowTitle();
                d->printers()->setCurrentIndex(d->printers()->count() - 1);
                d->accept();
            }
        }
    });
    ok.start(10);
    trigger("Print");
    // Stops the timer in case the dialog never appeared.
    ok.stop();
    EXPECT_EQ(heading, "Print driver");
    EXPECT_EQ(dialogs.texts(), (QStringList{"PDF file", "Print all selected driver (2)?",
                                            "All records transferred to the printer. 2"}));
    // One page per selected record: the first page shows the first driver and the second page the
    // second.
    ASSERT_EQ(pdfPageCount(pdf), 2);
    const QString page1 = pdfPageText(pdf, 1);
    const QString page2 = pdfPageText(pdf, 2);
    EXPECT_TRUE(page1.contains("Driver: " + first)) << page1.toStdString();
    EXPECT_TRUE(page2.contains("Driver: " + second)) << page2.toStdString();
    // simplified collapses the whitespace of the extracted text, so spacing in the PDF does not
    // matter.
    EXPECT_TRUE(page1.simplified().contains("fs : 52 Hz")) << page1.toStdString();
    // The editor is back on the record it showed.
    EXPECT_EQ(name(), shown);
}

TEST_F(DriverDatabaseWindowTest, TakeOverHandsTheSelectedDriverOnce)
{
    QAction* take = window->action("Take over");
    // Take over stays hidden until a take-over is offered.
    EXPECT_FALSE(take->isVisible());
    QStringList taken;
    const struct {
        Button answer;
        QStringList expected;
    } cases[] = {{Button::No, {}}, {Button::Yes, {"Example MI170 paper cone"}}};
    // taken builds up across both cases, so the single name expected in the second case proves
    // that No handed nothing over. After each trigger the action hides again.
    for (const auto& c : cases) {
        window->offerTakeOver([&](const LSPtyp& driver) { taken << driver.LSPBezeichnung; }, true);
        EXPECT_TRUE(take->isVisible());
        choose("Example MI170 paper cone");
        dialogs.clear();
        dialogs.queueAnswer(c.answer);
        take->trigger();
        EXPECT_EQ(dialogs.texts(), QStringList{"Copy driver to project <Example MI170 paper cone> ?"});
        EXPECT_EQ(taken, c.expected);
        EXPECT_FALSE(take->isVisible());
    }
}

TEST_F(DriverDatabaseWindowTest, ChartShowsAnExistingMeasurementFile)
{
    choose("Example MI130 aluminium cone");
    QStringList shown;
    window->setMeasurementViewer([&](const QString& file) { shown << file; });
    const QString missing = env.folder.file("missing.tes");
    // A path that does not exist is reported as the second dialog text, and the measurement cell
    // stays empty.
    dialogs.queueInput(missing);
    trigger("Chart");
    EXPECT_EQ(dialogs.texts().value(1), "Measuring file not exists: " + missing);
    EXPECT_TRUE(window->valueGrid()->valueText(Row::Measurement).isEmpty());

    const QString file = env.folder.file("mi130.tes");
    // An empty file is enough to count as existing; its path is stored and passed to the viewer.
    QFile(file).open(QIODevice::WriteOnly);
    dialogs.queueInput(file);
    trigger("Chart");
    EXPECT_EQ(window->valueGrid()->valueText(Row::Measurement), file);
    EXPECT_EQ(shown, QStringList{file});
}

TEST_F(DriverDatabaseWindowTest, ActivationCaptionFollowsTheCloudSetting)
{
    // Each activation sets the caption and the Cloud Sync action from the current cloud setting.
    config.system.CloudSync = 1;
    config.InternetAvailable = true;
    window->activate();
    EXPECT_EQ(window->windowTitle(), "Driver database (Sync Cloud)");
    EXPECT_TRUE(window->action("Cloud Sync")->isEnabled());
    config.system.CloudSync = 0;
    window->activate();
    EXPECT_EQ(window->windowTitle(), "Driver database");
    EXPECT_FALSE(window->action("Cloud Sync")->isEnabled());
}

TEST_F(DriverDatabaseWindowTest, Screenshot)
{
    const QString file = env.folder.file("driver_database.png");
    // The image only has to load with a nonzero width.
    takeDriverDatabaseScreenshot(*window, file);
    EXPECT_TRUE(QImage(file).width() > 0);
    // When the environment variable names a path, the image is copied there and so outlives the
    // fixture's folder.
    if (const QByteArray keep = qgetenv("CORVANA_KEEP_SCREENSHOT"); !keep.isEmpty())
        QFile::copy(file, QString::fromLocal8Bit(keep));
}

} // namespace
