#pragma once

// The search dialogs over an in-memory ERP session, driven with real keys and clicks on the
// offscreen platform.
#include "../erp/RoutineFixture.h"

#include "vcl/Application.h"
#include "vcl/DialogProvider.h"
#include "vcl/Form.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// Runs action on form as soon as it is shown modally; whatever the action leaves open is then
// cancelled, so that a failed expectation never leaves the test waiting for a dialog.
class QuandoAberta {
public:
    QuandoAberta(vcl::Form* form, std::function<void()> action) : action_(std::move(action))
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this, form] {
            if (form->isVisible() && form->isModal()) {
                timer_.stop();
                QApplication::setActiveWindow(form);
                action_();
                if (form->isVisible() && form->ModalResult() == vcl::mrNone)
                    form->SetModalResult(vcl::mrCancel);
            } else if (++tries_ > 2000) {
                timer_.stop();
            }
        });
        timer_.start();
    }

private:
    std::function<void()> action_;
    QTimer timer_;
    int tries_ = 0;
};

// Clients whose names hold the characters a search must take literally, one row each, beside
// plain names; 9 has no name at all.
class LookupFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = std::make_unique<vcl::Application>(QStringLiteral("ZemarLib"));
        vcl::DialogProvider::instance().SetUnattended({});
        session = std::make_unique<ErpSession>(QStringLiteral("vendas01"));
        session->raw(QStringLiteral(
            "INSERT INTO ZEMAR_FIN__CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, CIDADE, ATIVO) VALUES"
            " (1, 'Silva Carnes Ltda', 'SILVA CARNES', 'Lages', 1),"
            " (2, 'Açougue Silva ME', 'Açougue Silva', 'Joaçaba', 1),"
            " (3, 'Mercado Bom Preço S/A', 'MERCADO BOM PRECO', 'Lages', 0),"
            " (4, 'Frigorífico Silvano Ltda', 'FRIGORIFICO SILVANO', 'Chapecó', 1),"
            " (5, 'D''Avila Carnes Ltda', 'D''AVILA CARNES', 'Lages', 1),"
            " (6, 'Atacado Cinquenta Ltda', '50% OFF ATACADO', 'Itajaí', 0),"
            " (7, 'Casa de Carnes Ltda', 'CASA_DE_CARNES', 'Lages', 1),"
            " (8, 'Bar e Restaurante Ltda', 'BAR; RESTAURANTE -- CENTRO /* SUL */', 'Blumenau', 1),"
            " (9, 'Sem Nome Fantasia Ltda', NULL, 'Lages', 1),"
            " (10, 'Linhas Ltda', 'LINHA' || char(10) || 'DOIS', 'Lages', 1);"));
    }
    void TearDown() override
    {
        session.reset();
        app.reset();
    }

    // What the dialog provider wrote while body ran (its lines start with "[").
    template <class F>
    static QStringList mensagens(F&& body)
    {
        ::testing::internal::CaptureStderr();
        body();
        const QString all = QString::fromStdString(::testing::internal::GetCapturedStderr());
        QStringList lines;
        for (const QString& line : all.split(u'\n'))
            if (line.startsWith(u'['))
                lines << line;
        return lines;
    }

    // Types text into widget key by key; a letter outside ASCII comes as the key's text, as a
    // Brazilian keyboard sends it.
    static void digita(QWidget* widget, const QString& text)
    {
        for (const QChar c : text) {
            if (c.unicode() < 128)
                QTest::keyClick(widget, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    // The texts of one column of a grid, top to bottom.
    static QStringList coluna(const QTableView* grid, int column)
    {
        QStringList texts;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            texts << grid->model()->index(row, column).data().toString();
        return texts;
    }

    static void clicaTitulo(QTableView* grid, int column)
    {
        QHeaderView* header = grid->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 4, header->height() / 2));
    }

    int clientes() { return session->column(QStringLiteral("select count(*) N from zemar_fin.cliente"), QStringLiteral("N")).at(0).toInt(); }

    std::unique_ptr<vcl::Application> app;
    std::unique_ptr<ErpSession> session;
};
