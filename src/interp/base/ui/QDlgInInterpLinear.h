#pragma once
// "Interpolate - Linear": truncation and the Clough-Tocher choice.

#include <memory>

#include "interp/base/ui/InterpFormParts.h"
#include "widgets/base/ui/QDialogUVO.h"

class QCheckBox;

namespace Ui {

class QDlgInInterpLinear : public uvo::interpform::TruncateForm,
                           public uvo::interpform::BottomRowForm {
 public:
  QCheckBox* m_chkCloughTocher = nullptr;

  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};

}  // namespace Ui

namespace uvo {

struct VInInterpAdvancedData;
struct VInInterpLinearData;
struct VInTruncateData;

namespace interpform {
class TruncateBinding;
}

class QDlgInInterpLinear : public QDialogUVO, private Ui::QDlgInInterpLinear {
  Q_OBJECT

 public:
  // The records are not owned; the linear and truncation records are
  // written only on OK. `restricted` hides the Clough-Tocher box.
  QDlgInInterpLinear(VInInterpLinearData& linear, VInTruncateData& truncate,
                     VInInterpAdvancedData& advanced, bool restricted, QWidget* parent = nullptr);
  ~QDlgInInterpLinear() override;

 public slots:
  void AdvancedClicked();
  void accept() override;

 private:
  VInInterpLinearData* m_linear;
  VInTruncateData* m_truncate;
  VInInterpAdvancedData* m_advanced;
  QWidget* m_parent;
  bool m_restricted;
  std::unique_ptr<interpform::TruncateBinding> m_truncateBinding;
};

}  // namespace uvo
