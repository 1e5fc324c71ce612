#include "coords/base/LaCoordinateSystem.h"

#include <array>

namespace uvo {

namespace {

constexpr std::array<int, 5> kUnitIds = {1, 5, 2, 11, 15};

LaCoordinateSystem::OldConverter& Converter() {
  static LaCoordinateSystem::OldConverter converter;
  return converter;
}

}  // namespace

int laUnitIdFromFileCode(int code) {
  return code >= 0 && code < static_cast<int>(kUnitIds.size()) ? kUnitIds[static_cast<std::size_t>(code)]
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

void LaCoordinateSystem::SetOldConverter(OldConverter converter) { Converter() = std::move(converter); }

LaCoordinateSystem LaCoordinateSystem::FromOld(const LaOldCoordinateDescription& old) {
  if (Converter()) return Converter()(old);
  LaCoordinateSystem system;
  system.SetHorizontalUnits(laUnitIdFromFileCode(old.horizontalUnits));
  system.SetVerticalDatum(old.verticalDatum);
  system.SetVerticalUnits(laUnitIdFromFileCode(old.verticalUnits));
  return system;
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
