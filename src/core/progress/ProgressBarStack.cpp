#include "core/progress/ProgressBarStack.h"

#include "core/diag/UvLog.h"
#include "core/progress/ProgressDisplay.h"
#include "core/progress/Round.h"
#include "core/text/NumberText.h"

namespace uvo {

namespace {

void LogRefusal(int line, const char* text) {
  UvLog::Instance()->Log(__FILE__, line, uvlog::debug, text);
}

constexpr char kIndexRefusedVoid[] =
    "UV_ENSURE_TRUE_VOID(static_cast<int>(m_stack.size()) > a_idx) failed";
constexpr char kIndexRefused[] =
    "UV_ENSURE_TRUE(static_cast<int>(m_stack.size()) > a_idx, false) failed";
constexpr char kEmptyRefused[] = "UV_ENSURE_TRUE(!m_stack.empty(), \"\") failed";

}  // namespace

const std::shared_ptr<ProgressBarStack>& ProgressBarStack::Instance() {
  static const std::shared_ptr<ProgressBarStack> instance = std::make_shared<ProgressBarStack>();
  return instance;
}

int ProgressBarStack::Push(const std::string& message, double step, double start, int count,
                           double next) {
  m_stack.push_back(EProgressStage{message, EProgressStep(step, start, count, next)});
  if (m_stack.size() == 1) {
    gnReportProgress(start, message, progressBegin, m_pump, false);
  } else {
    ReportStackText();
  }
  return Size() - 1;
}

void ProgressBarStack::Pop(int index) {
  if (!ValidIndex(index)) {
    LogRefusal(__LINE__, kIndexRefusedVoid);
    return;
  }
  if (index == 0) {
    gnReportProgress(1.0, m_stack.front().message, progressEnd, m_pump, false);
    m_stack.erase(m_stack.begin());
    return;
  }
  m_stack.erase(m_stack.begin() + index);
  ReportStackText();
}

void ProgressBarStack::SetMessage(int index, const std::string& message) {
  if (!ValidIndex(index)) {
    LogRefusal(__LINE__, kIndexRefusedVoid);
    return;
  }
  m_stack[index].message = message;
  ReportStackText();
}

bool ProgressBarStack::SetPosition(int index, double position) {
  if (!ValidIndex(index)) {
    LogRefusal(__LINE__, kIndexRefused);
    return false;
  }
  if (!m_stack[index].step.Advance(position)) return false;
  ReportStackText();
  return true;
}

std::string ProgressBarStack::Text() const {
  if (m_stack.empty()) {
    LogRefusal(__LINE__, kEmptyRefused);
    return std::string();
  }
  std::string text;
  for (std::size_t i = 0; i < m_stack.size(); ++i) {
    const EProgressStage& stage = m_stack[i];
    if (i > 0) text += " | ";
    text +=
        stage.message + " (" + stNumberText(gnRound(stage.step.position * 100.0), 0, 0, 0) + "%)";
  }
  return text;
}

// The control follows the outermost stage; the text shows them all.
void ProgressBarStack::ReportStackText() {
  gnReportProgress(m_stack.front().step.position, Text(), progressMessage, m_pump, false);
}

}  // namespace uvo

ProgressStackStage::ProgressStackStage(const std::string& message, double step, double start,
                                       int count, double next)
    : m_index(uvo::ProgressBarStack::Instance()->Push(message, step, start, count, next)) {}

ProgressStackStage::~ProgressStackStage() {
  try {
    uvo::ProgressBarStack::Instance()->Pop(m_index);
  } catch (...) {
    // A destructor must not throw; a failing display must not end the program.
  }
}

bool ProgressStackStage::SetPosition(double position) {
  return uvo::ProgressBarStack::Instance()->SetPosition(m_index, position);
}
