#pragma once

#include "rdprint/Document.h"
#include "vcl/Form.h"

#include <functional>

class QLabel;
class QScrollArea;
class QToolButton;

namespace rd {

class PreviewPage;

/// The text printer's preview window: one page at a time, drawn as on paper, with page
/// navigation (buttons, and the PageUp / PageDown keys), zoom and a print button. The window
/// keeps its own copy of the pages. A form of its module's application like any other; it
/// releases itself when closed.
class PreviewWindow : public vcl::Form {
    Q_OBJECT

public:
    /// print runs, through the application's error handling, when the user accepts the print
    /// dialog of the print button; it prints to the printer that the dialog chose. title is the
    /// window's caption. Hidden, listed in owner's forms.
    PreviewWindow(vcl::Application& owner, Document document, std::function<void()> print, const QString& title);
    ~PreviewWindow() override;

    /// Pages of the job, at least 1.
    int PageCount() const;
    /// The page shown, counted from 1. The first when the window opens.
    int CurrentPage() const { return current_; }
    /// Shows page number page, brought into 1..PageCount().
    void ShowPage(int page);

    /// Drawing scale: 1 draws the paper at 96 dots per inch. 1 when the window opens.
    double Zoom() const { return zoom_; }
    /// Sets the scale, brought into 0.25..4.
    void SetZoom(double zoom);
    /// Zoom one step (a quarter) in or out.
    void ZoomIn();
    void ZoomOut();
    /// The zoom at which the paper's width fills the visible area.
    void FitWidth();

    /// What the print button does: the print dialog, then the print callback when accepted.
    void Print();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QToolButton* addButton(const QString& name, const QString& text, const std::function<void()>& action);
    void refresh();

    Document document_;
    std::function<void()> print_;
    int current_ = 1;
    double zoom_ = 1.0;
    PreviewPage* page_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QToolButton* first_ = nullptr;
    QToolButton* prior_ = nullptr;
    QToolButton* next_ = nullptr;
    QToolButton* last_ = nullptr;
};

}  // namespace rd
