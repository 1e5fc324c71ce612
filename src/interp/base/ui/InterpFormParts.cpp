#include "interp/base/ui/InterpFormParts.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "interp/base/ui/QDlgInInterpAdvanced.h"
#include "interp/base/ui/detail/InterpFormBinding.h"
#include "meshing/interp/InterpOptions.h"
#include "widgets/base/ui/QwDoubleLineEdit.h"

namespace uvo::interpform {

void TruncateForm::SetupTruncate(QDialog* dialog, QBoxLayout* layout) {
  m_grpTruncate = new QGroupBox(dialog);
  m_grpTruncate->setObjectName(QStringLiteral("m_grpTruncate"));
  m_grpTruncate->setCheckable(true);
  auto* groupLayout = new QVBoxLayout(m_grpTruncate);

  m_rbtTruncateMinMax = new QRadioButton(m_grpTruncate);
  m_rbtTruncateMinMax->setObjectName(QStringLiteral("m_rbtTruncateMinMax"));
  groupLayout->addWidget(m_rbtTruncateMinMax);

  m_rbtTruncateSpecified = new QRadioButton(m_grpTruncate);
  m_rbtTruncateSpecified->setObjectName(QStringLiteral("m_rbtTruncateSpecified"));
  groupLayout->addWidget(m_rbtTruncateSpecified);

  m_minMaxFrame = new QFrame(m_grpTruncate);
  m_minMaxFrame->setObjectName(QStringLiteral("m_minMaxFrame"));
  m_minMaxFrame->setFrameShape(QFrame::NoFrame);
  auto* frameLayout = new QGridLayout(m_minMaxFrame);
  frameLayout->setContentsMargins(20, 0, 0, 0);
  m_txtMin = new QLabel(m_minMaxFrame);
  m_txtMin->setObjectName(QStringLiteral("m_txtMin"));
  m_edtTruncateMin = new QLineEdit(m_minMaxFrame);
  m_edtTruncateMin->setObjectName(QStringLiteral("m_edtTruncateMin"));
  m_txtMax = new QLabel(m_minMaxFrame);
  m_txtMax->setObjectName(QStringLiteral("m_txtMax"));
  m_edtTruncateMax = new QLineEdit(m_minMaxFrame);
  m_edtTruncateMax->setObjectName(QStringLiteral("m_edtTruncateMax"));
  frameLayout->addWidget(m_txtMin, 0, 0);
  frameLayout->addWidget(m_edtTruncateMin, 0, 1);
  frameLayout->addWidget(m_txtMax, 1, 0);
  frameLayout->addWidget(m_edtTruncateMax, 1, 1);
  groupLayout->addWidget(m_minMaxFrame);

  layout->addWidget(m_grpTruncate);
}

void TruncateForm::RetranslateTruncate(const char* context) {
  m_grpTruncate->setTitle(QCoreApplication::translate(context, "Truncate values"));
  m_rbtTruncateMinMax->setText(
      QCoreApplication::translate(context, "Truncate to min/max of dataset"));
  m_rbtTruncateSpecified->setText(
      QCoreApplication::translate(context, "Truncate to specified range"));
  m_txtMin->setText(QCoreApplication::translate(context, "Min:"));
  m_txtMax->setText(QCoreApplication::translate(context, "Max:"));
}

void BottomRowForm::SetupBottomRow(QDialog* dialog, QBoxLayout* layout, const char* helpName,
                                   const char* advancedName) {
  auto* row = new QHBoxLayout();
  m_helpPushButton = new QPushButton(dialog);
  m_helpPushButton->setObjectName(QString::fromLatin1(helpName));
  m_helpPushButton->setAutoDefault(false);
  row->addWidget(m_helpPushButton);
  if (advancedName) {
    m_advancedPushButton = new QPushButton(dialog);
    m_advancedPushButton->setObjectName(QString::fromLatin1(advancedName));
    m_advancedPushButton->setAutoDefault(false);
    row->addWidget(m_advancedPushButton);
  }
  row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  buttonBox = new QDialogButtonBox(dialog);
  buttonBox->setObjectName(QStringLiteral("buttonBox"));
  buttonBox->setOrientation(Qt::Horizontal);
  buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  row->addWidget(buttonBox);
  layout->addLayout(row);

  QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

void BottomRowForm::RetranslateBottomRow(const char* context) {
  m_helpPushButton->setText(QCoreApplication::translate(context, "Help..."));
  if (m_advancedPushButton)
    m_advancedPushButton->setText(QCoreApplication::translate(context, "Advanced..."));
}

TruncateBinding::TruncateBinding(TruncateForm& form)
    : m_form(form),
      m_min(std::make_unique<QwDoubleLineEdit>(form.m_edtTruncateMin, kAnyRealMin, kAnyRealMax)),
      m_max(std::make_unique<QwDoubleLineEdit>(form.m_edtTruncateMax, kAnyRealMin, kAnyRealMax)) {
  QFrame* frame = m_form.m_minMaxFrame;
  QObject::connect(m_form.m_rbtTruncateSpecified, &QRadioButton::toggled, frame,
                   [frame](bool on) { frame->setEnabled(on); });
}

TruncateBinding::~TruncateBinding() = default;

void TruncateBinding::Load(const VInTruncateData& data) {
  m_form.m_grpTruncate->setChecked(data.Truncate.Value());
  const int option = data.Option.Value();
  m_form.m_rbtTruncateMinMax->setChecked(option == IN_TRUNCATE_DATASET_MINMAX);
  m_form.m_rbtTruncateSpecified->setChecked(option == IN_TRUNCATE_SPECIFIED_RANGE);
  m_form.m_minMaxFrame->setEnabled(m_form.m_rbtTruncateSpecified->isChecked());
  m_min->SetValue(data.Min.Value());
  m_max->SetValue(data.Max.Value());
}

void TruncateBinding::Store(VInTruncateData& data) const {
  data.Truncate.Value() = m_form.m_grpTruncate->isChecked();
  const int option = GetCheckedRadioIndex(m_form.m_grpTruncate);
  // With neither button on the record keeps its choice rather than an
  // out-of-range value that the option text could not read back.
  if (option == IN_TRUNCATE_DATASET_MINMAX || option == IN_TRUNCATE_SPECIFIED_RANGE)
    data.Option.Value() = static_cast<InTruncateEnum>(option);
  data.Min.Value() = m_min->GetValue();
  data.Max.Value() = m_max->GetValue();
}

int RunAdvancedOptions(VInInterpAdvancedData& advanced, bool restricted, QWidget* parent) {
  QDlgInInterpAdvanced dialog(advanced, restricted, parent);
  return dialog.exec();
}

void CheckPosition(std::initializer_list<QRadioButton*> buttons, int position) {
  int i = 0;
  for (QRadioButton* button : buttons) button->setChecked(i++ == position);
}

}  // namespace uvo::interpform
