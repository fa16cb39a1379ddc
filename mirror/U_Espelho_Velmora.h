#pragma once

#include "mirror/U_Espelho_Nota.h"

/// The Velmora invoice mirror: one page per invoice on the grid the host's printer holds
/// (72 lines of 170 columns). Its form has a fiscal-seal line, an NCM column, IPI columns for
/// companies that print IPI, a discount summary at the right of the body, and a tax block that
/// is either the ICMS summary of the products (freight taken out where the invoice bills it) or
/// the ICMS retained on the transport service.
class TEspelhoVelmora : public TEspelhoNota {
public:
    using TEspelhoNota::TEspelhoNota;

    /// Who answers for the ICMS retained on the transport service ("RESPONSAVEL PELO ICMS - "
    /// line). A deployment names it in the environment variable below, read once per print;
    /// unset or empty, this name is printed.
    static constexpr const char* kVariavelResponsavelIcms = "ZEMAR_VELMORA_RESPONSAVEL_ICMS";
    static constexpr const char* kResponsavelIcmsPadrao = "VELMORA ALIMENTOS LTDA";

protected:
    void Prepara() override;
    void ImprimeNota() override;

private:
    void AbreItensVelmora();
    void ImprimeItens();
    void PosicionaCorpo(int AteNove, int OnzeOuDoze, int MaisDeDoze);
    void ImprimeResumoDesconto();
    void ImprimeTextosCorpo();
    void AbreDadosFiscais();
    void ImprimeValores(bool Soap);
    void ImprimeVolumes();
    void ImprimeBlocoImposto();
    void ImprimeResumoProdutos();
    void ImprimeServicoTransporte(double PercentualBase);
    void ImprimePedido();
    void ImprimeRetencao();
    int Parametro(const char* Coluna) const;

    /// Run once per print by Prepara.
    QString CalculoFaturamento;
    QString ResponsavelIcms;
    /// Item rows of the invoice being printed.
    int Itens = 0;
};
