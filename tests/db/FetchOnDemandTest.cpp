// A query that reads its rows as they are needed, as the search dialogs open theirs: the same
// rows, counts, ends and bookmarks as a query that reads every row at open, and an unfinished
// read that never holds back another statement of its connection.
#include "../support/Failure.h"
#include "DbFixture.h"

#include <QTemporaryDir>

#include <vector>

using db::Query;

namespace {

constexpr int kPacket = Query::kPacketRows;

// Table T holds rows 1..rows; V is a whole number except in row 1, so that a column typed from
// its values is Float and the later whole numbers must arrive as Floats too.
class FetchOnDemand : public DbFixture {
protected:
    void fill(int rows)
    {
        sqlite().executeRaw(QStringLiteral(
            "CREATE TABLE T (ID INTEGER PRIMARY KEY, NOME VARCHAR2(20), V);"
            "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1)"
            " INSERT INTO T SELECT I, 'linha ' || I, CASE I WHEN 1 THEN 0.5 ELSE I * 2 END FROM N WHERE %1 > 0;")
                                .arg(rows));
    }

    std::unique_ptr<Query> open(const QString& sql, bool onDemand)
    {
        auto q = std::make_unique<Query>(QStringLiteral("Data_Base"));
        q->FetchOnDemand = onDemand;
        q->SQL().SetText(sql);
        q->Open();
        return q;
    }

    // Every field of every row, walked with Next until Eof.
    static std::vector<std::vector<rtl::Variant>> walk(Query& q)
    {
        std::vector<std::vector<rtl::Variant>> rows;
        for (q.First(); !q.Eof(); q.Next()) {
            rows.emplace_back();
            for (int field = 0; field < q.FieldCount(); ++field)
                rows.back().push_back(q.Fields(field).AsVariant());
        }
        return rows;
    }

    static int id(Query& q) { return q.FieldByName(QStringLiteral("ID")).AsInteger(); }
};

}  // namespace

TEST_F(FetchOnDemand, rowsCountsEndsAndBookmarksAreThoseOfAQueryThatReadEverything)
{
    // Around the packet: none, one, a packet less or more one, and several packets with a part.
    const int counts[] = {0, 1, kPacket - 1, kPacket, kPacket + 1, 3 * kPacket + 7};
    for (const int rows : counts) {
        SCOPED_TRACE(rows);
        sqlite().executeRaw(QStringLiteral("DROP TABLE IF EXISTS T"));
        fill(rows);
        const QString sql = QStringLiteral("select ID, NOME, V from T order by ID");
        auto all = open(sql, false);
        auto some = open(sql, true);

        EXPECT_EQ(some->RowsFetched(), std::min(rows, kPacket)) << "Open reads one packet";
        EXPECT_EQ(some->IsEmpty(), rows == 0);
        EXPECT_EQ(some->Eof(), all->Eof());
        EXPECT_EQ(some->Bof(), all->Bof());
        EXPECT_EQ(some->RecNo(), all->RecNo());
        for (int field = 0; field < all->FieldCount(); ++field)
            EXPECT_EQ(some->Fields(field).DataType(), all->Fields(field).DataType()) << field;

        // Next reads on: Eof only after the true last row, every value as fetched at once.
        EXPECT_EQ(walk(*some), walk(*all));
        EXPECT_EQ(some->RecNo(), rows);
        EXPECT_EQ(some->RecordCount(), rows);
        EXPECT_FALSE(some->CanFetchMore());

        // A fresh opening: each way past the read rows reads what it needs.
        some = open(sql, true);
        EXPECT_EQ(some->RecordCount(), rows) << "counts every row";
        some = open(sql, true);
        some->Last();
        EXPECT_EQ(some->RecNo(), rows);
        EXPECT_TRUE(some->Eof());
        if (rows == 0)
            continue;
        some = open(sql, true);
        EXPECT_EQ(some->MoveBy(rows), rows - 1);
        EXPECT_TRUE(some->Eof()) << "ran into the end";
        EXPECT_EQ(id(*some), rows);

        some = open(sql, true);
        db::Bookmark last = some->GetBookmark();
        last.row = rows - 1;  // as a grid's selection names a row it shows
        EXPECT_TRUE(some->BookmarkValid(last));
        some->First();
        some->GotoBookmark(last);
        EXPECT_EQ(id(*some), rows);
        last.row = rows;
        EXPECT_FALSE(some->BookmarkValid(last)) << "no row past the last";

        some = open(sql, true);
        some->SetRecNo(rows);
        EXPECT_EQ(id(*some), rows);
        EXPECT_EQ(some->Fields(1).AsStringAt(rows - 1), QStringLiteral("linha %1").arg(rows));
    }
}

