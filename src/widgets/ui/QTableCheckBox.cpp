#include "widgets/ui/QTableCheckBox.h"

namespace qt::controls {

CheckBoxWithSignal::CheckBoxWithSignal(int id) : QCheckBox(nullptr), m_id(id) {
  connect(this, &QCheckBox::stateChanged, this, &CheckBoxWithSignal::OnCheck);
}

void CheckBoxWithSignal::OnCheck() { emit OnCheckSignal(m_id); }

}  // namespace qt::controls
