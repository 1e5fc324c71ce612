#pragma once
// The description of a dataset (name, counts, units and the like) as an
// interface; uvo::DsetInfo is its implementation.

#include <memory>
#include <string>

#include "core/ids/UvUuid.h"  // the GUID travels by value

class KyrContourOpts;

namespace uvo {

class ObjectDsets;

class InfoBase {
 public:
  virtual ~InfoBase();

  virtual void SetName(const std::string& name) = 0;
  virtual std::string GetName() const = 0;
  virtual void SetGuid(const UvUuid& guid) = 0;
  virtual UvUuid GetGuid() const = 0;
  virtual void SetUnits(const std::string& units) = 0;
  virtual std::string GetUnits() const = 0;
  // 1 scalar, 2 vector.
  virtual void SetNumComponents(int count) = 0;
  virtual int GetNumComponents() const = 0;
  virtual void SetMarker(bool marker) = 0;
  virtual bool GetMarker() const = 0;
  // Values per time step.
  virtual void SetNumValues(int count) = 0;
  virtual int GetNumValues() const = 0;
  // 0 values at points (nodes), 1 at cells (elements).
  virtual void SetLocation(int location) = 0;
  virtual int GetLocation() const = 0;
  // 0 none, 1 flags per cell, 2 flags per point, 3 null value marks inactive.
  virtual void SetActivityKind(int kind) = 0;
  virtual int GetActivityKind() const = 0;
  virtual void SetTag(int tag) = 0;
  virtual int GetTag() const = 0;
  virtual void SetHasNullValue(bool has) = 0;
  virtual bool HasNullValue() const = 0;
  // Stores the value and sets has-null-value.
  virtual void SetNullValue(float value) = 0;
  virtual float GetNullValue() const = 0;
  // Kept weakly: the geometry owns its datasets.
  virtual void SetGeometry(const std::shared_ptr<ObjectDsets>& geometry) = 0;
  virtual std::shared_ptr<ObjectDsets> GetGeometry() const = 0;
  // An empty pointer clears.
  virtual void SetContourOptions(const std::shared_ptr<KyrContourOpts>& options) = 0;
  virtual std::shared_ptr<KyrContourOpts> GetContourOptions() const = 0;
  virtual void SetLocalCoords(bool local) = 0;
  virtual bool GetLocalCoords() const = 0;
};

}  // namespace uvo