TEST_F(FetchOnDemand, anUnfinishedReadNeitherHidesNewRowsFromItsConnectionNorBlocksItsWritesAndKeepsItsOwn)
{
    // A file both connections share, as the host and another program hold it.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("erp.db"));
    database.SetHandle(nullptr);
    db::Engine::instance().CloseDatabase(handle);
    handle = db::Engine::instance().OpenDatabase(QStringLiteral("ORACLE"), {QStringLiteral("SERVER NAME=") + file});
    database.SetHandle(handle);
    const int rows = 3 * kPacket;
    fill(rows);
    db::sqlite::SqliteConnection other(rtl::StringList{QStringLiteral("SERVER NAME=") + file});
    const auto changed = [&] {
        db::ResultSet result;
        other.run(QStringLiteral("select count(*) N from T where NOME = 'mudou'"), {}, result);
        return result.variant(result.at(0, 0), result.fields[0].type).toInt();
    };

    auto dialog = open(QStringLiteral("select ID, NOME from T order by ID"), true);
    dialog->MoveBy(5);
    ASSERT_TRUE(dialog->CanFetchMore()) << "the read is unfinished";
    // Another program changes a row meanwhile; this connection's next statements see it.
    db::ResultSet ignored;
    other.run(QStringLiteral("update T set NOME = 'outro' where ID = %1").arg(rows), {}, ignored);
    auto fresh = open(QStringLiteral("select NOME from T where ID = %1").arg(rows), false);
    EXPECT_EQ(fresh->Fields(0).AsString(), QStringLiteral("outro"));
    Query update(QStringLiteral("Data_Base"));
    update.SQL().SetText(QStringLiteral("update T set NOME = 'mudou'"));
    update.ExecSQL();

    EXPECT_EQ(update.RowsAffected(), rows);
    EXPECT_EQ(changed(), rows) << "committed, seen by another connection at once";
    EXPECT_EQ(id(*dialog), 6) << "the dialog stays on its row";
    int seen = 0;
    bool unchanged = true;
    for (dialog->First(); !dialog->Eof(); dialog->Next()) {
        ++seen;
        unchanged = unchanged && id(*dialog) == seen
                    && dialog->FieldByName(QStringLiteral("NOME")).AsString() == QStringLiteral("linha %1").arg(seen);
    }
    EXPECT_EQ(seen, rows);
    EXPECT_TRUE(unchanged) << "the rows of the moment it opened";
}

TEST_F(FetchOnDemand, aFailureInALaterPacketIsRaisedByTheMoveThatNeedsItWithTheTextOfOpen)
{
    fill(3 * kPacket);
    // Row 2 * kPacket + 1 divides by zero: it lies in the third packet.
    const QString sql = QStringLiteral("select ID, 1 / (ID - %1) Q from T order by ID").arg(2 * kPacket + 1);
    const QString atOpen = failure([&] { open(sql, false); });
    ASSERT_NE(atOpen, QStringLiteral("no error"));

    struct Case {
        const char* name;
        std::function<void(Query&)> before;  // what runs once the query is open
    } cases[] = {
        {"read by the query itself", [](Query&) {}},
        // Another statement reads the rest first: the failure waits for the query's next read.
        {"met while another statement read the rest", [&](Query&) { open(QStringLiteral("select 1 from dual"), false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto q = open(sql, true);
        c.before(*q);
        int seen = 0;
        QString raised = QStringLiteral("no error");
        try {
            for (; !q->Eof(); q->Next())
                ++seen;
        } catch (const rtl::Exception& e) {
            raised = e.message();
        }
        EXPECT_EQ(raised, atOpen);
        EXPECT_EQ(seen, 2 * kPacket) << "every row before the one that failed";
        EXPECT_FALSE(q->CanFetchMore()) << "nothing follows a failed read";
        EXPECT_EQ(q->RecordCount(), seen);
    }
}

TEST_F(FetchOnDemand, sysdateKeepsTheValueItHadAtOpenInEveryPacket)
{
    fill(3 * kPacket);
    auto q = open(QStringLiteral("select ID, SYSDATE D from T order by ID"), true);
    const double atOpen = q->FieldByName(QStringLiteral("D")).AsDateTime();
    // The server's clock jumps a day between the packets.
    sqlite().setClockOffset(1.0);
    q->Last();
    EXPECT_EQ(q->RecNo(), 3 * kPacket);
    EXPECT_EQ(q->FieldByName(QStringLiteral("D")).AsDateTime(), atOpen) << "one statement, one sysdate";
    auto next = open(QStringLiteral("select SYSDATE D from dual"), true);
    EXPECT_GT(next->FieldByName(QStringLiteral("D")).AsDateTime(), atOpen + 0.5) << "the next statement reads the clock";
}

TEST_F(FetchOnDemand, closingDropsTheRowsNotReadAndTheConnectionGoesOn)
{
    fill(3 * kPacket);
    auto q = open(QStringLiteral("select ID from T order by ID"), true);
    q->Close();
    EXPECT_FALSE(q->CanFetchMore());
    sqlite().executeRaw(QStringLiteral("DELETE FROM T WHERE ID > 10"));
    q->Open();
    EXPECT_EQ(q->RecordCount(), 10) << "a new opening reads the table as it is now";
}
