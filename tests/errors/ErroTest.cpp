// The error dialog as the library's exception handler: the ERP's translation, the technical
// text kept for support, the accounting path, and the keys and buttons that close it.
#include "errors/U_Erro.h"
#include "QuandoListagemAberta.h"
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"

#include "../erp/RoutineFixture.h"

#include "db/DatabaseError.h"
#include "../support/StatementFile.h"
#include "rtl/Exception.h"
#include "vcl/Application.h"
#include "vcl/Clipboard.h"
#include "vcl/DialogProvider.h"
#include "vcl/Memo.h"
#include "vcl/MenuItem.h"
#include "vcl/PopupMenu.h"
#include "vcl/SpeedButton.h"
#include "vcl/Label.h"
#include "cx/GridTableView.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace {

const QString kDuplicado = QStringLiteral("Registro duplicado: já existe um cadastro com estes dados.");
const QString kOra00001 = QStringLiteral("ORA-00001: unique constraint (ZEMAR_VEN.PK_PEDIDO) violated");
const QString kGrava = statementFile(QStringLiteral("errors/sql/GravaInconsistencias.sql"));
const QString kZera = statementFile(QStringLiteral("errors/sql/ZeraInconsistencias.sql"));

// Records the statements run meanwhile through the support trace.
class Trace {
public:
    Trace()
    {
        file_ = dir_.filePath(QStringLiteral("sql.trace"));
        qputenv("ZEMAR_SQL_TRACE", file_.toUtf8());
    }
    ~Trace() { qunsetenv("ZEMAR_SQL_TRACE"); }
    QString text() const
    {
        QFile file(file_);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private:
    QTemporaryDir dir_;
    QString file_;
};

// What the dialog showed while it was open.
struct Shown {
    QString memo;
    QString technical;
    bool visible = false;
    bool modal = false;
};

class ErroTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = std::make_unique<vcl::Application>(QStringLiteral("ZemarLib"));
        vcl::DialogProvider::instance().SetUnattended({});
        erro = app->CreateForm<TF_Erro>();
    }
    void TearDown() override
    {
        session.reset();
        app.reset();
    }

    void connect() { session = std::make_unique<ErpSession>(QStringLiteral("vendas01")); }

    // Runs Translate for message; while the dialog is open, records what it shows and then runs
    // close (by default the OK button's click). Returns nothing when the dialog never opened.
    std::optional<Shown> translate(const QString& message, std::function<void()> close = {})
    {
        std::optional<Shown> shown;
        bool handled = false;
        QTimer::singleShot(0, [&] {
            handled = true;
            if (!erro->isVisible())
                return;
            shown = Shown{erro->Memo1->Text(), erro->sMensagemTecnica, erro->isVisible(), erro->isModal()};
            if (close)
                close();
            else
                QTest::mouseClick(erro->SpeedButton1, Qt::LeftButton);
        });
        erro->Translate(nullptr, db::EDatabaseError(message));
        if (!handled)
            QApplication::processEvents();  // the timer of a dialog that never opened
        return shown;
    }

    int inconsistencias()
    {
        return session->open(QStringLiteral("SELECT COUNT(*) N FROM ZEMAR_FIS.INCONSISTENCIA_CONTABILIZACAO"))
            ->FieldByName(QStringLiteral("N"))
            .AsInteger();
    }

    void pendencias()
    {
        session->raw(QStringLiteral(
            "INSERT INTO ZEMAR_FIS__CONTABILIZACAO_PENDENTE"
            " (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO, RESOLVIDA) VALUES"
            " (1, 45367, 501, 'NOTA SAIDA', 'NF 1201', 'Conta contábil do cliente não cadastrada', 0),"
            " (1, 45366, 503, 'DUPLICATA', 'DP 77/1', 'Histórico padrão ausente', 0);"));
    }

    std::unique_ptr<vcl::Application> app;
    TF_Erro* erro = nullptr;  // owned by app
    std::unique_ptr<ErpSession> session;
};

}  // namespace

