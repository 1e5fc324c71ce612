#pragma once
// Writes one scalar or vector dataset group of a QORF file: times, values,
// minima, maxima and activity rows. Library failures throw ziv::IZEzovOzadi.

#include <H5Ipublic.h>  // hid_t: parents are HDF5 ids

#include <memory>
#include <string>
#include <vector>

class vtkDataArray;

namespace uvo {

class QorfGroup;
struct TimeStepInfo;

// The unit of the times written with new datasets ("Seconds", "Minutes",
// "Hours" or "Days"; "Days" unless the program installs other settings).
class QorfDatasetSettings {
 public:
  virtual ~QorfDatasetSettings();
  virtual std::string GetTimeUnits() const;
  // Days converted to the unit above (an unknown unit counts as days).
  double DaysToTimeUnits(double days) const;
};

// The process-wide settings, made with the defaults on first use. With
// `install` set it replaces them; with reset the defaults return.
std::shared_ptr<QorfDatasetSettings> GetQorfDatasetSettings(
    const std::shared_ptr<QorfDatasetSettings>& install = nullptr, bool reset = false);

class QorfDsetWriter {
 public:
  QorfDsetWriter();
  ~QorfDsetWriter();
  QorfDsetWriter(const QorfDsetWriter&) = delete;
  QorfDsetWriter& operator=(const QorfDsetWriter&) = delete;

  // A group already at `name` below the parent is replaced. compression: a
  // deflate level, -1 none. location: the dataset's 0 points, 1 cells.
  void CreateScalar(hid_t parent, const std::string& name, const std::string& units,
                    const std::string& timeUnits, int compression, int location);
  void CreateVector(hid_t parent, const std::string& name, const std::string& units,
                    const std::string& timeUnits, int compression, int location);
  // Writes the step's time, its values as floats (at most two components are
  // kept) and the min and max it carries. Returns the library's status.
  int AppendTimeStep(const TimeStepInfo& step, vtkDataArray* values);
  // One row of activity flags (1 active, 0 inactive) for the last step.
  void AddActivity(const std::vector<bool>& active);
  // The dataset group's path as given to Create...; empty before.
  std::string GetPath() const;
  std::shared_ptr<QorfGroup> GetGroup() const;

 private:
  struct Private;
  std::unique_ptr<Private> d;
};

}  // namespace uvo
