#pragma once
// "Interpolation Source and Options": picks the geometry, dataset and time
// step to interpolate from and the interpolation method with its options.

#include "meshing/ui/InterpSourceAndOptionsData.h"
#include "widgets/base/ui/QDialogUVO.h"

class QComboBox;
class QDialogButtonBox;
class QPushButton;

namespace uvo {

class QDlgInterpSourceAndOptions : public QDialogUVO {
  Q_OBJECT

 public:
  explicit QDlgInterpSourceAndOptions(QWidget* parent = nullptr);

  // Copies the record and loads the combos from it.
  void SetData(const InterpSourceAndOptionsData& data);
  // The record with the current geometry, dataset and time step positions
  // (-1 where a combo has no current item).
  InterpSourceAndOptionsData GetData();

  QComboBox* GeometryCombo() const { return m_cbxGeometry; }
  QComboBox* DatasetCombo() const { return m_cbxDataset; }
  QComboBox* TimestepCombo() const { return m_cbxTimestep; }
  QComboBox* MethodCombo() const { return m_cbxMethod; }
  QPushButton* OptionsButton() const { return m_btnOptions; }
  QDialogButtonBox* ButtonBox() const { return m_buttons; }

 private slots:
  void OnCbxSourceGeometry(int index);
  void OnCbxDataset(int index);
  void OnCbxInterpMethod(int index);
  void OnBtnInterpOptions();

 private:
  void FillDatasets(int index);
  void FillTimesteps(int index);

  InterpSourceAndOptionsData m_data;
  QComboBox* m_cbxGeometry = nullptr;
  QComboBox* m_cbxDataset = nullptr;
  QComboBox* m_cbxTimestep = nullptr;
  QComboBox* m_cbxMethod = nullptr;
  QPushButton* m_btnOptions = nullptr;
  QDialogButtonBox* m_buttons = nullptr;
};

}  // namespace uvo
