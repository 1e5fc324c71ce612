#pragma once
// Message boxes: every error, warning and note shown to the user and every
// simple question goes through these functions. Each writes the message and
// the answer to the program log (debug severity, so never into the collected
// output), answers by itself in quiet mode, and holds the message scope of
// the application callbacks while the box is up.
//
// Message types of the box functions: 0 information, 1 question, 2 warning,
// 3 error, any other value no icon. gnShowMessage has its own: 0 information,
// 1 warning, 2 error.

#include <functional>
#include <string>

#include "platform/win/WinDef.h"  // HWND, UINT

// Shows one box and answers the native id of the chosen button (IDOK 1,
// IDCANCEL 2, IDYES 6, IDNO 7), 0 when no box could be shown. Arguments: the
// owner window (the message functions pass none), the text and the style
// (button set | icon). Filled at start-up with gnNativeMessageBox; until then
// it shows nothing and answers 0.
using GnMessageBoxFunction = std::function<int(HWND owner, std::string text, UINT style)>;
extern GnMessageBoxFunction gnMessageBoxFunction;

// OK box; with a flag, a "Don't show again" check box (flag true: unticked;
// afterwards the flag is the opposite of the tick).
void gnMessageWithOk(int type, const std::string& message, bool* showAgain = nullptr);
void gnMessageWithOkText(int type, const char* message, bool* showAgain = nullptr);

// OK / Cancel; *answer is true when OK was chosen.
void gnMessageWithOkCancel(int type, const char* message, bool* answer);
void gnMessageWithOkCancel(int type, const char* message, bool& answer);

// Yes / No; *answer is true when Yes was chosen. With an ask-again flag, a
// "Don't ask again" check box.
void gnMessageWithYesNo(int type, const char* message, bool* answer, bool* askAgain = nullptr);
void gnMessageWithYesNo(int type, const char* message, bool& answer, bool* askAgain = nullptr);

// Yes / No / Cancel: 1 Yes, 0 No, -1 Cancel or closed without a choice.
int gnMessageWithYesNoCancel(int type, std::string message);

// Three buttons labelled with the texts: 1, 0, -1 (also for a box closed
// without a choice).
int gnMessageWithCustom(int type, const char* message, const char* first, const char* second,
                        const char* third);
// Two buttons labelled with the texts: 1 for the first, 0 otherwise.
int gnMessageWithCustom(int type, const char* message, const char* first, const char* second);

// Reports a message together with the output collected in the program log
// since the last one: in the collected output dialog when the toolkit
// application runs, otherwise in an OK box below the message.
void gnShowMessage(int type, const std::string& message, bool* showAgain = nullptr,
                   HWND parent = nullptr);

// The toolkit form of gnShowMessage, installed by the user interface: shows
// the message with the collected output and answers true, or answers false
// when there is no toolkit application (the native form is used then).
using GnToolkitMessageFunction =
    std::function<bool(int type, const std::string& message, bool* showAgain, HWND parent)>;
// Installs `function` (empty: none) and answers the one installed before.
GnToolkitMessageFunction gnSetToolkitMessageFunction(GnToolkitMessageFunction function);
