#include "DbFixture.h"

#include "db/DataSource.h"
#include "db/sqlite/Translator.h"
#include "rtl/DateTime.h"

using db::DataEvent;
using db::FieldType;
using db::Query;

namespace {

class QueryFixture : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        sqlite().executeRaw(QStringLiteral(
            "CREATE TABLE T (ID INTEGER PRIMARY KEY, VALOR NUMBER, NOME VARCHAR2(40), DATA DATE, FOTO BLOB);"
            "INSERT INTO T (ID, VALOR, NOME) VALUES (1, 10.5, 'um'), (2, 20, 'dois'), (3, NULL, 'tres');"));
    }

    // Opens "select ... from T order by ID" on a new query.
    std::unique_ptr<Query> open(const QString& columns = QStringLiteral("ID, VALOR, NOME"))
    {
        auto q = std::make_unique<Query>(QStringLiteral("Data_Base"));
        q->SQL().Add(QStringLiteral("select ") + columns + QStringLiteral(" from T"));
        q->SQL().Add(QStringLiteral("order by ID"));
        q->Open();
        return q;
    }
};

// Records what a data-aware control would be told.
struct Recorder final : db::DataSetObserver {
    std::vector<DataEvent> events;
    void dataEvent(Query&, DataEvent event, const db::Field*) override { events.push_back(event); }
    void dataSetDestroyed(Query&) override { destroyed = true; }
    bool destroyed = false;
};

}  // namespace

namespace {

struct ParamCase {
    const char* name;
    const char* text;
    const char* params;  // the query's parameters as written, joined by '|'
    const char* translation;  // the translator's parameters, or the error it gives
};

void PrintTo(const ParamCase& c, std::ostream* os)
{
    *os << c.text;
}

// The query and the translator read parameters with one scanner, so they always agree; the
// query also reads a statement still being built, which the translator refuses.
const ParamCase paramCases[] = {
    {"repeatedNameIsOneParameter", "select ID from T where ID = :Chave and :CHAVE > 0", "Chave", "CHAVE"},
    {"digitsAndOracleNameCharacters", "select :a1$#, :2 from dual", "a1$#|2", "A1$#|2"},
    {"literalsAndCommentsHoldNone", "select /* :c */ :p from dual where 'x:y' <> ':z' -- :w", "p", "P"},
    {"quotedNameHoldsNone", "select ID \":q\" from T where ID = :p", "p", "P"},
    {"blockOfStatements", "begin delete T where ID = :e; update T set NOME = :N where ID = :E; end;", "e|N", "E|N"},
    // The database components read "::" as an escaped colon; Oracle has no such operator.
    {"doubleColonIsNoParameter", "select 1 from dual where 1 = ::x", "",
     "ORA-00911: invalid character at line 1, column 30"},
    {"unterminatedLiteralWhileBuilding", "select ID from T where ID = :a and NOME = 'it''s :b", "a",
     "ORA-01756: quoted string not properly terminated at line 1, column 43"},
    {"unterminatedCommentWhileBuilding", "select :a from dual /* :b", "a",
     "ORA-01742: comment not properly terminated at line 1, column 21"},
};

class ParameterScan : public DbFixture, public ::testing::WithParamInterface<ParamCase> {};

TEST_P(ParameterScan, queryAndTranslatorReadTheSameParameters)
{
    const ParamCase& c = GetParam();
    Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QString::fromUtf8(c.text));
    QStringList names;
    for (int i = 0; i < q.ParamCount(); ++i)
        names << q.Params(i).Name();
    EXPECT_EQ(names.join(u'|'), QString::fromUtf8(c.params));

    sqlite().executeRaw(QStringLiteral("CREATE TABLE T (ID INTEGER, NOME VARCHAR2(40))"));
    db::sqlite::Translator translator(sqlite());
    QString translated;
    try {
        translated = translator.translateUncached(QString::fromUtf8(c.text)).parameters.join(u'|');
    } catch (const db::EDatabaseError& e) {
        translated = e.message();
    }
    EXPECT_EQ(translated, QString::fromUtf8(c.translation));
}

INSTANTIATE_TEST_SUITE_P(Texts, ParameterScan, ::testing::ValuesIn(paramCases),
                         [](const ::testing::TestParamInfo<ParamCase>& info) { return info.param.name; });

}  // namespace

