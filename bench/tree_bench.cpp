// The project tree at the size of a large project: 10^5 items in 10^3
// folders. Each phase a user waits for (building the tree, walking all of
// it, naming 10^4 new items of one folder, deleting everything) must take
// well under a second.

#include "core/text/UniqueNames.h"
#include "testing/ExplorerDouble.h"
#include "tree/ETreeItem.h"
#include "tree/TreeAccess.h"
#include "tree/TreeFolder.h"
#include "tree/TreeIterator.h"
#include "tree/TreeRemoval.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kFolders = 1000;
constexpr int kItemsPerFolder = 100;
constexpr int kNewItems = 10000;

class BenchItem : public uvo::ETreeItem {
 public:
  explicit BenchItem(const std::string& name) : ETreeItem(5) { SetStoredName(name); }
  void GetImages(int& image, int& currentImage) override { image = currentImage = 0; }
  std::string GetClassKey() override { return "BenchItem"; }
  void DeleteObject() override {}
  bool AllowsDuplicateName() override { return false; }
};

// One top-level item holding the folders, each holding its items.
uvo::ETreeItem* BuildTree(uvo::testing::ExplorerDouble& explorer) {
  auto* top = explorer.AddTop(new BenchItem("Project"));
  for (int f = 0; f < kFolders; ++f) {
    auto* folder = new uvo::TreeItemFolder();
    folder->SetStoredName("Folder " + std::to_string(f));
    top->AddChild(folder);
    for (int i = 0; i < kItemsPerFolder; ++i)
      folder->AddChild(new BenchItem("Item " + std::to_string(i)));
  }
  return top;
}

void BM_BuildTree(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto explorer = std::make_unique<uvo::testing::ExplorerDouble>();
    state.ResumeTiming();
    BuildTree(*explorer);
    state.PauseTiming();
    explorer.reset();
    state.ResumeTiming();
  }
  state.counters["items"] = kFolders * (kItemsPerFolder + 1) + 1;
}

void BM_IterateAll(benchmark::State& state) {
  uvo::testing::ExplorerDouble explorer;
  BuildTree(explorer);
  std::size_t visited = 0;
  for (auto _ : state) {
    visited = 0;
    uvo::ETreeIterator it;
    for (it.Reset(nullptr); !it.AtEnd(); it.Next()) ++visited;
    benchmark::DoNotOptimize(visited);
  }
  state.counters["items"] = static_cast<double>(visited);
}

// Names for 10^4 new items called "Item" in one folder that already holds
// 100: the folder's names are read once into a set, each new name is made
// unique against it and the item inserted.
void BM_UniqueNamesInOneFolder(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto explorer = std::make_unique<uvo::testing::ExplorerDouble>();
    uvo::ETreeItem* top = BuildTree(*explorer);
    uvo::ETreeItem* folder = top->FirstChild();
    state.ResumeTiming();
    std::vector<uvo::ETreeItem*> children;
    folder->CollectChildren(children, true);
    std::vector<std::string> names;
    names.reserve(children.size());
    for (uvo::ETreeItem* child : children) names.push_back(child->GetName());
    UniqueNameSet taken(names);
    for (int i = 0; i < kNewItems; ++i) folder->AddChild(new BenchItem(taken.Claim("Item")));
    state.PauseTiming();
    if (folder->CountChildren(-1) != kItemsPerFolder + kNewItems)
      state.SkipWithError("items were lost");
    explorer.reset();
    state.ResumeTiming();
  }
}

void BM_RemoveAll(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto explorer = std::make_unique<uvo::testing::ExplorerDouble>();
    uvo::ETreeItem* top = BuildTree(*explorer);
    state.ResumeTiming();
    etDeleteTreeItem(top, false);
    state.PauseTiming();
    if (top || etGetRootTreeItem()) state.SkipWithError("the tree is not empty");
    explorer.reset();
    state.ResumeTiming();
  }
}

BENCHMARK(BM_BuildTree)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_IterateAll)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_UniqueNamesInOneFolder)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RemoveAll)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
