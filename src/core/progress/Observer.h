#pragma once
// The progress observer that numerical code reports to without knowing of
// windows: an operation begins with a text, reports the fraction done, may
// change its text, and ends. The observer passes a fraction on only after it
// has grown by more than 0.02, with the elapsed and estimated remaining time.

#include <memory>
#include <string>

namespace uvo {

class Observer {
 public:
  Observer();
  virtual ~Observer();

  // Restarts the clock and the throttle, then OnBeginOperation.
  void BeginOperation(const std::string& text);
  // Stops the clock, then OnEndOperation.
  void EndOperation();
  void SetMessage(const std::string& text);
  // Passes `fraction` on when it exceeds the last one passed on by more
  // than 0.02: OnProgress, OnElapsedSeconds, OnRemainingSeconds.
  void Progress(double fraction);

  // Overridden by the observers; the defaults do nothing. OnProgress answers
  // whether the display took the fraction.
  virtual bool OnProgress(double fraction) = 0;
  virtual void OnBeginOperation(const std::string& text) {}
  virtual void OnEndOperation() {}
  virtual void OnMessage(const std::string& text) {}
  virtual void OnRemainingSeconds(double seconds) {}
  virtual void OnElapsedSeconds(double seconds) {}

 private:
  struct Impl;
  std::shared_ptr<Impl> m_impl;
};

}  // namespace uvo