TEST_F(QueryFixture, changingTheTextClosesTheQueryAndReadsItsParametersAgain)
{
    Query q(QStringLiteral("Data_Base"));
    q.SQL().Add(QStringLiteral("select ID from T where ID = :Chave -- :NotAParam"));
    q.SQL().Add(QStringLiteral("  and NOME <> ':literal' and ID <> :1 and :CHAVE > 0"));
    ASSERT_EQ(q.ParamCount(), 2) << "a repeated name is one parameter; comments and literals hold none";
    EXPECT_EQ(q.Params(0).Name(), "Chave");
    EXPECT_EQ(q.Params(1).Name(), "1") << "a parameter named by a digit is bound by that digit";
    q.ParamByName(QStringLiteral("chave")).SetAsInteger(2);
    q.ParamByName(QStringLiteral("1")).SetAsInteger(0);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);

    q.SQL().SetStrings(1, QStringLiteral("  or ID = :Outro"));
    EXPECT_FALSE(q.Active());
    ASSERT_EQ(q.ParamCount(), 2);
    EXPECT_EQ(q.Params(1).Name(), "Outro");
    EXPECT_FALSE(q.Params(1).Bound());
    EXPECT_EQ(q.Params(0).AsInteger(), 2) << "a parameter that stays keeps its value";
    EXPECT_EQ(failure([&] { q.Open(); }), "No value for parameter 'Outro'");

    q.Name = QStringLiteral("Q_Teste");
    EXPECT_EQ(failure([&] { q.ParamByName(QStringLiteral("Empresa")); }), "Q_Teste: Parameter 'Empresa' not found");
}

TEST_F(QueryFixture, eachBoundTypeAndNullReadsBackAsItsFieldType)
{
    const rtl::TDateTime noon = rtl::EncodeDate(2024, 1, 5) + rtl::EncodeTime(13, 30, 0, 0);
    Query insert(QStringLiteral("Data_Base"));
    insert.SQL().Add(QStringLiteral("INSERT INTO T (ID, VALOR, NOME, DATA) VALUES (:ID, :VALOR, :NOME, :DATA)"));
    insert.ParamByName(QStringLiteral("ID")).SetAsInteger(7);
    insert.ParamByName(QStringLiteral("VALOR")).SetAsFloat(2.5);
    insert.ParamByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("Açúcar"));
    insert.ParamByName(QStringLiteral("DATA")).SetAsDateTime(rtl::EncodeDate(2024, 1, 5));
    insert.ExecSQL();
    EXPECT_EQ(insert.RowsAffected(), 1);
    insert.ParamByName(QStringLiteral("ID")).SetAsInteger(8);
    insert.ParamByName(QStringLiteral("VALOR")).Clear();
    // An empty text is stored as NULL, as Oracle does.
    insert.ParamByName(QStringLiteral("NOME")).SetAsString(QString());
    insert.ParamByName(QStringLiteral("DATA")).SetAsDateTime(noon);
    insert.ExecSQL();

    Query q(QStringLiteral("Data_Base"));
    q.SQL().Add(QStringLiteral("select ID, VALOR, NOME, DATA from T where ID >= :MIN order by ID"));
    q.ParamByName(QStringLiteral("MIN")).SetAsFloat(7);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldNames(), QStringList({"ID", "VALOR", "NOME", "DATA"}));
    const FieldType types[] = {FieldType::Integer, FieldType::Float, FieldType::String, FieldType::Date};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(q.Fields(i).DataType(), types[i]) << q.Fields(i).FieldName().toStdString();

    EXPECT_EQ(q.FieldByName(QStringLiteral("ID")).AsInteger(), 7);
    EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR")).AsFloat(), 2.5);
    EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR")).AsString(), "2,5") << "FloatToStr with the decimal comma";
    EXPECT_EQ(q.FieldByName(QStringLiteral("NOME")).AsString(), "Açúcar");
    EXPECT_EQ(q.FieldByName(QStringLiteral("DATA")).AsString(), "05/01/2024") << "midnight prints the date alone";
    EXPECT_EQ(q.FieldByName(QStringLiteral("DATA")).AsDateTime(), rtl::EncodeDate(2024, 1, 5));
    EXPECT_EQ(q.FieldByName(QStringLiteral("DATA")).AsVariant().type(), rtl::VarType::Date);
    EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR")).AsVariant().type(), rtl::VarType::Double);
    EXPECT_EQ(q.FieldByName(QStringLiteral("ID")).AsVariant().type(), rtl::VarType::Integer);

    q.Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("DATA")).AsString(), "05/01/2024 13:30:00");
    const db::Field& valor = q.FieldByName(QStringLiteral("valor"));
    EXPECT_TRUE(valor.IsNull());
    EXPECT_EQ(valor.AsString(), "");
    EXPECT_EQ(valor.AsInteger(), 0);
    EXPECT_EQ(valor.AsFloat(), 0.0);
    EXPECT_TRUE(valor.AsVariant().isNull());
    EXPECT_TRUE(q.FieldByName(QStringLiteral("NOME")).IsNull());
}

