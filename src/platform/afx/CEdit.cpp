#include "platform/afx/CEdit.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CEdit, CWnd)

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create("Edit", nullptr, style, rect, parent, id);
}

int CEdit::GetLine(int line, LPTSTR buffer, int maxLength) const {
  if (!buffer || maxLength < 2) return 0;
  const WORD size = static_cast<WORD>(std::min(maxLength, 0xFFFF));
  std::memcpy(buffer, &size, sizeof size);
  return static_cast<int>(
      SendMessage(EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buffer)));
}
