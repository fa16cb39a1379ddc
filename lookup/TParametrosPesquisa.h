#pragma once

#include "lookup/pgStyle.h"

#include "rtl/Variant.h"

#include <QString>

/// The parameters of the next Open of the multi-select search dialog; the dialog puts them back
/// to these values after every use.
struct TParametrosPesquisa {
    /// The caller's select statement.
    QString Sql;
    /// 1-based position, in the caller's statement, of the field whose values are returned.
    rtl::Variant ResultField = 1;
    /// 1-based position of the field selected at first in the field list.
    rtl::Variant DefaultField = 2;
    /// 1-based position of the comparison selected at first (3 is "Contendo").
    rtl::Variant DefaultOperator = 3;
    /// Name of the active-flag field, upper case; empty for none.
    QString nomeCampoAtivo;
    /// Not read: the dialog always shows its search panel.
    pgStyle Style = pgWordSearch;
    /// True: the user ticks rows and every ticked row is returned.
    bool utilizaMultiplasSelecao = false;
};
