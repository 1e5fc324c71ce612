#pragma once
// Runs a loop over N independent items on several worker threads: one
// consecutive block of items per thread, each block run by a clone of the
// caller's loop object. The calling thread does no item work; it reports the
// overall progress to the observer (in steps of one hundredth, about every
// 100 ms) and returns when all workers have finished.
//
// Calling order: New, SetLoop, SetObserver, optionally SetThreadCount,
// RunThreads, then optionally Loops to collect per-thread results. A manager
// serves one run. Beginning and ending the operation on the observer is left
// to its owner; the manager only calls Progress.

#include <memory>
#include <vector>

namespace uvo {

class Observer;
class ThreadLoop;

class ThreadMgr {
 public:
  static std::shared_ptr<ThreadMgr> New();

  virtual ~ThreadMgr();
  // The prototype loop; it is cloned per thread and never run itself.
  virtual void SetLoop(std::shared_ptr<ThreadLoop> loop) = 0;
  // A count that is not positive leaves the choice to RunThreads: one thread
  // fewer than the processors, at least one.
  virtual void SetThreadCount(int count) = 0;
  // Processes items 0 .. n - 1 and returns the number of threads. An
  // exception thrown by a worker's loop is rethrown here after all workers
  // have ended; so is boost::thread_resource_error when a thread cannot be
  // started. Throws uvo::exceptions::Exception when no loop is set.
  virtual int RunThreads(int n) = 0;
  virtual void SetObserver(std::shared_ptr<Observer> observer) = 0;
  // The worker loops of the last run, in thread order.
  virtual std::vector<std::shared_ptr<ThreadLoop>> Loops() = 0;
};

}  // namespace uvo
