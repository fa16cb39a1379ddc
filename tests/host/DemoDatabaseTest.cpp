// The demo database: reproducible from its seed, and holding the data that every printout
// needs, with the invariants the printouts' statements rely on.
#include "db/sqlite/SqliteConnection.h"
#include "erp/demo/DemoDatabase.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"

#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <map>

namespace {

// Fixed rather than taken from the clock, so that a run on another day generates and expects the
// same dates. The window tests and the anchor-day query compare stored dates against this day.
const QDate kAnchor(2026, 12, 15);

// Builds the settings shared by the tests; only the seed varies between calls. Members not set
// here keep their defaults, and the refusal test at the end relies on that for replace. The role
// password is searched for literally in a later query on ZEMAR__PARAMETRO_BANCO, so the two have
// to change together.
erp::DemoOptions options(quint64 seed)
{
    erp::DemoOptions result;
    result.seed = seed;
    result.anchor = kAnchor;
    result.rolePassword = QStringLiteral("senha-de-teste");
    return result;
}

// The first value of the first row of a SQLite statement, as text.
QString scalar(sqlite3* db, const QString& statement)
{
    // The temporary made by toUtf8() lives until the end of the prepare call, which is long enough
    // because SQLite keeps its own copy of the statement text.
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, statement.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    QString value;
    if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_type(stmt, 0) != SQLITE_NULL)
        value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    // The text was copied into value beforehand, because the pointer from sqlite3_column_text ends
    // with the statement.
    sqlite3_finalize(stmt);
    return value;
}

// Collects the first column of all the rows, in the order SQLite returns them. Unlike scalar, it
// keeps a row whose value is NULL, as a null string, so a missing tax number still reaches
// validDigits and fails there for its length.
std::vector<QString> column(sqlite3* db, const QString& statement)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, statement.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    std::vector<QString> values;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        values.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))));
    sqlite3_finalize(stmt);
    return values;
}

// A hash of every row of every table, by table name.
std::map<QString, QByteArray> tableChecksums(const QString& file)
{
    // Opens its own connection, so it works on files other than the fixture's. The handle below is
    // borrowed from this object and must not outlive it; the returned map holds only copies.
    db::sqlite::SqliteConnection connection({QStringLiteral("SERVER NAME=") + file});
    sqlite3* db = connection.handle();
    std::map<QString, QByteArray> sums;
    // The names come from the schema itself, so a table added to the generator is compared without
    // a change here.
    for (const QString& table : column(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        sqlite3_stmt* stmt = nullptr;
        // Rows are hashed in sequence, so their order must be fixed: without ORDER BY, SQLite
        // promises none. The quotes around the name let it be used whatever characters or keywords
        // it contains.
        sqlite3_prepare_v2(db, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table).toUtf8().constData(), -1,
                           &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                // For a number, SQLite converts the value to text here, so numbers are hashed in
                // their text form. The storage type itself does not enter the hash.
                const int bytes = sqlite3_column_bytes(stmt, i);
                const void* blob = sqlite3_column_blob(stmt, i);
                // A NULL and a zero-length value both have no blob pointer and add no bytes; only
                // the separator below marks their place.
                hash.addData(QByteArrayView(static_cast<const char*>(blob), blob ? bytes : 0));
                // Marks the end of each value. Without it the neighbouring values "ab", "c" and
                // "a", "bc" would feed the same bytes to the hash.
                hash.addData(QByteArrayView("\x1f", 1));
            }
        }
        sqlite3_finalize(stmt);
        // A table without rows gets the hash of no input, so it still has an entry and counts in
        // the comparison of the maps.
        sums[table] = hash.result();
    }
    return sums;
}

