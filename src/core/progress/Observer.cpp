#include "core/progress/Observer.h"

#include <chrono>

namespace uvo {

// Wall-clock time since the operation began; stopped by EndOperation.
struct Observer::Impl {
  using Clock = std::chrono::steady_clock;

  void Start() {
    started = Clock::now();
    stopped = false;
  }
  void Stop() {
    if (stopped) return;
    stoppedAt = Clock::now();
    stopped = true;
  }
  double ElapsedSeconds() const {
    const Clock::time_point end = stopped ? stoppedAt : Clock::now();
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(end - started).count();
    return static_cast<double>(ns) / 1e9;
  }

  Clock::time_point started = Clock::now();
  Clock::time_point stoppedAt;
  bool stopped = false;
  double lastFraction = 0.0;
};

Observer::Observer() : m_impl(std::make_shared<Impl>()) {}

Observer::~Observer() = default;

void Observer::BeginOperation(const std::string& text) {
  m_impl->Start();
  m_impl->lastFraction = 0.0;
  OnBeginOperation(text);
}

void Observer::EndOperation() {
  m_impl->Stop();
  OnEndOperation();
}

void Observer::SetMessage(const std::string& text) { OnMessage(text); }

void Observer::Progress(double fraction) {
  // Written as "not greater" so that NaN passes nothing on.
  if (!(fraction > m_impl->lastFraction + 0.02)) return;
  const double elapsed = m_impl->ElapsedSeconds();
  m_impl->lastFraction = fraction;
  OnProgress(fraction);
  OnElapsedSeconds(elapsed);
  OnRemainingSeconds(fraction < 0.01 ? 60.0 : (1.0 - fraction) * elapsed / fraction);
}

}  // namespace uvo
