#pragma once

#include "mirror/U_Espelho_Nota.h"

/// Where a mirror of the Tervina family places its blocks.
struct TPosicoesTervina {
    TPosicoesNatureza Natureza;
    TPosicoesCliente Cliente;
    int PrimeiraLinhaItens;
    TColunasProduto Produto;
    TPosicoesTotais Totais;
    TPosicoesTransporte Transporte;
    /// Line of the ICMS summary's heading and of the fiscal price list's column headings.
    int LinhaResumo;
    TPosicoesPedido Pedido;
};

/// The Tervina invoice mirror: one page per invoice on the grid the host's printer holds
/// (72 lines of 170 columns), item rows from line 21, text rows with their rebate, and the
/// freight sentence under the body. The Zandorfeld and Pelor forms are variants of it.
class TEspelhoTervina : public TEspelhoNota {
public:
    explicit TEspelhoTervina(TF_Espelho_Nota_Saida& Janela);

protected:
    TEspelhoTervina(TF_Espelho_Nota_Saida& Janela, const TPosicoesTervina& Posicoes);

    void ImprimeNota() override;
    /// The company header with the invoice number.
    virtual void ImprimeCabecalho();
    /// The item rows from the first item line, one line each (a text row takes one per line of
    /// its text).
    virtual void ImprimeItens();
    /// The current item row as a product on line Linha, with the billed quantity given (its
    /// column is the layout's).
    void ImprimeProduto(const char* CampoFaturado, QLatin1StringView FormatoFaturado);
    /// Column of the invoice's body text.
    virtual int ColunaCorpo() const;
    /// What closes the body: a blank line unless the body is full, then the freight sentence.
    virtual void ImprimeFimCorpo();

    const TPosicoesTervina& Posicoes;

private:
    void ImprimeLinhaTexto();
};
