#include "core/progress/ThreadMgr.h"

#include "core/diag/Exception.h"
#include "core/progress/Observer.h"
#include "core/progress/ThreadLoop.h"
#include "core/progress/ThreadMgrImpl.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using uvo::ThreadLoop;
using uvo::ThreadMgr;
using uvo::ThreadMgrImpl;
using Block = ThreadMgrImpl::Block;

namespace {

// ---------------------------------------------------------------------------
// Split and default count
// ---------------------------------------------------------------------------

struct BlockSplitCase {
  const char* name;
  int n;
  int threads;
  std::vector<Block> blocks;
};

void PrintTo(const BlockSplitCase& row, std::ostream* os) { *os << row.name; }

class SplitBlocksTest : public ::testing::TestWithParam<BlockSplitCase> {};

TEST_P(SplitBlocksTest, SplitsIntoConsecutiveBlocks) {
  EXPECT_EQ(ThreadMgrImpl::SplitBlocks(GetParam().n, GetParam().threads), GetParam().blocks);
}

INSTANTIATE_TEST_SUITE_P(
    Items, SplitBlocksTest,
    ::testing::Values(
        BlockSplitCase{"TenOnThree", 10, 3, {{0, 4}, {4, 4}, {8, 2}}},
        BlockSplitCase{
            "TenOnSeven", 10, 7, {{0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 2}, {10, 0}, {10, 0}}},
        BlockSplitCase{"NineOnTwo", 9, 2, {{0, 5}, {5, 4}}},
        BlockSplitCase{"NineOnThree", 9, 3, {{0, 4}, {4, 4}, {8, 1}}},
        BlockSplitCase{"NoItems", 0, 3, {{0, 0}, {0, 0}, {0, 0}}},
        BlockSplitCase{"OneThread", 100, 1, {{0, 100}}},
        BlockSplitCase{"FewerItemsThanThreads", 2, 4, {{0, 1}, {1, 1}, {2, 0}, {2, 0}}}),
    [](const ::testing::TestParamInfo<BlockSplitCase>& info) { return info.param.name; });

TEST(ThreadMgrTest, DefaultThreadCountLeavesOneProcessor) {
  EXPECT_EQ(ThreadMgrImpl::DefaultThreadCount(0), 1);  // unknown
  EXPECT_EQ(ThreadMgrImpl::DefaultThreadCount(1), 1);
  EXPECT_EQ(ThreadMgrImpl::DefaultThreadCount(2), 1);
  EXPECT_EQ(ThreadMgrImpl::DefaultThreadCount(8), 7);
}

// ---------------------------------------------------------------------------
// Runs
// ---------------------------------------------------------------------------

// Shared by all clones, as the interpolation loops share their data.
struct SharedData {
  explicit SharedData(int n) : result(n, 0.0), visits(n), block(n, -1) {}
  std::vector<double> result;            // one slot per item
  std::vector<std::atomic<int>> visits;  // how often each item was processed
  std::vector<int> block;                // start index of the loop that took it
  int throwAt = -1;                      // item whose processing throws
  int sleepMs = 0;                       // per item, to make a run take time
};

class SquareRootLoop : public ThreadLoop {
 public:
  explicit SquareRootLoop(std::shared_ptr<SharedData> data) : m_data(std::move(data)) {}
  std::shared_ptr<ThreadLoop> Clone() override { return std::make_shared<SquareRootLoop>(*this); }
  void ProcessItem() override {
    const int i = CurrentIndex();
    if (i == m_data->throwAt) throw std::runtime_error("item failed");
    if (m_data->sleepMs > 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(m_data->sleepMs));
    m_data->result[i] = std::sqrt(static_cast<double>(i)) * 3.0 + 1.0 / (i + 1.0);
    m_data->visits[i].fetch_add(1);
    m_data->block[i] = StartIndex();
  }

