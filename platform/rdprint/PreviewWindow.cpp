#include "rdprint/PreviewWindow.h"

#include "rdprint/PageDrawing.h"
#include "vcl/Application.h"
#include "vcl/PrintDialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace rd {

namespace {
constexpr double kScreenDpi = 96.0;
constexpr double kMinZoom = 0.25;
constexpr double kMaxZoom = 4.0;
constexpr double kZoomStep = 1.25;
}  // namespace

// The paper of the current page at the window's zoom.
class PreviewPage : public QWidget {
public:
    explicit PreviewPage(const Document& document) : document_(document) {}

    void setPage(int page, double zoom)
    {
        page_ = page;
        dotsPerInch_ = kScreenDpi * zoom;
        setFixedSize(int(paperInches().width() * dotsPerInch_), int(paperInches().height() * dotsPerInch_));
        update();
    }

    QSizeF paperInches() const
    {
        return {widthInches(document_.grid) + 2 * kPageMarginInches,
                heightInches(document_.grid) + 2 * kPageMarginInches};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setPen(Qt::darkGray);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        painter.translate(kPageMarginInches * dotsPerInch_, kPageMarginInches * dotsPerInch_);
        drawPage(painter, document_.pages[size_t(page_ - 1)], document_.grid, dotsPerInch_);
    }

private:
    const Document& document_;
    int page_ = 1;
    double dotsPerInch_ = kScreenDpi;
};

PreviewWindow::PreviewWindow(vcl::Application& owner, Document document, std::function<void()> print,
                             const QString& title)
    : vcl::Form(owner), document_(std::move(document)), print_(std::move(print))
{
    if (document_.pages.empty())
        document_.pages.emplace_back();
    setWindowTitle(title);
    setObjectName(QStringLiteral("PreviewWindow"));

    auto* bar = new QHBoxLayout;
    first_ = addButton(QStringLiteral("B_Primeira"), QStringLiteral("|<"), [this] { ShowPage(1); });
    prior_ = addButton(QStringLiteral("B_Anterior"), QStringLiteral("<"), [this] { ShowPage(current_ - 1); });
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("L_Pagina"));
    next_ = addButton(QStringLiteral("B_Proxima"), QStringLiteral(">"), [this] { ShowPage(current_ + 1); });
    last_ = addButton(QStringLiteral("B_Ultima"), QStringLiteral(">|"), [this] { ShowPage(PageCount()); });
    bar->addWidget(first_);
    bar->addWidget(prior_);
    bar->addWidget(pageLabel_);
    bar->addWidget(next_);
    bar->addWidget(last_);
    bar->addSpacing(16);
    bar->addWidget(addButton(QStringLiteral("B_ZoomMais"), QStringLiteral("+"), [this] { ZoomIn(); }));
    bar->addWidget(addButton(QStringLiteral("B_ZoomMenos"), QStringLiteral("-"), [this] { ZoomOut(); }));
    bar->addWidget(addButton(QStringLiteral("B_Largura"), QStringLiteral("Largura"), [this] { FitWidth(); }));
    bar->addSpacing(16);
    bar->addWidget(addButton(QStringLiteral("B_Imprimir"), QStringLiteral("&Imprimir"), [this] { Print(); }));
    QToolButton* close = addButton(QStringLiteral("B_Fechar"), QStringLiteral("&Fechar"), [this] { Close(); });
    // Esc closes, as every window of the program.
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    close->setToolTip(QStringLiteral("Fechar a visualização (Esc)"));
    bar->addWidget(close);
    bar->addStretch();

    page_ = new PreviewPage(document_);
    scroll_ = new QScrollArea(this);
    scroll_->setWidget(page_);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    // The page keys turn pages; they must reach the window instead of scrolling the area.
    scroll_->setFocusPolicy(Qt::NoFocus);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll_);
    resize(900, 700);
    refresh();
    // The window lives for one showing.
    OnClose = [](QObject*, vcl::CloseAction& action) { action = vcl::CloseAction::Free; };
}

PreviewWindow::~PreviewWindow() = default;

QToolButton* PreviewWindow::addButton(const QString& name, const QString& text, const std::function<void()>& action)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(text);
    connect(button, &QToolButton::clicked, this, [this, action] { vcl::Application::DispatchFor(this, action); });
    return button;
}

int PreviewWindow::PageCount() const
{
    return int(document_.pages.size());
}

void PreviewWindow::ShowPage(int page)
{
    current_ = std::clamp(page, 1, PageCount());
    refresh();
}

void PreviewWindow::SetZoom(double zoom)
{
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
    refresh();
}

void PreviewWindow::ZoomIn()
{
    SetZoom(zoom_ * kZoomStep);
}

void PreviewWindow::ZoomOut()
{
    SetZoom(zoom_ / kZoomStep);
}

void PreviewWindow::FitWidth()
{
    const int room = scroll_->viewport()->width() - 2;
    SetZoom(room / (page_->paperInches().width() * kScreenDpi));
}

void PreviewWindow::Print()
{
    vcl::PrintDialog dialog;
    if (dialog.Execute() && print_)
        print_();
}

void PreviewWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_PageDown)
        ShowPage(current_ + 1);
    else if (event->key() == Qt::Key_PageUp)
        ShowPage(current_ - 1);
    else
        vcl::Form::keyPressEvent(event);
}

void PreviewWindow::refresh()
{
    page_->setPage(current_, zoom_);
    pageLabel_->setText(QStringLiteral("Página %1 de %2").arg(current_).arg(PageCount()));
    first_->setEnabled(current_ > 1);
    prior_->setEnabled(current_ > 1);
    next_->setEnabled(current_ < PageCount());
    last_->setEnabled(current_ < PageCount());
}

}  // namespace rd
