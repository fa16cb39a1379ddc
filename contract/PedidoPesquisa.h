#pragma once

#include <QString>
#include <QStringList>

/// What a form of the host asks of one of the plug-in's search dialogs, and what it got back.
struct PedidoPesquisa {
    /// The dialog: the search over a whole statement, the field search, its variant 5, or the
    /// multi-select search of the report filters.
    enum class Dialogo { PesquisaGlobal, PesquisaGlobal2, PesquisaGlobal5, PesquisaGlobal5Report };

    Dialogo dialogo = Dialogo::PesquisaGlobal5;
    /// The select statement. For PesquisaGlobal with WordSearch it compares a column by LIKE with
    /// the parameter :WordSearch.
    QString Sql;
    /// 1-based position of the field whose value comes back (after SEL in multi-selection).
    int ResultField = 1;
    /// 1-based positions first selected in the field and comparison lists.
    int DefaultField = 2;
    int DefaultOperator = 1;
    /// Whether the search panel is shown (the report filter always shows it).
    bool WordSearch = true;
    /// PesquisaGlobal5: the field the first rows are sorted by; empty for none.
    QString OrderField;
    /// PesquisaGlobal5Report: the active-flag field (empty: found by the name ATIVO) and whether
    /// several rows may be ticked.
    QString nomeCampoAtivo;
    bool MultiplaSelecao = false;

    /// Filled by the plug-in: whether the user confirmed, and the value(s) chosen as texts.
    bool Confirmado = false;
    QStringList Valores;
};
