// The manifest report laid out into page-model dumps (golden/*.dump) over a small ERP database.
// The master rows come from a table of this test shaped as the manifest query's result, so that
// the layout is checked apart from that statement; the three summaries run their own statements
// on the ERP tables below. The goldens follow the layout tables: every item sits at the page's
// 6.35 mm margin plus the top of its band instance plus its place in the band, in hundredths of
// a millimetre; the comments of each test say where the bands fall.
#include "../frame/FrameFixture.h"
#include "GoldenDump.h"

#include "manifest/Rpt_Romaneio_Carregamento.h"
#include "manifest/U_Rel_Expedicao.h"

#include "db/Query.h"
#include "report/DBText.h"
#include "report/Layout.h"
#include "report/PageDump.h"
#include "report/SubReport.h"
#include "rtl/DateTime.h"
#include "vcl/CheckBox.h"
#include "vcl/DBLookupComboBox.h"
#include "vcl/DateEdit.h"


namespace {

// Products (code, description, net kg, kind, packing, conservation): ACEM CX 1001, 20, CX,
// Papelão, CONGELADO; FIGADO CX 900, 12, CX, Papelão, CONGELADO; COSTELA PECA 3001, 8, PC,
// Plástico, RESFRIADO, all of line 10 (one loading place, no PEPS); PALETA SUINA CX 1005, 18,
// CX, Papelão, CONGELADO and LOMBO SUINO PECA 3005, 2.5, PC, Papelão, RESFRIADO of line 20
// (loading place 2, PEPS by production date).
// Load 30 (domestic): order 3000 (client 500, position 1, remark, invoice 123456) with ACEM 12,
// FIGADO 31.5 kg and COSTELA 4; order 3001 (client 501, position 2, a blank remark, no invoice)
// with ACEM 3 shipped without the reader, and PALETA 6.
// Load 31 (export: container MSKU1234567, invoice INV-2026/015, sales order 77): order 3100
// with PALETA 10 and LOMBO 8 kg, nothing shipped.
// Load 32: order 3200 with PALETA 4 and LOMBO 6 shipped, their boxes read: PALETA 18.1 + 18.2 kg
// of 10/12 (valid to 10/03) and 18.0 + 18.1 of 11/12 (to 11/03), LOMBO six pieces of 2.55 kg of
// 10/12 (to 10/03), all of slaughter lot 501 of 08/12 from ESTANCIA SAN JOSE.
const char* const kBanco = R"(
INSERT INTO ZEMAR_FIS__EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico Serra Azul Ltda');
INSERT INTO ZEMAR__CONFIG_ZEMAR (ID, CODIGO_PAIS_EMPRESA) VALUES (1, 1058);
INSERT INTO ZEMAR_VEN__LINHA (SEQUENCIAL_LINHA, CODIGO_LINHA, DESCRICAO, LOCAL_EMBARQUE, HABILITA_PEPS) VALUES
 (1, 10, 'BOVINOS', NULL, 0), (2, 20, 'SUINOS', 2, 1);
INSERT INTO ZEMAR_VEN__EMBALAGEM (ID_EMBALAGEM, TIPO) VALUES (1, 'Papelão'), (2, 'Plástico');
INSERT INTO ZEMAR_VEN__TIPO_CONSERVACAO (ID_TIPO_CONSERVACAO, DESCRICAO) VALUES (1, 'CONGELADO'), (2, 'RESFRIADO');
INSERT INTO ZEMAR_VEN__PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO_PRODUTO, SEQUENCIAL_LINHA,
  PESO_LIQUIDO, ESPECIE_VOLUME, ID_EMBALAGEM, ID_TIPO_CONSERVACAO) VALUES
 (100, 1001, 'ACEM CX', 1, 20, 'CX', 1, 1), (101, 900, 'FIGADO CX', 1, 12, 'CX', 1, 1),
 (102, 3001, 'COSTELA PECA', 1, 8, 'PC', 2, 2), (103, 1005, 'PALETA SUINA CX', 2, 18, 'CX', 1, 1),
 (104, 3005, 'LOMBO SUINO PECA', 2, 2.5, 'PC', 1, 2);
