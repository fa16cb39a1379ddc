#include "report/StandardPreview.h"

#include "report/DeviceOutput.h"
#include "report/Layout.h"
#include "report/PrintDialog.h"
#include "report/QuickRep.h"
#include "report/Viewer.h"

#include "vcl/Application.h"
#include "vcl/Form.h"

#include <QScreen>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace report {

// The window itself; reached from outside through the form list, as any form of the module.
class TQRStandardPreview : public vcl::Form {
    Q_OBJECT

public:
    TQRStandardPreview(vcl::Application& owner, const QString& title, int copies);
    ~TQRStandardPreview() override;

    /// Shows pages; layout, when given, is the run they come from, kept with the window.
    void showPages(PageSource& pages, const TextMetrics& metrics, std::unique_ptr<Layout> layout = {});
    void Print();
    void Save();

private:
    QString title_;
    int copies_;
    Viewer* viewer_ = nullptr;
    QLabel* status_ = nullptr;
    std::unique_ptr<Layout> layout_;
    PageSource* pages_ = nullptr;
    const TextMetrics* metrics_ = nullptr;
};


TQRStandardPreview::TQRStandardPreview(vcl::Application& owner, const QString& title, int copies)
    : vcl::Form(owner), title_(title), copies_(copies)
{
    SetName(QStringLiteral("QRStandardPreview"));
    setWindowTitle(title.isEmpty() ? QStringLiteral("Visualização") : title);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    // The screen's size too: a display without a window manager ignores the maximised state.
    setGeometry(screen()->availableGeometry());
    setWindowState(Qt::WindowMaximized);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 4, 4, 4);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    viewer_ = new Viewer(this);
    viewer_->setObjectName(QStringLiteral("QRPreview"));
    viewer_->SetZoomSetting(Viewer::ZoomSetting::WholePage);
    layout->addWidget(viewer_, 1);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("Status"));
    layout->addWidget(status_);

    const auto add = [&](const char* name, const QString& caption, const std::function<void()>& action) {
        auto* button = new QToolButton(this);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setObjectName(QLatin1String(name));
        button->setText(caption);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, [this, action] { application().Dispatch(this, action); });
        bar->addWidget(button);
        return button;
    };
    add("ZoomToFit", QStringLiteral("Página inteira"), [this] { viewer_->SetZoomSetting(Viewer::ZoomSetting::WholePage); });
    add("ZoomTo100", QStringLiteral("100%"), [this] { viewer_->SetZoomPercentage(100); });
    add("ZoomToWidth", QStringLiteral("Largura"), [this] { viewer_->SetZoomSetting(Viewer::ZoomSetting::PageWidth); });
    bar->addSpacing(12);
    add("FirstPage", QStringLiteral("|<"), [this] { viewer_->FirstPage(); });
    add("PrevPage", QStringLiteral("<"), [this] { viewer_->PriorPage(); });
    add("NextPage", QStringLiteral(">"), [this] { viewer_->NextPage(); });
    add("LastPage", QStringLiteral(">|"), [this] { viewer_->LastPage(); });
    bar->addSpacing(12);
    add("Print", QStringLiteral("&Imprimir"), [this] { Print(); });
    add("SaveReport", QStringLiteral("&Salvar"), [this] { Save(); });
    // Esc closes, as every window of the program.
    add("Exit", QStringLiteral("&Fechar"), [this] { Close(); })->setShortcut(QKeySequence(Qt::Key_Escape));
    bar->addStretch();

    viewer_->OnStatusChange = [this](QObject*) { status_->setText(viewer_->Status()); };
    // The window lives for one showing.
    OnClose = [](QObject*, vcl::CloseAction& action) { action = vcl::CloseAction::Free; };
}

TQRStandardPreview::~TQRStandardPreview()
{
    // The viewer must let go of the pages before they go.
    viewer_->SetPages(nullptr, nullptr);
}

void TQRStandardPreview::showPages(PageSource& pages, const TextMetrics& metrics, std::unique_ptr<Layout> layout)
{
    viewer_->SetPages(nullptr, nullptr);
    layout_ = std::move(layout);
    pages_ = &pages;
    metrics_ = &metrics;
    viewer_->SetPages(pages_, metrics_);
}

void TQRStandardPreview::Print()
{
    PrintDialog dialog;
    dialog.Title = title_;
    dialog.Copies = copies_;
    if (pages_->finished())
        dialog.MaxPage = pages_->pageCount();
    if (dialog.Execute())
        printToPrinter(*pages_, *metrics_, title_, dialog.Copies, dialog.First(), dialog.Last());
}

void TQRStandardPreview::Save()
{
    PrintDialog dialog;
    dialog.Title = title_;
    dialog.PrintToFile = true;
    dialog.TypeOfFile = PrintDialog::FileType::Pdf;
    if (pages_->finished())
        dialog.MaxPage = pages_->pageCount();
    // The clerk may untick the file and print after all: the dialog's choice is the job's.
    if (!dialog.Execute())
        return;
    printToPrinter(*pages_, *metrics_, title_, 1, dialog.First(), dialog.Last());
}

namespace {

// Shows the pages in a new window of owner; the window is released when that fails.
template <typename Show>
vcl::Form* create(vcl::Application& owner, const QString& title, int copies, Show show)
{
    auto* preview = owner.CreateForm<TQRStandardPreview>(title, copies);
    try {
        show(*preview);
    } catch (...) {
        preview->Release();
        throw;
    }
    return preview;
}

}  // namespace

vcl::Form* createStandardPreview(vcl::Application& owner, QuickRep& report)
{
    return create(owner, report.ReportTitle, report.Copies, [&](TQRStandardPreview& preview) {
        std::unique_ptr<Layout> layout = report.Prepare();
        Layout& pages = *layout;
        preview.showPages(pages, report.Metrics(), std::move(layout));
    });
}

vcl::Form* createStandardPreview(vcl::Application& owner, PageSource& pages, const TextMetrics& metrics,
                                 const QString& title)
{
    return create(owner, title, 1, [&](TQRStandardPreview& preview) { preview.showPages(pages, metrics); });
}

}  // namespace report

#include "StandardPreview.moc"
