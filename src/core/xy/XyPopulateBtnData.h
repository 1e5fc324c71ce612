#pragma once
// The ground-profile source of a populate button: a dataset and its time
// steps chosen by the user, delivered as stations and elevations along the
// arc selected in the current defined-model coverage, in metres or feet.

#include <memory>
#include <string>
#include <vector>

#include "core/time/TimeRef.h"                   // chosen time steps by value
#include "core/xy/UVOAbstractPopulateBtnData.h"  // base class

namespace uvo {
class ETreeItem;
}

class XyPopulateBtnData : public uvo::UVOAbstractPopulateBtnData {
 public:
  // `creatorValue` is kept for the dialog; nothing is chosen yet.
  explicit XyPopulateBtnData(int creatorValue);
  ~XyPopulateBtnData() override;

  // The item is watched for removal, so the object stays where it was made.
  XyPopulateBtnData(const XyPopulateBtnData&) = delete;
  XyPopulateBtnData& operator=(const XyPopulateBtnData&) = delete;

  // Forgets the chosen time steps and runs the dataset and time-step
  // selection; the chosen dataset's name, or "(none selected)" when the
  // selection was cancelled or gave no dataset.
  std::string SelectSource(QWidget* parent) override;
  // Appends stations (x) and elevations (y) of the chosen dataset along the
  // first selected arc of the current defined-model coverage, in metres when
  // `metric`, else in feet. Leaves both lists alone when anything is missing.
  void Populate(bool metric, std::vector<double>& x, std::vector<double>& y) override;

  // The length unit (uvo::units::LENGTH_UNITS_enum) of a unit code of the
  // display coordinate system.
  static int LengthUnitOfDisplayUnit(int displayUnitCode);

  // For the dialog; this class does not read them.
  int GetCreatorValue() const { return m_creatorValue; }
  int GetFlag() const { return m_flag; }
  void SetFlag(int flag) { m_flag = flag; }
  std::vector<double>& GetList() { return m_list; }

  // None once the item has been removed from the project.
  uvo::ETreeItem* GetDataset() const { return m_dataset; }
  const std::vector<uvo::TimeRef>& GetTimeSteps() const { return m_timeSteps; }

 private:
  void SetDataset(uvo::ETreeItem* item);

  struct RemovalWatch;

  int m_creatorValue;
  int m_flag = 0;
  std::vector<double> m_list;
  uvo::ETreeItem* m_dataset = nullptr;  // not owned
  std::vector<uvo::TimeRef> m_timeSteps;
  std::unique_ptr<RemovalWatch> m_watch;
};
