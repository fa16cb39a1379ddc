#pragma once

#include "mirror/U_Espelho_Posicoes.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <span>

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
    /// The texts of the totals boxes: amounts formatted, not aligned.
    struct TValoresTotais {
        QString BaseIcms, ImpostoIcms, BaseSubstituicao, ImpostoSubstituicao, TotalProdutos;
        QString Frete, Zero, Despesas, TotalIpi, ValorTotal;
    };

    /// Runs before the print dialog: what a layout reads once per call.
    virtual void Prepara() {}
    /// Runs after the print dialog, before the job opens: where a layout with a page grid of its
    /// own writes it into the host's printer (GravaGrade), which keeps it.
    virtual void AjustaPagina() {}
    /// Prints the current invoice of Q_Imprime_Nota.
    virtual void ImprimeNota() = 0;

    void GravaGrade(const TGradePagina& Grade);

    /// A column of the invoice header / of the current item row.
    db::Field& Nota(const QString& Coluna) const;
    db::Field& Nota(const char* Coluna) const;
    db::Field& Item(const QString& Coluna) const;
    db::Field& Item(const char* Coluna) const;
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

    /// Texto at a place of the form, in the default style; nothing for a box the form lacks.
    void Imprime(TPosicao Posicao, const QString& Texto);

    /// Company name, address, city and tax numbers from line PrimeiraLinha, the invoice number
    /// at its right.
    void ImprimeCabecalhoEmpresa(int PrimeiraLinha);
    void ImprimeNumeroNota(TPosicao Posicao);
    void ImprimeNatureza(const TPosicoesNatureza& Posicoes);
    /// The client's three lines, with the tax number and the state registration given.
    void ImprimeCliente(const TPosicoesCliente& Posicoes, const QString& Cgc, const QString& InscricaoEstadual);
    /// The same with the client's tax number formatted and its registration as the header has it.
    void ImprimeCliente(const TPosicoesCliente& Posicoes);
    /// The boxes of the current item row on line Linha, in the order given.
    void ImprimeCampos(std::span<const TCampoItem> Campos);
    /// A line per discount percentage, after a blank line; Linha ends on the next free line.
    void ImprimeDescontos();
    /// The invoice's body text at Coluna, in pieces of 140 characters, a line each.
    void ImprimeCorpo(int Coluna);
    /// The group observations at the body's margin, each joined into one line and cut into
    /// pieces that end at the character counts in Fins, a line each.
    void ImprimeObservacoes(std::initializer_list<int> Fins = {140, 280, 420});
    /// Texto cut into pieces that end at the character counts in Fins, a line each from Linha
    /// at Coluna; empty pieces take no line.
    void ImprimePedacos(const QString& Texto, std::initializer_list<int> Fins, int Coluna);
    /// The totals as the frame fills the boxes the form has: the freight box holds the invoice's
    /// freight when FreteNaCaixa, else "0,00"; the box after it always "0,00".
    TValoresTotais ValoresTotais(const TPosicoesTotais& Posicoes, bool FreteNaCaixa) const;
    void ImprimeTotais(const TPosicoesTotais& Posicoes, const TValoresTotais& Valores);
    void ImprimeTransporte(const TPosicoesTransporte& Posicoes);
    /// The first two lines of ImprimeTransporte: the carrier, without the volumes.
    void ImprimeTransportadora(const TPosicoesTransporte& Posicoes);
    /// ICMS summary under its heading on line PrimeiraLinha, for invoices billed from orders.
    void ImprimeResumoIcms(int PrimeiraLinha);
    /// The rows of the invoice's ICMS summary (Q_Resumo, reopened), one a line after Linha, from
    /// Coluna on: operation code, base, observation, tax and rate, at the same distances on
    /// every form. FreteBase and FreteImposto are taken out of every row's base and tax.
    void ImprimeLinhasResumo(int Coluna, double FreteBase = 0, double FreteImposto = 0);
    /// Products whose fiscal minimum price is above the invoice's price, in up to three
    /// columns of four from line PrimeiraLinha + 1.
    void ImprimePautaFiscal(int PrimeiraLinha);
    /// The order notes of an invoice billed from orders, and the driver of its load where the
    /// form has a line for him.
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
    void ImprimeMotorista(TPosicao Posicao);
};
