#pragma once
// The meshing progress service over the core's progress bar: each Begin
// opens a stage on the program's progress display (nested stages stack),
// and a cancel is the Escape key. The program installs it at start-up.

#include <memory>
#include <vector>

#include "meshing/Services.h"  // the interface implemented

namespace uvo {
class EProgressBar;
}

namespace uvo::meshing {

class CoreProgress final : public ProgressService {
 public:
  CoreProgress();
  ~CoreProgress() override;
  void Begin(const std::string& message) override;
  void SetPosition(double fraction) override;
  void SetMessage(const std::string& message) override;
  void End() override;
  bool CancelRequested() override;

 private:
  std::vector<std::unique_ptr<uvo::EProgressBar>> m_stages;
};

}  // namespace uvo::meshing
