#pragma once

#include "mirror/U_Espelho_Nota.h"

/// The Quintaro invoice mirror, on a page grid of its own (96 lines of 175 columns, 8 lines and
/// 20 characters per inch), which it leaves on the host's printer. A long invoice runs over
/// several pages of 20 item rows: a full page ends with the total carried forward, its total
/// boxes voided with asterisks, its page label and footer; the next one repeats the invoice
/// header and opens with the total brought forward. Totals, carrier, volumes and the tax
/// classifications of the products are printed once, on the last page.
class TEspelhoQuintaro : public TEspelhoNota {
public:
    using TEspelhoNota::TEspelhoNota;

protected:
    void AjustaPagina() override;
    void ImprimeNota() override;

private:
    /// Operation, client and the server's time: the top of every page of the invoice.
    void ImprimeCabecalhoNota();
    bool SuframaValida() const;
    void ImprimeItens(int Paginas);
    void ImprimeItem();
    void ImprimeLinhaTexto();
    /// "A TRANSPORTAR" under a full page, then the page's voided boxes, label and footer.
    void FechaPagina(double Total, int Pagina, int Paginas);
    void AbrePaginaSeguinte();
    void ImprimeRotulo(int Pagina, int Paginas);
    void ImprimeTransporte();
    void ImprimeClassificacoes(int PrimeiraLinha);

    /// The client's SUFRAMA registration holds on the emission date: no ICMS rate on the rows.
    bool Suframa = false;
};