TEST_F(ErroTest, showsTheErpsMessageAndKeepsTheTechnicalText)
{
    connect();
    struct Case {
        const char* name;
        QString error;
        QString memo;
    };
    const Case cases[] = {
        {"duplicate key is translated", kOra00001, kDuplicado + QStringLiteral("\r\n")},
        {"duplicate behind the driver's line", QStringLiteral("General SQL error.\n") + kOra00001,
         kDuplicado + QStringLiteral("\r\n")},
        {"an ERP-raised text passes through without Oracle's stack",
         QStringLiteral("ORA-20001: Pedido já faturado, não pode ser alterado.\nORA-06512: at \"ZEMAR_VEN.PKG_PEDIDO\", line 12"),
         QStringLiteral("Pedido já faturado, não pode ser alterado.\r\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Shown> shown = translate(c.error);
        ASSERT_TRUE(shown.has_value());
        EXPECT_TRUE(shown->modal);
        EXPECT_EQ(shown->memo, c.memo);
        EXPECT_EQ(shown->technical, c.error);
        EXPECT_FALSE(erro->isVisible());
    }
}

TEST_F(ErroTest, aFailedTranslationShowsTheUntranslatedMessageInTheSameDialog)
{
    struct Case {
        const char* name;
        bool withDatabase;
    };
    const Case cases[] = {
        {"no database to ask", false},
        {"the ERP function missing", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<db::Database> semFuncao;
        db::DatabaseHandle* handle = nullptr;
        if (c.withDatabase) {
            // A session with the schema but none of the ERP's routines.
            handle = db::Engine::instance().OpenDatabase(
                QStringLiteral("ORACLE"), {QStringLiteral("SERVER NAME=:memory:"), QStringLiteral("USER NAME=vendas01")});
            erp::installSchema(*handle->sqlite());
            semFuncao = std::make_unique<db::Database>();
            semFuncao->SetDatabaseName(QStringLiteral("Data_Base"));
            semFuncao->SetDriverName(QStringLiteral("ORACLE"));
            semFuncao->SetHandle(handle);
        }
        const std::optional<Shown> shown = translate(kOra00001);
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(shown->memo, kOra00001 + QStringLiteral("\r\n"));
        EXPECT_EQ(shown->technical, kOra00001);
        if (semFuncao) {
            semFuncao->SetHandle(nullptr);
            semFuncao.reset();
            db::Engine::instance().CloseDatabase(handle);
        }
    }
}

TEST_F(ErroTest, theCopyHoldsBothTextsExactly)
{
    connect();
    translate(kOra00001);
    erro->Copiarinformaestcnicas1->trigger();
    EXPECT_EQ(vcl::ClipboardText(),
              QStringLiteral("****** Mensagem Exibida ******\r\n"
                             "Registro duplicado: já existe um cadastro com estes dados.\r\n"
                             "\r\n"
                             "\r\n"
                             "****** Mensagem Técnica ******\r\n"
                             "ORA-00001: unique constraint (ZEMAR_VEN.PK_PEDIDO) violated\r\n"));
}

TEST_F(ErroTest, aSecondErrorReplacesEveryTextOfTheFirst)
{
    connect();
    translate(QStringLiteral("ORA-20005: Lote bloqueado.\nsegunda linha do primeiro"));
    const QString segundo = QStringLiteral("ORA-03113: end-of-file on communication channel");
    const std::optional<Shown> shown = translate(segundo);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->technical, segundo);
    EXPECT_EQ(shown->memo,
              QStringLiteral("A conexão com o banco de dados foi perdida. Feche o sistema e entre novamente.\r\n"));
    erro->Copiarinformaestcnicas1->trigger();
    const QString copia = vcl::ClipboardText();
    EXPECT_FALSE(copia.contains(QStringLiteral("Lote bloqueado"))) << copia.toStdString();
    EXPECT_FALSE(copia.contains(QStringLiteral("segunda linha"))) << copia.toStdString();
    EXPECT_TRUE(copia.endsWith(segundo + QStringLiteral("\r\n"))) << copia.toStdString();
}

TEST_F(ErroTest, onlyTheMarkerInCapitalsTakesTheAccountingPath)
{
    connect();
    struct Case {
        const char* name;
        QString error;
        bool accounting;
    };
    const Case cases[] = {
        {"marker at the start", QStringLiteral("CTB_ONLINE: lançamento recusado"), true},
        {"marker inside an Oracle text", QStringLiteral("ORA-20100: ZEMAR_FIS.CTB_ONLINE falhou"), true},
        {"marker in small letters", QStringLiteral("ORA-20100: ctb_online falhou"), false},
        {"marker in mixed letters", QStringLiteral("ORA-20100: Ctb_Online falhou"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int listagens = 0;
        erro->AbreListagem = [&] { ++listagens; };
        erro->sMensagemTecnica = QStringLiteral("anterior");
        const std::optional<Shown> shown = translate(c.error);
        EXPECT_EQ(listagens, c.accounting ? 1 : 0);
        EXPECT_EQ(shown.has_value(), !c.accounting);
        EXPECT_EQ(erro->sMensagemTecnica, c.accounting ? QStringLiteral("anterior") : c.error);
    }
}

TEST_F(ErroTest, theAccountingPathListsTheRecordedRowsAndClearsThemAfterwards)
{
    connect();
    pendencias();
    int vistasNaListagem = -1;
    erro->AbreListagem = [&] { vistasNaListagem = inconsistencias(); };
    const std::optional<Shown> shown = translate(QStringLiteral("CTB_ONLINE: lançamento recusado"));
    EXPECT_FALSE(shown.has_value());
    EXPECT_EQ(vistasNaListagem, 2);
    EXPECT_EQ(inconsistencias(), 0);
}

TEST_F(ErroTest, theAccountingPathClearsAlsoWhenTheListingFails)
{
    connect();
    pendencias();
    erro->AbreListagem = [] { throw rtl::Exception(QStringLiteral("listagem falhou")); };
    EXPECT_EQ(failure([&] { erro->Translate(nullptr, rtl::Exception(QStringLiteral("CTB_ONLINE"))); }),
              QStringLiteral("listagem falhou"));
    EXPECT_EQ(inconsistencias(), 0);
}

TEST_F(ErroTest, theAccountingPathWithNothingRecordedShowsNothingAndStillClears)
{
    connect();
    Trace trace;
    int vistasNaListagem = -1;
    erro->AbreListagem = [&] { vistasNaListagem = inconsistencias(); };
    const std::optional<Shown> shown = translate(QStringLiteral("CTB_ONLINE"));
    EXPECT_FALSE(shown.has_value());
    EXPECT_EQ(vistasNaListagem, 0);
    const QString sql = trace.text();
    const qsizetype grava = sql.indexOf(kGrava);
    const qsizetype zera = sql.indexOf(kZera);
    EXPECT_GE(grava, 0) << sql.toStdString();
    EXPECT_GT(zera, grava) << sql.toStdString();
    EXPECT_FALSE(sql.contains(QStringLiteral("mensagem_erro"))) << "no translation on this path";
}

TEST_F(ErroTest, theListingCalledByDefaultIsTheListingWindowAndTheClearingFollowsIt)
{
    connect();
    pendencias();
    Trace trace;
    int linhas = -1;
    int aindaGravadas = -1;
    QuandoListagemAberta fecha([&](TF_ProcessarContabilizacaoInconsistencia* f) {
        linhas = f->cxGrid1DBTableView1->FooterCount();
        aindaGravadas = inconsistencias();
        QTest::mouseClick(f->B_Sair, Qt::LeftButton);
    });
    erro->Translate(nullptr, rtl::Exception(QStringLiteral("CTB_ONLINE")));
    EXPECT_EQ(linhas, 2) << "the listing window was shown modally with the recorded rows";
    EXPECT_EQ(aindaGravadas, 2) << "nothing is cleared while the listing is open";
    EXPECT_EQ(inconsistencias(), 0);
    const QString sql = trace.text();
    const qsizetype lista = sql.indexOf(QStringLiteral("from zemar_fis.inconsistencia_contabilizacao i"));
    EXPECT_GT(lista, sql.indexOf(kGrava)) << sql.toStdString();
    EXPECT_GT(sql.indexOf(kZera), lista) << sql.toStdString();
}

TEST_F(ErroTest, enterClosesThroughFecharWhereverTheFocusIs)
{
    connect();
    struct Case {
        const char* name;
        std::function<QWidget*(TF_Erro*)> focus;
        Qt::Key key;
    };
    const Case cases[] = {
        {"in the message", [](TF_Erro* f) -> QWidget* { return f->Memo1; }, Qt::Key_Return},
        {"on the button", [](TF_Erro* f) -> QWidget* { return f->SpeedButton1; }, Qt::Key_Return},
        {"on the dialog itself", [](TF_Erro* f) -> QWidget* { return f; }, Qt::Key_Return},
        {"keypad Enter in the message", [](TF_Erro* f) -> QWidget* { return f->Memo1; }, Qt::Key_Enter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QSignalSpy fechar(erro->Fechar1, &QAction::triggered);
        QString memoAoFechar;
        const std::optional<Shown> shown = translate(kOra00001, [&] {
            QWidget* alvo = c.focus(erro);
            alvo->setFocus();
            QTest::keyClick(alvo, c.key, c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            memoAoFechar = erro->Memo1->Text();
        });
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(fechar.count(), 1);
        EXPECT_EQ(erro->ModalResult(), vcl::mrOk);
        EXPECT_FALSE(erro->isVisible());
        EXPECT_EQ(memoAoFechar, kDuplicado + QStringLiteral("\r\n"));
    }
}

TEST_F(ErroTest, okButtonAndFecharCloseWithResultOk)
{
    connect();
    struct Case {
        const char* name;
        std::function<void(TF_Erro*)> close;
    };
    const Case cases[] = {
        {"OK clicked", [](TF_Erro* f) { QTest::mouseClick(f->SpeedButton1, Qt::LeftButton); }},
        {"Fechar chosen in the menu", [](TF_Erro* f) { f->Fechar1->trigger(); }},
        {"handler called by code", [](TF_Erro* f) { f->SpeedButton1Click(f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Shown> shown = translate(kOra00001, [&] { c.close(erro); });
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(erro->ModalResult(), vcl::mrOk);
        EXPECT_FALSE(erro->isVisible());
    }
}

TEST_F(ErroTest, otherKeysDoNotCloseTheDialog)
{
    connect();
    bool stillOpen = false;
    translate(kOra00001, [&] {
        erro->Memo1->setFocus();
        QTest::keyClick(erro->Memo1, Qt::Key_Space);
        QTest::keyClick(erro->Memo1, Qt::Key_Return, Qt::ControlModifier);
        stillOpen = erro->isVisible() && erro->ModalResult() == vcl::mrNone;
        erro->SpeedButton1Click(erro);
    });
    EXPECT_TRUE(stillOpen);
}

TEST_F(ErroTest, windowHasItsDesignSettingsAndArtwork)
{
    EXPECT_EQ(erro->Name(), QStringLiteral("F_Erro"));
    EXPECT_EQ(erro->windowTitle(), QStringLiteral("Mensagem"));
    EXPECT_TRUE(erro->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(erro->size(), QSize(479, 208));
    EXPECT_FALSE(erro->isVisible());
    struct Case {
        const char* name;
        QWidget* widget;
        QRect geometry;
    };
    const Case cases[] = {
        {"Image1 fills the window", erro->Image1, QRect(0, 0, 479, 208)},
        {"Image2 above the text", erro->Image2, QRect(164, 14, 53, 57)},
        {"Memo1", erro->Memo1, QRect(159, 71, 305, 90)},
        {"SpeedButton1", erro->SpeedButton1, QRect(270, 169, 100, 25)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.widget->geometry(), c.geometry);
    }
    EXPECT_TRUE(erro->Memo1->ReadOnly());
    EXPECT_FALSE(erro->Memo1->Border());
    EXPECT_EQ(erro->Memo1->Popup(), erro->PopupMenu1);
    EXPECT_EQ(erro->SpeedButton1->text(), QStringLiteral("&OK"));
    EXPECT_TRUE(erro->SpeedButton1->font().bold());
    EXPECT_EQ(erro->SpeedButton1->cursor().shape(), Qt::PointingHandCursor);
    ASSERT_EQ(erro->PopupMenu1->Count(), 2);
    EXPECT_EQ(erro->PopupMenu1->Items(0), erro->Copiarinformaestcnicas1);
    EXPECT_EQ(erro->Copiarinformaestcnicas1->Caption(), QStringLiteral("Copiar informações técnicas"));
    EXPECT_EQ(erro->PopupMenu1->Items(1), erro->Fechar1);
    EXPECT_EQ(erro->Fechar1->Caption(), QStringLiteral("Fechar"));
    EXPECT_EQ(erro->Fechar1->ShortCut(), QKeySequence(Qt::Key_Return));

    // The picture as a person would see it, kept in the build folder for a look.
    erro->Memo1->SetText(kDuplicado);
    const QImage tela = erro->grab().toImage();
    tela.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("F_Erro.png")));
    EXPECT_EQ(tela.pixelColor(erro->Image2->geometry().center()).rgb(), QColor(Qt::white).rgb())
        << "the icon's mark is white on a coloured ground";
    EXPECT_NE(tela.pixelColor(erro->Image2->geometry().center() + QPoint(0, -12)).rgb(), QColor(Qt::white).rgb());
    EXPECT_NE(tela.pixelColor(5, 100).rgb(), QColor(Qt::white).rgb()) << "the background band";
    EXPECT_EQ(tela.pixelColor(400, 40).rgb(), QColor(Qt::white).rgb()) << "a plain white field";
}
