/*
 * Checks the grids, the lookup combo and the date edit against a real query over an in-memory
 * table. The query feeds a data source, and controls attached to it fill on open, empty on close
 * and follow the cursor, while clicks and keys in them move the cursor back. Tests call addGrid or
 * create a table view, open the query, and show the form when they need painting, focus or mouse
 * input. Record numbers count from 1 but grid rows from 0, so RecNo 3 is row 2. Handler errors
 * collect in errors, and rows fetched on demand arrive in packets of kPacketRows.
 */
#include "../db/DbFixture.h"

#include "cx/GridTableView.h"
#include "db/DataSource.h"
#include "vcl/Application.h"
#include "vcl/DBGrid.h"
#include "vcl/DBLookupComboBox.h"
#include "vcl/DateEdit.h"
#include "vcl/DialogProvider.h"
#include "vcl/Form.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <set>
#include <utility>

using vcl::DBGrid;

namespace {

// Three rows in the in-memory database, a query over them with its data source, and a shown
// form holding the grids under test.
class GridFixture : public DbFixture {
protected:
    void SetUp() override
    {
        // The base fixture supplies the database, so it must be set up before the table is created
        // and filled.
        DbFixture::SetUp();
        sqlite().executeRaw(QStringLiteral(
            "CREATE TABLE T (ID INTEGER PRIMARY KEY, NOME VARCHAR2(40));"
            "INSERT INTO T (ID, NOME) VALUES (1, 'um'), (2, 'dois'), (3, 'tres');"));
        app = std::make_unique<vcl::Application>(QStringLiteral("ZemarLib"));
        vcl::DialogProvider::instance().SetUnattended({});
        // Errors raised inside handlers or while fetching do not reach the test as exceptions;
        // they land in this list, which tests compare or expect to be empty.
        app->OnException = [this](QObject*, const rtl::Exception& e) { errors << e.message(); };
        query = std::make_unique<db::Query>(QStringLiteral("Data_Base"));
        query->SQL().Add(QStringLiteral("select ID, NOME from T order by ID"));
        source = std::make_unique<db::DataSource>(query.get());
        form = new vcl::Form(*app);
        form->resize(400, 300);
        layout = new QVBoxLayout(form);
    }

    // Tears down from user to used: the application goes first and takes the form and its grids,
    // then the data source that points at the query, then the query, and last the database.
    void TearDown() override
    {
        app.reset();
        source.reset();
        query.reset();
        DbFixture::TearDown();
    }

    // May be called before or after the query is opened: a grid attached to an open query reads
    // its rows at once, one attached earlier fills on open.
    DBGrid* addGrid()
    {
        auto* grid = new DBGrid(form);
        layout->addWidget(grid);
        grid->SetDataSource(source.get());
        return grid;
    }

