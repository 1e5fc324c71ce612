#include "core/time/Callback.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "core/time/GlobalTime.h"
#include "core/time/TimeRef.h"

#include <mutex>
#include <utility>

namespace uvo {

Callback::~Callback() = default;

std::shared_ptr<Callback> Callback::Instance(std::shared_ptr<Callback> callback, bool reset) {
  // Dataset readers may run on worker threads.
  static std::mutex mutex;
  static std::shared_ptr<Callback> slot;
  std::lock_guard<std::mutex> lock(mutex);
  if (reset) {
    slot.reset();
  } else if (!slot) {
    slot = std::move(callback);
  }
  return slot;
}

KYRCallback::~KYRCallback() = default;

boost::posix_time::time_duration KYRCallback::TimeSinceZero(const boost::posix_time::ptime& time) {
  // Both references are absolute, so the difference never mixes kinds.
  return TimeRef(time) - TimeRef(gtGetGlobalTime()->GetZeroTime());
}

}  // namespace uvo

void gnInstallKYRCallback() { uvo::Callback::Instance(std::make_shared<uvo::KYRCallback>()); }
