#pragma once
// A small list of named values of any type, kept by graphic tools and display
// lists (a selection tool keeps its selection type as the integer
// "UVO Selection Type"). Entries stay in insertion order, names are unique
// and compared byte for byte, and an addition never replaces an entry.

#include <any>
#include <string>
#include <utility>
#include <vector>

class PropertyList {
 public:
  PropertyList() = default;

  // Appends the integer under the name and answers true, unless an entry of
  // that name exists: then nothing changes and the answer is false.
  bool AddInt(const std::string& name, int value);

  // True when an entry has exactly this name.
  bool Contains(const std::string& name) const;

  // The stored integer, or null when the name is absent or holds another type.
  const int* GetInt(const std::string& name) const;

 private:
  using Entry = std::pair<std::string, std::any>;
  const Entry* Find(const std::string& name) const;

  std::vector<Entry> entries_;
};