    void showActive()
    {
        form->Show();
        QApplication::setActiveWindow(form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }

    // Gives viewport coordinates, so clicks using it must be sent to the view's viewport. The cell
    // has to be laid out and visible for the point to hit it.
    static QPoint cellCentre(const QTableView& view, int row, int column)
    {
        return view.visualRect(view.model()->index(row, column)).center();
    }

    // Moves the query to recNo and leaves it there, so any check of the cursor must come before
    // this call.
    db::Bookmark bookmarkOf(int recNo)
    {
        query->SetRecNo(recNo);
        return query->GetBookmark();
    }

    std::unique_ptr<vcl::Application> app;
    std::unique_ptr<db::Query> query;
    std::unique_ptr<db::DataSource> source;
    vcl::Form* form = nullptr;  // owned by app
    QVBoxLayout* layout = nullptr;
    QStringList errors;  // what reached the module's exception handler
};

// The selection a form made survives a walk over the rows with the grid's controls disabled
// (the same opening, as many rows), and SetCurrentRowSelected marks the query's current row.
TEST_F(GridFixture, currentRowSelectionFollowsTheQueryAndSurvivesEnableControls)
{
    DBGrid* grid = addGrid();
    grid->SetMultiSelect(true);
    query->Open();
    showActive();
    query->SetRecNo(2);
    grid->SetCurrentRowSelected(true);
    query->Last();
    grid->SetCurrentRowSelected(true);
    // Marking row 3 adds to the selection rather than replacing row 2. This is asked before
    // bookmarkOf moves the cursor.
    EXPECT_TRUE(grid->CurrentRowSelected());
    ASSERT_EQ(grid->SelectedRows(), (std::vector<db::Bookmark>{bookmarkOf(2), bookmarkOf(3)}));

    query->DisableControls();
    // The body is empty on purpose: only the cursor's walk to Eof matters, and it must not disturb
    // the selection.
    for (query->First(); !query->Eof(); query->Next()) {
    }
    query->EnableControls();
    EXPECT_EQ(grid->SelectedRows(), (std::vector<db::Bookmark>{bookmarkOf(2), bookmarkOf(3)}));

    query->Close();
    query->Open();
    // The selection belongs to one opening of the query, so closing and reopening drops it even
    // though the same three rows come back.
    EXPECT_TRUE(grid->SelectedRows().empty()) << "a new opening has other rows";
    EXPECT_FALSE(grid->CurrentRowSelected());
}

// A draw hook that colours a row's text through the grid's own drawing, instead of painting
// over it: the cell shows the text once, in the colour given.
TEST_F(GridFixture, defaultDrawColumnCellPaintsTheCellInTheColourGiven)
{
    DBGrid* grid = addGrid();
    grid->DefaultDrawing = false;
    grid->OnDrawColumnCell = [grid](QObject*, QPainter& painter, const QRect& rect, int row, int column, bool selected) {
        // Row 1 gets red text and the others black, so red pixels may appear only in that row.
        grid->DefaultDrawColumnCell(painter, rect, row, column, selected, row == 1 ? QColor(255, 0, 0) : QColor(Qt::black));
    };
    query->Open();
    showActive();
    const QImage image = grid->viewport()->grab().toImage();
    // Counts clearly red pixels in the row's NOME cell. The thresholds leave room for smoothed
    // glyph edges, whose colours blend with the background.
    const auto reds = [&](int row) {
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        int n = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                n += c.red() > 200 && c.green() < 80 && c.blue() < 80 ? 1 : 0;
            }
        return n;
    };
    // More than five red pixels is enough to prove that text was drawn, without tying the test to
    // a font.
    EXPECT_GT(reds(1), 5);
    EXPECT_EQ(reds(0), 0);
    EXPECT_EQ(reds(2), 0);
}

// The lookup list shows the list field and stands for the key field; choosing a row, by code or
// with the user's keys, moves the query there. Only the user's choice runs OnClick.
TEST_F(GridFixture, lookupComboChoosesRowsByKeyAndMovesTheQuery)
{
    auto* combo = new vcl::DBLookupComboBox(form);
    layout->addWidget(combo);
    combo->SetKeyField(QStringLiteral("ID"));
    combo->SetListField(QStringLiteral("NOME"));
    combo->SetListSource(source.get());
    int clicks = 0;
    combo->OnClick = [&](QObject*) { ++clicks; };
    query->Open();
    showActive();
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(1), QStringLiteral("dois"));
    // Opening the query fills the list but chooses nothing, so the key value starts out null.
    EXPECT_TRUE(combo->KeyValue().isNull());

    combo->SetKeyValue(rtl::Variant(3));
    EXPECT_EQ(combo->Text(), QStringLiteral("tres"));
    EXPECT_EQ(query->RecNo(), 3);
    // The table has no ID 9: the combo's choice is cleared, but the query stays on record 3.
    combo->SetKeyValue(rtl::Variant(9));
    EXPECT_TRUE(combo->KeyValue().isNull());
    EXPECT_EQ(query->RecNo(), 3) << "no such row: the query stays";
    EXPECT_EQ(clicks, 0);

