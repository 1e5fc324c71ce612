#pragma once
// "Interpolate to Raster - Advanced Rarely Used": anisotropy and the
// extrapolation value of the interpolation options.

#include <memory>

#include "widgets/base/ui/QDialogUVO.h"

class QCheckBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {

class QDlgInInterpAdvanced {
 public:
  QGroupBox* m_grpAnisotropy = nullptr;
  QLabel* label_2 = nullptr;
  QLineEdit* m_edtAnisotropyHorizontal = nullptr;
  QLabel* label_5 = nullptr;
  QLineEdit* m_edtAnisotropyAsimuth = nullptr;
  QLabel* label_6 = nullptr;
  QLineEdit* m_edtAnisotropyVertical = nullptr;
  QGroupBox* m_grpExtrapolation = nullptr;
  QLabel* label_7 = nullptr;
  QLineEdit* m_edtExtrapolationValue = nullptr;
  QCheckBox* m_chkAssignExtrapToHidden = nullptr;
  QPushButton* m_helpPushButton = nullptr;
  QDialogButtonBox* buttonBox = nullptr;

  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};

}  // namespace Ui

namespace uvo {

struct VInInterpAdvancedData;

class QDlgInInterpAdvanced : public QDialogUVO, private Ui::QDlgInInterpAdvanced {
  Q_OBJECT

 public:
  // The record is not owned; it is written only on OK. `restricted` hides
  // the anisotropy and the hidden-objects choice (which is then cleared).
  QDlgInInterpAdvanced(VInInterpAdvancedData& advanced, bool restricted, QWidget* parent = nullptr);
  ~QDlgInInterpAdvanced() override;

 public slots:
  void accept() override;

 private:
  class Impl;
  std::shared_ptr<Impl> m_impl;
};

}  // namespace uvo
