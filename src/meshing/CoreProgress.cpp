#include "meshing/CoreProgress.h"

#include "core/progress/EProgressBar.h"
#include "core/shell/WindowUtilities.h"

namespace uvo::meshing {

CoreProgress::CoreProgress() = default;
CoreProgress::~CoreProgress() = default;

void CoreProgress::Begin(const std::string& message) {
  m_stages.push_back(std::make_unique<uvo::EProgressBar>());
  m_stages.back()->BeginStage(message);
}

void CoreProgress::SetPosition(double fraction) {
  if (!m_stages.empty()) m_stages.back()->SetPosition(fraction);
}

void CoreProgress::SetMessage(const std::string& message) {
  if (!m_stages.empty()) m_stages.back()->SetMessage(message);
}

void CoreProgress::End() {
  if (m_stages.empty()) return;
  m_stages.back()->EndStage();
  m_stages.pop_back();
}

bool CoreProgress::CancelRequested() { return guEscapePressed(); }

}  // namespace uvo::meshing