 private:
  std::shared_ptr<SharedData> m_data;
};

// Records the fractions it passes on and the thread that called it.
class ThreadRecordingObserver : public uvo::Observer {
 public:
  bool OnProgress(double fraction) override {
    fractions.push_back(fraction);
    threads.push_back(std::this_thread::get_id());
    if (done) doneAtReport.push_back(*done);
    if (throwAt > 0 && fraction >= throwAt) throw std::runtime_error("cancelled");
    return true;
  }
  std::vector<double> fractions;
  std::vector<std::thread::id> threads;
  const std::atomic<int>* done = nullptr;
  std::vector<int> doneAtReport;
  double throwAt = 0.0;
};

int CountVisited(const SharedData& data) {
  int visited = 0;
  for (const auto& v : data.visits) visited += v.load();
  return visited;
}

struct RunCase {
  const char* name;
  int n;
  int threads;
};

void PrintTo(const RunCase& row, std::ostream* os) { *os << row.name; }

class ThreadRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(ThreadRunTest, SameResultsAsOneThreadEachItemOnceInItsBlock) {
  const int n = GetParam().n;
  const int threads = GetParam().threads;

  auto single = std::make_shared<SharedData>(n);
  for (int i = 0; i < n; ++i) {
    single->result[i] = std::sqrt(static_cast<double>(i)) * 3.0 + 1.0 / (i + 1.0);
  }

  auto data = std::make_shared<SharedData>(n);
  auto observer = std::make_shared<ThreadRecordingObserver>();
  auto mgr = ThreadMgr::New();
  mgr->SetLoop(std::make_shared<SquareRootLoop>(data));
  mgr->SetObserver(observer);
  mgr->SetThreadCount(threads);
  EXPECT_EQ(mgr->RunThreads(n), threads);

  EXPECT_EQ(data->result, single->result);
  const std::vector<Block> blocks = ThreadMgrImpl::SplitBlocks(n, threads);
  const auto loops = mgr->Loops();
  ASSERT_EQ(loops.size(), static_cast<std::size_t>(threads));
  for (int t = 0; t < threads; ++t) {
    EXPECT_EQ(loops[t]->StartIndex(), blocks[t].start) << "thread " << t;
    EXPECT_EQ(loops[t]->ItemCount(), blocks[t].count) << "thread " << t;
    EXPECT_EQ(loops[t]->CurrentIndex(), blocks[t].start + blocks[t].count) << "thread " << t;
    for (int i = blocks[t].start; i < blocks[t].start + blocks[t].count; ++i) {
      EXPECT_EQ(data->visits[i].load(), 1) << "item " << i;
      EXPECT_EQ(data->block[i], blocks[t].start) << "item " << i;
    }
  }
  EXPECT_EQ(CountVisited(*data), n);

  // Progress reaches the end, from the calling thread only, thinned out by
  // the observer to growths of more than 0.02.
  ASSERT_FALSE(observer->fractions.empty());
  EXPECT_NEAR(observer->fractions.front(), 0.03, 1e-9);
  EXPECT_GE(observer->fractions.back(), 0.97);
  EXPECT_LE(observer->fractions.back(), 1.0 + 1e-9);
  for (std::size_t k = 1; k < observer->fractions.size(); ++k) {
    const double growth = observer->fractions[k] - observer->fractions[k - 1];
    EXPECT_GT(growth, 0.02) << k;
    EXPECT_LT(growth, 0.03 + 1e-9) << k;
  }
  for (const auto& id : observer->threads) EXPECT_EQ(id, std::this_thread::get_id());
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ThreadRunTest,
    ::testing::Values(RunCase{"TenOnThree", 10, 3}, RunCase{"TenOnSeven", 10, 7},
                      RunCase{"NineOnTwo", 9, 2}, RunCase{"NoItems", 0, 3},
                      RunCase{"ManyOnFour", 100003, 4}, RunCase{"ManyOnOne", 5000, 1}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return info.param.name; });

TEST(ThreadMgrTest, DefaultCountIsChosenAtTheRun) {
  auto data = std::make_shared<SharedData>(50);
  auto mgr = ThreadMgr::New();
  mgr->SetLoop(std::make_shared<SquareRootLoop>(data));
  mgr->SetThreadCount(0);
  const int expected = ThreadMgrImpl::DefaultThreadCount(std::thread::hardware_concurrency());
  EXPECT_EQ(mgr->RunThreads(50), expected);
  EXPECT_EQ(mgr->Loops().size(), static_cast<std::size_t>(expected));
  EXPECT_EQ(CountVisited(*data), 50);
}

// The calling thread must not wait out a 100 ms poll once the workers are done.
TEST(ThreadMgrTest, ShortRunReturnsAsSoonAsTheWorkersFinish) {
  for (int n : {0, 1000}) {
    auto data = std::make_shared<SharedData>(n);
    auto mgr = ThreadMgr::New();
    mgr->SetLoop(std::make_shared<SquareRootLoop>(data));
    mgr->SetObserver(std::make_shared<ThreadRecordingObserver>());
    mgr->SetThreadCount(2);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(mgr->RunThreads(n), 2);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, std::chrono::milliseconds(50)) << "n = " << n;
    EXPECT_EQ(CountVisited(*data), n);
  }
}

