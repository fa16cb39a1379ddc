#pragma once

#include "lookup/C_PesquisaPorCampo.h"

/// The field-search dialog: the user picks one of the statement's fields, a comparison, a case
/// mode and a value, and "&Pesquisar" lists the rows that match; a title click sorts by a column.
class TF_PesquisaGlobal2 : public TF_PesquisaPorCampo {
public:
    /// Hidden, with the window's controls and handlers bound; owned by owner.
    explicit TF_PesquisaGlobal2(vcl::Application& owner);

    vcl::SpeedButton* B_Pesquisa = nullptr;

    /// Opens the dialog on SQL (a select statement) with the field list at DefaultField and the
    /// comparison at DefaultOperator (both 1-based), its search panel shown by Style. Confirmed:
    /// field ResultField (1-based) of the chosen row; otherwise Null. A database error of the
    /// first opening propagates.
    rtl::Variant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

    void FormShow(QObject* Sender);
    void B_PesquisaClick(QObject* Sender);
    /// Searches, then moves the focus to the grid.
    void Localizar1Click(QObject* Sender);
};

/// The library-wide instance, made at load and freed by LibExit; empty otherwise.
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
