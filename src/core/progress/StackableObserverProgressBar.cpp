#include "core/progress/StackableObserverProgressBar.h"

#include "core/progress/ProgressBarStack.h"

namespace uvo {

StackableObserverProgressBar::StackableObserverProgressBar()
    : m_stack(ProgressBarStack::Instance()) {}

StackableObserverProgressBar::~StackableObserverProgressBar() = default;

bool StackableObserverProgressBar::OnProgress(double fraction) {
  if (m_indices.empty()) return false;
  return m_stack->SetPosition(m_indices.back(), fraction);
}

void StackableObserverProgressBar::OnBeginOperation(const std::string& text) {
  m_indices.push_back(m_stack->Push(text, 0.01, 0.0, 1, 0.0));
}

void StackableObserverProgressBar::OnEndOperation() {
  if (m_indices.empty()) return;
  m_stack->Pop(m_indices.back());
  m_indices.pop_back();
}

void StackableObserverProgressBar::OnMessage(const std::string& text) {
  if (m_indices.empty()) return;
  m_stack->SetMessage(m_indices.back(), text);
}

}  // namespace uvo
