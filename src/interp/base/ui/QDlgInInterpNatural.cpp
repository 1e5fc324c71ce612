#include "interp/base/ui/QDlgInInterpNatural.h"
#include "interp/base/ui/InterpFormParts.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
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

void QDlgInInterpNatural::setupUi(QDialog* dialog) {
  dialog->setObjectName(QStringLiteral("QDlgInInterpNatural"));
  dialog->resize(352, 375);
  auto* layout = new QVBoxLayout(dialog);

  const auto radio = [](QGroupBox* group, const char* name) {
    auto* button = new QRadioButton(group);
    button->setObjectName(QString::fromLatin1(name));
    return button;
  };

  m_grpNodalFunction = new QGroupBox(dialog);
  m_grpNodalFunction->setObjectName(QStringLiteral("m_grpNodalFunction"));
  auto* nodal = new QVBoxLayout(m_grpNodalFunction);
  m_rbtNodalFuncConstant = radio(m_grpNodalFunction, "m_rbtNodalFuncConstant");
  m_rbtNodalFuncGradient = radio(m_grpNodalFunction, "m_rbtNodalFuncGradient");
  m_rbtNodalFuncQuadratic = radio(m_grpNodalFunction, "m_rbtNodalFuncQuadratic");
  nodal->addWidget(m_rbtNodalFuncConstant);
  nodal->addWidget(m_rbtNodalFuncGradient);
  nodal->addWidget(m_rbtNodalFuncQuadratic);
  layout->addWidget(m_grpNodalFunction);

  m_grpNodalComputed = new QGroupBox(dialog);
  m_grpNodalComputed->setObjectName(QStringLiteral("m_grpNodalComputed"));
  auto* computed = new QGridLayout(m_grpNodalComputed);
  m_rbtNodalPointsNatural = radio(m_grpNodalComputed, "m_rbtNodalPointsNatural");
  m_rbtNodalPointsClosest = radio(m_grpNodalComputed, "m_rbtNodalPointsClosest");
  m_spnNodalPointsClosest = new QSpinBox(m_grpNodalComputed);
  m_spnNodalPointsClosest->setObjectName(QStringLiteral("m_spnNodalPointsClosest"));
  m_spnNodalPointsClosest->setRange(1, 999999999);
  m_spnNodalPointsClosest->setMinimumWidth(99);
  label_3 = new QLabel(m_grpNodalComputed);
  label_3->setObjectName(QStringLiteral("label_3"));
  m_rbtNodalPointsAll = radio(m_grpNodalComputed, "m_rbtNodalPointsAll");
  computed->addWidget(m_rbtNodalPointsNatural, 0, 0, 1, 3);
  computed->addWidget(m_rbtNodalPointsClosest, 1, 0);
  computed->addWidget(m_spnNodalPointsClosest, 1, 1);
  computed->addWidget(label_3, 1, 2);
  computed->addWidget(m_rbtNodalPointsAll, 2, 0, 1, 3);
  computed->setColumnStretch(3, 1);
  layout->addWidget(m_grpNodalComputed);

  SetupTruncate(dialog, layout);
  SetupBottomRow(dialog, layout, "m_helpPushButton", "m_advancedPushButton");
  retranslateUi(dialog);
}

void QDlgInInterpNatural::retranslateUi(QDialog* dialog) {
  const char* context = "QDlgInInterpNatural";
  const auto tr = [context](const char* text) {
    return QCoreApplication::translate(context, text);
  };
  dialog->setWindowTitle(tr("Interpolate to Raster - Natural Neighbor"));
  m_grpNodalFunction->setTitle(tr("Nodal function"));
  m_rbtNodalFuncConstant->setText(tr("Constant"));
  m_rbtNodalFuncGradient->setText(tr("Gradient plane"));
  m_rbtNodalFuncQuadratic->setText(tr("Quadratic"));
  m_grpNodalComputed->setTitle(tr("Nodal functions computed from:"));
  m_rbtNodalPointsNatural->setText(tr("Natural neighbors"));
  m_rbtNodalPointsClosest->setText(tr("Closest "));
  label_3->setText(tr("points"));
  m_rbtNodalPointsAll->setText(tr("Use all points"));
  RetranslateTruncate(context);
  RetranslateBottomRow(context);
}

}  // namespace Ui

namespace uvo {

namespace {

using interpform::CheckPosition;

}  // namespace

QDlgInInterpNatural::QDlgInInterpNatural(VInInterpNaturalData& natural, VInTruncateData& truncate,
                                         VInInterpAdvancedData& advanced, bool restricted,
                                         QWidget* parent)
    : QDialogUVO(parent),
      m_natural(&natural),
      m_truncate(&truncate),
      m_advanced(&advanced),
      m_parent(parent),
      m_restricted(restricted) {
  setupUi(this);
  m_truncateBinding =
      std::make_unique<interpform::TruncateBinding>(static_cast<interpform::TruncateForm&>(*this));

  CheckPosition({m_rbtNodalFuncConstant, m_rbtNodalFuncGradient, m_rbtNodalFuncQuadratic},
                natural.nodalFunction.Value());
  CheckPosition({m_rbtNodalPointsNatural, m_rbtNodalPointsClosest, m_rbtNodalPointsAll},
                natural.fromPoints.Value());
  m_spnNodalPointsClosest->setValue(natural.fromClosestCount.Value());
  m_truncateBinding->Load(truncate);

  if (m_restricted) {
    m_rbtNodalFuncConstant->setChecked(true);
    m_grpNodalFunction->hide();
    m_grpNodalComputed->hide();
    adjustSize();
  }
  connect(m_advancedPushButton, &QPushButton::clicked, this, &QDlgInInterpNatural::AdvancedClicked);
}

QDlgInInterpNatural::~QDlgInInterpNatural() = default;

void QDlgInInterpNatural::AdvancedClicked() {
  interpform::RunAdvancedOptions(*m_advanced, m_restricted, m_parent);
}

void QDlgInInterpNatural::accept() {
  QDialogUVO::accept();
  // A group with no button on keeps the record's choice (see the inverse
  // distance dialog).
  const int nodal = GetCheckedRadioIndex(m_grpNodalFunction);
  if (nodal >= 0) m_natural->nodalFunction.Value() = static_cast<InNnNodalFuncEnum>(nodal);
  const int from = GetCheckedRadioIndex(m_grpNodalComputed);
  if (from >= 0) m_natural->fromPoints.Value() = static_cast<InNnNodalPointsEnum>(from);
  m_natural->fromClosestCount.Value() = m_spnNodalPointsClosest->value();
  m_truncateBinding->Store(*m_truncate);
}

}  // namespace uvo
