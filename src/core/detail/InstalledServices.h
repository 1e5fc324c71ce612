#pragma once
// Helpers for the core's setters that take an owned implementation (a
// shared pointer or a function) and put it into the core's service set.
// Installed objects are kept for the rest of the run, so that a test guard
// that restores an earlier member never leaves it pointing at a destroyed
// object.

#include "core/Services.h"

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace uvo::core::detail {

template <class Interface>
std::vector<std::shared_ptr<Interface>>& Kept() {
  static std::vector<std::shared_ptr<Interface>> kept;
  return kept;
}

inline std::mutex& KeptMutex() {
  static std::mutex mutex;
  return mutex;
}

// Installs `implementation` into the member and keeps it alive; null puts
// the member's default back.
template <class Interface>
void InstallOwned(Interface* Services::*member, std::shared_ptr<Interface> implementation) {
  Interface* raw = implementation.get();
  if (implementation) {
    std::lock_guard<std::mutex> lock(KeptMutex());
    Kept<Interface>().push_back(std::move(implementation));
  }
  kyr::InstallService(member, raw);
}

// The owning pointer of an installed member: the one kept by InstallOwned,
// or a pointer that does not own an implementation installed some other
// way; null for a neutral default.
template <class Interface>
std::shared_ptr<Interface> SharedMember(Interface* Services::*member) {
  Interface* raw = kyr::Services<Services>().*member;
  if (kyr::IsNeutral(raw)) return nullptr;
  {
    std::lock_guard<std::mutex> lock(KeptMutex());
    for (const auto& kept : Kept<Interface>())
      if (kept.get() == raw) return kept;
  }
  return std::shared_ptr<Interface>(std::shared_ptr<Interface>(), raw);
}

// An implementation of Interface made from a setter's value (a function or
// a struct of functions); `Adapter` derives from Interface and holds the
// value as `value`. Installs an adapter of the value (an empty value puts
// the default back) and answers the value of the adapter installed before,
// or an empty value when the member held something else.
template <class Adapter, class Interface, class Value>
Value ExchangeValue(Interface* Services::*member, Value value, bool empty) {
  Value previous{};
  if (auto* installed = dynamic_cast<Adapter*>(kyr::Services<Services>().*member))
    previous = installed->value;
  if (empty) {
    kyr::InstallService<Services, Interface>(member, nullptr);
  } else {
    InstallOwned<Interface>(member, std::make_shared<Adapter>(std::move(value)));
  }
  return previous;
}

// The value of the installed adapter, or an empty value.
template <class Adapter, class Interface, class Value = decltype(Adapter::value)>
Value InstalledValue(Interface* Services::*member) {
  if (auto* installed = dynamic_cast<Adapter*>(kyr::Services<Services>().*member))
    return installed->value;
  return Value{};
}

}  // namespace uvo::core::detail
