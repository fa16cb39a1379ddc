#include "report/Viewer.h"

#include "report/BuilderReport.h"
#include "report/DeviceOutput.h"
#include "report/PageDrawing.h"
#include "report/PageSource.h"
#include "report/PrintDialog.h"

#include "vcl/Application.h"

#include <QPainter>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace report {

namespace {
constexpr double kScreenDotsPerMm = 96 / 25.4;
constexpr int kLineIncrement = 20;
}  // namespace

// The page shown, on its dead space, at the viewer's scale. It keeps the page's number, not the
// page: a source still laying out moves its pages as it makes more.
class ViewerPage : public QWidget {
public:
    explicit ViewerPage(QWidget* parent) : QWidget(parent) {}

    void display(const PageSource* source, int index, PageDrawing* drawing, double dotsPerMm)
    {
        source_ = source;
        index_ = index;
        drawing_ = drawing;
        dotsPerMm_ = dotsPerMm;
        if (source_) {
            const Page& page = source_->page(index_);
            setFixedSize(qRound(page.width * dotsPerMm) + 2 * Viewer::kDeadSpace,
                         qRound(page.height * dotsPerMm) + 2 * Viewer::kDeadSpace);
        } else {
            setFixedSize(0, 0);
        }
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!source_)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRect paper = rect().adjusted(Viewer::kDeadSpace, Viewer::kDeadSpace, -Viewer::kDeadSpace,
                                            -Viewer::kDeadSpace);
        painter.fillRect(paper, palette().color(QPalette::Base));
        painter.translate(paper.topLeft());
        drawing_->draw(painter, source_->page(index_), dotsPerMm_);
    }

private:
    const PageSource* source_ = nullptr;
    int index_ = 0;
    PageDrawing* drawing_ = nullptr;
    double dotsPerMm_ = kScreenDotsPerMm;
};

Viewer::Viewer(QWidget* parent) : QWidget(parent)
{
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("ScrollBox"));
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setBackgroundRole(QPalette::Dark);
    // The viewer's owner takes the keys (a page field, say); the box only shows.
    scroll_->setFocusPolicy(Qt::NoFocus);
    page_ = new ViewerPage(scroll_);
    page_->setBackgroundRole(QPalette::Dark);
    scroll_->setWidget(page_);
    VertScrollBar()->setSingleStep(kLineIncrement);
    HorzScrollBar()->setSingleStep(kLineIncrement);

    generator_ = new QTimer(this);
    generator_->setInterval(0);
    connect(generator_, &QTimer::timeout, this, [this] { generateMore(); });
    updateStatus();
}

Viewer::~Viewer()
{
    // No events from a dying viewer: their handlers may belong to objects already gone.
    OnPageChange = nullptr;
    OnStatusChange = nullptr;
    SetReport(nullptr);
}

void Viewer::SetReport(BuilderReport* report)
{
    if (report_)
        report_->OnScreenRun = nullptr;
    report_ = report;
    showRun(nullptr, nullptr);
    if (report_)
        report_->OnScreenRun = [this](PageSource& pages) { showRun(&pages, &report_->Metrics()); };
}

void Viewer::SetPages(PageSource* pages, const TextMetrics* metrics)
{
    showRun(pages, metrics);
}

void Viewer::showRun(PageSource* pages, const TextMetrics* metrics)
{
    generator_->stop();
    failed_ = false;
    current_ = -1;
    page_->display(nullptr, 0, nullptr, 0);
    drawing_.reset();
    pages_ = pages;
    metrics_ = metrics;
    if (pages_) {
        drawing_ = std::make_unique<PageDrawing>(*metrics_);
        // The first page now, laid out in the caller: its errors are the caller's.
        if (pages_->ensurePage(0))
            showPage(0);
        if (!pages_->finished())
            generator_->start();
    }
    updateStatus();
}

void Viewer::generateMore()
{
    if (!pages_ || pages_->finished() || failed_) {
        generator_->stop();
        return;
    }
    const bool done = vcl::Application::DispatchFor(this, [this] { pages_->ensurePage(pages_->pageCount()); });
    if (!done) {
        failed_ = true;
        generator_->stop();
    }
    if (current_ < 0 && pages_->pageCount() > 0)
        showPage(0);
    updateStatus();
}

void Viewer::SetZoomSetting(ZoomSetting setting)
{
    zoom_ = setting;
    relayout();
}

void Viewer::SetZoomPercentage(int percentage)
{
    percentage_ = std::clamp(percentage, 10, 400);
    zoom_ = ZoomSetting::Percentage;
    relayout();
}

