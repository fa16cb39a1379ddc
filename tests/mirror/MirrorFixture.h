#pragma once

// A host session as the invoice mirrors meet it: one in-memory ERP database holding the rows of
// espelho.sql, reached by the library's data module (Data_Base, adopted as DBSync adopts it) and
// by the host's own database component, on which the host's real invoice-mirror window runs its
// queries. The host writes key 1, opens its counting queries and calls the layout, printing to
// a text file through the unattended print dialog.
#include "TestPaths.h"
#include "data/U_Datamodule_Library.h"
#include "db/Database.h"
#include "db/DatabaseHandle.h"
#include "db/Engine.h"
#include "db/Query.h"
#include "db/sqlite/SqliteConnection.h"
#include "erp/ErpRoutines.h"
#include "erp/ErpSchema.h"
#include "host/U_Espelho_Nota_Saida_Host.h"
#include "rdprint/PlainTextOutput.h"
#include "rdprint/TextPrinter.h"
#include "vcl/Application.h"
#include "vcl/DialogProvider.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>

inline QString arquivoDeTeste(const QString& nome)
{
    QFile file(QStringLiteral(SRCDIR "/") + nome);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + nome.toStdString());
    return QString::fromUtf8(file.readAll());
}

// A golden page of a table of cases: the invoice (its internal number) printed alone and the file
// of the page it must give. The case's comment in the table says why.
struct CasoPagina {
    const char* nome;
    int sequencial;
    const char* arquivo;
};

inline void PrintTo(const CasoPagina& caso, std::ostream* os)
{
    *os << caso.nome;
}

// The test names of a table of cases: the nome of each case.
struct NomeDoCaso {
    template <class Info>
    std::string operator()(const Info& info) const
    {
        return info.param.nome;
    }
};

class MirrorFixture : public ::testing::Test {
protected:
    const QString baseHost = QStringLiteral("HOST_FATURAMENTO");

    void SetUp() override
    {
        handle = db::Engine::instance().OpenDatabase(
            QStringLiteral("ORACLE"), {QStringLiteral("SERVER NAME=:memory:"), QStringLiteral("USER NAME=FATURAMENTO")});
        erp::installSchema(*handle->sqlite());
        erp::registerRoutines(*handle->sqlite());
        raw(arquivoDeTeste(QStringLiteral("espelho.sql")));

        hostDatabase.SetDatabaseName(baseHost);
        hostDatabase.SetHandle(handle);
        exec(QStringLiteral("BEGIN ZEMAR.PKG_ZEMAR.SET_EMPRESA(1); END;"));
        hostApp = std::make_unique<vcl::Application>(QStringLiteral("Host"));
        dataModule = std::make_unique<TDataModule_Library>();
        dataModule->AdotaSessao(handle);
        janela = new TF_Espelho_Nota_Saida_Host(*hostApp, baseHost);
        saida = dir.filePath(QStringLiteral("espelho.txt"));
        imprimeNoArquivo(true);
    }

    void TearDown() override
    {
        hostApp.reset();  // takes the window and its queries
        dataModule.reset();
        hostDatabase.SetHandle(nullptr);
        db::Engine::instance().CloseDatabase(handle);
    }

    // The unattended print dialog: accepted, printing into the file saida, or cancelled.
    void imprimeNoArquivo(bool aceita)
    {
        vcl::DialogProvider::UnattendedAnswers respostas;
        respostas.outputFile = saida;
        respostas.acceptPrintDialog = aceita;
        vcl::DialogProvider::instance().SetUnattended(respostas);
    }

    void raw(const QString& sqliteText) { handle->sqlite()->executeRaw(sqliteText); }

    void exec(const QString& text)
    {
        db::Query query(baseHost);
        query.SQL().SetText(text);
        query.ExecSQL();
    }

    // What the host does for a mirror: the internal numbers under key 1, in the order given,
    // its counting queries opened on them, then the layout called with its window.
    void imprime(std::initializer_list<int> sequenciais, const std::function<void(TF_Espelho_Nota_Saida**)>& layout)
    {
        exec(QStringLiteral("DELETE ZEMAR.CLAUSULA_IN WHERE CHAVE = 1"));
        for (int sequencial : sequenciais)
            exec(QStringLiteral("INSERT INTO ZEMAR.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, %1)").arg(sequencial));
        for (db::Query* contagem : {janela->Q_VerificaMarchant.get(), janela->Q_VerificaDistribuicao.get()}) {
            contagem->Close();
            contagem->Open();
        }
        TF_Espelho_Nota_Saida* emprestada = janela;
        layout(&emprestada);
    }

    // The case's invoice printed alone by the layout: one page, the golden page of the folder
    // pasta, and the same page in the printed file.
    void esperaPaginaDourada(const CasoPagina& caso, const std::function<void(TF_Espelho_Nota_Saida**)>& layout,
                             const QString& pasta)
    {
        imprime({caso.sequencial}, layout);

        const QStringList paginas = this->paginas();
        ASSERT_EQ(paginas.size(), 1);
        EXPECT_EQ(paginas[0].toStdString(), arquivoDeTeste(pasta + u'/' + QLatin1String(caso.arquivo)).toStdString());
        EXPECT_EQ(arquivoImpresso().toStdString(), paginas[0].toStdString());
    }

    // The pages of the last job as plain text, one string per page.
    QStringList paginas() const
    {
        if (janela->RDprint->Pages().pages.empty())
            return {};
        return rd::plainTextPages(janela->RDprint->Pages()).split(u'\f');
    }

    QString arquivoImpresso() const
    {
        QFile file(saida);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    db::DatabaseHandle* handle = nullptr;
    db::Database hostDatabase;
    std::unique_ptr<TDataModule_Library> dataModule;
    std::unique_ptr<vcl::Application> hostApp;
    TF_Espelho_Nota_Saida_Host* janela = nullptr;
    QTemporaryDir dir;
    QString saida;
};
