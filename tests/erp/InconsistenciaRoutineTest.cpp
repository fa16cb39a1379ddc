/*
 * Checks how pending accounting problems are copied into the table the listing window reads, and
 * how they are cleared again. SetUp seeds pending rows for two companies; the tests choose a
 * current company, run the package's blocks and compare the listed documents. The current company
 * is session state, so setEmpresa() has to come before the block it should affect.
 */
#include "RoutineFixture.h"

namespace {

using rtl::Variant;

// The error handler's two blocks and the listing window's query, as the library writes them.
const QString kGrava = QStringLiteral("BEGIN  ZEMAR_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
// The DELETE has no condition, so this block also removes the rows of companies that
// zera_inconsistencia leaves alone.
const QString kZeraEApaga = QStringLiteral(
    "BEGIN  ZEMAR_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE ZEMAR_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
const QString kListagem = QStringLiteral(
    "select i.*,\n       substr(i.descricao_erro, 1, 250) descricao\n  from zemar_fis.inconsistencia_contabilizacao i\n"
    "order by i.data,\n         i.especie\n ");

class InconsistenciaTest : public RoutineFixture {
protected:
    void SetUp() override
    {
        RoutineFixture::SetUp();
        // Days 45366 and 45367 are 15/03/2024 and 16/03/2024.
        s().raw(QStringLiteral(
            "INSERT INTO ZEMAR_FIS__CONTABILIZACAO_PENDENTE"
            " (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO, RESOLVIDA) VALUES"
            " (1, 45367, 501, 'NOTA SAIDA', 'NF 1201', 'Conta contábil do cliente não cadastrada', 0),"
            " (1, 45366, 502, 'NOTA SAIDA', 'NF 1188', 'Centro de custo inativo', 0),"
            " (1, 45366, 503, 'DUPLICATA', 'DP 77/1', 'Histórico padrão ausente', 0),"
            " (1, 45360, 400, 'NOTA SAIDA', 'NF 1100', 'Já corrigida', 1),"
            " (2, 45366, 601, 'NOTA SAIDA', 'NF 30', 'Conta de receita não informada', 0);"));
    }

    void setEmpresa(double company)
    {
        s().exec(QStringLiteral("BEGIN ZEMAR.PKG_ZEMAR.SET_EMPRESA(:empresa); END;"), {{QStringLiteral("empresa"), Variant(company)}});
    }
    QStringList listagem() { return s().column(kListagem, QStringLiteral("DOCUMENTO")); }
};

TEST_F(InconsistenciaTest, recordsTheUnresolvedProblemsOfTheCurrentCompanyOnce)
{
    setEmpresa(1);
    // The second run must give the same three rows: recording replaces what the company had
    // instead of adding to it.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        s().exec(kGrava);
        // By date, then kind: the two of the 15th (DUPLICATA before NOTA SAIDA), then the 16th.
        EXPECT_EQ(listagem(), (QStringList{QStringLiteral("DP 77/1"), QStringLiteral("NF 1188"), QStringLiteral("NF 1201")}));
    }
    // The first row is key 503, as day 45366 comes before 45367 and DUPLICATA sorts before NOTA
    // SAIDA.
    auto q = s().open(kListagem);
    EXPECT_EQ(q->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger(), 1);
    EXPECT_EQ(q->FieldByName(QStringLiteral("CHAVE")).AsInteger(), 503);
    EXPECT_EQ(q->FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("Histórico padrão ausente"));
}

TEST_F(InconsistenciaTest, withoutACurrentCompanyEveryCompanyIsRecorded)
{
    s().exec(kGrava);
    // Five rows are seeded and NF 1100 is already resolved, which leaves three of company 1 and
    // one of company 2.
    EXPECT_EQ(listagem().size(), 4);
}

TEST_F(InconsistenciaTest, clearingLeavesOtherCompaniesAndTheHandlersBlockEmptiesTheTable)
{
    setEmpresa(1);
    s().exec(kGrava);
    setEmpresa(2);
    s().exec(kGrava);
    // Company 2 is still current here, so only its NF 30 goes.
    s().exec(QStringLiteral("BEGIN ZEMAR_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia; END;"));
    EXPECT_EQ(listagem(), (QStringList{QStringLiteral("DP 77/1"), QStringLiteral("NF 1188"), QStringLiteral("NF 1201")}));
    s().exec(kZeraEApaga);
    EXPECT_TRUE(listagem().isEmpty());
}

}  // namespace
