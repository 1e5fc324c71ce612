#include "core/text/PropertyList.h"

#include <algorithm>

const PropertyList::Entry* PropertyList::Find(const std::string& name) const {
  const auto it = std::find_if(entries_.begin(), entries_.end(),
                               [&](const Entry& entry) { return entry.first == name; });
  return it == entries_.end() ? nullptr : &*it;
}

bool PropertyList::AddInt(const std::string& name, int value) {
  if (Find(name)) return false;
  entries_.emplace_back(name, std::any(value));
  return true;
}

bool PropertyList::Contains(const std::string& name) const { return Find(name) != nullptr; }

const int* PropertyList::GetInt(const std::string& name) const {
  const Entry* entry = Find(name);
  return entry ? std::any_cast<int>(&entry->second) : nullptr;
}
