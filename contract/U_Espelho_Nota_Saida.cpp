#include "contract/U_Espelho_Nota_Saida.h"

#include "db/Query.h"
#include "rdprint/TextPrinter.h"
#include "vcl/PrintDialog.h"

TF_Espelho_Nota_Saida::TF_Espelho_Nota_Saida(vcl::Application& owner, const QString& databaseName)
    : vcl::Form(owner)
{
    const auto query = [&databaseName] { return std::make_unique<db::Query>(databaseName); };
    PrintDialog1 = new vcl::PrintDialog(this);
    PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));
    Q_Parametros = query();
    RDprint = new rd::TextPrinter(this);
    Q_Imprime_Nota = query();
    Q_Item_Nota = query();
    Q_Item_Nota_MetodoC = query();
    Q_Observacao = query();
    Q_VerificaMarchant = query();
    Q_VerificaDistribuicao = query();
    Q_ObservacaoMarchant = query();
    Q_Observacao_MetodoC = query();
    Q_Frete = query();
    Q_PesoNota = query();
    Q_PesquisaEmpresa = query();
    Q_Nota_Farinha = query();
    Q_Resumo = query();
    Q_Item_Nota_Servico = query();
    DadosTipoFrete = query();
}

// Defined here, in the one shared object both sides link, so that the class's type information
// is emitted once.
TF_Espelho_Nota_Saida::~TF_Espelho_Nota_Saida() = default;
