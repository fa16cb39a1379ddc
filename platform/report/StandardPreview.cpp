#include "report/StandardPreview.h"

#include "report/DeviceOutput.h"
#include "report/Layout.h"
#include "report/PrintDialog.h"
#include "report/QuickRep.h"
#include "report/Viewer.h"

#include "vcl/Application.h"
#include "vcl/Form.h"
#include "vcl/GlobalPrinter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace report {

// The window itself; reached from outside through the form list, as any form of the module.
class TQRStandardPreview : public vcl::Form {
    Q_OBJECT

public:
    TQRStandardPreview(vcl::Application& owner, QuickRep& report);
    ~TQRStandardPreview() override;

    void Prepare();
    void Print();
    void Save();

private:
    QuickRep& report_;
    Viewer* viewer_ = nullptr;
    QLabel* status_ = nullptr;
    std::unique_ptr<Layout> layout_;
};


TQRStandardPreview::TQRStandardPreview(vcl::Application& owner, QuickRep& report) : vcl::Form(owner), report_(report)
{
    SetName(QStringLiteral("QRStandardPreview"));
    setWindowTitle(report.ReportTitle.isEmpty() ? QStringLiteral("Visualização") : report.ReportTitle);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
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
        button->setObjectName(QLatin1String(name));
        button->setText(caption);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, [this, action] { application().Dispatch(this, action); });
        bar->addWidget(button);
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
    add("Print", QStringLiteral("Imprimir"), [this] { Print(); });
    add("SaveReport", QStringLiteral("Salvar"), [this] { Save(); });
    add("Exit", QStringLiteral("Fechar"), [this] { Close(); });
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

void TQRStandardPreview::Prepare()
{
    viewer_->SetPages(nullptr, nullptr);
    layout_ = report_.Prepare();
    viewer_->SetPages(layout_.get(), &report_.Metrics());
}

void TQRStandardPreview::Print()
{
    PrintDialog dialog;
    dialog.Copies = report_.Copies;
    if (layout_->finished())
        dialog.MaxPage = layout_->pageCount();
    if (dialog.Execute())
        printToPrinter(*layout_, report_.Metrics(), report_.ReportTitle, dialog.Copies, dialog.First(), dialog.Last());
}

void TQRStandardPreview::Save()
{
    PrintDialog dialog;
    dialog.PrintToFile = true;
    dialog.TypeOfFile = PrintDialog::FileType::Pdf;
    if (layout_->finished())
        dialog.MaxPage = layout_->pageCount();
    if (!dialog.Execute())
        return;
    if (!dialog.PrintToFile)
        vcl::Printer().SetOutputFile(PrintDialog::DefaultFileName(PrintDialog::FileType::Pdf));
    printToPrinter(*layout_, report_.Metrics(), report_.ReportTitle, 1, dialog.First(), dialog.Last());
}

vcl::Form* createStandardPreview(vcl::Application& owner, QuickRep& report)
{
    TQRStandardPreview* preview = owner.CreateForm<TQRStandardPreview>(report);
    try {
        preview->Prepare();
    } catch (...) {
        preview->Release();
        throw;
    }
    return preview;
}

}  // namespace report

#include "StandardPreview.moc"
