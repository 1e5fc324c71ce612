#pragma once
// Nested progress stages in one progress display: one stage per open
// operation, the outermost first. The progress control follows the outermost
// stage; the status text lists every stage with its own percentage. Only the
// outermost stage begins and ends the display. Used on the user-interface
// thread only (no lock).

#include "core/progress/EProgressStep.h"  // stages are held by value

#include <memory>
#include <string>
#include <vector>

namespace uvo {

class ProgressBarStack {
 public:
  // The process-wide stack, made on first use and kept to the end.
  static const std::shared_ptr<ProgressBarStack>& Instance();

  // Appends a stage and returns its index. The first stage begins the
  // display; later ones show the stack text.
  int Push(const std::string& message, double step = 0.0, double start = 0.0, int count = 1,
           double next = 0.0);
  // Removes a stage; the outermost (index 0) ends the display. Stages are
  // meant to be popped innermost first.
  void Pop(int index);
  void SetMessage(int index, const std::string& message);
  // True when the stage's step counter accepted the position.
  bool SetPosition(int index, double position);
  // "message (nn%)" per stage from the outermost, joined by " | ".
  std::string Text() const;

  int Size() const { return static_cast<int>(m_stack.size()); }
  // Passed with every event; false unless set, so the stack never pumps.
  void SetPumpMessages(bool pump) { m_pump = pump; }

 private:
  bool ValidIndex(int index) const { return index >= 0 && index < Size(); }
  void ReportStackText();

  std::vector<EProgressStage> m_stack;
  bool m_pump = false;
};

}  // namespace uvo

// Owns one stage of the process-wide stack from construction to destruction.
class ProgressStackStage {
 public:
  ProgressStackStage(const std::string& message, double step = 0.0, double start = 0.0,
                     int count = 1, double next = 0.0);
  ~ProgressStackStage();
  ProgressStackStage(const ProgressStackStage&) = delete;
  ProgressStackStage& operator=(const ProgressStackStage&) = delete;

  bool SetPosition(double position);
  int Index() const { return m_index; }

 private:
  int m_index = -1;
};
