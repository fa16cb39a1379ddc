#pragma once

namespace vcl {

/// How a modal form or a message box ended. A form's ModalResult may also hold any other
/// non-zero number a caller chooses; 0 means "still open".
using TModalResult = int;

inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;

}  // namespace vcl