// The federal revenue's modulo-11 check, written out here on its own so that the generator's
// arithmetic is checked against an independent statement of the rule.
bool validDigits(const QString& number, int length)
{
    // The length test comes first and guards the indexing below: after it, number[0] and the
    // positions up to length - 1 exist. A null string stops here.
    if (number.size() != length || !std::all_of(number.begin(), number.end(), [](QChar c) { return c.isDigit(); }))
        return false;
    // Numbers made of one repeated digit can satisfy the arithmetic. For eleven ones the sums are
    // 54 and 65, both with remainder 10, giving check digits 1 and 1, so they need this separate
    // refusal.
    if (number.count(number[0]) == length)
        return false;
    // The last two positions are the check digits. The first is computed from the digits before
    // it, the second from those digits plus the first check digit, which by then has been
    // confirmed.
    for (int checked = length - 2; checked < length; ++checked) {
        int sum = 0;
        for (int i = 0; i < checked; ++i) {
            // With 11 digits the weights fall to 2 at the last summed position: 10 to 2 in the
            // first pass, 11 to 2 in the second. Otherwise they count 2 to 9 from the right and
            // start over, so twelve digits get 5 4 3 2 9 8 7 6 5 4 3 2.
            const int weight = length == 11 ? checked + 1 - i : 2 + (checked - 1 - i) % 8;
            sum += number[i].digitValue() * weight;
        }
        // Remainders 0 and 1 would give 11 or 10, which are not single digits, so they become 0.
        // For 11222333000181 the first sum is 102, remainder 3, digit 8; the second is 120,
        // remainder 10, digit 1.
        const int digit = sum % 11 < 2 ? 0 : 11 - sum % 11;
        if (number[checked].digitValue() != digit)
            return false;
    }
    return true;
}

// Tests the checker before the generated numbers depend on it. The altered numbers differ only in
// the last digit, so they pass the first round and must be caught by the second; the row of ones
// exercises the repeated-digit rule.
TEST(TaxNumberRule, acceptsPublishedExamplesAndRejectsAChangedDigit)
{
    EXPECT_TRUE(validDigits(QStringLiteral("11222333000181"), 14));
    EXPECT_FALSE(validDigits(QStringLiteral("11222333000182"), 14));
    EXPECT_TRUE(validDigits(QStringLiteral("52998224725"), 11));
    EXPECT_FALSE(validDigits(QStringLiteral("52998224726"), 11));
    EXPECT_FALSE(validDigits(QStringLiteral("11111111111"), 11));
}

// Generates one database for the whole suite and gives each test its own connection to it. The
// tests share the file, so they should only read it; a test that needs different data generates
// another file in the same directory, as the seed comparison does.
class DemoDatabase : public ::testing::Test {
protected:
    // Googletest calls this once, before the first test of the suite. The directory has to exist
    // before the file path can be formed and the generator can write there.
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        file = new QString(dir->filePath(QStringLiteral("demo.db")));
        erp::generateDemoDatabase(*file, options(7));
    }
    // Runs after the last test, when the fixture objects and their connections are already gone.
    // Deleting the QTemporaryDir removes the directory with the databases in it, including those
    // that a test added.
    static void TearDownTestSuite()
    {
        delete file;
        delete dir;
    }
    void SetUp() override { connection = std::make_unique<db::sqlite::SqliteConnection>(rtl::StringList{QStringLiteral("SERVER NAME=") + *file}); }

    // The handle belongs to connection and is valid only during the running test.
    sqlite3* db() const { return connection->handle(); }
    // Meant for statements that select a COUNT, which yield one row with a number. A statement
    // that SQLite cannot prepare throws in scalar instead of passing as 0.
    int count(const QString& statement) const { return scalar(db(), statement).toInt(); }

    // Static because the suite-level functions have no fixture object; pointers so that creation
    // and removal happen at those calls and not at program start and exit.
    static QTemporaryDir* dir;
    static QString* file;
    std::unique_ptr<db::sqlite::SqliteConnection> connection;
};

QTemporaryDir* DemoDatabase::dir = nullptr;
QString* DemoDatabase::file = nullptr;

// Compares table contents rather than the files, so only the stored rows matter. The second file
// with seed 7 must match in all tables; for seed 8 a difference is demanded only in the three
// named ones, since other tables may hold the same rows for any seed.
TEST_F(DemoDatabase, sameSeedGivesTheSameRowsAndAnotherSeedOthers)
{
    const QString again = dir->filePath(QStringLiteral("again.db"));
    const QString other = dir->filePath(QStringLiteral("other.db"));
    erp::generateDemoDatabase(again, options(7));
    erp::generateDemoDatabase(other, options(8));
    const auto first = tableChecksums(*file);
    // Keeps the equality below from being satisfied by two empty or nearly empty databases.
    EXPECT_GT(first.size(), 30u);
    EXPECT_EQ(tableChecksums(again), first);
    const auto different = tableChecksums(other);
    // Lookup with at() throws if a table is missing, which fails the test instead of comparing a
    // default entry.
    for (const char* table : {"ZEMAR_FIN__CLIENTE", "ZEMAR_VEN__ITEM_PEDIDO", "ZEMAR_MAT__NOTA_SAIDA"})
        EXPECT_NE(different.at(QString::fromUtf8(table)), first.at(QString::fromUtf8(table))) << table;
}

