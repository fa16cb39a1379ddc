#include "RoutineFixture.h"

namespace {

using rtl::Variant;

// Loads 10 to 12 of company 1 on 25/03/2024 (day 45376), with orders of several kinds.
class RomaneioTest : public RoutineFixture {
protected:
    void SetUp() override
    {
        RoutineFixture::SetUp();
        s().raw(QStringLiteral(
            "INSERT INTO ZEMAR_FIN__REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, NOME_FANTAZIA) VALUES"
            " (12, 'Carlos Eduardo Prates', 'Carlos'), (7, 'Ana Paula Nogueira', 'Ana Paula'),"
            " (30, 'Representações Oeste Ltda', NULL), (40, 'Bruno Lacerda', 'Bruno');"
            "INSERT INTO ZEMAR_VEN__ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, OBSERVACOES) VALUES"
            " (10, 1, 45376, '  Carregar câmara 2 primeiro  '), (11, 1, 45376, NULL), (12, 1, 45376, '   ');"
            // Load 10: two orders of Carlos, one of Ana Paula, one of a representative known only
            // by his company name, one cancelled of Bruno, one without a representative.
            "INSERT INTO ZEMAR_VEN__PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE,"
            "  CODIGO_REPRESENTANTE, SEQUENCIAL_ROMANEIO, SITUACAO, ORDEM_CARREGAMENTO, OBSERVACAO) VALUES"
            " (101, 1, 5001, 1, 12, 10, 'A', 3, 'Entregar pela manhã'),"
            " (102, 1, 5002, 2, 12, 10, 'A', 1, NULL),"
            " (103, 1, 5003, 3, 7, 10, 'A', 2, 'Paletizar'),"
            " (104, 1, 5004, 4, 30, 10, 'F', 4, '  '),"
            " (105, 1, 5005, 5, 40, 10, 'C', 5, 'Cancelado pelo cliente'),"
            " (106, 1, NULL, 6, NULL, 10, 'A', 6, 'Retirar no balcão'),"
            " (111, 1, 5011, 1, 40, 11, 'E', 1, 'Excluído');"));
    }
};

TEST_F(RomaneioTest, agentsOfALoadAreItsActiveOrdersRepresentativesByCode)
{
    const QStringList agentes = s().column(
        QStringLiteral("SELECT R.SEQUENCIAL_ROMANEIO,\n"
                       "       SUBSTR(ZEMAR_VEN.PKG_ROMANEIO.concatena_agente(R.SEQUENCIAL_ROMANEIO), 1, 250) Agente\n"
                       "  FROM ZEMAR_VEN.ROMANEIO R ORDER BY R.SEQUENCIAL_ROMANEIO"),
        QStringLiteral("Agente"));
    // Carlos once for his two orders; the cancelled order's Bruno and the order without a
    // representative add nothing; load 11 has only a deleted order, load 12 none.
    EXPECT_EQ(agentes, (QStringList{QStringLiteral("7 - Ana Paula, 12 - Carlos, 30 - Representações Oeste Ltda"),
                                    QString(), QString()}));
    EXPECT_TRUE(s().open(QStringLiteral("SELECT ZEMAR_VEN.PKG_ROMANEIO.CONCATENA_AGENTE(12) A FROM DUAL"))
                    ->FieldByName(QStringLiteral("A")).IsNull());
}

TEST_F(RomaneioTest, remarksOfALoadComeBeforeItsOrdersInLoadingOrder)
{
    auto remarks = [&](int load) {
        auto q = s().open(QStringLiteral("SELECT Zemar_Ven.PKG_Romaneio.CONCATENA_OBSERVACAO_TODAS(:SEQUENCIAL_ROMANEIO) Observacao FROM DUAL"),
                          {{QStringLiteral("SEQUENCIAL_ROMANEIO"), Variant(double(load))}});
        return q->FieldByName(QStringLiteral("Observacao")).IsNull() ? QStringLiteral("<null>")
                                                                       : q->FieldByName(QStringLiteral("Observacao")).AsString();
    };
    // Order 103 loads second, 101 third; 104's blank remark, cancelled 105 and deleted 111
    // are left out; 106 has no number and is named by its internal one.
    EXPECT_EQ(remarks(10), QStringLiteral("Carregar câmara 2 primeiro\n"
                                          "Pedido 5003: Paletizar\n"
                                          "Pedido 5001: Entregar pela manhã\n"
                                          "Pedido 106: Retirar no balcão"));
    EXPECT_EQ(remarks(11), QStringLiteral("<null>"));
    EXPECT_EQ(remarks(12), QStringLiteral("<null>"));
}

TEST_F(RomaneioTest, refusedInspectionServicesOfAClientLine)
{
    s().raw(QStringLiteral(
        "INSERT INTO ZEMAR_VEN__LINHA_CLIENTE (ID_LINHA_CLIENTE, CODIGO_CLIENTE, SEQUENCIAL_LINHA, LIMITE_DATA_PRODUCAO) VALUES"
        " (1, 1, 1, 0), (2, 2, 1, 10);"
        "INSERT INTO ZEMAR_FIN__CLIENTE_SIF_BLOQUEADO (ID_LINHA_CLIENTE, CODIGO_SIF) VALUES"
        " (1, '4507'), (1, '1234'), (1, '2890');"));
    struct Case {
        const char* name;
        Variant preference;
        QString manifest;   // as the manifest prints it
        QString restricao;  // as the shipping summary tests it
    };
    const Case cases[] = {
        {"three refused services", Variant(1), QStringLiteral("1234, 2890, 4507"), QStringLiteral("1234,2890,4507")},
        {"a preference without refusals", Variant(2), QString(), QStringLiteral("0")},
        {"no preference at all", Variant::null(), QString(), QStringLiteral("0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto q = s().open(QStringLiteral(
                              "SELECT REPLACE(ZEMAR_FIN.PKG_CLIENTE.SIF_BLOQUEADO(:ID),',',', ') SIF_BLOQUEADO,\n"
                              "       NVL(SUBSTR(ZEMAR_FIN.PKG_CLIENTE.SIF_BLOQUEADO(:ID),1,250),'0') RESTRICAO FROM DUAL"),
                          {{QStringLiteral("ID"), c.preference}});
        EXPECT_EQ(q->FieldByName(QStringLiteral("SIF_BLOQUEADO")).AsString(), c.manifest);
        EXPECT_EQ(q->FieldByName(QStringLiteral("RESTRICAO")).AsString(), c.restricao);
    }
}

}  // namespace