INSERT INTO ZEMAR_VEN__ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, OBSERVACOES) VALUES
 (30, 1, 46370, 'CARREGAR PELA PORTA LATERAL'), (31, 1, 46370, 'CONTAINER REFRIGERADO A -18 GRAUS'),
 (32, 1, 46370, NULL);
INSERT INTO ZEMAR_VEN__PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SITUACAO,
  ORDEM_CARREGAMENTO, OBSERVACAO) VALUES
 (3000, 1, 500, 30, 'A', 1, 'ENTREGAR ATE 10H'), (3001, 1, 501, 30, 'F', 2, '   '),
 (3100, 1, 502, 31, 'A', 1, NULL), (3200, 1, 500, 32, 'A', 1, NULL);
INSERT INTO ZEMAR_VEN__ORDEM_VENDA (ID_ORDEM_VENDA) VALUES (77);
INSERT INTO ZEMAR_VEN__INVOICE (ID_INVOICE, NUMERO_INVOICE, ID_ORDEM_VENDA) VALUES (1, 'INV-2026/015', 77);
INSERT INTO ZEMAR_VEN__CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, NUMERO_CONTAINER, ID_INVOICE) VALUES
 (1, 3100, 'MSKU1234567', 1);
INSERT INTO ZEMAR_VEN__ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,
  QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, EXPEDIDO) VALUES
 (1, 3000, 100, 12, NULL, NULL, 'U', 'L', 0), (2, 3000, 101, 31.5, NULL, 31.5, 'P', 'L', 0),
 (3, 3001, 100, 3, 3, 60, 'U', 'B', 1), (4, 3000, 102, 4, NULL, NULL, 'U', 'L', 0),
 (5, 3001, 103, 6, NULL, NULL, 'U', 'L', 0),
 (6, 3100, 103, 10, NULL, NULL, 'U', 'L', 0), (7, 3100, 104, 8, NULL, 8, 'P', 'L', 0),
 (8, 3200, 103, 4, 4, 72.4, 'U', 'L', 1), (9, 3200, 104, 6, 6, 15.3, 'U', 'L', 1);
INSERT INTO ZEMAR_VEN__ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE, PESO) VALUES
 (900, 8, 4, 72.4), (901, 9, 6, 15.3);
INSERT INTO ZEMAR_PCP__LOTE_ABATE (ID_LOTE_ABATE, CODIGO_EMPRESA, NUMERO_LOTE, DATA_ABATE, ORIGEM) VALUES
 (1, 1, 501, 46364, 'ESTANCIA SAN JOSE');
INSERT INTO ZEMAR_PCP__LOTE_ENTRADA (ID_LOTE_ENTRADA, CODIGO_EMPRESA, SEQUENCIAL_PRODUTO, PESO, DATA_PRODUCAO,
  DATA_VALIDADE, ID_ITEM_PEDIDO_LOTE, SITUACAO, ID_LOTE_ABATE) VALUES
 (1, 1, 103, 18.1, 46366, 46456, 900, 'S', 1), (2, 1, 103, 18.2, 46366, 46456, 900, 'S', 1),
 (3, 1, 103, 18.0, 46367, 46457, 900, 'S', 1), (4, 1, 103, 18.1, 46367, 46457, 900, 'S', 1),
 (5, 1, 104, 2.55, 46366, 46456, 901, 'S', 1), (6, 1, 104, 2.55, 46366, 46456, 901, 'S', 1),
 (7, 1, 104, 2.55, 46366, 46456, 901, 'S', 1), (8, 1, 104, 2.55, 46366, 46456, 901, 'S', 1),
 (9, 1, 104, 2.55, 46366, 46456, 901, 'S', 1), (10, 1, 104, 2.55, 46366, 46456, 901, 'S', 1);
)";

