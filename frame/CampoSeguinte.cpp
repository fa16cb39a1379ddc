#include "frame/CampoSeguinte.h"

#include "vcl/DBGrid.h"

#include <QPlainTextEdit>
#include <QTextEdit>

namespace frame {

bool CampoSeguinte(QWidget* activeControl, QChar& key, bool memoKeepsEnter)
{
    if (key != QChar(13))
        return false;
    if (auto* grid = dynamic_cast<vcl::DBGrid*>(activeControl)) {
        const int ultima = grid->ColumnCount() - 1;
        grid->SetSelectedIndex(grid->SelectedIndex() >= ultima ? 0 : grid->SelectedIndex() + 1);
        return false;
    }
    const bool memo = dynamic_cast<QPlainTextEdit*>(activeControl) || dynamic_cast<QTextEdit*>(activeControl);
    if (memo && memoKeepsEnter)
        return false;
    key = QChar();
    return true;
}

}  // namespace frame