TEST_F(QueryFixture, blobsKeepTheirBytes)
{
    sqlite().executeRaw(QStringLiteral("UPDATE T SET FOTO = x'0001FF80204253' WHERE ID = 1"));
    auto q = open(QStringLiteral("FOTO"));
    EXPECT_EQ(q->Fields(0).DataType(), FieldType::Blob);
    EXPECT_EQ(q->Fields(0).AsBytes(), QByteArray("\x00\x01\xff\x80 BS", 7)) << "x'...53' is 'S'";
}

TEST_F(QueryFixture, fieldsAreFoundWithoutRegardToCaseAndQuotedAliasesKeepTheirs)
{
    auto q = open(QStringLiteral("ID \"Id\", NOME as \"Nome Cliente\", ID, ID + 1 PROXIMO"));
    EXPECT_EQ(q->FieldNames(), QStringList({"Id", "Nome Cliente", "ID_1", "PROXIMO"}))
        << "a repeated column name gets a suffix, as the original engine named it";
    EXPECT_EQ(&q->FieldByName(QStringLiteral("nome cliente")), &q->Fields(1));
    EXPECT_EQ(q->FieldByName(QStringLiteral("proximo")).AsInteger(), 2);
    EXPECT_EQ(q->FieldByName(QStringLiteral("proximo")).DataType(), FieldType::Integer) << "typed by its values";
    q->Name = QStringLiteral("Q_Romaneio");
    EXPECT_EQ(failure([&] { q->FieldByName(QStringLiteral("CODIGO")); }), "Q_Romaneio: Field 'CODIGO' not found");
}

TEST_F(QueryFixture, navigationSetsEofBofAndRecNoAsTheOriginal)
{
    auto q = open();
    struct Step {
        const char* name;
        std::function<void()> move;
        int recNo;
        bool bof, eof;
    } steps[] = {
        {"after open: first row, Bof", [] {}, 1, true, false},
        {"next", [&] { q->Next(); }, 2, false, false},
        {"next to the last row", [&] { q->Next(); }, 3, false, false},
        {"next past the end stays and sets Eof", [&] { q->Next(); }, 3, false, true},
        {"prior", [&] { q->Prior(); }, 2, false, false},
        {"first", [&] { q->First(); }, 1, true, false},
        {"prior before the start sets Bof", [&] { q->Prior(); }, 1, true, false},
        {"last sets Eof", [&] { q->Last(); }, 3, false, true},
        {"recno", [&] { q->SetRecNo(2); }, 2, false, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.move();
        EXPECT_EQ(q->RecNo(), s.recNo);
        EXPECT_EQ(q->Bof(), s.bof);
        EXPECT_EQ(q->Eof(), s.eof);
        EXPECT_EQ(q->FieldByName(QStringLiteral("ID")).AsInteger(), s.recNo) << "IDs are 1..3 in order";
    }
    EXPECT_EQ(q->RecordCount(), 3);

    int seen = 0;
    for (q->First(); !q->Eof(); q->Next())
        ++seen;
    EXPECT_EQ(seen, 3);

    Query empty(QStringLiteral("Data_Base"));
    empty.SQL().Add(QStringLiteral("select ID from T where ID < 0"));
    empty.Open();
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_TRUE(empty.Eof());
    EXPECT_TRUE(empty.Bof());
    EXPECT_EQ(empty.RecNo(), 0);
    EXPECT_TRUE(empty.Fields(0).IsNull());

    q->Close();
    EXPECT_EQ(failure([&] { q->Next(); }), "Cannot perform this operation on a closed dataset");
}

TEST_F(QueryFixture, bookmarksReturnToTheirRowOnlyWithinOneOpening)
{
    auto q = open();
    q->Next();
    const db::Bookmark second = q->GetBookmark();
    q->Last();
    q->GotoBookmark(second);
    EXPECT_EQ(q->FieldByName(QStringLiteral("NOME")).AsString(), "dois");
    EXPECT_FALSE(q->Eof());

    q->Close();
    q->Open();
    EXPECT_FALSE(q->BookmarkValid(second));
    EXPECT_EQ(failure([&] { q->GotoBookmark(second); }), "Record not found");
}

TEST_F(QueryFixture, cachedEditsAreSeenOnTheQueryAndNeverReachTheDatabase)
{
    auto q = open();
    EXPECT_EQ(failure([&] { q->FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("x")); }),
              "Dataset not in edit or insert mode");
    q->Edit();
    q->FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("UM"));
    q->FieldByName(QStringLiteral("VALOR")).SetAsString(QStringLiteral("1,25"));  // text into a number field
    EXPECT_EQ(q->FieldByName(QStringLiteral("NOME")).AsString(), "UM") << "the edit buffer is what fields read";
    q->Post();
    q->Next();
    q->Edit();
    q->FieldByName(QStringLiteral("NOME")).Clear();
    q->Cancel();
    EXPECT_EQ(q->FieldByName(QStringLiteral("NOME")).AsString(), "dois");
    q->Edit();
    q->FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("DOIS"));
    q->First();  // moving posts, as the original did
    EXPECT_EQ(q->FieldByName(QStringLiteral("NOME")).AsString(), "UM");
    EXPECT_EQ(q->FieldByName(QStringLiteral("VALOR")).AsFloat(), 1.25);
    q->Next();
    EXPECT_EQ(q->FieldByName(QStringLiteral("NOME")).AsString(), "DOIS");

    auto fresh = open();
    EXPECT_EQ(fresh->FieldByName(QStringLiteral("NOME")).AsString(), "um");
    EXPECT_EQ(fresh->FieldByName(QStringLiteral("VALOR")).AsFloat(), 10.5);
}