// The rows the manifest query gives for those loads, in its order (load, loading place, packing
// type, loading position, order).
const char* const kLinhasManifesto = R"(
CREATE TABLE ZEMAR__MANIFESTO_TESTE (ORDEM INTEGER, SEQUENCIAL_ROMANEIO INTEGER, NUMERO_INVOICE VARCHAR2(20),
  ID_ORDEM_VENDA INTEGER, NUMERO_CONTAINER VARCHAR2(20), TIPO_EMBARQUE VARCHAR2(10), OBSERVACOES VARCHAR2(2000),
  DATA DATE, SEQUENCIAL_PEDIDO INTEGER, PEDIDO INTEGER, ORDEM_CARREGAMENTO INTEGER,
  NOME_FANTASIA_CLIENTE VARCHAR2(80), CODIGO_PRODUTO VARCHAR2(20), DESCRICAO_PRODUTO VARCHAR2(38),
  QUANTIDADE_EXIBIR NUMBER, CODIGO_UNIDADE_MEDIDA VARCHAR2(2), AGENTE VARCHAR2(250),
  DESCRICAO_ORDEM_CARREGAMENTO VARCHAR2(20), LOCAL_EMBARQUE_DEF VARCHAR2(40), LOCAL_EMBARQUE INTEGER,
  CIDADE_AGENTE VARCHAR2(40), UF_AGENTE VARCHAR2(2), HABILITA_PEPS INTEGER, CIDADE VARCHAR2(40),
  TIPO_EMBALAGEM VARCHAR2(30), LIMITE_DATA_PRODUCAO INTEGER, SIF_BLOQUEADO VARCHAR2(250),
  PLACA_VEICULO VARCHAR2(8), UF_PLACA VARCHAR2(2), ID_CAMPANHA_FIFO VARCHAR2(80), OBS_PEDIDO VARCHAR2(2000),
  MAIOR_NOTA INTEGER);
INSERT INTO ZEMAR__MANIFESTO_TESTE VALUES
 (1, 30, NULL, NULL, NULL, '', 'CARREGAR PELA PORTA LATERAL', 46370, 3000, 2, 1, '500 - MERCADO BOM PRECO',
  '1001', 'ACEM CX', 12, 'UN', '10 - REPRESENTACOES SUL', '1 - FUNDO', 'Local de Embarque Único', 0, 'CHAPECO',
  'SC', 0, 'CHAPECO', 'Papelão', 30, '1234, 5678', 'ABC1D23', 'SC', '', 'ENTREGAR ATE 10H', 123456),
 (2, 30, NULL, NULL, NULL, '', 'CARREGAR PELA PORTA LATERAL', 46370, 3000, 2, 1, '500 - MERCADO BOM PRECO',
  '900', 'FIGADO CX', 31.5, 'KG', '10 - REPRESENTACOES SUL', '1 - FUNDO', 'Local de Embarque Único', 0, 'CHAPECO',
  'SC', 0, 'CHAPECO', 'Papelão', NULL, NULL, 'ABC1D23', 'SC', '', 'ENTREGAR ATE 10H', 123456),
 (3, 30, NULL, NULL, NULL, '(S/LEITOR)', 'CARREGAR PELA PORTA LATERAL', 46370, 3001, 2, 2,
  '501 - ACOUGUE CENTRAL', '1001', 'ACEM CX', 3, 'UN', '10 - REPRESENTACOES SUL', '2 - PORTA',
  'Local de Embarque Único', 0, 'CHAPECO', 'SC', 0, 'XANXERE', 'Papelão', NULL, NULL, 'ABC1D23', 'SC', '', '   ',
  NULL),
 (4, 30, NULL, NULL, NULL, '', 'CARREGAR PELA PORTA LATERAL', 46370, 3000, 2, 1, '500 - MERCADO BOM PRECO',
  '3001', 'COSTELA PECA', 4, 'UN', '10 - REPRESENTACOES SUL', '1 - FUNDO', 'Local de Embarque Único', 0, 'CHAPECO',
  'SC', 0, 'CHAPECO', 'Plástico', NULL, NULL, 'ABC1D23', 'SC', '', 'ENTREGAR ATE 10H', 123456),
 (5, 30, NULL, NULL, NULL, '', 'CARREGAR PELA PORTA LATERAL', 46370, 3001, 2, 2, '501 - ACOUGUE CENTRAL',
  '1005', 'PALETA SUINA CX', 6, 'UN', '10 - REPRESENTACOES SUL', '2 - PORTA', 'Local Embarque: 2', 2, 'CHAPECO',
  'SC', 1, 'XANXERE', 'Papelão', NULL, NULL, 'ABC1D23', 'SC', 'Campanha FIFO: 7 (Dt.Prod: 10/12/2026 a 12/12/2026)',
  '   ', NULL),
 (6, 31, 'INV-2026/015', 77, 'MSKU1234567', '', 'CONTAINER REFRIGERADO A -18 GRAUS', 46370, 3100, 1, 1,
  '502 - IMPORTADORA DEL ESTE', '1005', 'PALETA SUINA CX', 10, 'UN', '10 - REPRESENTACOES SUL', '1 - FUNDO',
  'Local Embarque: 2', 2, 'CHAPECO', 'SC', 1, 'CIUDAD DEL ESTE', 'Papelão', NULL, NULL, 'XYZ9A87', 'PR', '', NULL,
  NULL),
 (7, 31, 'INV-2026/015', 77, 'MSKU1234567', '', 'CONTAINER REFRIGERADO A -18 GRAUS', 46370, 3100, 1, 1,
  '502 - IMPORTADORA DEL ESTE', '3005', 'LOMBO SUINO PECA', 8, 'KG', '10 - REPRESENTACOES SUL', '1 - FUNDO',
  'Local Embarque: 2', 2, 'CHAPECO', 'SC', 1, 'CIUDAD DEL ESTE', 'Papelão', NULL, NULL, 'XYZ9A87', 'PR', '', NULL,
  NULL),
 (8, 32, NULL, NULL, NULL, '', ' ', 46370, 3200, 1, 1, '500 - MERCADO BOM PRECO', '1005', 'PALETA SUINA CX', 4,
  'UN', '10 - REPRESENTACOES SUL', '1 - FUNDO', 'Local Embarque: 2', 2, 'CHAPECO', 'SC', 1, 'CHAPECO', 'Papelão',
  NULL, NULL, 'ABC1D23', 'SC', '', NULL, 654321),
 (9, 32, NULL, NULL, NULL, '', ' ', 46370, 3200, 1, 1, '500 - MERCADO BOM PRECO', '3005', 'LOMBO SUINO PECA', 6,
  'UN', '10 - REPRESENTACOES SUL', '1 - FUNDO', 'Local Embarque: 2', 2, 'CHAPECO', 'SC', 1, 'CHAPECO', 'Papelão',
  NULL, NULL, 'ABC1D23', 'SC', '', NULL, 654321);
)";

