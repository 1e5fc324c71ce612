#pragma once
// Message boxes: the Win32 MessageBox and the class library's AfxMessageBox,
// and the box behind them with custom button texts and an optional check
// box. Results are the Win32 button ids (IDOK 1, IDCANCEL 2, IDABORT 3,
// IDRETRY 4, IDIGNORE 5, IDYES 6, IDNO 7, IDTRYAGAIN 10, IDCONTINUE 11); 0
// means the box could not be shown (no application object). Styles are the
// Win32 MB_ numbers.
//
// Escape and the close button answer IDCANCEL when the box has a Cancel
// button, IDOK when OK is its only button, and do nothing otherwise (Yes/No,
// Abort/Retry/Ignore), as on Windows. The box is modal to the application;
// called from a worker thread it is shown by the user-interface thread
// while the worker waits. Under the modal driver (ModalDriver.h) the message
// text is control 0xFFFF, the check box 1234, the buttons carry their ids.

#include <functional>
#include <string>
#include <vector>

#include "platform/win/WinUser.h"  // HWND, UINT, the button ids and the beep kinds MB_OK, MB_ICON...

class QWidget;

// Box styles beyond the beep kinds of WinUser.h.
inline constexpr UINT MB_OKCANCEL = 0x00000001;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x00000002;
inline constexpr UINT MB_YESNOCANCEL = 0x00000003;
inline constexpr UINT MB_YESNO = 0x00000004;
inline constexpr UINT MB_RETRYCANCEL = 0x00000005;
inline constexpr UINT MB_CANCELTRYCONTINUE = 0x00000006;
inline constexpr UINT MB_ICONERROR = 0x00000010;
inline constexpr UINT MB_ICONSTOP = 0x00000010;
inline constexpr UINT MB_ICONWARNING = 0x00000030;
inline constexpr UINT MB_ICONINFORMATION = 0x00000040;
inline constexpr UINT MB_DEFBUTTON1 = 0x00000000;
inline constexpr UINT MB_DEFBUTTON2 = 0x00000100;
inline constexpr UINT MB_DEFBUTTON3 = 0x00000200;
inline constexpr UINT MB_DEFBUTTON4 = 0x00000300;
inline constexpr UINT MB_APPLMODAL = 0x00000000;
inline constexpr UINT MB_SYSTEMMODAL = 0x00001000;
inline constexpr UINT MB_TASKMODAL = 0x00002000;
inline constexpr UINT MB_SETFOREGROUND = 0x00010000;
inline constexpr UINT MB_TOPMOST = 0x00040000;
inline constexpr UINT MB_TYPEMASK = 0x0000000F;
inline constexpr UINT MB_ICONMASK = 0x000000F0;
inline constexpr UINT MB_DEFMASK = 0x00000F00;

namespace kyr::afx {

inline constexpr int kMessageTextId = 0xFFFF;
inline constexpr int kMessageCheckBoxId = 1234;

struct MessageBoxOptions {
  // Replace the texts of the style's buttons in their order (OK, Cancel;
  // Yes, No, Cancel; ...); missing or empty entries keep the standard text.
  std::vector<std::string> buttonTexts;
  // A check box below the message; none when empty.
  std::string checkBoxText;
  // In: the box starts ticked; out: the tick when the box closed.
  bool checked = false;
};

// Shows the box; texts are Windows-1252. A null caption shows "Error".
int ShowMessageBox(QWidget* owner, const std::string& text, const char* caption, UINT style,
                   MessageBoxOptions* options = nullptr);

// Runs `show` on the user-interface thread (directly when called there);
// a worker waits for its answer. Answers 0 when there is no application.
int RunOnGuiThread(const std::function<int()>& show);

// How a window handle becomes the box's owner widget; the window layer
// installs it. Without it boxes have no owner.
using OwnerResolver = QWidget* (*)(HWND);
void SetOwnerResolver(OwnerResolver resolver);

}  // namespace kyr::afx

int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type);

// Caption: the application's name. Without an icon in `type`, OK and
// OK/Cancel boxes show the exclamation icon and Yes/No boxes the question
// icon, as the class library does.
int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);
// The text is string table entry `promptId`.
int AfxMessageBox(UINT promptId, UINT type = MB_OK, UINT helpId = static_cast<UINT>(-1));
