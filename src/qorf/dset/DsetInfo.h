#pragma once
// The fixed facts of a dataset's values: name, units, GUID, components,
// value count and location, how inactive values are marked, the geometry it
// belongs to, local-coordinate vectors and its own contour options.

#include <memory>
#include <string>

#include "qorf/dset/InfoBase.h"  // base class

namespace uvo {

class DsetInfo : public InfoBase {
 public:
  // Empty name and units, a new random GUID, 1 component, 0 values at
  // points, no activity, no null value (-9999999.0 kept as the value).
  DsetInfo();
  ~DsetInfo() override;
  DsetInfo(const DsetInfo& other);
  DsetInfo& operator=(const DsetInfo& other);

  void SetName(const std::string& name) override;
  std::string GetName() const override;
  void SetGuid(const UvUuid& guid) override;
  UvUuid GetGuid() const override;
  void SetUnits(const std::string& units) override;
  std::string GetUnits() const override;
  void SetNumComponents(int count) override;
  int GetNumComponents() const override;
  void SetMarker(bool marker) override;
  bool GetMarker() const override;
  void SetNumValues(int count) override;
  int GetNumValues() const override;
  void SetLocation(int location) override;
  int GetLocation() const override;
  void SetActivityKind(int kind) override;
  int GetActivityKind() const override;
  void SetTag(int tag) override;
  int GetTag() const override;
  void SetHasNullValue(bool has) override;
  bool HasNullValue() const override;
  void SetNullValue(float value) override;
  float GetNullValue() const override;
  void SetGeometry(const std::shared_ptr<ObjectDsets>& geometry) override;
  std::shared_ptr<ObjectDsets> GetGeometry() const override;
  void SetContourOptions(const std::shared_ptr<KyrContourOpts>& options) override;
  std::shared_ptr<KyrContourOpts> GetContourOptions() const override;
  void SetLocalCoords(bool local) override;
  bool GetLocalCoords() const override;

 private:
  struct Private;
  std::unique_ptr<Private> d;
};

}  // namespace uvo