void Viewer::FirstPage()
{
    GotoPage(1);
}

void Viewer::PriorPage()
{
    GotoPage(AbsolutePageNo() - 1);
}

void Viewer::NextPage()
{
    GotoPage(AbsolutePageNo() + 1);
}

void Viewer::LastPage()
{
    GotoPage(std::numeric_limits<int>::max());
}

void Viewer::GotoPage(int page)
{
    if (!pages_ || current_ < 0)
        return;
    int index = std::max(page, 1) - 1;
    if (!pages_->ensurePage(index))
        index = pages_->pageCount() - 1;
    showPage(index);
    updateStatus();
}

int Viewer::PageCount() const
{
    return pages_ ? pages_->pageCount() : 0;
}

bool Viewer::AllPagesReady() const
{
    return !pages_ || pages_->finished();
}

void Viewer::showPage(int index)
{
    const bool changed = index != current_;
    current_ = index;
    relayout();
    if (changed) {
        VertScrollBar()->setValue(0);
        vcl::Application::DispatchFor(this, [this] {
            if (OnPageChange)
                OnPageChange(this);
        });
    }
}

QScrollBar* Viewer::VertScrollBar() const
{
    return scroll_->verticalScrollBar();
}

QScrollBar* Viewer::HorzScrollBar() const
{
    return scroll_->horizontalScrollBar();
}

int Viewer::VertRange() const
{
    return page_->height();
}

int Viewer::HorzRange() const
{
    return page_->width();
}

int Viewer::ClientHeight() const
{
    return scroll_->viewport()->height();
}

int Viewer::ClientWidth() const
{
    return scroll_->viewport()->width();
}

int Viewer::LineIncrement() const
{
    return VertScrollBar()->singleStep();
}

void Viewer::Print()
{
    if (report_) {
        // A report previewed runs to the screen; printing what is shown means the printer.
        const QString device = report_->DeviceType;
        report_->DeviceType = QStringLiteral("Printer");
        const auto restore = qScopeGuard([this, &device] { report_->DeviceType = device; });
        report_->Print();
        return;
    }
    if (!pages_)
        return;
    PrintDialog dialog;
    dialog.Title = QStringLiteral("Relatório");
    if (pages_->finished())
        dialog.MaxPage = pages_->pageCount();
    if (dialog.Execute())
        printToPrinter(*pages_, *metrics_, dialog.Title, dialog.Copies, dialog.First(), dialog.Last());
}

void Viewer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    scroll_->setGeometry(rect());
    relayout();
}

double Viewer::dotsPerMm() const
{
    const Page& page = pages_->page(current_);
    const double width = std::max(ClientWidth() - 2 * kDeadSpace, 1) / page.width;
    switch (zoom_) {
    case ZoomSetting::PageWidth:
        return width;
    case ZoomSetting::WholePage:
        return std::min(width, std::max(ClientHeight() - 2 * kDeadSpace, 1) / page.height);
    case ZoomSetting::Percentage:
        break;
    }
    return kScreenDotsPerMm * percentage_ / 100.0;
}

void Viewer::relayout()
{
    if (!pages_ || current_ < 0) {
        page_->display(nullptr, 0, nullptr, 0);
        return;
    }
    if (zoom_ == ZoomSetting::PageWidth) {
        // Fitted to the width left beside the vertical bar that a page taller than the box needs.
        scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else {
        scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        scroll_->setHorizontalScrollBarPolicy(zoom_ == ZoomSetting::WholePage ? Qt::ScrollBarAlwaysOff
                                                                             : Qt::ScrollBarAsNeeded);
    }
    page_->display(pages_, current_, drawing_.get(), dotsPerMm());
}

void Viewer::updateStatus()
{
    QString status;
    if (!pages_)
        status = QString();
    else if (failed_)
        status = QStringLiteral("Página %1 de %2 - erro ao gerar as páginas seguintes").arg(AbsolutePageNo()).arg(PageCount());
    else if (PageCount() == 0 && pages_->finished())
        status = QStringLiteral("O relatório não tem páginas");
    else if (!pages_->finished())
        status = QStringLiteral("Página %1 - gerando o relatório: %2 páginas prontas").arg(AbsolutePageNo()).arg(PageCount());
    else
        status = QStringLiteral("Página %1 de %2").arg(AbsolutePageNo()).arg(PageCount());
    if (status == status_)
        return;
    status_ = status;
    vcl::Application::DispatchFor(this, [this] {
        if (OnStatusChange)
            OnStatusChange(this);
    });
}

}  // namespace report
