#include "interp/base/ui/QDlgInInterpLinear.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "interp/base/ui/detail/InterpFormBinding.h"
#include "meshing/interp/InterpOptions.h"

namespace Ui {

void QDlgInInterpLinear::setupUi(QDialog* dialog) {
  dialog->setObjectName(QStringLiteral("QDlgInInterpLinear"));
  dialog->resize(352, 189);
  auto* layout = new QVBoxLayout(dialog);
  SetupTruncate(dialog, layout);
  m_chkCloughTocher = new QCheckBox(dialog);
  m_chkCloughTocher->setObjectName(QStringLiteral("m_chkCloughTocher"));
  layout->addWidget(m_chkCloughTocher);
  SetupBottomRow(dialog, layout, "m_helpPushButton", "m_advancedPushButton");

  QWidget::setTabOrder(m_grpTruncate, m_rbtTruncateMinMax);
  QWidget::setTabOrder(m_rbtTruncateMinMax, m_rbtTruncateSpecified);
  QWidget::setTabOrder(m_rbtTruncateSpecified, m_edtTruncateMin);
  QWidget::setTabOrder(m_edtTruncateMin, m_edtTruncateMax);
  QWidget::setTabOrder(m_edtTruncateMax, m_chkCloughTocher);
  QWidget::setTabOrder(m_chkCloughTocher, m_helpPushButton);
  QWidget::setTabOrder(m_helpPushButton, m_advancedPushButton);
  QWidget::setTabOrder(m_advancedPushButton, buttonBox);
  retranslateUi(dialog);
}

void QDlgInInterpLinear::retranslateUi(QDialog* dialog) {
  const char* context = "QDlgInInterpLinear";
  dialog->setWindowTitle(QCoreApplication::translate(context, "Interpolate - Linear"));
  RetranslateTruncate(context);
  m_chkCloughTocher->setText(QCoreApplication::translate(context, "Clough-Tocher"));
  RetranslateBottomRow(context);
}

}  // namespace Ui

namespace uvo {

QDlgInInterpLinear::QDlgInInterpLinear(VInInterpLinearData& linear, VInTruncateData& truncate,
                                       VInInterpAdvancedData& advanced, bool restricted,
                                       QWidget* parent)
    : QDialogUVO(parent),
      m_linear(&linear),
      m_truncate(&truncate),
      m_advanced(&advanced),
      m_parent(parent),
      m_restricted(restricted) {
  setupUi(this);
  m_truncateBinding =
      std::make_unique<interpform::TruncateBinding>(static_cast<interpform::TruncateForm&>(*this));
  m_truncateBinding->Load(truncate);
  m_chkCloughTocher->setChecked(linear.CloughTocher.Value());
  // Hidden, not dropped: its state is still stored on OK.
  if (m_restricted) m_chkCloughTocher->hide();
  connect(m_advancedPushButton, &QPushButton::clicked, this, &QDlgInInterpLinear::AdvancedClicked);
}

QDlgInInterpLinear::~QDlgInInterpLinear() = default;

void QDlgInInterpLinear::AdvancedClicked() {
  interpform::RunAdvancedOptions(*m_advanced, m_restricted, m_parent);
}

void QDlgInInterpLinear::accept() {
  QDialogUVO::accept();
  m_truncateBinding->Store(*m_truncate);
  m_linear->CloughTocher.Value() = m_chkCloughTocher->isChecked();
}

}  // namespace uvo