TEST_F(DemoDatabase, taxNumbersCarryValidCheckDigits)
{
    struct Case {
        const char* name;
        const char* statement;
        int length;
    };
    // The person type decides the length: 'J' rows carry 14 digits and 'F' rows 11. Only
    // ZEMAR_FIS__EMPRESA may leave the number NULL; in the other tables a NULL counts as an
    // invalid number.
    const Case cases[] = {
        {"company clients", "SELECT CGC FROM ZEMAR_FIN__CLIENTE WHERE TIPO_PESSOA = 'J'", 14},
        {"personal clients", "SELECT CGC FROM ZEMAR_FIN__CLIENTE WHERE TIPO_PESSOA = 'F'", 11},
        {"representatives as companies", "SELECT CGC FROM ZEMAR_FIN__REPRESENTANTE WHERE TIPO_PESSOA = 'J'", 14},
        {"representatives as persons", "SELECT CGC FROM ZEMAR_FIN__REPRESENTANTE WHERE TIPO_PESSOA = 'F'", 11},
        {"carriers", "SELECT CGC FROM ZEMAR_FIN__TRANSPORTADORA", 14},
        {"companies", "SELECT CNPJ FROM ZEMAR_FIS__EMPRESA WHERE CNPJ IS NOT NULL", 14},
        {"employees", "SELECT CPF FROM ZEMAR_RH__FUNCIONARIO", 11},
    };
    for (const Case& c : cases) {
        const std::vector<QString> numbers = column(db(), QString::fromUtf8(c.statement));
        // An empty result would skip the loop below and pass without having checked a number.
        EXPECT_FALSE(numbers.empty()) << c.name;
        for (const QString& number : numbers)
            EXPECT_TRUE(validDigits(number, c.length)) << c.name << ": " << number.toStdString();
    }
}

TEST_F(DemoDatabase, relationsThePrintoutsJoinOnHold)
{
    struct Case {
        const char* name;
        const char* statement;  // counts the rows that break the rule
    };
    // Most rules look for a missing partner row. A NULL representative is allowed, and only a code
    // that is present must exist. A lot reading needs an item that is also shipped, so a reading
    // on an item with EXPEDIDO = 0 counts as a violation too.
    const Case cases[] = {
        {"item without its order",
         "SELECT COUNT(*) FROM ZEMAR_VEN__ITEM_PEDIDO I WHERE NOT EXISTS "
         "(SELECT 1 FROM ZEMAR_VEN__PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO)"},
        {"item without its product",
         "SELECT COUNT(*) FROM ZEMAR_VEN__ITEM_PEDIDO I WHERE NOT EXISTS "
         "(SELECT 1 FROM ZEMAR_VEN__PRODUTO P WHERE P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO)"},
        {"load without orders",
         "SELECT COUNT(*) FROM ZEMAR_VEN__ROMANEIO R WHERE NOT EXISTS "
         "(SELECT 1 FROM ZEMAR_VEN__PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)"},
        {"order without its client",
         "SELECT COUNT(*) FROM ZEMAR_VEN__PEDIDO P WHERE NOT EXISTS "
         "(SELECT 1 FROM ZEMAR_FIN__CLIENTE C WHERE C.CODIGO_CLIENTE = P.CODIGO_CLIENTE)"},
        {"order naming a representative that does not exist",
         "SELECT COUNT(*) FROM ZEMAR_VEN__PEDIDO P WHERE P.CODIGO_REPRESENTANTE IS NOT NULL AND NOT EXISTS "
         "(SELECT 1 FROM ZEMAR_FIN__REPRESENTANTE R WHERE R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE)"},
        {"product without its line",
         "SELECT COUNT(*) FROM ZEMAR_VEN__PRODUTO P WHERE NOT EXISTS "
         "(SELECT 1 FROM ZEMAR_VEN__LINHA L WHERE L.SEQUENCIAL_LINHA = P.SEQUENCIAL_LINHA)"},
        {"lot reading without its item",
         "SELECT COUNT(*) FROM ZEMAR_VEN__ITEM_PEDIDO_LOTE L WHERE NOT EXISTS "
         "(SELECT 1 FROM ZEMAR_VEN__ITEM_PEDIDO I WHERE I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO AND I.EXPEDIDO = 1)"},
        {"invoice without product items",
         "SELECT COUNT(*) FROM ZEMAR_MAT__NOTA_SAIDA N WHERE NOT EXISTS "
         "(SELECT 1 FROM ZEMAR_VEN__ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND I.TIPO = 1)"},
        {"invoice without its ICMS summary",
         "SELECT COUNT(*) FROM ZEMAR_MAT__NOTA_SAIDA N WHERE NOT EXISTS "
         "(SELECT 1 FROM ZEMAR_FIS__RESUMO_ICMS_NOTA_SAIDA R WHERE R.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)"},
        {"shipped item without shipped quantities",
         "SELECT COUNT(*) FROM ZEMAR_VEN__ITEM_PEDIDO WHERE EXPEDIDO = 1 AND (QUANTIDADE_EXPEDIDO IS NULL OR QUANTIDADE_PESO IS NULL)"},
        {"company the demo user may not see",
         "SELECT COUNT(*) FROM ZEMAR_FIS__EMPRESA E WHERE NOT EXISTS "
         "(SELECT 1 FROM ZEMAR__USUARIO_EMPRESA U WHERE U.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND U.USUARIO = 'ZEMAR_DEMO')"},
    };
    // Zero is also the result for an empty table; the next test is what demands that rows exist.
    // EXPECT lets the loop go on, so one run reports all the broken rules by name.
    for (const Case& c : cases)
        EXPECT_EQ(count(QString::fromUtf8(c.statement)), 0) << c.name;
}

