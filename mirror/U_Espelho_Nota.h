#pragma once

#include "mirror/U_Espelho_Posicoes.h"

#include <QString>

class TF_Espelho_Nota_Saida;
namespace db { class Field; class Query; }
namespace rd { class TextPrinter; }

/// One print of invoice mirrors through the host's window: its print dialog, its text printer
/// and its queries. Imprime prints every invoice listed under key 1 of ZEMAR.CLAUSULA_IN, each
/// on a new page, by the layout's ImprimeNota; the blocks below are what the layouts share,
/// each at the positions the layout gives it. The window stays the host's: its queries are left
/// with the statements given here, open on the last invoice.
class TEspelhoNota {
public:
    explicit TEspelhoNota(TF_Espelho_Nota_Saida& Janela);
    virtual ~TEspelhoNota() = default;
    TEspelhoNota(const TEspelhoNota&) = delete;
    TEspelhoNota& operator=(const TEspelhoNota&) = delete;

    /// The print dialog (unless the preview is on; cancelling it ends the call with no
    /// effect), then one job with one invoice per page. A failure while an invoice prints closes
    /// the job with the pages placed so far and leaves unchanged.
    void Imprime();

protected:
    /// Runs before the print dialog: what a layout reads once per call.
    virtual void Prepara() {}
    /// Runs after the print dialog, before the job opens: where a layout with a page grid of its
    /// own writes it into the host's printer (and leaves it there).
    virtual void AjustaPagina() {}
    /// Prints the current invoice of Q_Imprime_Nota.
    virtual void ImprimeNota() = 0;

    /// A column of the invoice header / of the current item row.
    db::Field& Nota(const QString& Coluna) const;
    db::Field& Item(const QString& Coluna) const;
    bool OrigemPedido() const;

    /// The item rows of the invoice, by its ORIGEM, on their first row.
    void AbreItens();
    /// The item rows of the invoice by the statement Q_Item_Nota already has, on their first row.
    void ReabreItens();
    /// The group observations of the invoice, by the kind of sale the host counted.
    void AbreObservacoes();
    /// The company's sales parameters and the invoice's freight-table row; keeps the freight.
    void AbreParametrosEFrete();
    /// Whether the totals' freight box shows the invoice's freight rather than "0,00": the
    /// company prints freight on its invoices, or the invoice's freight-table row is of type 1.
    bool FreteNaNota() const;

    /// Company name, address, city and tax numbers from line PrimeiraLinha, the invoice number
    /// at its right.
    void ImprimeCabecalhoEmpresa(int PrimeiraLinha);
    void ImprimeNumeroNota(TPosicao Posicao);
    void ImprimeNatureza(const TPosicoesNatureza& Posicoes);
    void ImprimeCliente(const TPosicoesCliente& Posicoes);
    /// The current item row as a product, on line Linha; QuantidadeFaturada is the layout's.
    void ImprimeProduto(const TColunasProduto& Colunas, const QString& QuantidadeFaturada);
    /// A line per discount percentage, after a blank line; Linha ends on the next free line.
    void ImprimeDescontos();
    /// The invoice's body text at Coluna, in pieces of 140 characters, a line each.
    void ImprimeCorpo(int Coluna);
    void ImprimeObservacoes();
    void ImprimeTotais(const TPosicoesTotais& Posicoes);
    void ImprimeTransporte(const TPosicoesTransporte& Posicoes);
    /// The first two lines of ImprimeTransporte: the carrier, without the volumes.
    void ImprimeTransportadora(const TPosicoesTransporte& Posicoes);
    /// Q_Resumo opened on the invoice's ICMS summary rows.
    db::Query& AbreResumo();
    /// ICMS summary under its heading on line PrimeiraLinha, for invoices billed from orders.
    void ImprimeResumoIcms(int PrimeiraLinha);
    /// Products whose fiscal minimum price is above the invoice's price, in up to three
    /// columns of four from line PrimeiraLinha + 1.
    void ImprimePautaFiscal(int PrimeiraLinha);
    void ImprimeDadosPedido(const TPosicoesPedido& Posicoes);

    /// ImprimeTextoLinhas at Coluna on the run's Linha and LinhasCorpo.
    void ImprimeTextoLinhas(const QString& Texto, int Coluna);

    TF_Espelho_Nota_Saida& Janela;
    rd::TextPrinter& RDprint;
    /// The line being printed, and the body lines of the invoice so far.
    int Linha = 0;
    int LinhasCorpo = 0;
    /// The invoice's freight value, from AbreParametrosEFrete on.
    double Frete = 0;

private:
    void AbreNotas();
    void ImprimePauta(int PrimeiraLinha, double TabelaPauta);
};
