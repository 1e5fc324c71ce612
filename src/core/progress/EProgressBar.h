#pragma once
// The scoped progress object that long operations keep as a local: begin a
// stage with a message, set the position as the work goes, end the stage (or
// let the destructor end it). Reports go to the one progress display with the
// percentage appended to the text.

#include "core/progress/EProgressStep.h"  // the bar's stage is held by value

#include <string>

namespace uvo {

class EProgressBar {
 public:
  EProgressBar() = default;
  ~EProgressBar();
  // A copy would end the same stage twice.
  EProgressBar(const EProgressBar&) = delete;
  EProgressBar& operator=(const EProgressBar&) = delete;

  // Stores the stage and reports a begin event at `start`; does not check for
  // a stage already begun: every call reports a begin.
  void BeginStage(const std::string& message, double step = 0.0, double start = 0.0, int count = 1,
                  double next = 0.0);
  // Reports the position when the step counter accepts it; true when reported.
  // Also usable as the progress callback of an algorithm.
  bool SetPosition(double position);
  // Replaces the message and reports it at the current position.
  void SetMessage(const std::string& message);
  // Reports the end (position 1) once per begun stage.
  void EndStage();

  // Whether BeginStage works off waiting messages first; false unless set.
  void SetPumpMessages(bool pump) { m_pump = pump; }
  bool PumpMessages() const { return m_pump; }
  bool Active() const { return m_active; }
  const EProgressStage& Stage() const { return m_stage; }

 private:
  EProgressStage m_stage;
  bool m_active = false;
  bool m_pump = false;
};

}  // namespace uvo
