#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QScrollArea;
class QScrollBar;
class QTimer;

namespace report {

class BuilderReport;
class PageDrawing;
class PageSource;
class TextMetrics;
class ViewerPage;

/// The report viewer: one page of a report at a time in a scroll box, at a zoom setting, with
/// page navigation, a status text and a print operation. Pages come on demand: the first is shown
/// as soon as it is laid out, and the rest are laid out while the event loop is idle, the status
/// text saying how far it is. Its events are handlers held as data, run through the module's
/// Application::Dispatch.
class Viewer : public QWidget {
public:
    enum class ZoomSetting {
        PageWidth,   ///< the page's width fills the viewer (the default)
        WholePage,   ///< the whole page fits the viewer
        Percentage,  ///< ZoomPercentage of the page's size on a 96 dots per inch screen
    };

    /// Dead space round the page, in pixels.
    static constexpr int kDeadSpace = 30;

    explicit Viewer(QWidget* parent = nullptr);
    ~Viewer() override;

    /// The report shown: each of its screen runs (PrintToDevices with the device "Screen") comes
    /// to this viewer. Not owned; null by default.
    BuilderReport* Report() const { return report_; }
    void SetReport(BuilderReport* report);
    /// Shows pages made elsewhere (a reopened archive, a report page's preview) instead of a
    /// report's; both must outlive the viewer or be replaced first. Null clears the viewer.
    void SetPages(PageSource* pages, const TextMetrics* metrics);

    ZoomSetting Zoom() const { return zoom_; }
    void SetZoomSetting(ZoomSetting setting);
    /// Percentage of the size; 100 by default. Setting it makes the zoom setting Percentage;
    /// values are kept within 10..400.
    int ZoomPercentage() const { return percentage_; }
    void SetZoomPercentage(int percentage);

    void FirstPage();
    void PriorPage();
    void NextPage();
    /// Lays out the rest of the report first.
    void LastPage();
    /// Shows page number (1-based): below 1 the first page, beyond the report's end the last.
    void GotoPage(int page);
    /// Number of the page shown, from 1; 0 when there is none.
    int AbsolutePageNo() const { return current_ + 1; }
    /// Pages laid out so far, and whether that is all of them.
    int PageCount() const;
    bool AllPagesReady() const;

    /// The scroll box holding the page, with both scroll bars.
    QScrollArea* ScrollBox() const { return scroll_; }
    QScrollBar* VertScrollBar() const;
    QScrollBar* HorzScrollBar() const;
    /// Height and width of what scrolls (the page with its dead space), in pixels: the range of
    /// the scroll bars.
    int VertRange() const;
    int HorzRange() const;
    /// Visible height and width of the scroll box's client area, in pixels.
    int ClientHeight() const;
    int ClientWidth() const;
    /// Pixels one line of scrolling moves, for both bars.
    int LineIncrement() const;

    /// What the viewer is doing: the page shown and how far the laying out is.
    QString Status() const { return status_; }

    /// Bound handlers (sender: the viewer), as the forms' are.
    std::function<void(QObject* sender)> OnPageChange;    ///< another page is shown
    std::function<void(QObject* sender)> OnStatusChange;  ///< the status text changed

    /// Prints: the report's own Print to the printer (its print dialog first), whatever device it
    /// was last run to, which it keeps; or, for pages made elsewhere, the engine's print dialog
    /// and then the pages chosen to the printer or file chosen there.
    void Print();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showRun(PageSource* pages, const TextMetrics* metrics);
    void showPage(int index);
    void generateMore();
    void relayout();
    double dotsPerMm() const;
    void updateStatus();

    BuilderReport* report_ = nullptr;
    PageSource* pages_ = nullptr;
    const TextMetrics* metrics_ = nullptr;
    std::unique_ptr<PageDrawing> drawing_;
    QScrollArea* scroll_ = nullptr;
    ViewerPage* page_ = nullptr;
    QTimer* generator_ = nullptr;
    ZoomSetting zoom_ = ZoomSetting::PageWidth;
    int percentage_ = 100;
    int current_ = -1;
    bool failed_ = false;
    QString status_;
};

}  // namespace report
