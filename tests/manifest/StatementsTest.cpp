// The window's statements as they stand, run on the fixture's ERP session.
#include "ManifestFixture.h"

#include "db/Query.h"
#include "manifest/U_Rel_Expedicao.h"

namespace {

class StatementsTest : public ManifestFixture {
protected:
    void SetUp() override
    {
        ManifestFixture::SetUp();
        form = app->CreateForm<TF_Rel_Expedicao>();
    }

    static QStringList coluna(db::Query& query, const QString& field)
    {
        QStringList values;
        for (query.First(); !query.Eof(); query.Next())
            values << query.FieldByName(field).AsString();
        return values;
    }

    TF_Rel_Expedicao* form = nullptr;
};

// "09" gives a sign position, blank for a positive code, then two digits; company 3 is not the
// user's. The list is ordered by that text.
TEST_F(StatementsTest, companiesShowTheCodeInTheDatabasePictureBeforeTheName)
{
    form->Q_Empresa->Open();
    EXPECT_EQ(coluna(*form->Q_Empresa, QStringLiteral("RAZAO_SOCIAL")),
              (QStringList{QStringLiteral("( 01) Frigorífico Serra Azul Ltda"), QStringLiteral("( 02) Distribuidora Campo Verde S/A")}));
}

// The design text lists the unsealed loads of the company and period, newest first, with their
// order, shipped-order and lot counts; 501 is listed although its time of day is 06:00.
TEST_F(StatementsTest, designLoadListHoldsUnsealedLoadsOfTheCompanyAndPeriodNewestFirst)
{
    db::Query& q = *form->Q_Romaneio;
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(1);
    q.ParamByName(QStringLiteral("DATA_INICIAL")).SetAsDateTime(kDia);
    q.ParamByName(QStringLiteral("DATA_FINAL")).SetAsDateTime(kDia);
    q.Open();
    EXPECT_EQ(coluna(q, QStringLiteral("SEQUENCIAL_ROMANEIO")),
              (QStringList{QStringLiteral("505"), QStringLiteral("504"), QStringLiteral("503"), QStringLiteral("501")}));
    EXPECT_EQ(coluna(q, QStringLiteral("PEDIDOS")), (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2")}));
    EXPECT_EQ(coluna(q, QStringLiteral("EXPEDIDOS")), (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0")}));
    EXPECT_EQ(coluna(q, QStringLiteral("AGENTE")).at(3), QStringLiteral("7 - AGENTE SUL"));
}

// The loads come through key 0 of the scratch table; 504, whose order has no representative,
// gives no row. The weight item of 9002 counts 0 units (net weight 0) and its kilograms as weight.
TEST_F(StatementsTest, designManifestHoldsOneRowPerItemOfTheListedLoadsThatHaveARepresentative)
{
    session->raw(QStringLiteral("INSERT INTO ZEMAR__CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 501), (0, 504), (1, 503);"));
    db::Query& q = *form->Q_Relatorio;
    q.Open();
    ASSERT_EQ(q.RecordCount(), 2);
    QStringList linhas;
    for (q.First(); !q.Eof(); q.Next())
        linhas << QStringList{q.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).AsString(),
                              q.FieldByName(QStringLiteral("QUANTIDADE")).AsString(),
                              q.FieldByName(QStringLiteral("PESO")).AsString(),
                              q.FieldByName(QStringLiteral("NOME_FANTASIA_AGENTE")).AsString(),
                              q.FieldByName(QStringLiteral("DESCRICAO_ORDEM_CARREGAMENTO")).AsString()}
                      .join(u'|');
    linhas.sort();
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("1|30|600|7 - AGENTE SUL|1 - FUNDO"),
                                   QStringLiteral("2|0|12,5|7 - AGENTE SUL|2 - PORTA")}));
}

}  // namespace
