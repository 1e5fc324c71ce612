#include "meshing/ui/QDlgInterpSourceAndOptions.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/help/HelpHandler.h"
#include "platform/afx/ModalDriverTestApp.h"

namespace {

std::string OptionsText(const uvo::VInInterpData& options) {
  std::ostringstream os;
  options.Write(os);
  return os.str();
}

std::vector<std::string> Items(const QComboBox* combo) {
  std::vector<std::string> items;
  for (int i = 0; i < combo->count(); ++i) items.push_back(combo->itemText(i).toStdString());
  return items;
}

using Names = std::vector<std::string>;

// Made before the dialog member: widgets need the application.
struct ApplicationFirst {
  ApplicationFirst() { kyr::afx::testing::EnsureApplication(); }
};

class QDlgInterpSourceAndOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    record_.geometryNames = {"Mesh", "Scatter"};
    record_.datasetNames = {{"elevation", "depth"}, {"roughness"}};
    record_.timestepNames = {{{"0.0", "1.0", "2.0"}, {"0.0", "6.0"}}, {{"steady"}}};
    record_.geometryIndex = 0;
    record_.datasetIndex = 1;
    record_.timestepIndex = 1;
    record_.options.Method.Value() = uvo::INTERP_METHOD_IDW;
    record_.options.IDW.Value().weightsNearestQty.Value() = 24;
  }

  ApplicationFirst application_;
  InterpSourceAndOptionsData record_;
  uvo::QDlgInterpSourceAndOptions dialog_;
};

TEST_F(QDlgInterpSourceAndOptionsTest, LayoutAndTitle) {
  EXPECT_EQ(dialog_.windowTitle(), "Interpolation Source and Options");
  std::vector<std::string> labels;
  for (const QLabel* label : dialog_.findChildren<QLabel*>())
    labels.push_back(label->text().toStdString());
  EXPECT_EQ(labels,
            (Names{"Source geometry:", "Source dataset:", "Timestep:", "Interpolation method:"}));
  EXPECT_EQ(Items(dialog_.MethodCombo()),
            (Names{"Linear", "Inverse distance weighted", "Natural neighbor"}));
  EXPECT_EQ(dialog_.OptionsButton()->text(), "Options...");
  EXPECT_NE(dialog_.ButtonBox()->button(QDialogButtonBox::Help), nullptr);
}

TEST_F(QDlgInterpSourceAndOptionsTest, SetDataLoadsTheChoicesAndGetDataReturnsThem) {
  dialog_.SetData(record_);
  EXPECT_EQ(Items(dialog_.GeometryCombo()), (Names{"Mesh", "Scatter"}));
  EXPECT_EQ(Items(dialog_.DatasetCombo()), (Names{"elevation", "depth"}));
  EXPECT_EQ(Items(dialog_.TimestepCombo()), (Names{"0.0", "6.0"}));
  EXPECT_EQ(dialog_.TimestepCombo()->currentIndex(), 1);
  EXPECT_EQ(dialog_.MethodCombo()->currentIndex(), 1);

  const InterpSourceAndOptionsData back = dialog_.GetData();
  EXPECT_EQ(back.geometryIndex, 0);
  EXPECT_EQ(back.datasetIndex, 1);
  EXPECT_EQ(back.timestepIndex, 1);
  EXPECT_EQ(back.timestepNames, record_.timestepNames);
  EXPECT_EQ(OptionsText(back.options), OptionsText(record_.options));

  // Loading again starts from fresh lists.
  record_.geometryIndex = 1;
  record_.datasetIndex = 0;
  record_.timestepIndex = 0;
  dialog_.SetData(record_);
  EXPECT_EQ(Items(dialog_.GeometryCombo()), (Names{"Mesh", "Scatter"}));
  EXPECT_EQ(Items(dialog_.DatasetCombo()), (Names{"roughness"}));
  EXPECT_EQ(Items(dialog_.TimestepCombo()), (Names{"steady"}));
}

TEST_F(QDlgInterpSourceAndOptionsTest, OtherGeometryOrDatasetResetsTheChoicesBelow) {
  dialog_.SetData(record_);
  dialog_.DatasetCombo()->setCurrentIndex(0);
  EXPECT_EQ(Items(dialog_.TimestepCombo()), (Names{"0.0", "1.0", "2.0"}));
  dialog_.TimestepCombo()->setCurrentIndex(2);
  dialog_.DatasetCombo()->setCurrentIndex(1);
  EXPECT_EQ(dialog_.TimestepCombo()->currentIndex(), 0);

  dialog_.GeometryCombo()->setCurrentIndex(1);
  EXPECT_EQ(Items(dialog_.DatasetCombo()), (Names{"roughness"}));
  EXPECT_EQ(dialog_.DatasetCombo()->currentIndex(), 0);
  EXPECT_EQ(Items(dialog_.TimestepCombo()), (Names{"steady"}));
  EXPECT_EQ(dialog_.TimestepCombo()->currentIndex(), 0);
}

