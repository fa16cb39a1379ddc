// The plug-in's entry points and its start-up when the host loads it.
#include "contract/ZemarLibExports.h"
#include "contract/PedidoPesquisa.h"

#include "cx/Module.h"
#include "data/U_Datamodule_Library.h"
#include "data/U_Funcoes_Banco.h"
#include "errors/U_Erro.h"
#include "library/U_Espelho_Layouts.h"
#include "lookup/C_PesquisaGlobal.h"
#include "lookup/C_PesquisaGlobal2.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "lookup/C_PesquisaGlobal5Report.h"
#include "db/Query.h"
#include "manifest/U_Rel_Expedicao.h"
#include "rtl/DateTime.h"
#include "rtl/FormatSettings.h"
#include "vcl/Application.h"
#include "vcl/Dialogs.h"

#include <QScopeGuard>

#include <exception>
#include <optional>
#include <memory>

namespace {

// The library's own application object, distinct from the host's. It lives from load to
// LibExit: freeing it there takes every window the library still has (a modeless manifest
// the user left open) and their deferred deletions with it while the plug-in's code is
// still mapped, since the host unloads it next.
std::unique_ptr<vcl::Application> Application;
// The owner of the data module that DataModule_Library refers to.
std::unique_ptr<TDataModule_Library> DataModule;
// Whether start-up started the component pack, so that only its own start is undone.
bool PacoteIniciado = false;
// A failure of start-up, or of the translation file read by the first DBSync. DBSync reports it
// every time: the library cannot work without what start-up makes.
std::exception_ptr FalhaInicio;
bool TraducaoLida = false;

// A reference is cleared before its object goes, so nothing reaches a window being freed.
template <class T>
void libera(T*& referencia)
{
    T* objeto = referencia;
    if (!objeto)
        return;
    referencia = nullptr;
    delete objeto;
}

// Frees what start-up made, in LibExit's order; what was never made is skipped.
void encerra()
{
    libera(F_PesquisaGlobal);
    libera(F_PesquisaGlobal2);
    libera(F_PesquisaGlobal5);
    libera(F_PesquisaGlobal5Report);
    libera(F_Erro);
    DataModule_Library = nullptr;
    DataModule.reset();
    if (PacoteIniciado)
        cx::StopModule();
    PacoteIniciado = false;
    F_Rel_Expedicao = nullptr;
    Application.reset();
}

void inicia()
{
    // A start-up that fails half-way leaves nothing behind for LibExit to trip over.
    auto desfaz = qScopeGuard(encerra);
    cx::StartModule();
    PacoteIniciado = true;
    Application = std::make_unique<vcl::Application>();
    F_PesquisaGlobal = Application->CreateForm<TF_PesquisaGlobal>();
    F_PesquisaGlobal2 = Application->CreateForm<TF_PesquisaGlobal2>();
    F_PesquisaGlobal5 = Application->CreateForm<TF_PesquisaGlobal5>();
    F_PesquisaGlobal5Report = Application->CreateForm<TF_PesquisaGlobal5Report>();
    F_Erro = Application->CreateForm<TF_Erro>();
    DataModule = std::make_unique<TDataModule_Library>();
    DataModule_Library = DataModule.get();
    rtl::formatSettings().shortDateFormat = QStringLiteral("dd/mm/yyyy");
    desfaz.dismiss();
}

// The data module's creation handler reads the translation file; the first DBSync runs it, so
// that loading the plug-in opens no file.
void concluiInicio()
{
    if (!FalhaInicio && !TraducaoLida) {
        try {
            DataModule_Library->DataModuleCreate(DataModule_Library);
            TraducaoLida = true;
        } catch (...) {
            FalhaInicio = std::current_exception();
        }
    }
    if (FalhaInicio)
        std::rethrow_exception(FalhaInicio);
}

// The three-hour tolerance is a difference of at most 0.125 day either way.
bool relogiosDiferentes(rtl::TDateTime servidor, rtl::TDateTime local)
{
    return servidor - 0.125 > local || servidor + 0.125 < local;
}

// Runs while dlopen maps the plug-in. An exception leaving it would end the host's process
// inside dlopen, so a failure is kept for DBSync to report. The platform library, a dependency,
// is initialised before; within the plug-in this unit leads the link line, so its initialiser
// runs before those of the archives' units: nothing that start-up makes may rely on a
// namespace-scope object of another unit that needs dynamic initialisation. The host has made
// its QApplication before loading; the library's application object uses that one.
struct StartUp {
    StartUp() noexcept
    {
        try {
            inicia();
        } catch (...) {
            FalhaInicio = std::current_exception();
        }
    }
} startUp;

}  // namespace

