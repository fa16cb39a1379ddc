#pragma once

#include "lookup/CondicaoPesquisa.h"

#include <QKeySequence>
#include <QString>

namespace db {
class Query;
}

class QWidget;

namespace vcl {
class MenuItem;
class PopupMenu;
class RadioButton;
class SpeedButton;
}

namespace lookup {

/// A new entry of menu, with its component name, caption and shortcut (empty for none).
vcl::MenuItem* ItemMenu(vcl::PopupMenu* menu, const QString& name, const QString& caption, const QKeySequence& key);

/// The case mode that a search panel's three radio buttons choose: lower case or as typed when
/// one of those is checked, upper case otherwise.
ModoCaixa ModoMarcado(const vcl::RadioButton* minusculas, const vcl::RadioButton* identico);

/// How a search that one hit confirms ends, on query just opened: exactly one row clicks ok;
/// two or more put the cursor back on the first row and end in a silent abort; none, nothing.
void ConfirmaAchadoUnico(db::Query& query, vcl::SpeedButton* ok);

/// Lays a search window's body below its tool bar, whose bottom edge is top: the search panel
/// across the window, height tall, when it is shown; the grid in the rest.
void EmpilhaCorpo(QWidget* form, int top, QWidget* panel, int height, QWidget* grid);

}  // namespace lookup
