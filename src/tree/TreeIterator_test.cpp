#include "tree/TreeIterator.h"
#include "tree/TreeIteratorTimeSources.h"

#include "core/Services.h"
#include "core/time/AvailTimeSources.h"
#include "core/time/TimeRef.h"
#include "testing/ExplorerDouble.h"
#include "tree/ETreeItem.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tree_iterator_test {

using uvo::ETreeItem;
using uvo::ETreeIterator;

// A plain item with a name and, optionally, times of its own.
class NamedItem : public ETreeItem {
 public:
  explicit NamedItem(const std::string& name, int kind = 5) : ETreeItem(kind) {
    SetStoredName(name);
  }
  void GetImages(int& image, int& currentImage) override { image = currentImage = 0; }
  std::string GetClassKey() override { return "NamedItem"; }
  void DeleteObject() override {}
  bool HasTimes() override { return !times.empty(); }
  void GetTimes(std::vector<uvo::TimeRef>& out) override {
    for (int t : times) out.emplace_back(boost::posix_time::seconds(t));
  }
  int GetModule() override { return module; }

  std::vector<int> times;
  int module = 3;
};

class MarkedItem : public NamedItem {
 public:
  using NamedItem::NamedItem;
};

class MarkedChild : public MarkedItem {
 public:
  using MarkedItem::MarkedItem;
};

class NeverInTree : public NamedItem {
 public:
  using NamedItem::NamedItem;
};

template <class It>
std::vector<std::string> Walk(It& it, ETreeItem* root) {
  std::vector<std::string> names;
  for (it.Reset(root); !it.AtEnd(); it.Next()) names.push_back(it.Current()->GetName());
  return names;
}

std::vector<std::string> WalkAll(ETreeItem* root) {
  ETreeIterator it;
  return Walk(it, root);
}

using Names = std::vector<std::string>;

class TreeIteratorTest : public ::testing::Test {
 protected:
  // A(A1(A1a, A1b), A2), B, C(C1(C1a))
  void Build() {
    a = explorer.AddTop(new NamedItem("A"));
    a1 = Add(a, new NamedItem("A1"));
    a1a = Add(a1, new NamedItem("A1a"));
    a1b = Add(a1, new MarkedItem("A1b"));
    a2 = Add(a, new NamedItem("A2"));
    b = explorer.AddTop(new NamedItem("B"));
    c = explorer.AddTop(new MarkedChild("C"));
    c1 = Add(c, new NamedItem("C1"));
    c1a = Add(c1, new NamedItem("C1a"));
  }
  template <class Item>
  Item* Add(ETreeItem* parent, Item* child) {
    parent->AddChild(child);
    return child;
  }

  uvo::testing::ExplorerDouble explorer;
  ETreeItem *a = nullptr, *a1 = nullptr, *a1a = nullptr, *a1b = nullptr, *a2 = nullptr;
  ETreeItem *b = nullptr, *c = nullptr, *c1 = nullptr, *c1a = nullptr;
};

TEST_F(TreeIteratorTest, AnEmptyTreeIsAtTheEndAtOnce) {
  ETreeIterator it;
  EXPECT_TRUE(it.AtEnd()) << "a new iterator is at the end";
  it.Reset(nullptr);
  EXPECT_TRUE(it.AtEnd());
  EXPECT_EQ(it.Current(), nullptr);
  it.Next();
  EXPECT_TRUE(it.AtEnd());
  uvo::ETreeIteratorDerived<ETreeItem> all;
  all.Reset();
  EXPECT_TRUE(all.AtEnd());
}

TEST_F(TreeIteratorTest, TheWholeTreeIsWalkedInDisplayOrder) {
  Build();
  EXPECT_EQ(WalkAll(nullptr), (Names{"A", "A1", "A1a", "A1b", "A2", "B", "C", "C1", "C1a"}));
}