    combo->setFocus(Qt::TabFocusReason);
    // With nothing chosen, Down picks the first row: key 1, record 1, and the only OnClick of the
    // test.
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->KeyValue().toInt(), 1);
    EXPECT_EQ(query->RecNo(), 1);
    EXPECT_EQ(clicks, 1);
    combo->SetListSource(nullptr);
}

// A date edit keeps the day only; tabbed into, it takes the typed digits part by part.
TEST_F(GridFixture, dateEditKeepsTheDayAndTakesTypedDigits)
{
    auto* before = new QLineEdit(form);
    layout->addWidget(before);
    auto* edit = new vcl::DateEdit(form);
    layout->addWidget(edit);
    showActive();
    // A date is a count of days from 30/12/1899, so an edit that has not been set holds 0 and
    // shows that day.
    EXPECT_EQ(edit->Date(), 0);
    EXPECT_EQ(edit->Text(), QStringLiteral("30/12/1899"));
    // The fraction .75 is 18:00; the edit drops it and keeps 46091, which is 10/03/2026.
    edit->SetDate(46091.75);
    EXPECT_EQ(edit->Date(), 46091);
    EXPECT_EQ(edit->Text(), QStringLiteral("10/03/2026"));

    before->setFocus(Qt::OtherFocusReason);
    // Focus must arrive by a real Tab, since typing part by part is promised for an edit that was
    // tabbed into.
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(edit->hasFocus());
    // The digits fill day, month and year in turn without separators: 01, 02, 2027.
    QTest::keyClicks(edit, QStringLiteral("01022027"));
    EXPECT_EQ(edit->Text(), QStringLiteral("01/02/2027"));
    EXPECT_EQ(edit->Date(), rtl::EncodeDate(2027, 2, 1));
}

}  // namespace

TEST_F(GridFixture, gridShowsTheQuerysRowsUnderItsFieldNames)
{
    auto* grid = addGrid();
    query->Open();

    ASSERT_EQ(grid->ColumnCount(), 2);
    EXPECT_EQ(grid->Columns(0).title, QStringLiteral("ID"));
    EXPECT_EQ(grid->Columns(1).title, QStringLiteral("NOME"));
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->CellText(0, 0), QStringLiteral("1"));
    EXPECT_EQ(grid->CellText(1, 1), QStringLiteral("dois"));
    EXPECT_EQ(grid->CellText(2, 1), QStringLiteral("tres"));
}

TEST_F(GridFixture, aQueryThatFetchesOnDemandGrowsTheGridAsItIsScrolledToTheEnd)
{
    const int packet = db::Query::kPacketRows;
    // Two full packets and a partial one, so the last fetch brings fewer rows than a packet.
    const int rows = 2 * packet + 50;
    // Adds IDs 4 up to rows to the three already there, so IDs run from 1 without gaps and an ID
    // equals its record number.
    sqlite().executeRaw(QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 4 UNION ALL SELECT I + 1 FROM N WHERE I < %1)"
                                       " INSERT INTO T (ID, NOME) SELECT I, 'linha ' || I FROM N;")
                            .arg(rows));
    query->FetchOnDemand = true;
    auto* grid = addGrid();
    query->Open();
    showActive();
    EXPECT_EQ(grid->model()->rowCount(), packet) << "the rows the query read at open";

    // The user drags the scroll bar to its end, three times.
    std::vector<int> shown;
    // The first drag brings the second packet, the second brings the last 50 rows, and the third
    // finds nothing more to read.
    for (int drag = 0; drag < 3; ++drag) {
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        // Lets work queued by the scroll run before the rows are counted.
        QApplication::processEvents();
        shown.push_back(grid->model()->rowCount());
    }
    EXPECT_EQ(shown, (std::vector<int>{2 * packet, rows, rows}));
    EXPECT_FALSE(grid->model()->canFetchMore({}));
    EXPECT_EQ(grid->CellText(rows - 1, 1), QStringLiteral("linha %1").arg(rows));
    EXPECT_EQ(query->RecNo(), 1) << "scrolling moves no cursor";

    // The query's own moves past the rows shown bring them into the grid, and a table view's
    // count is of every row.
    query->Close();
    // Reopening starts again with a single packet, so the move to the last record has rows left to
    // bring in.
    query->Open();
    auto* view = new cx::GridTableView(form);
    view->SetDataSource(source.get());
    view->SetCountSummary(0, QStringLiteral("Total:"));
    EXPECT_EQ(grid->model()->rowCount(), packet);
    // Last has to read the remaining rows to reach the end, and the grid must take them in before
    // it can make that row current.
    query->Last();
    EXPECT_EQ(grid->model()->rowCount(), rows);
    EXPECT_EQ(grid->currentIndex().row(), rows - 1);
    query->Close();
    query->Open();
    // After reopening, the grids are back to their first packet, yet the total covers the whole
    // result. The plain number matches only while rows is below 1000, because the footer groups
    // thousands.
    EXPECT_EQ(view->FooterText(0), QStringLiteral("Total:%1").arg(rows));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// Ctrl+End goes to the true last row in both kinds of grid, not to the last row read so far.
