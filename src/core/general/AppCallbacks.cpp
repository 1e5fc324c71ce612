#include "core/general/AppCallbacks.h"

#include <mutex>

namespace {

// One slot per interface: reset empties it, a first install fills it, and an
// installed instance stays until reset.
template <typename T>
std::shared_ptr<T> UseSlot(std::shared_ptr<T>& slot, std::shared_ptr<T> callbacks, bool reset) {
  static std::mutex mutex;
  std::lock_guard<std::mutex> lock(mutex);
  if (reset) {
    slot.reset();
  } else if (!slot) {
    slot = std::move(callbacks);
  }
  return slot;
}

}  // namespace

namespace uvo::general {

MessageBeginEnd::~MessageBeginEnd() = default;

Callbacks::~Callbacks() = default;

std::shared_ptr<Callbacks> Callbacks::Instance(std::shared_ptr<Callbacks> callbacks, bool reset) {
  static std::shared_ptr<Callbacks> slot;
  return UseSlot(slot, std::move(callbacks), reset);
}

}  // namespace uvo::general

namespace uvo::general2 {

MessageBeginEnd::MessageBeginEnd() {
  m_pauser.Pause();
}

MessageBeginEnd::~MessageBeginEnd() = default;

Callbacks::~Callbacks() = default;

std::shared_ptr<general::MessageBeginEnd> Callbacks::MessageBegin() {
  return std::make_shared<MessageBeginEnd>();
}

}  // namespace uvo::general2

namespace uvo::opengl {

Callbacks::~Callbacks() = default;

std::shared_ptr<Callbacks> Callbacks::Instance(std::shared_ptr<Callbacks> callbacks, bool reset) {
  static std::shared_ptr<Callbacks> slot;
  return UseSlot(slot, std::move(callbacks), reset);
}

}  // namespace uvo::opengl

void gnInstallMessageCallbacks() {
  uvo::general::Callbacks::Instance(std::make_shared<uvo::general2::Callbacks>());
}
