#pragma once
// Upward calls. A library that needs something of a higher subsystem
// declares it as a small abstract interface and groups the interfaces it
// needs in one service set per library: a plain struct of pointers, each
// member pointing at a neutral default until the program's composition root
// installs the real implementation at start-up. The library reads the
// current set through kyr::Services<Set>(); tests replace one member with
// ScopedService or the whole set with ScopedServices, and the previous
// members come back when the guard goes out of scope.
//
//   struct Services {                     // in the library's services header
//     ProgressService* progress = &NeutralProgress();
//   };
//   kyr::Services<meshing::Services>().progress->Open("Paving...");
//
// Sets are installed once at start-up on the GUI thread and swapped by tests
// only between runs, so they need no locking.

#include <utility>

namespace kyr {

// Marks the neutral default of a service, so that the program and its tests
// can tell an installed implementation from a default:
//   class NullProgress final : public ProgressService, public kyr::NeutralService {...};
class NeutralService {
 public:
  virtual ~NeutralService() = default;
};

// True when `service` is a neutral default (or null).
template <class Interface>
bool IsNeutral(const Interface* service) {
  return service == nullptr || dynamic_cast<const NeutralService*>(service) != nullptr;
}

// The one current instance of a service set.
template <class Set>
Set& MutableServices() {
  static Set set;
  return set;
}

template <class Set>
const Set& Services() {
  return MutableServices<Set>();
}

// Installs a whole set (the composition root).
template <class Set>
void InstallServices(const Set& set) {
  MutableServices<Set>() = set;
}

// Installs one member of a set; null puts the default of a fresh set back.
template <class Set, class Interface>
void InstallService(Interface* Set::*member, Interface* implementation) {
  MutableServices<Set>().*member = implementation ? implementation : Set{}.*member;
}

// Replaces the whole set for the guard's lifetime. Default-constructed, the
// guard keeps the current set and restores it on exit, so that a test may
// change members through it: `kyr::ScopedServices<S> g; g->progress = &fake;`.
template <class Set>
class ScopedServices {
 public:
  ScopedServices() : saved_(MutableServices<Set>()) {}
  explicit ScopedServices(const Set& replacement) : saved_(MutableServices<Set>()) {
    MutableServices<Set>() = replacement;
  }
  ~ScopedServices() { MutableServices<Set>() = std::move(saved_); }
  ScopedServices(const ScopedServices&) = delete;
  ScopedServices& operator=(const ScopedServices&) = delete;

  Set* operator->() { return &MutableServices<Set>(); }
  Set& operator*() { return MutableServices<Set>(); }

 private:
  Set saved_;
};

// Replaces one member of a set for the guard's lifetime.
template <class Set, class Interface>
class ScopedService {
 public:
  ScopedService(Interface* Set::*member, Interface& implementation)
      : member_(member), saved_(MutableServices<Set>().*member) {
    MutableServices<Set>().*member = &implementation;
  }
  ~ScopedService() { MutableServices<Set>().*member_ = saved_; }
  ScopedService(const ScopedService&) = delete;
  ScopedService& operator=(const ScopedService&) = delete;

 private:
  Interface* Set::*member_;
  Interface* saved_;
};

}  // namespace kyr