TEST_F(GridFixture, ctrlEndGoesToTheLastRowOfAQueryThatFetchesOnDemand)
{
    const int rows = 2 * db::Query::kPacketRows + 50;
    sqlite().executeRaw(QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 4 UNION ALL SELECT I + 1 FROM N WHERE I < %1)"
                                       " INSERT INTO T (ID, NOME) SELECT I, 'linha ' || I FROM N;")
                            .arg(rows));
    query->FetchOnDemand = true;
    auto* grid = addGrid();
    auto* view = new cx::GridTableView(form);
    layout->addWidget(view);
    view->SetDataSource(source.get());
    showActive();
    // Both views share one query. Closing and reopening it for each puts the result back to its
    // first packet; otherwise the second view would find the rows already read.
    for (QAbstractItemView* target : {static_cast<QAbstractItemView*>(grid), static_cast<QAbstractItemView*>(view)}) {
        query->Close();
        query->Open();
        target->setFocus();
        QTest::keyClick(target, Qt::Key_End, Qt::ControlModifier);
        // IDs and record numbers run together from 1, so the last record's number is the row count
        // and its grid row is one less.
        EXPECT_EQ(query->RecNo(), rows);
        EXPECT_EQ(target->currentIndex().row(), rows - 1);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

TEST_F(GridFixture, aFailureReadingMoreRowsReachesTheModulesHandlerAndTheGridKeepsWhatCameBefore)
{
    const int packet = db::Query::kPacketRows;
    sqlite().executeRaw(QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 4 UNION ALL SELECT I + 1 FROM N WHERE I < %1)"
                                       " INSERT INTO T (ID, NOME) SELECT I, 'linha ' || I FROM N;")
                            .arg(3 * packet));
    // Row packet + 50 divides by zero.
    query->SQL().SetText(QStringLiteral("select ID, 1 / (ID - %1) Q from T order by ID").arg(packet + 50));
    query->FetchOnDemand = true;
    auto* grid = addGrid();
    query->Open();
    showActive();

    // The drags after the failure must not try the read again, hence a single error in the list.
    for (int drag = 0; drag < 3; ++drag) {
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        QApplication::processEvents();
    }
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("ORA-01476"))) << errors[0].toStdString();
    // The first packet plus the 49 rows of the second that came before the failing one.
    EXPECT_EQ(grid->model()->rowCount(), packet + 49) << "the rows before the one that failed";
    EXPECT_FALSE(grid->model()->canFetchMore({}));
}

