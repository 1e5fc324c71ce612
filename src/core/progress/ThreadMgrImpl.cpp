#include "core/progress/ThreadMgrImpl.h"

#include "core/diag/Exception.h"
#include "core/progress/Observer.h"
#include "core/progress/ThreadLoop.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <limits>

#include <boost/chrono/duration.hpp>
#include <boost/thread/condition_variable.hpp>
#include <boost/thread/lock_types.hpp>
#include <boost/thread/locks.hpp>
#include <boost/thread/mutex.hpp>
#include <boost/thread/thread.hpp>

namespace uvo {

namespace {

// How often the calling thread reports progress while the workers run.
constexpr int kPollMilliseconds = 100;

}  // namespace

// Shared by the manager and its workers, so that a worker never outlives
// what it writes to.
struct ThreadMgrImpl::RunState {
  explicit RunState(int threads)
      : counters(static_cast<std::size_t>(threads)), errors(static_cast<std::size_t>(threads)) {}

  // Items done, one counter per thread, each on a cache line of its own so
  // that the workers do not contend for one line on every item.
  struct alignas(64) Counter {
    std::atomic<int> n{0};
  };
  std::vector<Counter> counters;
  std::vector<std::exception_ptr> errors;  // what a worker's loop threw
  boost::mutex mutex;
  boost::condition_variable ended;  // a worker has ended
  int running = 0;                  // workers started and not yet ended
};

struct ThreadMgrImpl::Private {
  std::shared_ptr<ThreadLoop> prototype;
  std::shared_ptr<Observer> observer;
  int threadCount = -1;
  int itemCount = -1;
  std::shared_ptr<RunState> state;
  std::vector<std::shared_ptr<ThreadLoop>> loops;
  std::vector<boost::thread> threads;
};

void ThreadMgrImpl::myThread::operator()() const {
  try {
    loop->Run();
  } catch (...) {
    // Read by the calling thread after the join.
    state->errors[static_cast<std::size_t>(index)] = std::current_exception();
  }
  {
    boost::lock_guard<boost::mutex> lock(state->mutex);
    --state->running;
  }
  state->ended.notify_all();
}

std::vector<ThreadMgrImpl::Block> ThreadMgrImpl::SplitBlocks(int n, int threads) {
  const long long items = std::max(n, 0);
  const long long t = std::max(threads, 1);
  const long long c = items / t;
  std::vector<Block> blocks;
  blocks.reserve(static_cast<std::size_t>(t));
  for (long long i = 0; i < t; ++i) {
    long long start = i * (c + 1);
    long long count = (i == t - 1) ? items - start : c + 1;
    if (start >= items) {
      start = items;
      count = 0;
    }
    count = std::clamp(count, 0LL, items - start);
    blocks.push_back(Block{static_cast<int>(start), static_cast<int>(count)});
  }
  return blocks;
}

int ThreadMgrImpl::DefaultThreadCount(unsigned processors) {
  if (processors < 2) return 1;
  return static_cast<int>(std::min<unsigned>(processors - 1, std::numeric_limits<int>::max()));
}

ThreadMgrImpl::ThreadMgrImpl() : d(std::make_unique<Private>()) {}

ThreadMgrImpl::~ThreadMgrImpl() {
  for (boost::thread& thread : d->threads) {
    if (thread.joinable()) thread.detach();
  }
}

void ThreadMgrImpl::SetLoop(std::shared_ptr<ThreadLoop> loop) { d->prototype = std::move(loop); }

void ThreadMgrImpl::SetThreadCount(int count) { d->threadCount = count; }

void ThreadMgrImpl::SetObserver(std::shared_ptr<Observer> observer) {
  d->observer = std::move(observer);
}

std::vector<std::shared_ptr<ThreadLoop>> ThreadMgrImpl::Loops() { return d->loops; }

int ThreadMgrImpl::RunThreads(int n) {
  if (!d->prototype) throw exceptions::Exception("The thread manager was given no loop to run.");
  d->itemCount = n;
  if (d->threadCount <= 0)
    d->threadCount = DefaultThreadCount(boost::thread::hardware_concurrency());
  const int threadCount = d->threadCount;
  const std::vector<Block> blocks = SplitBlocks(n, threadCount);

  auto state = std::make_shared<RunState>(threadCount);
  d->state = state;
  d->loops.clear();
  d->threads.clear();
  for (int i = 0; i < threadCount; ++i) {
    std::shared_ptr<ThreadLoop> loop = d->prototype->Clone();
    if (!loop) throw exceptions::Exception("The thread manager's loop gave no copy of itself.");
    state->counters[static_cast<std::size_t>(i)].n.store(0, std::memory_order_relaxed);
    loop->SetRange(blocks[static_cast<std::size_t>(i)].start,
                   blocks[static_cast<std::size_t>(i)].count,
                   &state->counters[static_cast<std::size_t>(i)].n);
    d->loops.push_back(std::move(loop));
  }

  // Whatever goes wrong after the first start, every started worker is
  // joined before the error leaves: the workers write into the caller's data,
  // which the caller may free as soon as this returns.
  d->threads.reserve(static_cast<std::size_t>(threadCount));
  try {
    for (int i = 0; i < threadCount; ++i) {
      {
        boost::lock_guard<boost::mutex> lock(state->mutex);
        ++state->running;
      }
      try {
        d->threads.emplace_back(myThread{d->loops[static_cast<std::size_t>(i)], state, i});
      } catch (...) {
        boost::lock_guard<boost::mutex> lock(state->mutex);
        --state->running;
        throw;
      }
    }
    Monitor(std::max(n, 0));
  } catch (...) {
    JoinAll();
    throw;
  }
  JoinAll();

  for (const std::exception_ptr& error : state->errors) {
    if (error) std::rethrow_exception(error);
  }
  return threadCount;
}

// Reports progress in hundredths as the item counters grow, about every
// 100 ms, and returns as soon as the counters reach 99 hundredths or every
// worker has ended, without waiting out the current interval.
void ThreadMgrImpl::Monitor(int n) {
  RunState& state = *d->state;
  auto report = [this](double p) {
    if (d->observer) d->observer->Progress(p);
  };

  double p = 0.01;
  report(p);
  const long long step = n / 100;
  long long threshold = step;
  bool allEnded = false;
  for (;;) {
    long long done = 0;
    for (const RunState::Counter& slot : state.counters) {
      const std::atomic<int>& counter = slot.n;
      done += counter.load(std::memory_order_relaxed);
    }
    // Repeated addition, as the observers expect: p first reaches 1 at the
    // 99th raise (1.0000000000000007).
    while (done >= threshold && p < 1.0) {
      p += 0.01;
      report(p);
      threshold += step;
    }
    // A worker whose loop threw ends early: stop once all have ended.
    if (p >= 1.0 || allEnded) break;
    boost::unique_lock<boost::mutex> lock(state.mutex);
    allEnded = state.ended.wait_for(lock, boost::chrono::milliseconds(kPollMilliseconds),
                                    [&state] { return state.running == 0; });
  }
}

void ThreadMgrImpl::JoinAll() {
  // Every worker must be joined, even when the calling thread is interrupted.
  boost::this_thread::disable_interruption noInterruption;
  for (boost::thread& thread : d->threads) {
    if (thread.joinable()) thread.join();
  }
}

}  // namespace uvo
