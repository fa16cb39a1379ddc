#pragma once

#include <QChar>

class QWidget;

namespace frame {

/// Enter (character 13) as field advance, shared by the base forms' key preview. A data grid
/// moves to its next column, wrapping from the last to the first, and still gets the key; a memo
/// keeps the key when memoKeepsEnter; any other control loses it (key becomes null). Returns true
/// when the caller must move the focus on, as Tab would. Other keys: nothing, false.
bool CampoSeguinte(QWidget* activeControl, QChar& key, bool memoKeepsEnter);

}  // namespace frame
