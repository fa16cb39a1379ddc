#include "errors/U_Erro.h"

#include "contract/NomesDoPlugin.h"
#include "data/Recursos.h"
#include "db/Query.h"
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "fonts/Fonts.h"
#include "frame/FormPlacement.h"
#include "rtl/Exception.h"
#include "vcl/Clipboard.h"
#include "vcl/Label.h"
#include "vcl/Memo.h"
#include "vcl/MenuItem.h"
#include "vcl/PopupMenu.h"
#include "vcl/SpeedButton.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <memory>

TF_Erro* F_Erro = nullptr;

namespace {

const QColor kAzulMarinho(0, 0, 128);

// A quiet background: white, with a pale blue band on the left under the icon's column and a
// thin rule above the button, so the text area stays plain.
QPixmap fundo(const QSize& tamanho)
{
    QPixmap imagem(tamanho);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient faixa(0, 0, 150, 0);
    faixa.setColorAt(0, QColor(214, 226, 242));
    faixa.setColorAt(1, QColor(214, 226, 242, 0));
    p.fillRect(QRect(0, 0, 150, tamanho.height()), faixa);
    p.setPen(QPen(QColor(190, 204, 224), 1));
    p.drawRect(QRect(QPoint(0, 0), tamanho).adjusted(0, 0, -1, -1));
    p.drawLine(159, 164, tamanho.width() - 15, 164);
    return imagem;
}

// The icon: a navy warning triangle with a white exclamation mark, on a transparent ground.
QPixmap icone(const QSize& tamanho)
{
    QPixmap imagem(tamanho);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = tamanho.width(), h = tamanho.height();
    QPainterPath triangulo;
    triangulo.moveTo(w / 2, 3);
    triangulo.lineTo(w - 3, h - 5);
    triangulo.lineTo(3, h - 5);
    triangulo.closeSubpath();
    p.setPen(QPen(kAzulMarinho.darker(130), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(32, 64, 160));
    p.drawPath(triangulo);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(w / 2 - 3, h * 0.30, 6, h * 0.34), 3, 3);
    p.drawEllipse(QPointF(w / 2, h * 0.76), 3.5, 3.5);
    return imagem;
}

void executa(const QString& bloco)
{
    db::Query query(QStringLiteral("Data_Base"));
    query.SQL().SetText(bloco);
    query.ExecSQL();
}

void gravaInconsistencias()
{
    executa(TextoSQL(QStringLiteral("errors/sql/GravaInconsistencias.sql")));
}

void zeraInconsistencias()
{
    executa(TextoSQL(QStringLiteral("errors/sql/ZeraInconsistencias.sql")));
}

}  // namespace

TF_Erro::TF_Erro(vcl::Application& owner)
    : vcl::Form(owner), AbreListagem([&owner] { AbreListagemInconsistencias(owner); })
{
    SetName(nomes::F_Erro);
    setWindowTitle(QStringLiteral("Mensagem"));
    // Borderless: the caption exists but is never seen.
    setWindowFlag(Qt::FramelessWindowHint);
    QPalette branco = palette();
    branco.setColor(QPalette::Window, Qt::white);
    setPalette(branco);
    setAutoFillBackground(true);
    setFixedSize(479, 208);

    Image1 = new vcl::Label(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 479, 208);
    Image1->SetStretch(true);
    Image1->SetPicture(fundo(Image1->size()));

    Image2 = new vcl::Label(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(164, 14, 53, 57);
    Image2->SetPicture(icone(Image2->size()));

    PopupMenu1 = new vcl::PopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = new vcl::MenuItem(QStringLiteral("Copiar informações técnicas"));
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Copiarinformaestcnicas1->OnClick = [this](QObject* sender) { Copiarinformaestcnicas1Click(sender); };
    PopupMenu1->Add(Copiarinformaestcnicas1);
    Fechar1 = new vcl::MenuItem(QStringLiteral("Fechar"));
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    Fechar1->SetShortCut(QKeySequence(Qt::Key_Return));
    Fechar1->OnClick = [this](QObject* sender) { SpeedButton1Click(sender); };
    PopupMenu1->Add(Fechar1);

    Memo1 = new vcl::Memo(this);
    Memo1->setObjectName(nomes::Memo1);
    Memo1->setGeometry(159, 71, 305, 90);
    Memo1->SetReadOnly(true);
    Memo1->SetBorder(false);
    Memo1->setFont(fonts::font(QStringLiteral("MS Sans Serif"), 8));
    QPalette textoMarinho = Memo1->palette();
    textoMarinho.setColor(QPalette::Text, kAzulMarinho);
    textoMarinho.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(textoMarinho);
    Memo1->SetPopupMenu(PopupMenu1);

    SpeedButton1 = new vcl::SpeedButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("&OK"));
    SpeedButton1->setGeometry(270, 169, 100, 25);
    QFont fonteBotao = SpeedButton1->font();
    fonteBotao.setBold(true);
    SpeedButton1->setFont(fonteBotao);
    QPalette botaoMarinho = SpeedButton1->palette();
    botaoMarinho.setColor(QPalette::ButtonText, kAzulMarinho);
    SpeedButton1->setPalette(botaoMarinho);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->OnClick = [this](QObject* sender) { SpeedButton1Click(sender); };

    CentralizaNaTela(this);
}

void TF_Erro::Translate(QObject* /*Sender*/, const rtl::Exception& E)
{
    const QString mensagem = E.message();
    if (mensagem.contains(QLatin1String("CTB_ONLINE"))) {
        TrataContabilizacao();
        return;
    }
    sMensagemTecnica = mensagem;
    try {
        auto query = std::make_unique<db::Query>(QStringLiteral("Data_Base"));
        query->SQL().SetText(TextoSQL(QStringLiteral("errors/sql/MensagemErro.sql")));
        query->ParamByName(QStringLiteral("1")).SetAsString(mensagem);
        query->Open();
        Memo1->SetText(query->FieldByName(QStringLiteral("mensagem")).AsString());
    } catch (const std::exception&) {
        // Without a translation (the session lost, the ERP function missing) the user still
        // learns what happened: the untranslated text, in the same dialog, and the copy still
        // gives support both texts. A second message box about the translation would only hide
        // the error that matters.
        Memo1->SetText(mensagem);
    }
    ShowModal();
}

void TF_Erro::TrataContabilizacao()
{
    gravaInconsistencias();
    // Not a scope guard: clearing the inconsistencies runs a statement that may fail too, and
    // that failure must reach the user rather than end the program during unwinding.
    try {
        if (AbreListagem)
            AbreListagem();
    } catch (...) {
        zeraInconsistencias();
        throw;
    }
    zeraInconsistencias();
}

void TF_Erro::SpeedButton1Click(QObject* /*Sender*/)
{
    SetModalResult(vcl::mrOk);
}

void TF_Erro::Copiarinformaestcnicas1Click(QObject* /*Sender*/)
{
    const QString quebra = QStringLiteral("\r\n");
    vcl::SetClipboardText(QStringLiteral("****** Mensagem Exibida ******") + quebra + Memo1->Text() + quebra + QString()
                          + quebra + QStringLiteral("****** Mensagem Técnica ******") + quebra + sMensagemTecnica
                          + quebra);
}