TEST_F(QueryFixture, afterOpenAndAfterScrollFireWhenTheRecordMoves)
{
    Query q(QStringLiteral("Data_Base"));
    q.SQL().Add(QStringLiteral("select ID from T order by ID"));
    std::vector<QString> log;
    q.AfterOpen = [&](Query& self) { log.push_back(QStringLiteral("open %1").arg(self.RecordCount())); };
    q.AfterScroll = [&](Query& self) { log.push_back(QStringLiteral("scroll %1").arg(self.RecNo())); };
    q.Open();
    q.Next();
    q.Last();
    q.Next();  // at the end already: nothing moves
    EXPECT_EQ(log, (std::vector<QString>{"open 3", "scroll 1", "scroll 2", "scroll 3"}));
}

TEST_F(QueryFixture, disabledControlsHearNothingUntilEnabledThenOneRefresh)
{
    // Made before the query, so that it is still there when the query's end tells it.
    Recorder direct;
    Query q(QStringLiteral("Data_Base"));
    q.SQL().Add(QStringLiteral("select ID from T"));
    db::DataSource source(&q);
    std::vector<DataEvent> heard;
    const int id = source.subscribe([&](Query&, DataEvent e, const db::Field*) { heard.push_back(e); });
    q.addObserver(&direct);

    q.Open();
    q.Next();
    EXPECT_EQ(heard, (std::vector<DataEvent>{DataEvent::Opened, DataEvent::Scrolled}));

    heard.clear();
    int scrolls = 0;
    q.AfterScroll = [&](Query&) { ++scrolls; };
    q.DisableControls();
    q.DisableControls();
    q.First();
    q.Next();
    q.EnableControls();
    EXPECT_TRUE(heard.empty()) << "still disabled once";
    q.EnableControls();
    EXPECT_EQ(heard, std::vector<DataEvent>{DataEvent::DataSetChanged});
    EXPECT_EQ(scrolls, 2) << "events of the query itself still fire";

    source.unsubscribe(id);
    q.Close();
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(direct.events.back(), DataEvent::Closed);
}

TEST_F(QueryFixture, statementsRunWithTheWrongOperationOrNoTextFailClearly)
{
    Query q(QStringLiteral("Data_Base"));
    EXPECT_EQ(failure([&] { q.Open(); }), "No SQL statement available");
    q.SQL().Add(QStringLiteral("DELETE FROM T WHERE ID > 1"));
    EXPECT_TRUE(failure([&] { q.Open(); }).startsWith("Error creating cursor handle"));
    q.ExecSQL();
    EXPECT_EQ(q.RowsAffected(), 2);
    EXPECT_EQ(open()->RecordCount(), 1) << "each statement commits on its own";
}