TEST_F(DemoDatabase, holdsEveryKindOfRowThePrintoutsShow)
{
    const double anchor = rtl::fromQDate(kAnchor);
    // The statement is a QString here, because the anchor-day query has the day number filled in
    // at run time.
    struct Case {
        const char* name;
        QString statement;  // counts rows of the kind
    };
    // Several kinds come in pairs so that both branches have data, such as prices above and below
    // the fiscal price; an equal price counts for neither. CAST drops the time of day, so a load
    // at any hour of the anchor day matches. The query for loads without a representative would
    // also accept a load without orders, but the relations test rules those out.
    const Case cases[] = {
        {"sealed loads", QStringLiteral("SELECT COUNT(*) FROM ZEMAR_VEN__ROMANEIO WHERE NUMERO_LACRE IS NOT NULL")},
        {"unsealed loads", QStringLiteral("SELECT COUNT(*) FROM ZEMAR_VEN__ROMANEIO WHERE NUMERO_LACRE IS NULL")},
        {"loads on the anchor day", QStringLiteral("SELECT COUNT(*) FROM ZEMAR_VEN__ROMANEIO WHERE CAST(DATA AS INTEGER) = %1").arg(anchor)},
        {"unit items", QStringLiteral("SELECT COUNT(*) FROM ZEMAR_VEN__ITEM_PEDIDO WHERE TIPO_UNIDADE_MEDIDA = 'U'")},
        {"weight items", QStringLiteral("SELECT COUNT(*) FROM ZEMAR_VEN__ITEM_PEDIDO WHERE TIPO_UNIDADE_MEDIDA = 'P'")},
        {"items not shipped", QStringLiteral("SELECT COUNT(*) FROM ZEMAR_VEN__ITEM_PEDIDO WHERE EXPEDIDO = 0")},
        {"items with lots", QStringLiteral("SELECT COUNT(DISTINCT SEQUENCIAL_ITEM_PEDIDO) FROM ZEMAR_VEN__ITEM_PEDIDO_LOTE")},
        {"labelled items", QStringLiteral("SELECT COUNT(*) FROM ZEMAR_VEN__ITEM_PEDIDO WHERE ROTULO IS NOT NULL")},
        {"items shipped without the scanner", QStringLiteral("SELECT COUNT(*) FROM ZEMAR_VEN__ITEM_PEDIDO WHERE MODO_EMBARQUE = 'B'")},
        {"items of FIFO campaigns", QStringLiteral("SELECT COUNT(*) FROM ZEMAR_VEN__ITEM_PEDIDO WHERE ID_CAMPANHA_FIFO IS NOT NULL")},
        {"cancelled orders", QStringLiteral("SELECT COUNT(*) FROM ZEMAR_VEN__PEDIDO WHERE SITUACAO = 'C'")},
        {"orders with an export invoice",
         QStringLiteral("SELECT COUNT(*) FROM ZEMAR_VEN__CONTAINER C JOIN ZEMAR_VEN__INVOICE I ON I.ID_INVOICE = C.ID_INVOICE")},
        {"entry lots with slaughter lots", QStringLiteral("SELECT COUNT(*) FROM ZEMAR_PCP__LOTE_ENTRADA WHERE ID_LOTE_ABATE IS NOT NULL")},
        {"invoices of origin A", QStringLiteral("SELECT COUNT(*) FROM ZEMAR_MAT__NOTA_SAIDA WHERE ORIGEM = 'A'")},
        {"invoices of other origins", QStringLiteral("SELECT COUNT(*) FROM ZEMAR_MAT__NOTA_SAIDA WHERE ORIGEM <> 'A'")},
        {"invoices with discounts", QStringLiteral("SELECT COUNT(*) FROM ZEMAR_MAT__NOTA_SAIDA WHERE DESCONTO_PROMOCIONAL > 0")},
        {"invoices with freight", QStringLiteral("SELECT COUNT(*) FROM ZEMAR_MAT__NOTA_SAIDA WHERE VALOR_FRETE > 0")},
        {"body texts with line breaks",
         QStringLiteral("SELECT COUNT(*) FROM ZEMAR_MAT__NOTA_SAIDA WHERE INSTR(OBSERVACOES_CORPO, char(13)) > 0")},
        {"group observations", QStringLiteral("SELECT COUNT(*) FROM ZEMAR_VEN__GRUPO_OBSERVACAO")},
        {"invoice prices above the fiscal price",
         QStringLiteral("SELECT COUNT(*) FROM ZEMAR_VEN__ITEM_SAIDA_PRODUTO I JOIN ZEMAR_VEN__ITEM_PRECO P "
                        "ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND P.SEQUENCIAL_TABELA_PRECO = "
                        "(SELECT TABELA_PAUTA FROM ZEMAR__CONFIG_ZEMAR) WHERE I.VALOR_UNITARIO > P.PRECO")},
        {"invoice prices below the fiscal price",
         QStringLiteral("SELECT COUNT(*) FROM ZEMAR_VEN__ITEM_SAIDA_PRODUTO I JOIN ZEMAR_VEN__ITEM_PRECO P "
                        "ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND P.SEQUENCIAL_TABELA_PRECO = "
                        "(SELECT TABELA_PAUTA FROM ZEMAR__CONFIG_ZEMAR) WHERE I.VALOR_UNITARIO < P.PRECO")},
        {"pending accounting problems", QStringLiteral("SELECT COUNT(*) FROM ZEMAR_FIS__CONTABILIZACAO_PENDENTE WHERE RESOLVIDA = 0")},
        {"print rights of the demo user",
         QStringLiteral("SELECT COUNT(*) FROM ZEMAR__PERMISSAO_USUARIO WHERE USUARIO = 'ZEMAR_DEMO' AND ACAO = 'print' AND PERMITIDO = 1")},
        {"the role password setting",
         QStringLiteral("SELECT COUNT(*) FROM ZEMAR__PARAMETRO_BANCO WHERE NOME = 'SENHA_ROLE_ZEMAR_USER' AND VALOR = 'senha-de-teste'")},
        {"a load whose orders have no representative",
         QStringLiteral("SELECT COUNT(*) FROM ZEMAR_VEN__ROMANEIO R WHERE NOT EXISTS (SELECT 1 FROM ZEMAR_VEN__PEDIDO P "
                        "WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND P.CODIGO_REPRESENTANTE IS NOT NULL)")},
        // The manifest checks the net weight on its first row only: this one is loaded after
        // another order of the same loading place and packing type.
        {"a weight item without net weight after the first row of its load",
         QStringLiteral("SELECT COUNT(*) FROM ZEMAR_VEN__ITEM_PEDIDO I JOIN ZEMAR_VEN__PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO "
                        "JOIN ZEMAR_VEN__PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
                        "WHERE I.TIPO_UNIDADE_MEDIDA = 'P' AND PR.PESO_LIQUIDO = 0 AND EXISTS (SELECT 1 FROM ZEMAR_VEN__PEDIDO P2 "
                        "WHERE P2.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO AND P2.ORDEM_CARREGAMENTO < P.ORDEM_CARREGAMENTO)")},
        {"a partly shipped load",
         QStringLiteral("SELECT COUNT(*) FROM ZEMAR_VEN__ROMANEIO R WHERE EXISTS (SELECT 1 FROM ZEMAR_VEN__PEDIDO P JOIN "
                        "ZEMAR_VEN__ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO WHERE P.SEQUENCIAL_ROMANEIO = "
                        "R.SEQUENCIAL_ROMANEIO AND I.EXPEDIDO = 1) AND EXISTS (SELECT 1 FROM ZEMAR_VEN__PEDIDO P JOIN "
                        "ZEMAR_VEN__ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO WHERE P.SEQUENCIAL_ROMANEIO = "
                        "R.SEQUENCIAL_ROMANEIO AND I.EXPEDIDO = 0)")},
        {"lines with a loading place", QStringLiteral("SELECT COUNT(*) FROM ZEMAR_VEN__LINHA WHERE LOCAL_EMBARQUE > 0")},
        {"lines with PEPS by production date", QStringLiteral("SELECT COUNT(*) FROM ZEMAR_VEN__LINHA WHERE HABILITA_PEPS = 1")},
        {"lines with PEPS by validity", QStringLiteral("SELECT COUNT(*) FROM ZEMAR_VEN__LINHA WHERE HABILITA_PEPS = 2")},
        {"orders of a client with a production-date limit and refused inspection services",
         QStringLiteral("SELECT COUNT(*) FROM ZEMAR_VEN__PEDIDO P JOIN ZEMAR_VEN__LINHA_CLIENTE L ON L.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
                        "WHERE L.LIMITE_DATA_PRODUCAO > 0 AND EXISTS (SELECT 1 FROM ZEMAR_FIN__CLIENTE_SIF_BLOQUEADO S "
                        "WHERE S.ID_LINHA_CLIENTE = L.ID_LINHA_CLIENTE)")},
        {"orders with a sales order", QStringLiteral("SELECT COUNT(*) FROM ZEMAR_VEN__CONTAINER C JOIN ZEMAR_VEN__INVOICE I "
                                                    "ON I.ID_INVOICE = C.ID_INVOICE JOIN ZEMAR_VEN__ORDEM_VENDA O ON O.ID_ORDEM_VENDA = I.ID_ORDEM_VENDA")},
        {"slaughter lots of the company of the configured country",
         QStringLiteral("SELECT COUNT(*) FROM ZEMAR_PCP__LOTE_ABATE L JOIN ZEMAR_FIS__EMPRESA E ON E.CODIGO_EMPRESA = L.CODIGO_EMPRESA "
                        "JOIN ZEMAR__CONFIG_ZEMAR C ON C.CODIGO_PAIS_EMPRESA = E.CODIGO_PAIS")},
        {"a company of the configured country",
         QStringLiteral("SELECT COUNT(*) FROM ZEMAR_FIS__EMPRESA E JOIN ZEMAR__CONFIG_ZEMAR C "
                        "ON C.CODIGO_PAIS_EMPRESA = E.CODIGO_PAIS WHERE E.CODIGO_PAIS = 5860")},
    };
    for (const Case& c : cases)
        EXPECT_GT(count(c.statement), 0) << c.name;

    // Scale 1 is "a few thousand items and a few hundred invoices".
    EXPECT_GE(count(QStringLiteral("SELECT COUNT(*) FROM ZEMAR_VEN__ITEM_PEDIDO")), 2000);
    // Both limits are minimums, which leaves the generator free to produce more rows.
    EXPECT_GE(count(QStringLiteral("SELECT COUNT(*) FROM ZEMAR_MAT__NOTA_SAIDA")), 150);
}