TEST_F(GridFixture, gridShowsOnlyTheChosenColumnsWithTheirTitlesAndWidths)
{
    auto* grid = addGrid();
    // The columns come in a different order from the query's, with one name in lower case and one
    // title left empty, so the order, the name match and the title fallback are tested together.
    grid->SetColumns({{QStringLiteral("nome"), QStringLiteral("Nome"), 120}, {QStringLiteral("ID"), {}, -1}});
    query->Open();

    ASSERT_EQ(grid->ColumnCount(), 2);
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Nome"));
    EXPECT_EQ(grid->Columns(1).title, QStringLiteral("ID")) << "an empty title falls back to the field name";
    EXPECT_EQ(grid->columnWidth(0), 120);
    EXPECT_EQ(grid->CellText(0, 0), QStringLiteral("um")) << "field names are matched without regard to case";
    EXPECT_EQ(grid->CellText(0, 1), QStringLiteral("1"));
}

// Columns without a width fit what they show: a short title over long names, a long title
// over short numbers, and a text too long for any screen stops at the widest fitted column.
TEST_F(GridFixture, columnsWithoutAWidthFitTheirTitleAndTextsUpToALimit)
{
    sqlite().executeRaw(QStringLiteral("INSERT INTO T (ID, NOME) VALUES (4, 'FRIGORIFICO DO VALE DO RIO GRANDE LTDA')"));
    query->SQL().Clear();
    query->SQL().Add(QStringLiteral("select ID as QUANTIDADE_DE_CAIXAS_EXPEDIDAS, NOME, rpad('X', 400, 'X') as LONGO from T order by ID"));
    auto* grid = addGrid();
    query->Open();

    // The width must exceed the bare text, as a cell also needs room around it. Here the title is
    // the longer part, while in the next column the name is.
    EXPECT_GT(grid->columnWidth(0),
              grid->horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("QUANTIDADE_DE_CAIXAS_EXPEDIDAS")));
    EXPECT_GT(grid->columnWidth(1), grid->fontMetrics().horizontalAdvance(QStringLiteral("FRIGORIFICO DO VALE DO RIO GRANDE LTDA")));
    // The 400 letters would need more than the limit, so the width stops exactly at
    // kWidestFittedColumn.
    EXPECT_EQ(grid->columnWidth(2), DBGrid::kWidestFittedColumn);
}

TEST_F(GridFixture, closingTheQueryEmptiesTheGridAndReopeningFillsItAgain)
{
    auto* grid = addGrid();
    query->Open();
    query->Close();
    EXPECT_EQ(grid->model()->rowCount(), 0);

    // The row is added while the query is closed, so only a fresh reading of the table can show
    // it.
    sqlite().executeRaw(QStringLiteral("INSERT INTO T (ID, NOME) VALUES (4, 'quatro');"));
    query->Open();

    EXPECT_EQ(grid->model()->rowCount(), 4);
    EXPECT_EQ(grid->CellText(3, 1), QStringLiteral("quatro"));
    EXPECT_EQ(grid->currentIndex().row(), 0);
}

// The steps form one chain, each starting where the last one ended, so reordering them changes the
// expected rows.
TEST_F(GridFixture, gridRowFollowsTheQuerysCursor)
{
    auto* grid = addGrid();
    query->Open();
    struct Step {
        const char* name;
        std::function<void(db::Query&)> move;
        int row;
    };
    const Step steps[] = {
        {"Next", [](db::Query& q) { q.Next(); }, 1},
        {"Next again", [](db::Query& q) { q.Next(); }, 2},
        {"Next on the last row stays", [](db::Query& q) { q.Next(); }, 2},
        {"First", [](db::Query& q) { q.First(); }, 0},
        {"SetRecNo", [](db::Query& q) { q.SetRecNo(2); }, 1},
        {"Last", [](db::Query& q) { q.Last(); }, 2},
    };
    for (const Step& step : steps) {
        step.move(*query);
        EXPECT_EQ(grid->currentIndex().row(), step.row) << step.name;
    }
}

