#pragma once
// The path of a project-explorer item: the names of its ancestors and of the
// item itself, top of the tree first. Its text form joins the names with
// single backslashes, as files that refer to other items store it.

#include <deque>
#include <string>
#include <vector>

namespace uvo {

class ItemPath : public std::deque<std::string> {
 public:
  ItemPath() = default;
  explicit ItemPath(const std::string& text);

  // Clears, then appends the names of the text.
  void Assign(const std::string& text);
  // Clears, then appends the names in order.
  void AssignNames(const std::vector<std::string>& names);

  // Splits at backslashes from the left and appends the parts at the back.
  // A trailing backslash adds nothing; the empty text adds nothing.
  void AppendText(const std::string& text);
  // Splits at backslashes from the right and puts the parts in front. The
  // part before the first backslash is always put in front, even when
  // empty, so the empty text puts one empty name in front.
  void PrependText(const std::string& text);

  // The names joined by single backslashes; the empty path gives "".
  std::string ToString() const;

  // The leading names both paths share, compared as exact strings.
  ItemPath CommonPrefix(const ItemPath& other) const;

  void Clear() { clear(); }
};

}  // namespace uvo
