#pragma once

// Where a mirror layout places the blocks that the layouts share. Lines and columns count
// from 1 at the top left of the page grid.

struct TPosicao {
    int Linha = 0;
    int Coluna = 0;
};

/// Operation nature: its description (condensed) and its code, on one line.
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

/// Columns of a product row of the item list.
struct TColunasProduto {
    int Codigo, Descricao, Quantidade, Classificacao, SituacaoTributaria, Unidade, QuantidadeFaturada,
        ValorUnitario, TotalItem, AliquotaIcms;
};

/// The two totals lines; both use the same five columns.
struct TPosicoesTotais {
    int PrimeiraLinha;
    int SegundaLinha;
    int Colunas[5];
};

/// Carrier and volumes, three lines.
struct TPosicoesTransporte {
    TPosicao Transportadora, TipoFrete, Placa, CgcTransportadora;
    TPosicao Endereco, Cidade, Uf, InscricaoEstadual;
    TPosicao Volumes, Especie, Marca, PesoBruto, PesoLiquido;
};

/// The order notes and the driver of the load.
struct TPosicoesPedido {
    TPosicao Pedido, Romaneio, Vencimento, Representante, Motorista;
};