TEST_F(GridFixture, movingTheGridsRowMovesTheQuerysCursor)
{
    auto* grid = addGrid();
    query->Open();
    showActive();
    grid->setFocus();

    // Opening leaves the cursor on record 1, so one Down key must bring the query to record 2.
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(query->RecNo(), 2);

    // Row 2 of the grid is the third record, so the click must move the cursor to record 3 and
    // make its fields the current ones.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(*grid, 2, 1));
    EXPECT_EQ(query->RecNo(), 3);
    EXPECT_EQ(query->FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("tres"));
}

TEST_F(GridFixture, readingTheRowsNeitherFiresAfterScrollNorLosesTheCursorOrEof)
{
    int scrolls = 0;
    query->AfterScroll = [&](db::Query&) { ++scrolls; };
    query->Open();
    query->Next();
    // Clears whatever opening and moving counted, so that only scrolls caused by attaching the
    // grid would show.
    scrolls = 0;

    // The grid is attached while the query is already open on record 2, so it must read all the
    // rows and leave the cursor where it was.
    auto* grid = addGrid();
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(query->RecNo(), 2);
    EXPECT_EQ(grid->currentIndex().row(), 1);

    // A read loop of the library: silenced, it ends on Eof, which must survive the grid's reading.
    query->DisableControls();
    while (!query->Eof())
        query->Next();
    query->EnableControls();
    // Enabling the controls refreshes the grid, which reads the rows again; afterwards the cursor
    // must still be past the end, with the last row current in the grid.
    EXPECT_TRUE(query->Eof());
    EXPECT_EQ(grid->currentIndex().row(), 2);
    ASSERT_TRUE(query->AfterScroll) << "the handler is bound again after the reading";
}

TEST_F(GridFixture, disableControlsStopsTheGridsNoticesUntilEnableControls)
{
    auto* grid = addGrid();
    query->Open();
    // The spy starts after the open, so the reset that filled the grid is not counted.
    QSignalSpy resets(grid->model(), &QAbstractItemModel::modelReset);

    query->DisableControls();
    // Two moves while silenced: the grid stays on row 0 and then jumps straight to row 2.
    query->Next();
    query->Next();
    EXPECT_EQ(grid->currentIndex().row(), 0) << "the grid must not follow while silenced";
    EXPECT_EQ(resets.count(), 0);

    query->EnableControls();
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_EQ(resets.count(), 1) << "one refresh for everything that happened meanwhile";
}

TEST_F(GridFixture, twoGridsOnOneQueryBothFollowItWithoutRefreshingEachOtherForever)
{
    auto* first = addGrid();
    auto* second = addGrid();
    query->Open();
    // Watches the second grid alone: if one grid's reading of the rows notified the other, this
    // count would go above one.
    QSignalSpy resets(second->model(), &QAbstractItemModel::modelReset);

    query->DisableControls();
    query->Last();
    query->EnableControls();

    EXPECT_EQ(first->currentIndex().row(), 2);
    EXPECT_EQ(second->currentIndex().row(), 2);
    EXPECT_EQ(resets.count(), 1);
}

TEST_F(GridFixture, editingAFieldShowsInItsRowAndCancelRestoresIt)
{
    auto* grid = addGrid();
    query->Open();
    query->Next();

    query->Edit();
    // The grid shows the value while the record is still being edited, before any post; Cancel
    // then brings back the stored text.
    query->FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("novo"));
    EXPECT_EQ(grid->CellText(1, 1), QStringLiteral("novo"));

    query->Cancel();
    EXPECT_EQ(grid->CellText(1, 1), QStringLiteral("dois"));
}

