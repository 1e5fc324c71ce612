#pragma once
// The observer that the application hands to the numerical libraries: each
// operation they begin becomes a stage on the process-wide progress stack
// (step 0.01), so nested operations show together in one display.

#include "core/progress/Observer.h"  // base class

#include <memory>
#include <string>
#include <vector>

namespace uvo {

class ProgressBarStack;

class StackableObserverProgressBar : public Observer {
 public:
  StackableObserverProgressBar();
  // Discards its stage indices without popping stages still open.
  ~StackableObserverProgressBar() override;

  bool OnProgress(double fraction) override;
  void OnBeginOperation(const std::string& text) override;
  void OnEndOperation() override;
  void OnMessage(const std::string& text) override;

 private:
  std::shared_ptr<ProgressBarStack> m_stack;
  std::vector<int> m_indices;  // stages it opened, the innermost last
};

}  // namespace uvo
