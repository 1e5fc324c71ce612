#include "interp/base/ui/QDlgInInterpInverse.h"
#include "interp/base/ui/InterpFormParts.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <initializer_list>

#include "interp/base/ui/detail/InterpFormBinding.h"
#include "meshing/interp/InterpOptions.h"
#include "widgets/base/ui/QwDoubleLineEdit.h"

namespace Ui {

namespace {

// "Use nearest [n] points [ ] in each quadrant." over "Use all points".
void SetupPointsGroup(QGroupBox* group, QRadioButton*& nearest, const char* nearestName,
                      QSpinBox*& count, const char* countName, QLabel*& label,
                      const char* labelName, QCheckBox*& quadrant, const char* quadrantName,
                      QRadioButton*& all, const char* allName) {
  auto* layout = new QGridLayout(group);
  nearest = new QRadioButton(group);
  nearest->setObjectName(QString::fromLatin1(nearestName));
  count = new QSpinBox(group);
  count->setObjectName(QString::fromLatin1(countName));
  count->setRange(1, 99999999);
  count->setMinimumWidth(77);
  label = new QLabel(group);
  label->setObjectName(QString::fromLatin1(labelName));
  quadrant = new QCheckBox(group);
  quadrant->setObjectName(QString::fromLatin1(quadrantName));
  all = new QRadioButton(group);
  all->setObjectName(QString::fromLatin1(allName));
  layout->addWidget(nearest, 0, 0);
  layout->addWidget(count, 0, 1);
  layout->addWidget(label, 0, 2);
  layout->addWidget(quadrant, 0, 3);
  layout->addWidget(all, 1, 0, 1, 4);
}

}  // namespace

void QDlgInInterpInverse::setupUi(QDialog* dialog) {
  dialog->setObjectName(QStringLiteral("QDlgInInterpInverse"));
  dialog->resize(359, 507);
  auto* layout = new QVBoxLayout(dialog);

  m_grpNodalFunction = new QGroupBox(dialog);
  m_grpNodalFunction->setObjectName(QStringLiteral("m_grpNodalFunction"));
  m_grpNodalFunction->setMinimumHeight(167);
  auto* nodal = new QGridLayout(m_grpNodalFunction);
  nodal->setColumnMinimumWidth(0, 20);
  m_rbtNodalFuncConstant = new QRadioButton(m_grpNodalFunction);
  m_rbtNodalFuncConstant->setObjectName(QStringLiteral("m_rbtNodalFuncConstant"));
  nodal->addWidget(m_rbtNodalFuncConstant, 0, 0, 1, 2);
  m_chkClassicWeight = new QCheckBox(m_grpNodalFunction);
  m_chkClassicWeight->setObjectName(QStringLiteral("m_chkClassicWeight"));
  nodal->addWidget(m_chkClassicWeight, 1, 1);
  auto* exponentRow = new QHBoxLayout();
  label_2 = new QLabel(m_grpNodalFunction);
  label_2->setObjectName(QStringLiteral("label_2"));
  m_edtWeightingExponent = new QLineEdit(m_grpNodalFunction);
  m_edtWeightingExponent->setObjectName(QStringLiteral("m_edtWeightingExponent"));
  exponentRow->addWidget(label_2);
  exponentRow->addWidget(m_edtWeightingExponent);
  nodal->addLayout(exponentRow, 2, 1);
  m_rbtNodalFuncGradient = new QRadioButton(m_grpNodalFunction);
  m_rbtNodalFuncGradient->setObjectName(QStringLiteral("m_rbtNodalFuncGradient"));
  nodal->addWidget(m_rbtNodalFuncGradient, 3, 0, 1, 2);
  m_rbtNodalFuncQuadratic = new QRadioButton(m_grpNodalFunction);
  m_rbtNodalFuncQuadratic->setObjectName(QStringLiteral("m_rbtNodalFuncQuadratic"));
  nodal->addWidget(m_rbtNodalFuncQuadratic, 4, 0, 1, 2);
  layout->addWidget(m_grpNodalFunction);

  m_grpCompNodal = new QGroupBox(dialog);
  m_grpCompNodal->setObjectName(QStringLiteral("m_grpCompNodal"));
  SetupPointsGroup(m_grpCompNodal, m_rbtCoeffsNearest, "m_rbtCoeffsNearest", m_spnCoeffsNearest,
                   "m_spnCoeffsNearest", label_3, "label_3", m_chkCoeffsQuadrant,
                   "m_chkCoeffsQuadrant", m_rbtCoeffsAll, "m_rbtCoeffsAll");
  layout->addWidget(m_grpCompNodal);

  m_grpCompInterp = new QGroupBox(dialog);
  m_grpCompInterp->setObjectName(QStringLiteral("m_grpCompInterp"));
  SetupPointsGroup(m_grpCompInterp, m_rbtWeightsNearest, "m_rbtWeightsNearest", m_spnWeightsNearest,
                   "m_spnWeightsNearest", label_4, "label_4", m_chkWeightsQuadrant,
                   "m_chkWeightsQuadrant", m_rbtWeightsAll, "m_rbtWeightsAll");
  layout->addWidget(m_grpCompInterp);

  SetupTruncate(dialog, layout);
  SetupBottomRow(dialog, layout, "helpPushButton", "m_advancedPushButton");
  retranslateUi(dialog);
}

void QDlgInInterpInverse::retranslateUi(QDialog* dialog) {
  const char* context = "QDlgInInterpInverse";
  const auto tr = [context](const char* text) {
    return QCoreApplication::translate(context, text);
  };
  dialog->setWindowTitle(tr("Interpolate to Raster - Inverse Distance Weighted"));
  m_grpNodalFunction->setTitle(tr("Nodal function"));
  m_rbtNodalFuncConstant->setText(tr("Constant (Shepard's method)"));
  m_chkClassicWeight->setText(tr("Use classic weight function"));
  label_2->setText(tr("Weighting exponent:"));
  m_rbtNodalFuncGradient->setText(tr("Gradient plane"));
  m_rbtNodalFuncQuadratic->setText(tr("Quadratic"));
  m_grpCompNodal->setTitle(tr("Computation of nodal function coefficients"));
  m_rbtCoeffsNearest->setText(tr("Use nearest"));
  label_3->setText(tr("points"));
  m_chkCoeffsQuadrant->setText(tr("in each quadrant."));
  m_rbtCoeffsAll->setText(tr("Use all points"));
  m_grpCompInterp->setTitle(tr("Computation of interpolation weights"));
  m_rbtWeightsNearest->setText(tr("Use nearest"));
  label_4->setText(tr("points"));
  m_chkWeightsQuadrant->setText(tr("in each quadrant."));
  m_rbtWeightsAll->setText(tr("Use all points"));
  RetranslateTruncate(context);
  RetranslateBottomRow(context);
}

}  // namespace Ui

