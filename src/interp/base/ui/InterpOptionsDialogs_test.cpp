#include "interp/base/ui/InterpOptionsDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "interp/base/ui/QDlgInInterpAdvanced.h"
#include "interp/base/ui/QDlgInInterpInverse.h"
#include "interp/base/ui/QDlgInInterpLinear.h"
#include "interp/base/ui/QDlgInInterpNatural.h"
#include "meshing/interp/InterpOptions.h"

namespace {

using uvo::VInInterpData;

template <class W>
W* Find(QWidget* dialog, const char* name) {
  W* widget = dialog->findChild<W*>(QString::fromLatin1(name));
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

// Text form of a record, so that whole records compare in one step.
template <class Record>
std::string TextOf(const Record& record) {
  std::vector<std::string> lines;
  record.AppendGroupText("", lines);
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Runs the script on the next modal dialog once its loop is up; a script
// that leaves the dialog open fails the test and the dialog is cancelled.
void OnNextModal(std::function<void(QDialog&)> script) {
  QTimer::singleShot(0, [script] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      ADD_FAILURE() << "no modal dialog is up";
      return;
    }
    script(*dialog);
    if (dialog->isVisible()) {
      ADD_FAILURE() << "the script left " << dialog->objectName().toStdString() << " open";
      dialog->reject();
    }
  });
}

void PressOk(QDialog& dialog) {
  Find<QDialogButtonBox>(&dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
}

void PressCancel(QDialog& dialog) {
  Find<QDialogButtonBox>(&dialog, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
}

// ---- truncation group and bottom row: the same in the three method dialogs

struct MethodCase {
  const char* name;
  int method;
  const char* objectName;
  const char* title;
  const char* helpName;
};

void PrintTo(const MethodCase& row, std::ostream* os) { *os << row.name; }

std::unique_ptr<QDialog> MakeMethodDialog(int method, VInInterpData& o, bool restricted) {
  auto& t = o.Truncate.Value();
  auto& a = o.Advanced.Value();
  switch (method) {
    case 0:
      return std::make_unique<uvo::QDlgInInterpLinear>(o.Linear.Value(), t, a, restricted);
    case 1:
      return std::make_unique<uvo::QDlgInInterpInverse>(o.IDW.Value(), t, a, restricted);
    default:
      return std::make_unique<uvo::QDlgInInterpNatural>(o.NN.Value(), t, a, restricted);
  }
}

class MethodDialogTest : public ::testing::TestWithParam<MethodCase> {};

TEST_P(MethodDialogTest, LayoutNamesAndTexts) {
  VInInterpData options;
  auto dialog = MakeMethodDialog(GetParam().method, options, false);
  EXPECT_EQ(dialog->objectName().toStdString(), GetParam().objectName);
  EXPECT_EQ(dialog->windowTitle().toStdString(), GetParam().title);
  EXPECT_EQ(Find<QGroupBox>(dialog.get(), "m_grpTruncate")->title(), "Truncate values");
  EXPECT_TRUE(Find<QGroupBox>(dialog.get(), "m_grpTruncate")->isCheckable());
  EXPECT_EQ(Find<QRadioButton>(dialog.get(), "m_rbtTruncateMinMax")->text(),
            "Truncate to min/max of dataset");
  EXPECT_EQ(Find<QRadioButton>(dialog.get(), "m_rbtTruncateSpecified")->text(),
            "Truncate to specified range");
  EXPECT_EQ(Find<QFrame>(dialog.get(), "m_minMaxFrame")->frameShape(), QFrame::NoFrame);
  EXPECT_NE(Find<QWidget>(dialog.get(), "m_txtMin"), nullptr);
  EXPECT_NE(Find<QWidget>(dialog.get(), "m_txtMax"), nullptr);
  EXPECT_EQ(Find<QPushButton>(dialog.get(), GetParam().helpName)->text(), "Help...");
  EXPECT_EQ(Find<QPushButton>(dialog.get(), "m_advancedPushButton")->text(), "Advanced...");
  EXPECT_EQ(Find<QDialogButtonBox>(dialog.get(), "buttonBox")->standardButtons(),
            QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
}

TEST_P(MethodDialogTest, TruncationLoadsEnablesAndStoresOnOk) {
  VInInterpData options;
  auto& t = options.Truncate.Value();
  t.Truncate.Value() = true;
  t.Option.Value() = uvo::IN_TRUNCATE_DATASET_MINMAX;
  t.Min.Value() = -3.25;
  t.Max.Value() = 7.5;
  auto dialog = MakeMethodDialog(GetParam().method, options, false);

  auto* group = Find<QGroupBox>(dialog.get(), "m_grpTruncate");
  auto* specified = Find<QRadioButton>(dialog.get(), "m_rbtTruncateSpecified");
  auto* frame = Find<QFrame>(dialog.get(), "m_minMaxFrame");
  auto* minEdit = Find<QLineEdit>(dialog.get(), "m_edtTruncateMin");
  auto* maxEdit = Find<QLineEdit>(dialog.get(), "m_edtTruncateMax");
  EXPECT_TRUE(group->isChecked());
  EXPECT_TRUE(Find<QRadioButton>(dialog.get(), "m_rbtTruncateMinMax")->isChecked());
  EXPECT_FALSE(frame->isEnabled());
  EXPECT_EQ(minEdit->text(), "-3.25");
  EXPECT_EQ(maxEdit->text(), "7.5");

  specified->click();
  EXPECT_TRUE(frame->isEnabled());
  minEdit->setText("1234567.8");
  maxEdit->setText("0.1234567");
  group->setChecked(false);
  dialog->accept();

  EXPECT_FALSE(t.Truncate.Value());
  EXPECT_EQ(t.Option.Value(), uvo::IN_TRUNCATE_SPECIFIED_RANGE);
  EXPECT_EQ(t.Min.Value(), 1234567.8);
  EXPECT_EQ(t.Max.Value(), 0.1234567);
}

TEST_P(MethodDialogTest, CancelLeavesTheRecordsUnchanged) {
  VInInterpData options;
  const std::string before = TextOf(options);
  auto dialog = MakeMethodDialog(GetParam().method, options, false);
  Find<QGroupBox>(dialog.get(), "m_grpTruncate")->setChecked(true);
  Find<QRadioButton>(dialog.get(), "m_rbtTruncateMinMax")->click();
  Find<QLineEdit>(dialog.get(), "m_edtTruncateMax")->setText("99");
  for (QRadioButton* button : dialog->findChildren<QRadioButton*>()) button->click();
  dialog->reject();
  EXPECT_EQ(TextOf(options), before);
}

// Cancel of the method dialog keeps what its advanced dialog stored on its
// own OK, and nothing else.
TEST_P(MethodDialogTest, CancelAfterAdvancedOkKeepsOnlyTheAdvancedRecord) {
  VInInterpData options;
  options.Method.Value() = static_cast<uvo::InterpMethodEnum>(GetParam().method);
  VInInterpData expected = options;
  expected.Advanced.Value().defaultExtrap.Value() = -42.5;

  OnNextModal([](QDialog& method) {
    Find<QGroupBox>(&method, "m_grpTruncate")->setChecked(true);
    OnNextModal([](QDialog& advanced) {
      EXPECT_EQ(advanced.objectName(), "QDlgInInterpAdvanced");
      Find<QLineEdit>(&advanced, "m_edtExtrapolationValue")->setText("-42.5");
      PressOk(advanced);
    });
    Find<QPushButton>(&method, "m_advancedPushButton")->click();
    PressCancel(method);
  });
  EXPECT_EQ(uvo::ShowInterpMethodOptions(nullptr, options, false), 0);
  EXPECT_EQ(TextOf(options), TextOf(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Methods, MethodDialogTest,
    ::testing::Values(
        MethodCase{"Linear", 0, "QDlgInInterpLinear", "Interpolate - Linear", "m_helpPushButton"},
        MethodCase{"Inverse", 1, "QDlgInInterpInverse",
                   "Interpolate to Raster - Inverse Distance Weighted", "helpPushButton"},
        MethodCase{"Natural", 2, "QDlgInInterpNatural", "Interpolate to Raster - Natural Neighbor",
                   "m_helpPushButton"}),
    [](const ::testing::TestParamInfo<MethodCase>& info) { return std::string(info.param.name); });

// ---- dispatcher

TEST(ShowInterpMethodOptionsTest, OpensTheDialogOfTheMethodAndStoresOnOk) {
  for (int method : {0, 1, 2}) {
    SCOPED_TRACE(method);
    VInInterpData options;
    options.Method.Value() = static_cast<uvo::InterpMethodEnum>(method);
    QString seen;
    OnNextModal([&seen](QDialog& dialog) {
      seen = dialog.objectName();
      Find<QGroupBox>(&dialog, "m_grpTruncate")->setChecked(true);
      PressOk(dialog);
    });
    inShowInterpOptionsDialog(nullptr, options);
    const char* names[] = {"QDlgInInterpLinear", "QDlgInInterpInverse", "QDlgInInterpNatural"};
    EXPECT_EQ(seen, names[method]);
    EXPECT_TRUE(options.Truncate.Value().Truncate.Value());
  }
}

TEST(ShowInterpMethodOptionsTest, UnknownMethodOpensNothing) {
  VInInterpData options;
  options.Method.Value() = static_cast<uvo::InterpMethodEnum>(3);
  const std::string before = TextOf(options);
  EXPECT_NE(uvo::ShowInterpMethodOptions(nullptr, options, true), 0);
  inShowInterpOptionsDialog(nullptr, options);
  EXPECT_EQ(QApplication::topLevelWidgets().count(QApplication::activeModalWidget()), 0);
  EXPECT_EQ(TextOf(options), before);
}

// ---- linear

TEST(QDlgInInterpLinearTest, RestrictedHidesCloughTocherButStoresIt) {
  for (bool restricted : {false, true}) {
    SCOPED_TRACE(restricted);
    VInInterpData options;
    options.Linear.Value().CloughTocher.Value() = true;
    uvo::QDlgInInterpLinear dialog(options.Linear.Value(), options.Truncate.Value(),
                                   options.Advanced.Value(), restricted);
    auto* box = Find<QCheckBox>(&dialog, "m_chkCloughTocher");
    EXPECT_EQ(box->text(), "Clough-Tocher");
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(box->isHidden(), restricted);
    dialog.accept();
    EXPECT_TRUE(options.Linear.Value().CloughTocher.Value());
    box->setChecked(false);
    dialog.accept();
    EXPECT_FALSE(options.Linear.Value().CloughTocher.Value());
  }
}

TEST(QDlgInInterpLinearTest, TabOrderFollowsTheForm) {
  VInInterpData options;
  uvo::QDlgInInterpLinear dialog(options.Linear.Value(), options.Truncate.Value(),
                                 options.Advanced.Value(), false);
  const char* order[] = {"m_grpTruncate",    "m_rbtTruncateMinMax",  "m_rbtTruncateSpecified",
                         "m_edtTruncateMin", "m_edtTruncateMax",     "m_chkCloughTocher",
                         "m_helpPushButton", "m_advancedPushButton", "buttonBox"};
  // Tab stops by name; the buttons of the button box count as the box.
  const auto stopName = [](QWidget* w) {
    if (w->parentWidget() && w->parentWidget()->objectName() == "buttonBox")
      return std::string("buttonBox");
    return w->objectName().toStdString();
  };
  QWidget* widget = Find<QWidget>(&dialog, order[0]);
  for (std::size_t i = 1; i < std::size(order); ++i) {
    do {
      widget = widget->nextInFocusChain();
    } while (!(widget->focusPolicy() & Qt::TabFocus) || stopName(widget).empty());
    EXPECT_EQ(stopName(widget), order[i]);
  }
}

// ---- inverse distance

TEST(QDlgInInterpInverseTest, LoadsEveryControlAndStoresEveryChange) {
  VInInterpData options;
  auto& idw = options.IDW.Value();
  idw.NodalFunction.Value() = uvo::InterpIdw::NodalQuadratic;
  idw.ConstantClassic.Value() = true;
  idw.ConstantClassicWeight.Value() = 3.5;
  idw.coeffPoints.Value() = uvo::IN_COEFF_ALL;
  idw.coeffsNearestQty.Value() = 20;
  idw.coeffsNearestQuad.Value() = true;
  idw.weightPoints.Value() = uvo::IN_WEIGHT_ALL;
  idw.weightsNearestQty.Value() = 30;
  idw.weightsNearestQuad.Value() = true;
  uvo::QDlgInInterpInverse dialog(idw, options.Truncate.Value(), options.Advanced.Value(), false);

  EXPECT_TRUE(Find<QRadioButton>(&dialog, "m_rbtNodalFuncQuadratic")->isChecked());
  EXPECT_TRUE(Find<QCheckBox>(&dialog, "m_chkClassicWeight")->isChecked());
  EXPECT_EQ(Find<QLineEdit>(&dialog, "m_edtWeightingExponent")->text(), "3.5");
  EXPECT_TRUE(Find<QRadioButton>(&dialog, "m_rbtCoeffsAll")->isChecked());
  EXPECT_EQ(Find<QSpinBox>(&dialog, "m_spnCoeffsNearest")->value(), 20);
  EXPECT_TRUE(Find<QCheckBox>(&dialog, "m_chkCoeffsQuadrant")->isChecked());
  EXPECT_TRUE(Find<QRadioButton>(&dialog, "m_rbtWeightsAll")->isChecked());
  EXPECT_EQ(Find<QSpinBox>(&dialog, "m_spnWeightsNearest")->value(), 30);
  EXPECT_TRUE(Find<QCheckBox>(&dialog, "m_chkWeightsQuadrant")->isChecked());
  EXPECT_EQ(Find<QSpinBox>(&dialog, "m_spnWeightsNearest")->maximum(), 99999999);
  EXPECT_EQ(Find<QGroupBox>(&dialog, "m_grpNodalFunction")->minimumHeight(), 167);

  // The constant-function controls first: choosing another function
  // disables them.
  Find<QRadioButton>(&dialog, "m_rbtNodalFuncConstant")->click();
  Find<QCheckBox>(&dialog, "m_chkClassicWeight")->setChecked(false);
  Find<QLineEdit>(&dialog, "m_edtWeightingExponent")->setText("1.25");
  Find<QRadioButton>(&dialog, "m_rbtCoeffsNearest")->click();
  Find<QSpinBox>(&dialog, "m_spnCoeffsNearest")->setValue(8);
  Find<QCheckBox>(&dialog, "m_chkCoeffsQuadrant")->setChecked(false);
  Find<QRadioButton>(&dialog, "m_rbtNodalFuncGradient")->click();
  Find<QRadioButton>(&dialog, "m_rbtWeightsNearest")->click();
  Find<QSpinBox>(&dialog, "m_spnWeightsNearest")->setValue(0);  // clamps to 1
  Find<QCheckBox>(&dialog, "m_chkWeightsQuadrant")->setChecked(false);
  dialog.accept();

  EXPECT_EQ(idw.NodalFunction.Value(), uvo::InterpIdw::NodalGradientPlane);
  EXPECT_FALSE(idw.ConstantClassic.Value());
  EXPECT_EQ(idw.ConstantClassicWeight.Value(), 1.25);
  EXPECT_EQ(idw.coeffPoints.Value(), uvo::IN_COEFF_NEAREST);
  EXPECT_EQ(idw.coeffsNearestQty.Value(), 8);
  EXPECT_FALSE(idw.coeffsNearestQuad.Value());
  EXPECT_EQ(idw.weightPoints.Value(), uvo::IN_WEIGHT_NEAREST);
  EXPECT_EQ(idw.weightsNearestQty.Value(), 1);
  EXPECT_FALSE(idw.weightsNearestQuad.Value());
}

TEST(QDlgInInterpInverseTest, ConstantSettingsApplyOnlyToTheConstantFunction) {
  VInInterpData options;
  uvo::QDlgInInterpInverse dialog(options.IDW.Value(), options.Truncate.Value(),
                                  options.Advanced.Value(), false);
  auto* classic = Find<QCheckBox>(&dialog, "m_chkClassicWeight");
  auto* exponent = Find<QLineEdit>(&dialog, "m_edtWeightingExponent");
  auto* coeffs = Find<QGroupBox>(&dialog, "m_grpCompNodal");
  const auto expectEnabled = [&](bool on) {
    EXPECT_EQ(classic->isEnabled(), on);
    EXPECT_EQ(exponent->isEnabled(), on);
    EXPECT_EQ(coeffs->isEnabled(), on);
  };
  expectEnabled(true);
  Find<QRadioButton>(&dialog, "m_rbtNodalFuncGradient")->click();
  expectEnabled(false);
  Find<QRadioButton>(&dialog, "m_rbtNodalFuncQuadratic")->click();
  expectEnabled(false);
  Find<QRadioButton>(&dialog, "m_rbtNodalFuncConstant")->click();
  expectEnabled(true);

  VInInterpData gradient;
  gradient.IDW.Value().NodalFunction.Value() = uvo::InterpIdw::NodalGradientPlane;
  uvo::QDlgInInterpInverse opened(gradient.IDW.Value(), gradient.Truncate.Value(),
                                  gradient.Advanced.Value(), false);
  EXPECT_FALSE(Find<QGroupBox>(&opened, "m_grpCompNodal")->isEnabled());
}

TEST(QDlgInInterpInverseTest, RestrictedStoresConstantWithoutClassicWeights) {
  VInInterpData options;
  auto& idw = options.IDW.Value();
  idw.NodalFunction.Value() = uvo::InterpIdw::NodalQuadratic;
  idw.ConstantClassic.Value() = true;
  uvo::QDlgInInterpInverse dialog(idw, options.Truncate.Value(), options.Advanced.Value(), true);
  EXPECT_TRUE(Find<QGroupBox>(&dialog, "m_grpNodalFunction")->isHidden());
  EXPECT_TRUE(Find<QGroupBox>(&dialog, "m_grpCompNodal")->isHidden());
  EXPECT_FALSE(Find<QGroupBox>(&dialog, "m_grpCompInterp")->isHidden());
  dialog.accept();
  EXPECT_EQ(idw.NodalFunction.Value(), uvo::InterpIdw::NodalConstant);
  EXPECT_FALSE(idw.ConstantClassic.Value());
}

// ---- natural neighbour

TEST(QDlgInInterpNaturalTest, LoadsAndStores) {
  VInInterpData options;
  auto& nn = options.NN.Value();
  nn.nodalFunction.Value() = uvo::IN_NN_GRADIENT_PLANE;
  nn.fromPoints.Value() = uvo::IN_NN_ALL;
  nn.fromClosestCount.Value() = 12;
  uvo::QDlgInInterpNatural dialog(nn, options.Truncate.Value(), options.Advanced.Value(), false);
  EXPECT_TRUE(Find<QRadioButton>(&dialog, "m_rbtNodalFuncGradient")->isChecked());
  EXPECT_TRUE(Find<QRadioButton>(&dialog, "m_rbtNodalPointsAll")->isChecked());
  EXPECT_EQ(Find<QRadioButton>(&dialog, "m_rbtNodalPointsClosest")->text(), "Closest ");
  auto* count = Find<QSpinBox>(&dialog, "m_spnNodalPointsClosest");
  EXPECT_EQ(count->value(), 12);
  EXPECT_EQ(count->maximum(), 999999999);

  Find<QRadioButton>(&dialog, "m_rbtNodalFuncQuadratic")->click();
  Find<QRadioButton>(&dialog, "m_rbtNodalPointsNatural")->click();
  count->setValue(500);
  dialog.accept();
  EXPECT_EQ(nn.nodalFunction.Value(), uvo::IN_NN_QUADRATIC);
  EXPECT_EQ(nn.fromPoints.Value(), uvo::IN_NN_NATURAL_NEIGHBOURS);
  EXPECT_EQ(nn.fromClosestCount.Value(), 500);
}

TEST(QDlgInInterpNaturalTest, RestrictedStoresConstant) {
  VInInterpData options;
  auto& nn = options.NN.Value();
  nn.nodalFunction.Value() = uvo::IN_NN_QUADRATIC;
  uvo::QDlgInInterpNatural dialog(nn, options.Truncate.Value(), options.Advanced.Value(), true);
  EXPECT_TRUE(Find<QGroupBox>(&dialog, "m_grpNodalFunction")->isHidden());
  EXPECT_TRUE(Find<QGroupBox>(&dialog, "m_grpNodalComputed")->isHidden());
  dialog.accept();
  EXPECT_EQ(nn.nodalFunction.Value(), uvo::IN_NN_CONSTANT);
  EXPECT_EQ(nn.fromPoints.Value(), uvo::IN_NN_CLOSEST);
}

// ---- advanced

TEST(QDlgInInterpAdvancedTest, LoadsAndStoresOnOkOnly) {
  VInInterpData options;
  auto& adv = options.Advanced.Value();
  adv.anisotropyVertical.Value() = 0.25;
  adv.defaultHidden.Value() = true;
  {
    uvo::QDlgInInterpAdvanced dialog(adv, false);
    EXPECT_EQ(dialog.windowTitle(), "Interpolate to Raster - Advanced Rarely Used");
    EXPECT_EQ(Find<QLineEdit>(&dialog, "m_edtAnisotropyHorizontal")->text(), "1.0");
    EXPECT_EQ(Find<QLineEdit>(&dialog, "m_edtAnisotropyVertical")->text(), "0.25");
    EXPECT_EQ(Find<QLineEdit>(&dialog, "m_edtExtrapolationValue")->text(), "-999999.0");
    EXPECT_TRUE(Find<QCheckBox>(&dialog, "m_chkAssignExtrapToHidden")->isChecked());
    Find<QLineEdit>(&dialog, "m_edtAnisotropyHorizontal")->setText("5");
    dialog.reject();
  }
  EXPECT_EQ(adv.anisotropyHorizontal.Value(), 1.0);

  uvo::QDlgInInterpAdvanced dialog(adv, false);
  Find<QLineEdit>(&dialog, "m_edtAnisotropyHorizontal")->setText("2");
  Find<QLineEdit>(&dialog, "m_edtAnisotropyAsimuth")->setText("45.5");
  Find<QLineEdit>(&dialog, "m_edtAnisotropyVertical")->setText("1e-3");
  Find<QLineEdit>(&dialog, "m_edtExtrapolationValue")->setText("-99999.123");
  Find<QCheckBox>(&dialog, "m_chkAssignExtrapToHidden")->setChecked(false);
  dialog.accept();
  EXPECT_EQ(adv.anisotropyHorizontal.Value(), 2.0);
  EXPECT_EQ(adv.anisotropyAsimuth.Value(), 45.5);
  EXPECT_EQ(adv.anisotropyVertical.Value(), 1e-3);
  EXPECT_EQ(adv.defaultExtrap.Value(), -99999.123);
  EXPECT_FALSE(adv.defaultHidden.Value());
}

TEST(QDlgInInterpAdvancedTest, RestrictedHidesAnisotropyAndClearsHidden) {
  VInInterpData options;
  auto& adv = options.Advanced.Value();
  adv.defaultHidden.Value() = true;
  uvo::QDlgInInterpAdvanced dialog(adv, true);
  EXPECT_TRUE(Find<QGroupBox>(&dialog, "m_grpAnisotropy")->isHidden());
  EXPECT_TRUE(Find<QCheckBox>(&dialog, "m_chkAssignExtrapToHidden")->isHidden());
  EXPECT_FALSE(Find<QGroupBox>(&dialog, "m_grpExtrapolation")->isHidden());
  dialog.accept();
  EXPECT_FALSE(adv.defaultHidden.Value());
}

// A restricted method dialog passes its flag on to the advanced dialog.
TEST(QDlgInInterpAdvancedTest, OpenedRestrictedFromARestrictedDialog) {
  VInInterpData options;
  options.Advanced.Value().defaultHidden.Value() = true;
  uvo::QDlgInInterpNatural dialog(options.NN.Value(), options.Truncate.Value(),
                                  options.Advanced.Value(), true);
  bool anisotropyHidden = false;
  OnNextModal([&anisotropyHidden](QDialog& advanced) {
    anisotropyHidden = Find<QGroupBox>(&advanced, "m_grpAnisotropy")->isHidden();
    PressOk(advanced);
  });
  dialog.AdvancedClicked();
  EXPECT_TRUE(anisotropyHidden);
  EXPECT_FALSE(options.Advanced.Value().defaultHidden.Value());
}

}  // namespace