class ManifestoTest : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        session->raw(QString::fromUtf8(kBanco));
        session->raw(QString::fromUtf8(kLinhasManifesto));
        session->exec(QStringLiteral("BEGIN ZEMAR.PKG_ZEMAR.SET_EMPRESA(1); END;"));
        form = std::make_unique<TF_Rel_Expedicao>(*app);
        form->Q_Empresa->Open();
        form->combo_empresas->SetKeyValue(1);
        form->UlmarDateTimeEdit1->SetDate(46370);
        form->UlmarDateTimeEdit2->SetDate(46371);
    }
    void TearDown() override
    {
        form.reset();
        FrameFixture::TearDown();
    }

    Rpt_Romaneio_Carregamento& relatorio() { return *form->ppRpt_Romaneio_Carregamento; }

    // The manifest of loads (as the print orders them) laid out at 15/12/2026 14:30.
    std::vector<report::Page> imprime(const QString& cargas)
    {
        db::Query& q = *form->Q_Relatorio;
        q.Close();
        q.SQL().SetText(QStringLiteral("SELECT * FROM ZEMAR.MANIFESTO_TESTE WHERE SEQUENCIAL_ROMANEIO IN (%1) ORDER BY ORDEM")
                            .arg(cargas));
        q.Open();
        report::Layout layout(relatorio(), relatorio().Metrics(),
                              rtl::EncodeDate(2026, 12, 15) + rtl::EncodeTime(14, 30, 0, 0));
        return layout.run();
    }

    std::unique_ptr<TF_Rel_Expedicao> form;
};

bool temTexto(const std::vector<report::Page>& pages, size_t page, const QString& text)
{
    for (const report::PageItem& item : pages.at(page).items)
        if (const auto* t = std::get_if<report::TextItem>(&item); t && t->text == text)
            return true;
    return false;
}

