#include "core/objects/ItemPath.h"

namespace uvo {

ItemPath::ItemPath(const std::string& text) { AppendText(text); }

void ItemPath::Assign(const std::string& text) {
  clear();
  AppendText(text);
}

void ItemPath::AssignNames(const std::vector<std::string>& names) {
  clear();
  insert(end(), names.begin(), names.end());
}

void ItemPath::AppendText(const std::string& text) {
  std::string::size_type start = 0;
  for (auto pos = text.find('\\', start); pos != std::string::npos; pos = text.find('\\', start)) {
    push_back(text.substr(start, pos - start));
    start = pos + 1;
  }
  if (start < text.size()) push_back(text.substr(start));
}

void ItemPath::PrependText(const std::string& text) {
  std::string::size_type end = text.size();
  while (end > 0) {
    const auto pos = text.rfind('\\', end - 1);
    if (pos == std::string::npos) break;
    push_front(text.substr(pos + 1, end - pos - 1));
    end = pos;
  }
  push_front(text.substr(0, end));
}

std::string ItemPath::ToString() const {
  std::string text;
  for (auto it = begin(); it != end(); ++it) {
    if (it != begin()) text += '\\';
    text += *it;
  }
  return text;
}

ItemPath ItemPath::CommonPrefix(const ItemPath& other) const {
  ItemPath prefix;
  for (auto a = begin(), b = other.begin(); a != end() && b != other.end() && *a == *b; ++a, ++b)
    prefix.push_back(*a);
  return prefix;
}

}  // namespace uvo
