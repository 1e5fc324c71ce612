#pragma once
// A check box for a table cell that reports its own row when toggled, so
// one handler can serve every row.

#include <QCheckBox>

namespace qt::controls {

class CheckBoxWithSignal : public QCheckBox {
  Q_OBJECT

 public:
  explicit CheckBoxWithSignal(int id);

  int Id() const { return m_id; }

 signals:
  void OnCheckSignal(int id);

 private slots:
  void OnCheck();

 private:
  int m_id;
};

}  // namespace qt::controls
