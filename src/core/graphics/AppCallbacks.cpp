#include "core/graphics/AppCallbacks.h"

#include <boost/signals2/connection.hpp>

#include "core/Services.h"
#include "core/detail/InstalledServices.h"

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

MessageBeginEnd::MessageBeginEnd() { m_pauser.Pause(); }

MessageBeginEnd::~MessageBeginEnd() = default;

Callbacks::~Callbacks() = default;

std::shared_ptr<general::MessageBeginEnd> Callbacks::MessageBegin() {
  return std::make_shared<MessageBeginEnd>();
}

}  // namespace uvo::general2

namespace uvo::opengl {

Callbacks::~Callbacks() = default;

namespace {

// No drawing layer: nothing to draw with.
class NoCallbacks final : public Callbacks, public kyr::NeutralService {
 public:
  void SetTransparency(bool, double) override {}
  std::array<double, 3> ViewOffset() override { return {0.0, 0.0, 0.0}; }
  boost::signals2::connection ConnectViewChanged(const std::function<void()>&) override {
    return {};
  }
  Device* MainWindowDevice() override { return nullptr; }
  boost::signals2::connection ConnectMainWindow(const std::function<void()>&) override {
    return {};
  }
  View* CurrentView() override { return nullptr; }
  HDC DeviceContext(Device*) override { return nullptr; }
};

}  // namespace

// The slot is the drawing layer's member of the core's services.
std::shared_ptr<Callbacks> Callbacks::Instance(std::shared_ptr<Callbacks> callbacks, bool reset) {
  static std::mutex mutex;
  std::lock_guard<std::mutex> lock(mutex);
  constexpr auto member = &core::Services::openglCallbacks;
  if (reset) {
    kyr::InstallService<core::Services, Callbacks>(member, nullptr);
  } else if (callbacks && kyr::IsNeutral(core::CoreServices().openglCallbacks)) {
    core::detail::InstallOwned(member, std::move(callbacks));
  }
  return core::detail::SharedMember(member);
}

}  // namespace uvo::opengl

namespace uvo::core {
opengl::Callbacks* NoOpenGlCallbacks() {
  static opengl::NoCallbacks service;
  return &service;
}
}  // namespace uvo::core

void gnInstallMessageCallbacks() {
  uvo::general::Callbacks::Instance(std::make_shared<uvo::general2::Callbacks>());
}