// Load 30 with the preference columns and the remarks per order, country 1058 (no slaughter
// summary). Page 1, one loading place and packing type "Papelão": page header 6.35..34.66, the
// loading-place header from 34.66 (48.95 tall: the domestic remarks moved up to 66 and 68 pixels,
// 17.46 and 17.99 mm, the column titles where designed), the packing-type header at 83.61, order
// 3000 at 88.64 (its "Obs:" line, 6.88 tall) with two items of 3.44, its rule of 0.27, order 3001
// (no invoice, a blank remark: no "Nota Fiscal:", no "Obs:") with one item, and the packing
// type's footer at 113.26 with the loading-place summary of its products: ACEM 12 + 3 ordered
// boxes of 20 kg, FIGADO 31.5 kg / 12 = 2.63 boxes; the kind's totals 17.63 and 331.5. Pages 2
// and 3: the packing type "Plástico" (COSTELA 4 pieces of 8 kg) and loading place 2 (PALETA 6
// boxes of 18 kg), each on a new page, the last one closed by the load's footer with the
// footnote of the preference columns. The description column is 172 pixels (45.51 mm) wide.
TEST_F(ManifestoTest, domesticLoadWithPreferenceColumnsAndRemarksPerOrder)
{
    form->chkPreferenciasLinha->setChecked(true);
    form->CHK_ImprimirPorPedido->setChecked(true);
    const auto pages = imprime(QStringLiteral("30"));
    confereDump(pages, QStringLiteral("domestico"));
    EXPECT_NEAR(45.51, relatorio().dbDescricaoProduto->Width, 0.005);
    ASSERT_EQ(3u, pages.size());
    EXPECT_FALSE(temTexto(pages, 2, QStringLiteral("Fecha Prod.")));
}

// Loads 31 (export) and 32 in one run, without the preference columns nor the remarks per order,
// for the company of country 5860. Nothing of load 31, the first, is shipped and line 20 has
// PEPS: both loads print the production-date summary, load 32 too although its goods are shipped.
// Load 31: its remarks under the container line (119 pixels, 31.49 mm), the description 265
// pixels (70.11 mm) wide, no boxes read yet (an empty summary with the invoice line), the
// slaughter summary without lots. Load 32: PALETA 2 + 2 boxes of 10/12 and 11/12 (36.3 and
// 36.1 kg, summed 4 and 72.4 per product and for the boxes), LOMBO 6 pieces of 10/12 (15.3 kg),
// 10 and 87.7 for the packing type; the slaughter lot 501 with validities 10/03 to 11/03.
TEST_F(ManifestoTest, exportLoadAndSecondLoadWithProductionDateSummaryAndSlaughterLots)
{
    session->raw(QStringLiteral("UPDATE ZEMAR__CONFIG_ZEMAR SET CODIGO_PAIS_EMPRESA = 5860;"));
    const auto pages = imprime(QStringLiteral("31, 32"));
    confereDump(pages, QStringLiteral("exportacao"));
    EXPECT_NEAR(70.11, relatorio().dbDescricaoProduto->Width, 0.005);
}

// The summary is chosen by the first load of the run: load 30 has a shipped item, so load 32
// prints the loading-place summary too (its fourth page); alone, load 32 (shipped, its lots
// read) chooses it itself, while after load 31 it printed the production-date one (golden
// "exportacao"). A second run of loads 31 and 32 (printing after the preview, the manifest query
// left on load 32) still chooses by load 31 and prints the same pages.
TEST_F(ManifestoTest, firstLoadOfTheRunChoosesTheSummaryForEveryLoadAndEveryRun)
{
    const auto first = imprime(QStringLiteral("30, 32"));
    ASSERT_EQ(4u, first.size());
    EXPECT_TRUE(temTexto(first, 3, QStringLiteral("Total (Unidades)")));
    EXPECT_FALSE(temTexto(first, 3, QStringLiteral("Quantidade (Un)")));

    const auto alone = imprime(QStringLiteral("32"));
    ASSERT_FALSE(alone.empty());
    EXPECT_TRUE(temTexto(alone, 0, QStringLiteral("Total (Unidades)")));

    const auto exportacao = imprime(QStringLiteral("31, 32"));
    report::Layout again(relatorio(), relatorio().Metrics(),
                         rtl::EncodeDate(2026, 12, 15) + rtl::EncodeTime(14, 30, 0, 0));
    EXPECT_EQ(report::dumpPages(exportacao).toStdString(), report::dumpPages(again.run()).toStdString());
}

}  // namespace