// Dates are stored as day numbers, so the differences here are in days and a fraction is the time
// of day. The MIN checks also catch an empty table, whose result reads as 0 and lies far below the
// window.
TEST_F(DemoDatabase, datesLieInTheWindowAroundTheAnchor)
{
    const double anchor = rtl::fromQDate(kAnchor);
    // Six weeks up to the anchor and three days after it (the last day until its end).
    EXPECT_GE(scalar(db(), QStringLiteral("SELECT MIN(DATA) FROM ZEMAR_VEN__ROMANEIO")).toDouble(), anchor - 42);
    // The limit is exclusive: a load at 18:00 on the third day after the anchor is anchor + 3.75
    // and passes, while midnight of the fourth day does not.
    EXPECT_LT(scalar(db(), QStringLiteral("SELECT MAX(DATA) FROM ZEMAR_VEN__ROMANEIO")).toDouble(), anchor + 4);
    EXPECT_GE(scalar(db(), QStringLiteral("SELECT MIN(DATA_EMISSAO) FROM ZEMAR_MAT__NOTA_SAIDA")).toDouble(), anchor - 42);
    // Invoices have a tighter upper limit than loads: none may be dated later than the anchor
    // value itself.
    EXPECT_LE(scalar(db(), QStringLiteral("SELECT MAX(DATA_EMISSAO) FROM ZEMAR_MAT__NOTA_SAIDA")).toDouble(), anchor);
    // Goods are produced before they are shipped.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ZEMAR_PCP__LOTE_ENTRADA WHERE DATA_PRODUCAO > DATA_MOVIMENTACAO_SAIDA")), 0);
}

