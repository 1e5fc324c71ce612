#pragma once
// Status-bar prompts registered per dialog control: (dialog id, control id)
// -> text. The dialog base shows the prompt of the control under the mouse
// and clears the rows of its controls when its window goes.

#include <string>

// Stores or replaces the prompt of the pair; an empty text clears it.
// Nothing happens when either id is 0 or less.
void gnSetDlgItemPrompt(int dialogId, int controlId, const std::string& text);
// The registered prompt, empty when none.
std::string gnGetDlgItemPrompt(int dialogId, int controlId);
// The same into a caller's buffer of `size` characters (NUL-terminated,
// cut to fit).
void gnGetDlgItemPrompt(int dialogId, int controlId, char* out, int size = 1024);
