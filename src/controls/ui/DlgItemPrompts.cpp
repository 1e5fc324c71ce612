#include "controls/ui/DlgItemPrompts.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

namespace {

// Touched only on the user-interface thread.
std::map<std::pair<int, int>, std::string>& Prompts() {
  static std::map<std::pair<int, int>, std::string> prompts;
  return prompts;
}

}  // namespace

void gnSetDlgItemPrompt(int dialogId, int controlId, const std::string& text) {
  if (dialogId <= 0 || controlId <= 0) return;
  if (text.empty()) {
    Prompts().erase({dialogId, controlId});
  } else {
    Prompts()[{dialogId, controlId}] = text;
  }
}

std::string gnGetDlgItemPrompt(int dialogId, int controlId) {
  const auto it = Prompts().find({dialogId, controlId});
  return it == Prompts().end() ? std::string() : it->second;
}

void gnGetDlgItemPrompt(int dialogId, int controlId, char* out, int size) {
  if (!out || size <= 0) return;
  const std::string text = gnGetDlgItemPrompt(dialogId, controlId);
  const std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}
