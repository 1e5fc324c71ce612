#include "interp/base/ui/QDlgInInterpAdvanced.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "interp/base/ui/detail/InterpFormBinding.h"
#include "meshing/interp/InterpOptions.h"
#include "widgets/base/ui/QwDoubleLineEdit.h"

namespace Ui {

void QDlgInInterpAdvanced::setupUi(QDialog* dialog) {
  dialog->setObjectName(QStringLiteral("QDlgInInterpAdvanced"));
  dialog->resize(347, 258);
  auto* layout = new QVBoxLayout(dialog);

  m_grpAnisotropy = new QGroupBox(dialog);
  m_grpAnisotropy->setObjectName(QStringLiteral("m_grpAnisotropy"));
  auto* anisotropy = new QFormLayout(m_grpAnisotropy);
  const auto addRow = [&](QFormLayout* form, QWidget* parent, QLabel*& label, const char* labelName,
                          QLineEdit*& edit, const char* editName) {
    label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(labelName));
    edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(editName));
    form->addRow(label, edit);
  };
  addRow(anisotropy, m_grpAnisotropy, label_2, "label_2", m_edtAnisotropyHorizontal,
         "m_edtAnisotropyHorizontal");
  addRow(anisotropy, m_grpAnisotropy, label_5, "label_5", m_edtAnisotropyAsimuth,
         "m_edtAnisotropyAsimuth");
  addRow(anisotropy, m_grpAnisotropy, label_6, "label_6", m_edtAnisotropyVertical,
         "m_edtAnisotropyVertical");
  layout->addWidget(m_grpAnisotropy);

  m_grpExtrapolation = new QGroupBox(dialog);
  m_grpExtrapolation->setObjectName(QStringLiteral("m_grpExtrapolation"));
  auto* extrapolation = new QFormLayout(m_grpExtrapolation);
  addRow(extrapolation, m_grpExtrapolation, label_7, "label_7", m_edtExtrapolationValue,
         "m_edtExtrapolationValue");
  m_chkAssignExtrapToHidden = new QCheckBox(m_grpExtrapolation);
  m_chkAssignExtrapToHidden->setObjectName(QStringLiteral("m_chkAssignExtrapToHidden"));
  extrapolation->addRow(m_chkAssignExtrapToHidden);
  layout->addWidget(m_grpExtrapolation);

  auto* row = new QHBoxLayout();
  m_helpPushButton = new QPushButton(dialog);
  m_helpPushButton->setObjectName(QStringLiteral("m_helpPushButton"));
  m_helpPushButton->setAutoDefault(false);
  row->addWidget(m_helpPushButton);
  row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  buttonBox = new QDialogButtonBox(dialog);
  buttonBox->setObjectName(QStringLiteral("buttonBox"));
  buttonBox->setOrientation(Qt::Horizontal);
  buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  row->addWidget(buttonBox);
  layout->addLayout(row);

  retranslateUi(dialog);
  QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

void QDlgInInterpAdvanced::retranslateUi(QDialog* dialog) {
  const char* context = "QDlgInInterpAdvanced";
  dialog->setWindowTitle(
      QCoreApplication::translate(context, "Interpolate to Raster - Advanced Rarely Used"));
  m_grpAnisotropy->setTitle(QCoreApplication::translate(context, "Anisotropy"));
  label_2->setText(QCoreApplication::translate(context, "Horizontal anisotropy:"));
  label_5->setText(QCoreApplication::translate(context, "Azimuth:"));
  label_6->setText(QCoreApplication::translate(context, "Vertical Anisotropy (1/z-mag.):"));
  m_grpExtrapolation->setTitle(QCoreApplication::translate(context, "Extrapolation"));
  label_7->setText(QCoreApplication::translate(context, "Value:"));
  m_chkAssignExtrapToHidden->setText(
      QCoreApplication::translate(context, "Assign extrapolation value to hidden objects"));
  m_helpPushButton->setText(QCoreApplication::translate(context, "Help..."));
}

}  // namespace Ui

namespace uvo {

class QDlgInInterpAdvanced::Impl {
 public:
  explicit Impl(VInInterpAdvancedData& advanced) : m_advanced(&advanced) {}

  VInInterpAdvancedData* m_advanced;  // not owned
  std::unique_ptr<QwDoubleLineEdit> m_horizontal;
  std::unique_ptr<QwDoubleLineEdit> m_azimuth;
  std::unique_ptr<QwDoubleLineEdit> m_vertical;
  std::unique_ptr<QwDoubleLineEdit> m_extrapolation;
};

QDlgInInterpAdvanced::QDlgInInterpAdvanced(VInInterpAdvancedData& advanced, bool restricted,
                                           QWidget* parent)
    : QDialogUVO(parent), m_impl(std::make_shared<Impl>(advanced)) {
  setupUi(this);
  using interpform::kAnyRealMax;
  using interpform::kAnyRealMin;
  m_impl->m_horizontal =
      std::make_unique<QwDoubleLineEdit>(m_edtAnisotropyHorizontal, kAnyRealMin, kAnyRealMax);
  m_impl->m_azimuth =
      std::make_unique<QwDoubleLineEdit>(m_edtAnisotropyAsimuth, kAnyRealMin, kAnyRealMax);
  m_impl->m_vertical =
      std::make_unique<QwDoubleLineEdit>(m_edtAnisotropyVertical, kAnyRealMin, kAnyRealMax);
  m_impl->m_extrapolation =
      std::make_unique<QwDoubleLineEdit>(m_edtExtrapolationValue, kAnyRealMin, kAnyRealMax);

  m_impl->m_horizontal->SetValue(advanced.anisotropyHorizontal.Value());
  m_impl->m_azimuth->SetValue(advanced.anisotropyAsimuth.Value());
  m_impl->m_vertical->SetValue(advanced.anisotropyVertical.Value());
  m_impl->m_extrapolation->SetValue(advanced.defaultExtrap.Value());
  m_chkAssignExtrapToHidden->setChecked(advanced.defaultHidden.Value());

  if (restricted) {
    m_grpAnisotropy->hide();
    m_chkAssignExtrapToHidden->setChecked(false);
    m_chkAssignExtrapToHidden->hide();
    adjustSize();
  }
}

QDlgInInterpAdvanced::~QDlgInInterpAdvanced() = default;

void QDlgInInterpAdvanced::accept() {
  QDialogUVO::accept();
  VInInterpAdvancedData& advanced = *m_impl->m_advanced;
  advanced.anisotropyHorizontal.Value() = m_impl->m_horizontal->GetValue();
  advanced.anisotropyAsimuth.Value() = m_impl->m_azimuth->GetValue();
  advanced.anisotropyVertical.Value() = m_impl->m_vertical->GetValue();
  advanced.defaultExtrap.Value() = m_impl->m_extrapolation->GetValue();
  advanced.defaultHidden.Value() = m_chkAssignExtrapToHidden->isChecked();
}

}  // namespace uvo
