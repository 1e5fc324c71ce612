#include "core/progress/ThreadLoop.h"

namespace uvo {

ThreadLoop::~ThreadLoop() = default;

void ThreadLoop::SetRange(int start, int count, std::atomic<int>* counter) {
  m_start = start;
  m_count = count;
  m_counter = counter;
}

void ThreadLoop::Run() {
  m_current = m_start;
  for (int i = 0; i < m_count; ++i) {
    ProcessItem();
    ++m_current;
    // Relaxed: the counters only pace the progress; the join publishes results.
    if (m_counter) m_counter->fetch_add(1, std::memory_order_relaxed);
  }
}

}  // namespace uvo