TEST_F(QDlgInterpSourceAndOptionsTest, EmptyRecordGivesEmptyCombosAndNoPositions) {
  InterpSourceAndOptionsData empty;
  const std::string defaults = OptionsText(empty.options);
  dialog_.SetData(empty);
  EXPECT_EQ(dialog_.GeometryCombo()->count(), 0);
  EXPECT_EQ(dialog_.DatasetCombo()->count(), 0);
  EXPECT_EQ(dialog_.TimestepCombo()->count(), 0);
  const InterpSourceAndOptionsData back = dialog_.GetData();
  EXPECT_EQ(back.geometryIndex, -1);
  EXPECT_EQ(back.datasetIndex, -1);
  EXPECT_EQ(back.timestepIndex, -1);
  EXPECT_EQ(OptionsText(back.options), defaults);
}

TEST_F(QDlgInterpSourceAndOptionsTest, MissingListsLeaveTheirCombosEmpty) {
  record_.datasetNames = {{"elevation"}};  // none for the second geometry
  record_.timestepNames.clear();
  record_.geometryIndex = 1;
  record_.datasetIndex = 0;
  record_.timestepIndex = 0;
  dialog_.SetData(record_);
  EXPECT_EQ(dialog_.GeometryCombo()->currentIndex(), 1);
  EXPECT_EQ(dialog_.DatasetCombo()->count(), 0);
  EXPECT_EQ(dialog_.TimestepCombo()->count(), 0);
  EXPECT_EQ(dialog_.MethodCombo()->currentIndex(), 1) << "the method is set after the lists";
}

TEST_F(QDlgInterpSourceAndOptionsTest, MethodChangesAtOnceButCancelLeavesTheCallersRecord) {
  const std::string before = OptionsText(record_.options);
  dialog_.SetData(record_);
  dialog_.MethodCombo()->setCurrentIndex(2);
  EXPECT_EQ(dialog_.GetData().options.Method.Value(), uvo::INTERP_METHOD_NATURAL);

  QTimer::singleShot(0, &dialog_,
                     [this] { dialog_.ButtonBox()->button(QDialogButtonBox::Cancel)->click(); });
  EXPECT_EQ(dialog_.exec(), QDialog::Rejected);
  EXPECT_EQ(OptionsText(record_.options), before);
  EXPECT_EQ(record_.options.Method.Value(), uvo::INTERP_METHOD_IDW);
}

TEST_F(QDlgInterpSourceAndOptionsTest, HelpButtonAsksForTheDialogsHelp) {
  struct Recorder : uvo::QDialogUvoCallback {
    void OnHelp(const std::string& key) override { keys.push_back(key); }
    Names keys;
  };
  auto recorder = std::make_shared<Recorder>();
  uvo::QDialogUVO::SetCallback(recorder);
  dialog_.ButtonBox()->button(QDialogButtonBox::Help)->click();
  uvo::QDialogUVO::SetCallback(nullptr);
  EXPECT_EQ(recorder->keys, Names{"QDlgInterpSourceAndOptions"});
}

struct MethodCase {
  const char* name;
  int method;
  const char* optionDialog;
};
void PrintTo(const MethodCase& c, std::ostream* os) { *os << c.name; }

class InterpOptionsButton : public QDlgInterpSourceAndOptionsTest,
                            public ::testing::WithParamInterface<MethodCase> {};

TEST_P(InterpOptionsButton, OpensTheOptionDialogOfTheChosenMethod) {
  dialog_.SetData(record_);
  dialog_.MethodCombo()->setCurrentIndex(GetParam().method);
  std::string opened;
  QTimer::singleShot(0, [&opened] {
    if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      opened = GetDialogClassName(modal);
      modal->reject();
    }
  });
  dialog_.OptionsButton()->click();
  EXPECT_EQ(opened, GetParam().optionDialog);
}

INSTANTIATE_TEST_SUITE_P(Methods, InterpOptionsButton,
                         ::testing::Values(MethodCase{"Linear", 0, "QDlgInInterpLinear"},
                                           MethodCase{"InverseDistance", 1, "QDlgInInterpInverse"},
                                           MethodCase{"NaturalNeighbour", 2,
                                                      "QDlgInInterpNatural"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
