#pragma once
// "Interpolate to Raster - Inverse Distance Weighted": nodal function, the
// classic weight function, the points used for coefficients and weights,
// and truncation.

#include <memory>

#include "interp/base/ui/InterpFormParts.h"
#include "widgets/base/ui/QDialogUVO.h"

class QCheckBox;
class QSpinBox;

namespace Ui {

class QDlgInInterpInverse : public uvo::interpform::TruncateForm,
                            public uvo::interpform::BottomRowForm {
 public:
  QGroupBox* m_grpNodalFunction = nullptr;
  QRadioButton* m_rbtNodalFuncConstant = nullptr;
  QCheckBox* m_chkClassicWeight = nullptr;
  QLabel* label_2 = nullptr;
  QLineEdit* m_edtWeightingExponent = nullptr;
  QRadioButton* m_rbtNodalFuncGradient = nullptr;
  QRadioButton* m_rbtNodalFuncQuadratic = nullptr;
  QGroupBox* m_grpCompNodal = nullptr;
  QRadioButton* m_rbtCoeffsNearest = nullptr;
  QSpinBox* m_spnCoeffsNearest = nullptr;
  QLabel* label_3 = nullptr;
  QCheckBox* m_chkCoeffsQuadrant = nullptr;
  QRadioButton* m_rbtCoeffsAll = nullptr;
  QGroupBox* m_grpCompInterp = nullptr;
  QRadioButton* m_rbtWeightsNearest = nullptr;
  QSpinBox* m_spnWeightsNearest = nullptr;
  QLabel* label_4 = nullptr;
  QCheckBox* m_chkWeightsQuadrant = nullptr;
  QRadioButton* m_rbtWeightsAll = nullptr;

  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};

}  // namespace Ui

namespace uvo {

class QwDoubleLineEdit;
struct VInInterpAdvancedData;
struct VInInterpInverseData;
struct VInTruncateData;

namespace interpform {
class TruncateBinding;
}

class QDlgInInterpInverse : public QDialogUVO, private Ui::QDlgInInterpInverse {
  Q_OBJECT

 public:
  // The records are not owned; the inverse and truncation records are
  // written only on OK. `restricted` fixes the constant nodal function
  // without the classic weights and hides the nodal function choices.
  QDlgInInterpInverse(VInInterpInverseData& inverse, VInTruncateData& truncate,
                      VInInterpAdvancedData& advanced, bool restricted, QWidget* parent = nullptr);
  ~QDlgInInterpInverse() override;

 public slots:
  void AdvancedClicked();
  // The constant-function settings apply only while that function is chosen.
  void OnNodalFunctionRbt();
  void accept() override;

 private:
  VInInterpInverseData* m_inverse;
  VInTruncateData* m_truncate;
  VInInterpAdvancedData* m_advanced;
  QWidget* m_parent;
  bool m_restricted;
  std::unique_ptr<interpform::TruncateBinding> m_truncateBinding;
  std::unique_ptr<QwDoubleLineEdit> m_exponent;
};

}  // namespace uvo