TEST_F(TreeIteratorTest, ASubtreeWalkStaysBelowItsRoot) {
  Build();
  struct Case {
    ETreeItem* root;
    Names expected;
  };
  const Case cases[] = {
      {a1a, {"A1a"}},                        // a leaf with a next sibling
      {a1b, {"A1b"}},                        // the last leaf of its parent
      {a1, {"A1", "A1a", "A1b"}},            // the root has a following sibling
      {a, {"A", "A1", "A1a", "A1b", "A2"}},  // a top-level root with siblings
      {c, {"C", "C1", "C1a"}},               // the last top-level item
      {b, {"B"}},                            // a top-level leaf
      {c1, {"C1", "C1a"}},                   // the deepest chain
  };
  for (const Case& cs : cases) {
    EXPECT_EQ(WalkAll(cs.root), cs.expected) << "from " << cs.root->GetName();
  }
}

TEST_F(TreeIteratorTest, AtTheEndNextStaysAndACopyWalksOnItsOwn) {
  Build();
  ETreeIterator it;
  it.Reset(a1);
  it.Next();
  ETreeIterator copy = it;
  EXPECT_EQ(copy.Current(), a1a);
  EXPECT_EQ(copy.Root(), a1);
  it.Next();
  it.Next();
  EXPECT_TRUE(it.AtEnd());
  it.Next();
  EXPECT_TRUE(it.AtEnd());
  EXPECT_EQ(copy.Current(), a1a) << "the copy did not move";
  copy.Next();
  EXPECT_EQ(copy.Current(), a1b);
}

TEST_F(TreeIteratorTest, EachStepSeesTheTreeAsItIsNow) {
  Build();
  ETreeIterator it;
  it.Reset(nullptr);
  ASSERT_EQ(it.Current(), a);
  // A child added to A2 before the walk reaches it is visited.
  Add(a2, new NamedItem("A2x"));
  Names seen;
  for (; !it.AtEnd(); it.Next()) seen.push_back(it.Current()->GetName());
  EXPECT_EQ(seen, (Names{"A", "A1", "A1a", "A1b", "A2", "A2x", "B", "C", "C1", "C1a"}));
}

TEST_F(TreeIteratorTest, TheDerivedIteratorStopsOnlyAtItsClass) {
  Build();
  uvo::ETreeIteratorDerived<MarkedItem> marked;
  EXPECT_EQ(Walk(marked, nullptr), (Names{"A1b", "C"})) << "derived classes count";
  EXPECT_EQ(Walk(marked, a2), Names{});
  EXPECT_EQ(Walk(marked, c), Names{"C"});

  uvo::ETreeIteratorDerived<MarkedChild> child;
  child.Reset();
  ASSERT_FALSE(child.AtEnd());
  MarkedChild* typed = child.Current();
  EXPECT_EQ(typed, c);

  uvo::ETreeIteratorDerived<NeverInTree> none;
  none.Reset(nullptr);
  EXPECT_TRUE(none.AtEnd());
  EXPECT_EQ(none.Current(), nullptr);

  uvo::ETreeIteratorDerived<ETreeItem> all;
  EXPECT_EQ(Walk(all, nullptr).size(), 9u);
}

TEST_F(TreeIteratorTest, ATestThatThrowsSkipsTheItem) {
  Build();
  auto test = [](ETreeItem* item) {
    if (item->GetName().size() == 1) throw std::runtime_error("top-level");
    return item->GetName().back() == 'a';
  };
  uvo::ETreeIteratorIf<decltype(test)> it(test);
  EXPECT_EQ(Walk(it, nullptr), (Names{"A1a", "C1a"}));
}

TEST_F(TreeIteratorTest, TheUuidTestFindsEveryItemOfTheUuid) {
  class UuidItem : public NamedItem {
   public:
    UuidItem(const std::string& name, const uvo::UvUuid& id) : NamedItem(name), m_id(id) {}
    uvo::UvUuid GetUuid() override { return m_id; }

   private:
    uvo::UvUuid m_id;
  };
  uvo::UvUuid wanted;
  wanted.Generate();
  uvo::UvUuid other;
  other.Generate();
  ETreeItem* top = explorer.AddTop(new UuidItem("object", wanted));
  Add(top, new UuidItem("other", other));
  Add(top, new UuidItem("link", wanted));
  etreeuvo::IteratorIf<etreeuvo::TreeItemHasGuid> it(etreeuvo::TreeItemHasGuid{wanted});
  EXPECT_EQ(Walk(it, nullptr), (Names{"object", "link"}));
}

