#include "lookup/ControlesPesquisa.h"

#include "db/Query.h"
#include "vcl/EAbort.h"
#include "vcl/MenuItem.h"
#include "vcl/PopupMenu.h"
#include "vcl/RadioButton.h"
#include "vcl/SpeedButton.h"

#include <QWidget>
#include <algorithm>

namespace lookup {

vcl::MenuItem* ItemMenu(vcl::PopupMenu* menu, const QString& name, const QString& caption, const QKeySequence& key)
{
    auto* entry = new vcl::MenuItem(caption);
    entry->setObjectName(name);
    entry->SetShortCut(key);
    menu->Add(entry);
    return entry;
}

ModoCaixa ModoMarcado(const vcl::RadioButton* minusculas, const vcl::RadioButton* identico)
{
    if (minusculas->isChecked())
        return ModoCaixa::Minusculas;
    if (identico->isChecked())
        return ModoCaixa::Identico;
    return ModoCaixa::Maiusculas;
}

void ConfirmaAchadoUnico(db::Query& query, vcl::SpeedButton* ok)
{
    if (query.IsEmpty())
        return;
    query.First();
    query.Next();
    if (query.Eof()) {
        ok->Click();
        return;
    }
    query.First();
    vcl::Abort();
}

void EmpilhaCorpo(QWidget* form, int top, QWidget* panel, int height, QWidget* grid)
{
    if (panel->isVisibleTo(form)) {
        panel->setGeometry(0, top, form->width(), height);
        top += height;
    }
    grid->setGeometry(0, top, form->width(), std::max(0, form->height() - top));
}

}  // namespace lookup