namespace uvo {

namespace {

using interpform::CheckPosition;

}  // namespace

QDlgInInterpInverse::QDlgInInterpInverse(VInInterpInverseData& inverse, VInTruncateData& truncate,
                                         VInInterpAdvancedData& advanced, bool restricted,
                                         QWidget* parent)
    : QDialogUVO(parent),
      m_inverse(&inverse),
      m_truncate(&truncate),
      m_advanced(&advanced),
      m_parent(parent),
      m_restricted(restricted) {
  setupUi(this);
  m_truncateBinding =
      std::make_unique<interpform::TruncateBinding>(static_cast<interpform::TruncateForm&>(*this));
  m_exponent = std::make_unique<QwDoubleLineEdit>(m_edtWeightingExponent, interpform::kAnyRealMin,
                                                  interpform::kAnyRealMax);

  CheckPosition({m_rbtNodalFuncConstant, m_rbtNodalFuncGradient, m_rbtNodalFuncQuadratic},
                inverse.NodalFunction.Value());
  m_chkClassicWeight->setChecked(inverse.ConstantClassic.Value());
  m_exponent->SetValue(inverse.ConstantClassicWeight.Value());
  CheckPosition({m_rbtCoeffsNearest, m_rbtCoeffsAll}, inverse.coeffPoints.Value());
  m_spnCoeffsNearest->setValue(inverse.coeffsNearestQty.Value());
  m_chkCoeffsQuadrant->setChecked(inverse.coeffsNearestQuad.Value());
  CheckPosition({m_rbtWeightsNearest, m_rbtWeightsAll}, inverse.weightPoints.Value());
  m_spnWeightsNearest->setValue(inverse.weightsNearestQty.Value());
  m_chkWeightsQuadrant->setChecked(inverse.weightsNearestQuad.Value());
  m_truncateBinding->Load(truncate);

  if (m_restricted) {
    m_rbtNodalFuncConstant->setChecked(true);
    m_chkClassicWeight->setChecked(false);
    m_grpNodalFunction->hide();
    m_grpCompNodal->hide();
    adjustSize();
  }
  OnNodalFunctionRbt();

  connect(m_rbtNodalFuncConstant, &QRadioButton::toggled, this,
          &QDlgInInterpInverse::OnNodalFunctionRbt);
  connect(m_advancedPushButton, &QPushButton::clicked, this, &QDlgInInterpInverse::AdvancedClicked);
}

QDlgInInterpInverse::~QDlgInInterpInverse() = default;

void QDlgInInterpInverse::AdvancedClicked() {
  interpform::RunAdvancedOptions(*m_advanced, m_restricted, m_parent);
}

void QDlgInInterpInverse::OnNodalFunctionRbt() {
  const bool constant = GetCheckedRadioIndex(m_grpNodalFunction) == InterpIdw::NodalConstant;
  m_chkClassicWeight->setEnabled(constant);
  m_edtWeightingExponent->setEnabled(constant);
  m_grpCompNodal->setEnabled(constant);
}

void QDlgInInterpInverse::accept() {
  QDialogUVO::accept();
  // A group with no button on keeps the record's choice: -1 is no value of
  // the enumerations and could not be read back from the option text.
  const int nodal = GetCheckedRadioIndex(m_grpNodalFunction);
  if (nodal >= 0) m_inverse->NodalFunction.Value() = static_cast<InterpIdw::NodalFuncEnum>(nodal);
  const int coeffs = GetCheckedRadioIndex(m_grpCompNodal);
  if (coeffs >= 0) m_inverse->coeffPoints.Value() = static_cast<InCoeffPointsEnum>(coeffs);
  const int weights = GetCheckedRadioIndex(m_grpCompInterp);
  if (weights >= 0) m_inverse->weightPoints.Value() = static_cast<InWeightPointsEnum>(weights);
  m_inverse->ConstantClassic.Value() = m_chkClassicWeight->isChecked();
  m_inverse->ConstantClassicWeight.Value() = m_exponent->GetValue();
  m_inverse->coeffsNearestQty.Value() = m_spnCoeffsNearest->value();
  m_inverse->coeffsNearestQuad.Value() = m_chkCoeffsQuadrant->isChecked();
  m_inverse->weightsNearestQty.Value() = m_spnWeightsNearest->value();
  m_inverse->weightsNearestQuad.Value() = m_chkWeightsQuadrant->isChecked();
  m_truncateBinding->Store(*m_truncate);
}

}  // namespace uvo
