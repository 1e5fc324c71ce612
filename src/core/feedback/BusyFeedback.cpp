#include "core/feedback/BusyFeedback.h"

#include "core/feedback/BusySignal.h"
#include "platform/win/WinUser.h"

namespace uvo::feedback {

struct BusyHourglass::Impl {
  HCURSOR previous = nullptr;  // the cursor to restore; null at first
};

BusyAction::~BusyAction() = default;

BusyHourglass::BusyHourglass() : m_impl(std::make_shared<Impl>()) {}

BusyHourglass::~BusyHourglass() = default;

BusyBeginHandler BusyHourglass::GetBeginHandler() const { return &BusyHourglass::Begin; }

void BusyHourglass::End() { SetCursor(m_impl->previous); }

void BusyHourglass::Begin(BusyActionList actions) {
  auto hourglass = std::make_shared<BusyHourglass>();
  hourglass->m_impl->previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  if (actions) actions->push_back(std::move(hourglass));
}

BusySignal::~BusySignal() = default;

}  // namespace uvo::feedback

uvo::feedback::BusySignal::ptr fbGetBusySignal() {
  static const uvo::feedback::BusySignal::ptr signal = [] {
    auto made = std::make_shared<uvo::feedback::BusySignal>();
    {
      const uvo::feedback::BusyHourglass hourglass;
      made->begin.connect(hourglass.GetBeginHandler(), boost::signals2::at_back);
    }
    made->end.connect(&fbEndBusyActions, boost::signals2::at_back);
    return made;
  }();
  return signal;
}

void fbEndBusyActions(uvo::feedback::BusyActionList actions) {
  if (!actions) return;
  while (!actions->empty()) {
    // Taken off first, so an action that throws is not ended twice.
    std::shared_ptr<uvo::feedback::BusyAction> last = std::move(actions->back());
    actions->pop_back();
    if (last) last->End();
  }
}