TEST_F(DemoDatabase, someCompaniesHaveALogoPictureAndOthersNone)
{
    sqlite3_stmt* stmt = nullptr;
    // ASSERT leaves the test at once, since the loop below cannot work without a prepared
    // statement.
    ASSERT_EQ(sqlite3_prepare_v2(db(), "SELECT LOGOTIPO FROM ZEMAR_FIS__EMPRESA", -1, &stmt, nullptr), SQLITE_OK);
    int pictures = 0;
    int none = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        // NULL is the expected form of "no logo". It is tested before the bytes are read, so that
        // anything else, even an empty value, has to decode as a picture.
        if (sqlite3_column_type(stmt, 0) == SQLITE_NULL) {
            ++none;
            continue;
        }
        // QByteArray copies the bytes, because SQLite's pointer is valid only until the next step
        // or the finalize.
        const QByteArray bytes(static_cast<const char*>(sqlite3_column_blob(stmt, 0)), sqlite3_column_bytes(stmt, 0));
        // Naming the format makes data in another image format fail to load; the null image it
        // returns then fails both expectations below.
        const QImage image = QImage::fromData(bytes, "PNG");
        EXPECT_FALSE(image.isNull());
        EXPECT_GT(image.width(), image.height());
        ++pictures;
    }
    sqlite3_finalize(stmt);
    // Both kinds are required, so that printing with and without a logo can be tried on the same
    // database.
    EXPECT_GT(pictures, 0);
    EXPECT_GT(none, 0);
}

