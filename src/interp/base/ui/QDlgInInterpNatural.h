#pragma once
// "Interpolate to Raster - Natural Neighbor": nodal function, the points the
// nodal functions are computed from, and truncation.

#include <memory>

#include "interp/base/ui/InterpFormParts.h"
#include "widgets/base/ui/QDialogUVO.h"

class QSpinBox;

namespace Ui {

class QDlgInInterpNatural : public uvo::interpform::TruncateForm,
                            public uvo::interpform::BottomRowForm {
 public:
  QGroupBox* m_grpNodalFunction = nullptr;
  QRadioButton* m_rbtNodalFuncConstant = nullptr;
  QRadioButton* m_rbtNodalFuncGradient = nullptr;
  QRadioButton* m_rbtNodalFuncQuadratic = nullptr;
  QGroupBox* m_grpNodalComputed = nullptr;
  QRadioButton* m_rbtNodalPointsNatural = nullptr;
  QRadioButton* m_rbtNodalPointsClosest = nullptr;
  QSpinBox* m_spnNodalPointsClosest = nullptr;
  QLabel* label_3 = nullptr;
  QRadioButton* m_rbtNodalPointsAll = nullptr;

  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};

}  // namespace Ui

namespace uvo {

struct VInInterpAdvancedData;
struct VInInterpNaturalData;
struct VInTruncateData;

namespace interpform {
class TruncateBinding;
}

class QDlgInInterpNatural : public QDialogUVO, private Ui::QDlgInInterpNatural {
  Q_OBJECT

 public:
  // The records are not owned; the natural neighbour and truncation records
  // are written only on OK. `restricted` fixes the constant nodal function
  // and hides the nodal function choices.
  QDlgInInterpNatural(VInInterpNaturalData& natural, VInTruncateData& truncate,
                      VInInterpAdvancedData& advanced, bool restricted, QWidget* parent = nullptr);
  ~QDlgInInterpNatural() override;

 public slots:
  void AdvancedClicked();
  void accept() override;

 private:
  VInInterpNaturalData* m_natural;
  VInTruncateData* m_truncate;
  VInInterpAdvancedData* m_advanced;
  QWidget* m_parent;
  bool m_restricted;
  std::unique_ptr<interpform::TruncateBinding> m_truncateBinding;
};

}  // namespace uvo