TEST_F(GridFixture, multiSelectGivesTheBookmarksOfTheClickedRows)
{
    auto* grid = addGrid();
    grid->SetMultiSelect(true);
    query->Open();
    showActive();

    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(*grid, 0, 0));
    // Ctrl adds row 2 to the selection; a plain click would replace row 0. Row 1 between them
    // stays unselected.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, cellCentre(*grid, 2, 0));

    const std::vector<db::Bookmark> selected = grid->SelectedRows();
    ASSERT_EQ(selected.size(), 2u);
    // Checked before bookmarkOf is called, since that moves the cursor.
    EXPECT_EQ(query->RecNo(), 3) << "the last click moves the cursor";
    EXPECT_EQ(selected[0], bookmarkOf(1));
    EXPECT_EQ(selected[1], bookmarkOf(3));
    query->GotoBookmark(selected[0]);
    EXPECT_EQ(query->FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("um"));
    EXPECT_EQ(grid->SelectedRows().size(), 2u) << "moving the cursor keeps the user's selection";
}

// The click makes the row current and may highlight it, but without multiple selection
// SelectedRows reports nothing.
TEST_F(GridFixture, withoutMultiSelectNoBookmarksAreGiven)
{
    auto* grid = addGrid();
    query->Open();
    showActive();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(*grid, 1, 0));
    EXPECT_TRUE(grid->SelectedRows().empty());
}

TEST_F(GridFixture, titleClickHandlerReceivesTheClickedColumn)
{
    auto* grid = addGrid();
    query->Open();
    // Starts at -1, which no column has, so a handler that never ran cannot pass for a click on a
    // column.
    int clicked = -1;
    QObject* sender = nullptr;
    grid->OnTitleClick = [&](QObject* s, int column) {
        clicked = column;
        sender = s;
    };
    showActive();
    QHeaderView* header = grid->horizontalHeader();

    // Aims at the middle of the second title, away from the section's edges, where a press would
    // start a resize instead of a click.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + header->sectionSize(1) / 2, header->height() / 2));

    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(sender, grid);
}

TEST_F(GridFixture, doubleClickOnARowRunsOnDblClickAndAnErrorReachesTheModulesHandler)
{
    auto* grid = addGrid();
    query->Open();
    int calls = 0;
    grid->OnDblClick = [&](QObject*) {
        ++calls;
        // The handler counts first and then throws, so the test sees both that it ran once and
        // that its error was passed on.
        throw rtl::Exception(QStringLiteral("carga bloqueada"));
    };
    showActive();

    // A double click arrives after the press and release of its first click.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(*grid, 1, 0));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(*grid, 1, 0));

    EXPECT_EQ(calls, 1);
    EXPECT_EQ(errors, QStringList{QStringLiteral("carga bloqueada")});
}

// Cases run in order on one grid: the two out-of-range ones expect 0 because the case before them
// put the column back to 0.
TEST_F(GridFixture, selectedIndexMovesTheCurrentColumnAndKeepsItAcrossRowMoves)
{
    auto* grid = addGrid();
    query->Open();
    struct Case {
        const char* name;
        int set;
        int expected;
    };
    const Case cases[] = {
        {"second column", 1, 1},
        {"back to the first", 0, 0},
        {"past the last column is ignored", 2, 0},
        {"negative is ignored", -1, 0},
    };
    for (const Case& c : cases) {
        grid->SetSelectedIndex(c.set);
        EXPECT_EQ(grid->SelectedIndex(), c.expected) << c.name;
        EXPECT_EQ(grid->currentIndex().column(), c.expected) << c.name;
    }
    grid->SetSelectedIndex(1);
    // The query moves from the first to the second record; the grid's row follows while its column
    // stays at 1.
    query->Next();
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, 1));
}

TEST_F(GridFixture, drawHookPaintsOverTheCellsItIsGiven)
{
    auto* grid = addGrid();
    query->Open();
    // A set, because a cell may be painted more than once and only whether it was drawn matters.
    std::set<std::pair<int, int>> drawn;
    grid->DefaultDrawing = false;
    grid->OnDrawColumnCell = [&](QObject*, QPainter& painter, const QRect& rect, int row, int column, bool) {
        drawn.insert({row, column});
        // Only the second column is filled, so the first shows that cells the hook leaves alone do
        // not turn red.
        if (column == 1)
            painter.fillRect(rect, Qt::red);
    };
    showActive();

    const QImage image = grid->viewport()->grab().toImage();

    EXPECT_TRUE(drawn.count({2, 1}));
    EXPECT_TRUE(drawn.count({0, 0}));
    EXPECT_EQ(image.pixelColor(cellCentre(*grid, 0, 1)), QColor(Qt::red));
    EXPECT_NE(image.pixelColor(cellCentre(*grid, 0, 0)), QColor(Qt::red));
}

