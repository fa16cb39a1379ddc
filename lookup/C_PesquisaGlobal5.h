#pragma once

#include "lookup/C_PesquisaPorCampo.h"

/// Variant 5 of the field-search dialog: it may start sorted by a field, hides a ROWID field,
/// enables "&Localizar" only while a value is typed, and confirms by itself when a search finds
/// exactly one row.
class TF_PesquisaGlobal5 : public TF_PesquisaPorCampo {
public:
    /// Hidden, with the window's controls and handlers bound; owned by owner.
    explicit TF_PesquisaGlobal5(vcl::Application& owner);

    vcl::SpeedButton* B_Localiza = nullptr;

    /// As TF_PesquisaGlobal2::Open, the first rows sorted by OrderField when it is not empty.
    /// ResultField counts a ROWID field like any other.
    rtl::Variant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                      const QString& OrderField);

    void FormShow(QObject* Sender);
    /// The search; exactly one row found confirms the dialog, two or more put the cursor on the
    /// first row and end in a silent abort.
    void B_LocalizaClick(QObject* Sender);
    /// Searches, then moves the focus to the grid.
    void Localizar1Click(QObject* Sender);
    /// Enables B_Localiza exactly while the value is not empty.
    void Word_SearchChange(QObject* Sender);
    /// Hides every column of a ROWID field.
    void QueryAfterOpen(db::Query& DataSet);
};

/// The library-wide instance, made at load and freed by LibExit; empty otherwise.
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
