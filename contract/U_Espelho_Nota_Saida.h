#pragma once

#include "vcl/Form.h"

#include <QString>

#include <memory>

namespace db { class Query; }
namespace rd { class TextPrinter; }
namespace vcl { class PrintDialog; }

/// The invoice-mirror window as host and plug-in share it: the members the plug-in's mirror
/// layouts read, in the order they rely on, and nothing else. The host creates, shows and frees
/// its window, a class derived from this one that adds its own controls; the plug-in reads the
/// members through the pointer it is lent and never frees, shows or casts the window.
/// The window owns every component; the host gives the queries their statements.
class TF_Espelho_Nota_Saida : public vcl::Form {
public:
    /// Hidden, owned by owner; every query runs on the database named databaseName and starts
    /// without a statement. The text printer and the print dialog have their defaults.
    TF_Espelho_Nota_Saida(vcl::Application& owner, const QString& databaseName);
    ~TF_Espelho_Nota_Saida() override;

    /// The printer choice before a direct print (not shown when the preview is on).
    vcl::PrintDialog* PrintDialog1 = nullptr;

    /// Sales parameters of the company: parameter CODIGO_EMPRESA.
    std::unique_ptr<db::Query> Q_Parametros;
    /// The text printer of the mirrors: its settings give the page grid of the layouts that do
    /// not write their own.
    rd::TextPrinter* RDprint = nullptr;
    /// Invoice headers; its statement is SQLNotaBase completed by the layouts.
    std::unique_ptr<db::Query> Q_Imprime_Nota;
    /// Items of the invoice being printed; statement copied from Q_Item_Nota_MetodoC or
    /// Q_Item_Nota_Servico.
    std::unique_ptr<db::Query> Q_Item_Nota;
    /// Item statement for invoices billed from orders (ORIGEM "A"): parameter sequencial_nota_saida.
    std::unique_ptr<db::Query> Q_Item_Nota_MetodoC;
    /// Group observations of the invoice; statement copied from one of the two below.
    std::unique_ptr<db::Query> Q_Observacao;
    /// Open on the invoices under key 1: column quantidade, the marchant clients among them.
    std::unique_ptr<db::Query> Q_VerificaMarchant;
    /// Open on the invoices under key 1: column Quantidade, the distribution clients among them.
    std::unique_ptr<db::Query> Q_VerificaDistribuicao;
    /// Observation statement for marchant and distribution sales.
    std::unique_ptr<db::Query> Q_ObservacaoMarchant;
    /// Observation statement for every other sale.
    std::unique_ptr<db::Query> Q_Observacao_MetodoC;
    /// Freight-table row: parameters sequencial_nota_saida and TIPO_FRETE.
    std::unique_ptr<db::Query> Q_Frete;
    /// Weighed net weight: parameter sequencial_nota_saida.
    std::unique_ptr<db::Query> Q_PesoNota;
    /// States of the company and of the invoice: parameters codigo_empresa, sequencial_nota_saida.
    std::unique_ptr<db::Query> Q_PesquisaEmpresa;
    /// State of the invoice: parameter sequencial_nota_saida.
    std::unique_ptr<db::Query> Q_Nota_Farinha;
    /// ICMS summary of the invoice: parameter Sequencial_nota_saida.
    std::unique_ptr<db::Query> Q_Resumo;

    /// Item statement for every invoice not billed from orders.
    std::unique_ptr<db::Query> Q_Item_Nota_Servico;
    /// Open on the invoices under key 1: the freight-type code of each.
    std::unique_ptr<db::Query> DadosTipoFrete;
    /// The invoice statement up to inside its WHERE clause, so that conditions follow with AND.
    QString SQLNotaBase;
    /// Control number the Quintaro mirror prints.
    double NumeroControle = 0;
};