TEST_F(GridFixture, tableViewShowsItsColumnsUnderTheirCaptions)
{
    auto* view = new cx::GridTableView(form);
    // Only NOME is listed, so the view has a single column and it is column 0, although NOME is
    // the query's second field.
    view->SetColumns({{QStringLiteral("NOME"), QStringLiteral("Descrição"), 76}});
    view->SetDataSource(source.get());
    query->Open();

    ASSERT_EQ(view->ColumnCount(), 1);
    EXPECT_EQ(view->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Descrição"));
    EXPECT_EQ(view->columnWidth(0), 76);
    EXPECT_EQ(view->CellText(2, 0), QStringLiteral("tres"));
    query->Last();
    EXPECT_EQ(view->currentIndex().row(), 2);
}

TEST_F(GridFixture, tableViewFooterCountEqualsTheRecordCountAfterOpenAndReopen)
{
    auto* view = new cx::GridTableView(form);
    view->SetDataSource(source.get());
    view->SetFooterVisible(true);
    view->SetCountSummary(0, QStringLiteral("Total:"));
    EXPECT_EQ(view->FooterText(0), QStringLiteral("Total:0")) << "closed: nothing to count";

    query->Open();
    // The footer's number is compared with the query's own count as well as with the literal 3 in
    // the text.
    EXPECT_EQ(view->FooterCount(), query->RecordCount());
    EXPECT_EQ(view->FooterText(0), QStringLiteral("Total:3"));
    EXPECT_EQ(view->FooterText(1), QString()) << "only the summary's column shows it";

    // The open query does not take in rows inserted behind it; the total is checked again after
    // closing and reopening: 3 + 2 = 5.
    sqlite().executeRaw(QStringLiteral("INSERT INTO T (ID, NOME) VALUES (4, 'quatro'), (5, 'cinco');"));
    query->Close();
    query->Open();
    EXPECT_EQ(view->FooterCount(), 5);
    EXPECT_EQ(view->FooterText(0), QStringLiteral("Total:5"));
}

TEST_F(GridFixture, tableViewFooterGroupsThousandsWithAFullStop)
{
    // Adds IDs 4 to 1234, that is 1231 rows, which with the first three make 1234, just enough to
    // need a separator.
    sqlite().executeRaw(QStringLiteral(
        "WITH RECURSIVE N(I) AS (SELECT 4 UNION ALL SELECT I + 1 FROM N WHERE I < 1234) "
        "INSERT INTO T (ID, NOME) SELECT I, 'x' FROM N;"));
    auto* view = new cx::GridTableView(form);
    view->SetDataSource(source.get());
    view->SetCountSummary(0, QStringLiteral("Total:"));
    query->Open();
    EXPECT_EQ(view->FooterText(0), QStringLiteral("Total:1.234"));
}

TEST_F(GridFixture, tableViewFooterTakesRoomBelowTheRowsOnlyWhenShown)
{
    auto* view = new cx::GridTableView(form);
    layout->addWidget(view);
    view->SetDataSource(source.get());
    query->Open();
    showActive();
    // Measured while the form is shown and the footer still hidden, so the two heights differ only
    // by the footer.
    const int withoutFooter = view->viewport()->height();

    view->SetFooterVisible(true);

    // The footer takes its room from the viewport instead of covering the last rows.
    EXPECT_LT(view->viewport()->height(), withoutFooter);
    EXPECT_TRUE(view->FooterVisible());
}