// Needs no generated database, so it uses a plain TEST with its own directory. Each case must
// throw and leave the existing file as it was, byte for byte.
TEST(DemoDatabaseFile, refusesAnExistingFileAndBadOptionsWithoutTouchingTheFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("demo.db"));
    {
        // The inner block closes the file at its end, so the text is written out and the file no
        // longer held open when the generator runs.
        QFile existing(file);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("keep me");
    }
    erp::DemoOptions noAnchor = options(1);
    noAnchor.anchor = QDate();
    // With replacement allowed, the existing file is no reason to refuse, so the exception has to
    // come from the missing anchor. The case also shows that the options are checked before the
    // old file is removed.
    noAnchor.replace = true;
    erp::DemoOptions noPassword = options(1);
    noPassword.rolePassword.clear();
    // Same reason as for the missing anchor: only the cleared password is left to cause the
    // refusal.
    noPassword.replace = true;
    struct Case {
        const char* name;
        // This member hides the options() function only inside the struct; the calls in the array
        // below still reach the function.
        erp::DemoOptions options;
    };
    const Case cases[] = {{"existing file", options(1)}, {"no anchor", noAnchor}, {"no role password", noPassword}};
    for (const Case& c : cases) {
        // Only rtl::Exception or a type derived from it counts; any other exception type fails the
        // case.
        EXPECT_THROW(erp::generateDemoDatabase(file, c.options), rtl::Exception) << c.name;
        QFile kept(file);
        // Opening for reading does not create a file, so this fails if the generator deleted the
        // old one; the comparison below catches a truncated or overwritten one.
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("keep me")) << c.name;
    }
}

}  // namespace
