#pragma once

#include "rdprint/TextStyle.h"

#include <QLatin1StringView>

// Where a mirror layout places the blocks that the layouts share. Lines and columns count
// from 1 at the top left of the page grid.

/// A place on the form. The default one, line 0, is a box the layout's form does not have:
/// the blocks print nothing there.
struct TPosicao {
    int Linha = 0;
    int Coluna = 0;

    constexpr bool NoFormulario() const { return Linha > 0; }
};

/// A page grid of a layout's own, which it writes into the host's printer before the job opens.
struct TGradePagina {
    int Linhas;
    int Colunas;
    rd::Lpp LinhasPorPolegada;
    rd::Cpp CaracteresPorPolegada;
};

/// Operation nature: its description and its code, on one line.
struct TPosicoesNatureza {
    TPosicao Descricao;
    TPosicao Codigo;
};

/// The client's three lines.
struct TPosicoesCliente {
    TPosicao Nome, Cgc, DataEmissao;
    TPosicao Endereco, Bairro, Cep, DataSaida;
    TPosicao Cidade, Fone, Uf, InscricaoEstadual;
};

/// Columns of a product row of the Tervina family.
struct TColunasProduto {
    int Codigo, Descricao, Quantidade, Classificacao, SituacaoTributaria, Unidade, QuantidadeFaturada,
        ValorUnitario, TotalItem, AliquotaIcms;
};

/// A box of an item row: the item query's column Campo at Coluna. With a Formato the column is
/// read as a number and formatted by that picture; without one it is printed as text, cut to its
/// first Corte characters when Corte is given. Largura right-aligns the result (CompletaEsquerda)
/// when given.
struct TCampoItem {
    int Coluna = 0;
    const char* Campo = nullptr;
    QLatin1StringView Formato = {};
    int Largura = 0;
    int Corte = 0;
};

/// The totals boxes, on two lines on every form; a box left at TPosicao{} is not on the form.
/// Largura right-aligns every amount (CompletaEsquerda); 0 prints them as they come.
struct TPosicoesTotais {
    TPosicao BaseIcms, ImpostoIcms, BaseSubstituicao, ImpostoSubstituicao, TotalProdutos;
    TPosicao Frete, Zero, Despesas, TotalIpi, ValorTotal;
    int Largura = 0;
};

/// Carrier and volumes, three lines.
struct TPosicoesTransporte {
    TPosicao Transportadora, TipoFrete, Placa, CgcTransportadora;
    TPosicao Endereco, Cidade, Uf, InscricaoEstadual;
    TPosicao Volumes, Especie, Marca, PesoBruto, PesoLiquido;
};

/// The order notes and the driver of the load; a form without the driver's line leaves
/// Motorista at TPosicao{}.
struct TPosicoesPedido {
    TPosicao Pedido, Romaneio, Vencimento, Representante, Motorista;
};