void DBSync(void*, db::DatabaseHandle* handle, void*)
{
    concluiInicio();
    Application->CreateHandle();
    Application->OnException = [](QObject* sender, const rtl::Exception& error) {
        F_Erro->Translate(sender, error);
    };
    DataModule_Library->AdotaSessao(handle);
}

void LibExit()
{
    encerra();
}

void ex_rel_expedicao(void*, bool Modal)
{
    F_Rel_Expedicao = Application->CreateForm<TF_Rel_Expedicao>();
    TF_Rel_Expedicao* const janela = F_Rel_Expedicao;
    // A modal window is this call's to free, also when the clock query fails, and the unit's
    // reference goes with it; a modeless one stays with the user.
    const auto liberaJanela = [](TF_Rel_Expedicao* usada) {
        if (F_Rel_Expedicao == usada)
            F_Rel_Expedicao = nullptr;
        delete usada;
    };
    const std::unique_ptr<TF_Rel_Expedicao, decltype(liberaJanela)> usoUnico(Modal ? janela : nullptr, liberaJanela);
    const rtl::TDateTime servidor = DataHoraServidor();
    const rtl::TDateTime local = rtl::Now();
    if (!Modal) {
        janela->Show();
        return;
    }
    if (relogiosDiferentes(servidor, local))
        vcl::MessageDlg(QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
                        vcl::MsgDlgType::Warning, vcl::mbOK);
    else
        janela->ShowModal();
}

void ex_impressao_nota_espelho_velmora(TF_Espelho_Nota_Saida** window)
{
    ImprimeEspelhoVelmora(window);
}

void ex_impressao_nota_espelho_quintaro(TF_Espelho_Nota_Saida** window)
{
    ImprimeEspelhoQuintaro(window);
}

void ex_impressaonotaespelhopelor(TF_Espelho_Nota_Saida** window)
{
    ImprimeEspelhoPelor(window);
}

void ex_impressao_nota_espelho_zandorfeld(TF_Espelho_Nota_Saida** window)
{
    ImprimeEspelhoZandorfeld(window);
}

void ex_impressao_nota_espelho_tervina(TF_Espelho_Nota_Saida** window)
{
    ImprimeEspelhoTervina(window);
}

void ex_pesquisa(PedidoPesquisa* pedido)
{
    PedidoPesquisa& p = *pedido;
    p.Confirmado = false;
    p.Valores.clear();
    const pgStyle estilo = p.WordSearch ? pgWordSearch : pgSingle;
    rtl::Variant valor;
    switch (p.dialogo) {
    case PedidoPesquisa::Dialogo::PesquisaGlobal:
        F_PesquisaGlobal->Query->SQL().SetText(p.Sql);
        F_PesquisaGlobal->ResultField = p.ResultField;
        F_PesquisaGlobal->WordSearch = p.WordSearch;
        valor = F_PesquisaGlobal->Open();
        p.Confirmado = F_PesquisaGlobal->ModalResult() == vcl::mrOk;
        break;
    case PedidoPesquisa::Dialogo::PesquisaGlobal2:
        valor = F_PesquisaGlobal2->Open(p.Sql, p.ResultField, p.DefaultField, p.DefaultOperator, estilo);
        p.Confirmado = F_PesquisaGlobal2->ModalResult() == vcl::mrOk;
        break;
    case PedidoPesquisa::Dialogo::PesquisaGlobal5:
        valor = F_PesquisaGlobal5->Open(p.Sql, p.ResultField, p.DefaultField, p.DefaultOperator, estilo, p.OrderField);
        p.Confirmado = F_PesquisaGlobal5->ModalResult() == vcl::mrOk;
        break;
    case PedidoPesquisa::Dialogo::PesquisaGlobal5Report: {
        TParametrosPesquisa& parametros = F_PesquisaGlobal5Report->parametrosPesquisa;
        parametros.Sql = p.Sql;
        parametros.ResultField = p.ResultField;
        parametros.DefaultField = p.DefaultField;
        parametros.DefaultOperator = p.DefaultOperator;
        parametros.nomeCampoAtivo = p.nomeCampoAtivo;
        parametros.utilizaMultiplasSelecao = p.MultiplaSelecao;
        const std::optional<QStringList> valores = F_PesquisaGlobal5Report->Open();
        p.Confirmado = valores.has_value();
        p.Valores = valores.value_or(QStringList());
        return;
    }
    }
    if (p.Confirmado)
        p.Valores << rtl::VarToStr(valor);
}
