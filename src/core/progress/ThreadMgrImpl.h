#pragma once
// The thread manager's implementation, with the block split and the default
// thread count as plain functions.

#include "core/progress/ThreadMgr.h"  // base class

#include <memory>
#include <utility>
#include <vector>

namespace uvo {

class ThreadMgrImpl : public ThreadMgr {
 public:
  // A block of items: first index and length.
  struct Block {
    int start = 0;
    int count = 0;
    bool operator==(const Block&) const = default;
  };

  // Thread i takes c + 1 items from i * (c + 1), c = n / threads; the last
  // takes the rest. Blocks are cut at n: one that would start at or after n
  // is empty (start n, length 0). Example: n 10 on 3 threads gives 0-3, 4-7
  // and 8-9.
  static std::vector<Block> SplitBlocks(int n, int threads);
  // The processors less one, left to the user-interface thread; at least 1.
  static int DefaultThreadCount(unsigned processors);

  ThreadMgrImpl();
  // Workers still running (never after a normal return) are detached.
  ~ThreadMgrImpl() override;

  void SetLoop(std::shared_ptr<ThreadLoop> loop) override;
  void SetThreadCount(int count) override;
  int RunThreads(int n) override;
  void SetObserver(std::shared_ptr<Observer> observer) override;
  std::vector<std::shared_ptr<ThreadLoop>> Loops() override;

  // What a worker thread runs: its loop, then the notice that it has ended.
  struct RunState;
  struct myThread {
    std::shared_ptr<ThreadLoop> loop;
    std::shared_ptr<RunState> state;
    int index = 0;
    void operator()() const;
  };

 private:
  void Monitor(int n);
  void JoinAll();

  struct Private;
  std::unique_ptr<Private> d;
};

}  // namespace uvo
