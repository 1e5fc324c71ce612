#include "qorf/dset/DatasetListServices.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "qorf/Services.h"
#include "qorf/dset/FunctionRec.h"

namespace {

// The project explorer: every dataset's folder holds the given texts.
class FolderTree final : public qorf::DatasetTreeItems {
 public:
  bool CreateItem(functionrec&, bool, FunctionList*, uvo::ETreeItem*) override { return false; }
  bool SiblingTexts(const functionrec&, std::vector<std::string>& texts) override {
    texts = folder;
    ++asked;
    return true;
  }
  void ActiveChanged(functionrec* previous, functionrec* dataset) override {
    changes.emplace_back(previous, dataset);
  }
  std::vector<std::string> folder;
  int asked = 0;
  std::vector<std::pair<functionrec*, functionrec*>> changes;
};

class DatasetListServicesTest : public ::testing::Test {
 protected:
  functionrec* Add(const std::string& name) {
    auto* dataset = new functionrec;
    dataset->SetName(name);
    list_.Append(dataset);
    return dataset;
  }
  FunctionList list_;
  FolderTree tree_;
};

TEST_F(DatasetListServicesTest, UniqueNamesComeFromTheFolderWhenTheTreeAnswers) {
  Add("depth");
  functionrec* dataset = Add("velocity");
  // Any non-null item: the tree is asked only for datasets that have one.
  dataset->treeItem = reinterpret_cast<uvo::TreeItem*>(&tree_);
  tree_.folder = {"velocity", "velocity (2)"};
  kyr::ScopedService<qorf::Services, qorf::DatasetTreeItems> use(&qorf::Services::treeItems, tree_);

  EXPECT_TRUE(dsMakeNameUnique(&list_, dataset, true));
  EXPECT_EQ(dataset->GetName(), "velocity (3)");
  EXPECT_EQ(tree_.asked, 1);

  // Not by folder: the list's other datasets count, and the tree is not asked.
  dataset->SetName("depth");
  EXPECT_TRUE(dsMakeNameUnique(&list_, dataset, false));
  EXPECT_EQ(dataset->GetName(), "depth (2)");
  EXPECT_EQ(tree_.asked, 1);
}

TEST_F(DatasetListServicesTest, WithoutTreeTheListDecides) {
  ASSERT_TRUE(kyr::IsNeutral(qorf::CurrentServices().treeItems));
  Add("depth");
  functionrec* dataset = Add("depth");
  dataset->treeItem = reinterpret_cast<uvo::TreeItem*>(&tree_);
  EXPECT_TRUE(dsMakeNameUnique(&list_, dataset, true));
  EXPECT_EQ(dataset->GetName(), "depth (2)");
  EXPECT_FALSE(dsMakeNameUnique(&list_, dataset, true));
  EXPECT_FALSE(dsCreateDatasetTreeItem(dataset, false, &list_, nullptr));
}

TEST_F(DatasetListServicesTest, ActiveChangeIsReportedWithThePreviousDataset) {
  kyr::ScopedService<qorf::Services, qorf::DatasetTreeItems> use(&qorf::Services::treeItems, tree_);
  functionrec* a = Add("a");
  functionrec* b = Add("b");
  functionrec* active = nullptr;
  dsMakeDatasetActive(active, a);
  dsMakeDatasetActive(active, b);
  EXPECT_EQ(active, b);
  using Change = std::pair<functionrec*, functionrec*>;
  EXPECT_EQ(tree_.changes, (std::vector<Change>{{nullptr, a}, {a, b}}));
}

}  // namespace