TEST(ThreadMgrTest, ReportsProgressWhileTheWorkersRun) {
  constexpr int n = 200;
  auto data = std::make_shared<SharedData>(n);
  data->sleepMs = 2;  // about 200 ms on two threads
  auto observer = std::make_shared<ThreadRecordingObserver>();
  auto mgr = ThreadMgr::New();
  mgr->SetLoop(std::make_shared<SquareRootLoop>(data));
  mgr->SetObserver(observer);
  mgr->SetThreadCount(2);
  // Count the items done when each fraction is passed on.
  std::atomic<int> done{0};
  observer->done = &done;
  std::thread counter([&] {
    while (done.load() < n) {
      done.store(CountVisited(*data));
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  mgr->RunThreads(n);
  counter.join();
  ASSERT_GE(observer->doneAtReport.size(), 2u);
  EXPECT_LT(observer->doneAtReport[1], n) << "no progress passed on before the end";
  EXPECT_GE(observer->fractions.back(), 0.97);
}

TEST(ThreadMgrTest, WorkerErrorIsRethrownAfterAllWorkersEnded) {
  constexpr int n = 40;
  auto data = std::make_shared<SharedData>(n);
  data->throwAt = 5;  // in the first of two blocks
  auto mgr = ThreadMgr::New();
  mgr->SetLoop(std::make_shared<SquareRootLoop>(data));
  mgr->SetObserver(std::make_shared<ThreadRecordingObserver>());
  mgr->SetThreadCount(2);
  EXPECT_THROW(mgr->RunThreads(n), std::runtime_error);
  // Items before the failing one and the whole second block were done.
  EXPECT_EQ(CountVisited(*data), 5 + 19);
  for (int i = 21; i < n; ++i) EXPECT_EQ(data->visits[i].load(), 1) << i;
}

TEST(ThreadMgrTest, ObserverErrorWaitsForTheWorkersBeforeLeaving) {
  constexpr int n = 200;
  auto data = std::make_shared<SharedData>(n);
  data->sleepMs = 1;
  auto observer = std::make_shared<ThreadRecordingObserver>();
  observer->throwAt = 0.01;  // the first report
  auto mgr = ThreadMgr::New();
  mgr->SetLoop(std::make_shared<SquareRootLoop>(data));
  mgr->SetObserver(observer);
  mgr->SetThreadCount(2);
  EXPECT_THROW(mgr->RunThreads(n), std::runtime_error);
  // No worker is left writing into the data after the call.
  EXPECT_EQ(CountVisited(*data), n);
}

TEST(ThreadMgrTest, RunWithoutALoopThrows) {
  auto mgr = ThreadMgr::New();
  EXPECT_THROW(mgr->RunThreads(10), uvo::exceptions::Exception);
}

TEST(ThreadMgrTest, CopiedLoopStartsWithoutABlock) {
  auto data = std::make_shared<SharedData>(4);
  SquareRootLoop loop(data);
  std::atomic<int> counter{0};
  loop.SetRange(1, 3, &counter);
  loop.Run();
  EXPECT_EQ(counter.load(), 3);
  EXPECT_EQ(loop.CurrentIndex(), 4);
  auto copy = loop.Clone();
  EXPECT_EQ(copy->StartIndex(), -1);
  EXPECT_EQ(copy->ItemCount(), -1);
  EXPECT_EQ(copy->CurrentIndex(), -1);
}

}  // namespace
