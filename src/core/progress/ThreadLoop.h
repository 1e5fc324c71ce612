#pragma once
// One loop object per worker thread: the thread manager clones the caller's
// prototype once per thread, gives each clone a consecutive block of items,
// and runs it. A loop reads its inputs from data shared with the caller and
// writes only the result slots of its own items.

#include <atomic>
#include <memory>

namespace uvo {

class ThreadLoop {
 public:
  ThreadLoop() = default;
  // A copy is a new worker: it never shares the block, position or counter
  // of the loop it was copied from, so Clone may copy-construct.
  ThreadLoop(const ThreadLoop&) {}
  ThreadLoop& operator=(const ThreadLoop&) { return *this; }
  virtual ~ThreadLoop();

  // A new loop of the same kind sharing the caller's input and output data.
  virtual std::shared_ptr<ThreadLoop> Clone() = 0;
  // Processes the item at CurrentIndex(). May return at once when the owner
  // has been told to stop.
  virtual void ProcessItem() = 0;

  // The block: items start .. start + count - 1; `counter` (owned by the
  // manager, may be null) is raised once per item done.
  void SetRange(int start, int count, std::atomic<int>* counter);
  // Processes the block in order.
  void Run();

  int CurrentIndex() const { return m_current; }
  int StartIndex() const { return m_start; }  // -1 until set
  int ItemCount() const { return m_count; }   // -1 until set

 private:
  int m_start = -1;
  int m_count = -1;
  int m_current = -1;  // -1 until the loop runs
  std::atomic<int>* m_counter = nullptr;
};

}  // namespace uvo
