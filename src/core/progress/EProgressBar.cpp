#include "core/progress/EProgressBar.h"

#include "core/progress/ProgressDisplay.h"

namespace uvo {

EProgressBar::~EProgressBar() {
  // A destructor must not throw; a failing display must not end the program.
  try {
    EndStage();
  } catch (...) {
  }
}

void EProgressBar::BeginStage(const std::string& message, double step, double start, int count,
                              double next) {
  m_stage.message = message;
  m_stage.step = EProgressStep(step, start, count, next);
  gnReportProgress(start, m_stage.message, progressBegin, m_pump, true);
  m_active = true;
}

bool EProgressBar::SetPosition(double position) {
  if (!m_stage.step.Advance(position)) return false;
  gnReportProgress(position, m_stage.message, progressPosition, false, true);
  return true;
}

void EProgressBar::SetMessage(const std::string& message) {
  m_stage.message = message;
  gnReportProgress(m_stage.step.position, m_stage.message, progressMessage, false, true);
}

void EProgressBar::EndStage() {
  if (!m_active) return;
  gnReportProgress(1.0, m_stage.message, progressEnd, false, true);
  m_active = false;
}

}  // namespace uvo
