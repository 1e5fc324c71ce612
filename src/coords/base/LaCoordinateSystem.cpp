#include "coords/base/LaCoordinateSystem.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "coords/base/Services.h"

namespace uvo {

namespace {

constexpr std::array<int, 5> kUnitIds = {1, 5, 2, 11, 15};

class UnitsOnlyConverter final : public coords::OldCoordinateConverter, public kyr::NeutralService {
 public:
  LaCoordinateSystem Convert(const LaOldCoordinateDescription& old) override {
    LaCoordinateSystem system;
    system.SetHorizontalUnits(laUnitIdFromFileCode(old.horizontalUnits));
    system.SetVerticalDatum(old.verticalDatum);
    system.SetVerticalUnits(laUnitIdFromFileCode(old.verticalUnits));
    return system;
  }
};

// A converter given as a function to SetOldConverter.
class FunctionConverter final : public coords::OldCoordinateConverter {
 public:
  explicit FunctionConverter(LaCoordinateSystem::OldConverter function)
      : m_function(std::move(function)) {}
  LaCoordinateSystem Convert(const LaOldCoordinateDescription& old) override {
    return m_function(old);
  }

 private:
  LaCoordinateSystem::OldConverter m_function;
};

}  // namespace

namespace coords {

OldCoordinateConverter& NeutralOldCoordinateConverter() {
  static UnitsOnlyConverter converter;
  return converter;
}

}  // namespace coords

int laUnitIdFromFileCode(int code) {
  return code >= 0 && code < static_cast<int>(kUnitIds.size())
             ? kUnitIds[static_cast<std::size_t>(code)]
             : LaCoordinateSystem::UNITS_NONE;
}

int laFileCodeFromUnitId(int unitId) {
  for (std::size_t i = 0; i < kUnitIds.size(); ++i)
    if (kUnitIds[i] == unitId) return static_cast<int>(i);
  return -1;
}

void LaCoordinateSystem::SetHorizontalUnits(int units) {
  if (m_kind != Kind::Projection) m_horizontalUnits = units;
}

void LaCoordinateSystem::SetFromWkt(const std::string& wkt) {
  m_kind = Kind::Projection;
  m_wkt = wkt.substr(0, 3000);
}

void LaCoordinateSystem::ClearProjection() {
  if (m_localFlag) return;
  m_kind = Kind::None;
  m_wkt.clear();
}

void LaCoordinateSystem::MakeLocal(int units) {
  m_kind = Kind::Local;
  m_localFlag = true;
  m_wkt.clear();
  m_horizontalUnits = units;
}

std::string LaCoordinateSystem::GetWkt() const { return IsProjection() ? m_wkt : std::string(); }

void LaCoordinateSystem::SetOldConverter(OldConverter converter) {
  // Adapters are kept for the whole run: a set saved by a scoped guard may
  // still point at one after a later call replaced it. Calls are rare.
  static std::vector<std::unique_ptr<coords::OldCoordinateConverter>> adapters;
  coords::OldCoordinateConverter* adapter = nullptr;
  if (converter) {
    adapters.push_back(std::make_unique<FunctionConverter>(std::move(converter)));
    adapter = adapters.back().get();
  }
  kyr::InstallService(&coords::Services::oldConverter, adapter);
}

LaCoordinateSystem LaCoordinateSystem::FromOld(const LaOldCoordinateDescription& old) {
  return coords::CurrentServices().oldConverter->Convert(old);
}

}  // namespace uvo

uvo::LaCoordinateSystem& LaDisplayCoordSys() {
  static uvo::LaCoordinateSystem display = [] {
    uvo::LaCoordinateSystem system;
    system.MakeLocal(uvo::LaCoordinateSystem::UNITS_NONE);
    return system;
  }();
  return display;
}
