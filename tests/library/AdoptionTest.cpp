// DBSync through the real plug-in: how it takes the host's "*BDE*" rows and its handle.
#include "PluginFixture.h"

#include "db/DatabaseError.h"

namespace {

class Adoption : public PluginTest {
protected:
    // Rows of the host's session table: name, value, position.
    void row(const QString& name, const QString& value, int position)
    {
        raw(QStringLiteral("INSERT INTO ZEMAR__ZEMAR_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('%1', '%2', %3);")
                .arg(name, value)
                .arg(position));
    }
    QStringList sessionRows()
    {
        return column(QStringLiteral("select name from zemar.zemar_session order by name"), QStringLiteral("name"));
    }
};

TEST_F(Adoption, takesTheRowsInPositionOrderAsTheWholeParameterListAndDeletesThem)
{
    // Inserted, named and positioned in three different orders, so that only n_value order
    // gives the expected list.
    row(QStringLiteral("*BDE*USER NAME"), QStringLiteral("ZEMAR_TESTE"), 2);
    row(QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("2"), 3);
    row(QStringLiteral("*BDE*SERVER NAME"), QStringLiteral("ERPPROD"), 1);
    // Every occurrence of the marker goes, not only the leading one.
    row(QStringLiteral("*BDE*SQLQRYMODE*BDE*"), QStringLiteral("SERVER"), 4);
    // Rows of the table's other users: not adopted and never deleted.
    row(QStringLiteral("ULTIMA_TELA"), QStringLiteral("F_Principal"), 0);
    row(QStringLiteral("X*BDE*PASSWORD"), QStringLiteral("nao-adotar"), 5);
    load();

    plugin.DBSync(nullptr, handle, nullptr);

    db::Database* database = pluginDatabase();
    ASSERT_NE(database, nullptr);
    EXPECT_EQ(database->Params().lines(),
              (QStringList{QStringLiteral("SERVER NAME=ERPPROD"), QStringLiteral("USER NAME=ZEMAR_TESTE"),
                           QStringLiteral("LANGUAGE=2"), QStringLiteral("SQLQRYMODE=SERVER")}));
    EXPECT_EQ(database->Handle(), handle);
    EXPECT_EQ(sessionRows(), (QStringList{QStringLiteral("ULTIMA_TELA"), QStringLiteral("X*BDE*PASSWORD")}));
}

TEST_F(Adoption, aSecondDBSyncWithoutNewRowsEmptiesTheParameterListAndKeepsTheHandle)
{
    row(QStringLiteral("*BDE*USER NAME"), QStringLiteral("ZEMAR_TESTE"), 1);
    row(QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("3"), 2);
    load();
    plugin.DBSync(nullptr, handle, nullptr);
    ASSERT_EQ(pluginDatabase()->Params().Count(), 2);

    plugin.DBSync(nullptr, handle, nullptr);

    EXPECT_EQ(pluginDatabase()->Params().Count(), 0);
    EXPECT_EQ(pluginDatabase()->Handle(), handle);
}

TEST_F(Adoption, aHandleOfAnotherEngineSessionIsRefusedAndItsRowsStay)
{
    db::DatabaseHandle* foreign = db::Engine::instance().OpenDatabase(
        QStringLiteral("ORACLE"), {QStringLiteral("SERVER NAME=:memory:")}, QStringLiteral("Outra"));
    erp::installSchema(*foreign->sqlite());
    foreign->sqlite()->executeRaw(QStringLiteral(
        "INSERT INTO ZEMAR__ZEMAR_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*USER NAME', 'ZEMAR_TESTE', 1);"));
    load();

    try {
        plugin.DBSync(nullptr, foreign, nullptr);
        ADD_FAILURE() << "the foreign handle was adopted";
    } catch (const db::EDatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Database handle owned by a different session"));
    }

    EXPECT_EQ(pluginDatabase()->Handle(), nullptr);
    QStringList left;
    {
        db::Database database;
        database.SetDatabaseName(QStringLiteral("FOREIGN_TEST"));
        database.SetSessionName(QStringLiteral("Outra"));
        database.SetHandle(foreign);
        db::Query query(database.DatabaseName());
        query.SetSessionName(database.SessionName());
        query.SQL().SetText(QStringLiteral("select name from zemar.zemar_session"));
        query.Open();
        for (; !query.Eof(); query.Next())
            left << query.FieldByName(QStringLiteral("name")).AsString();
    }
    EXPECT_EQ(left, QStringList{QStringLiteral("*BDE*USER NAME")});
    db::Engine::instance().CloseDatabase(foreign);
}

}  // namespace