// What the core's available-time sources see through the tree.
class FixedModule final : public uvo::core::ProjectTimeSources {
 public:
  std::unique_ptr<uvo::ProjectTreeIterator> MakeTreeIterator() override { return nullptr; }
  bool HasTimes(ETreeItem*) override { return false; }
  void GetTimes(ETreeItem*, std::vector<uvo::TimeRef>&) override {}
  int ModuleNumber(ETreeItem*) override { return 0; }
  int CurrentModule() override { return 7; }
  ETreeItem* ActiveCoverage() override { return nullptr; }
  ETreeItem* ActiveDataItem() override { return nullptr; }
  ETreeItem* ActiveDatasetItem(int, uvo::ActiveDatasetKind) override { return nullptr; }
  int DatasetNumTimeSteps(ETreeItem*) override { return 4; }
  void DatasetTimes(ETreeItem*, std::vector<uvo::TimeRef>&) override {}
};

TEST_F(TreeIteratorTest, TheTimeSourcesWalkTheTreeForItemsWithTimes) {
  Build();
  static_cast<NamedItem*>(a1a)->times = {10, 20};
  static_cast<NamedItem*>(c1)->times = {30};
  static_cast<NamedItem*>(c1)->module = 9;

  FixedModule others;
  uvo::tree::TreeTimeSources sources(&others);
  kyr::ScopedService<uvo::core::Services, uvo::core::ProjectTimeSources> installed(
      &uvo::core::Services::timeSources, sources);

  uvo::AvailTimeSourcesTreeAll all;
  std::vector<long> seconds;
  for (all.First(); !all.IsDone(); all.Next()) {
    std::vector<uvo::TimeRef> times;
    all.GetTimes(times);
    for (const uvo::TimeRef& t : times) seconds.push_back(t.GetRelative().total_seconds());
  }
  EXPECT_EQ(seconds, (std::vector<long>{10, 20, 30}));
  EXPECT_EQ(sources.ModuleNumber(c1), 9);
  EXPECT_EQ(sources.ModuleNumber(nullptr), -1);
  EXPECT_EQ(sources.CurrentModule(), 7) << "the shell's questions go on";
  EXPECT_EQ(sources.DatasetNumTimeSteps(a1a), 4);

  auto walk = sources.MakeTreeIterator();
  ASSERT_NE(walk, nullptr);
  walk->Reset(c);
  std::vector<ETreeItem*> visited;
  for (; !walk->IsDone(); walk->Next()) visited.push_back(walk->Current());
  EXPECT_EQ(visited, (std::vector<ETreeItem*>{c, c1, c1a}));
}

TEST_F(TreeIteratorTest, InstallingTheTimeSourcesKeepsTheOtherAnswers) {
  Build();
  static_cast<NamedItem*>(b)->times = {5};
  FixedModule others;
  kyr::ScopedServices<uvo::core::Services> restore;
  kyr::InstallService(&uvo::core::Services::timeSources,
                      static_cast<uvo::core::ProjectTimeSources*>(&others));
  EXPECT_EQ(kyr::Services<uvo::core::Services>().timeSources->MakeTreeIterator(), nullptr);
  etInstallTreeTimeSources();
  uvo::core::ProjectTimeSources* installed = kyr::Services<uvo::core::Services>().timeSources;
  ASSERT_NE(installed, &others);
  EXPECT_NE(installed->MakeTreeIterator(), nullptr);
  EXPECT_EQ(installed->CurrentModule(), 7);
  EXPECT_TRUE(installed->HasTimes(b));
  EXPECT_FALSE(installed->HasTimes(a));
}

}  // namespace tree_iterator_test
