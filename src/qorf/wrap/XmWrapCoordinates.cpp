#include "qorf/wrap/XmWrapCoordinates.h"

#include <vector>

#include "coords/base/LaCoordinateSystem.h"
#include "qorf/lib/QorfCoordinates.h"
#include "qorf/lib/QorfFiles.h"
#include "qorf/wrap/XmWrapErrors.h"

using uvo::LaCoordinateSystem;

namespace {

// Closes the "Coordinates" group on the way out of a failed read or write.
struct GroupGuard {
  hid_t id = 0;
  ~GroupGuard() {
    if (id > 0) xfCloseNamedGroup(id);
  }
};

void ReadVersion2(hid_t coords, LaCoordinateSystem& system) {
  bool local = false;
  xfGetLocalCoordinates(coords, &local);
  int wktLength = 0;
  xfGetWKTStringSize(coords, &wktLength);
  int hCode = 0, vCode = 0, vDatum = 0;
  xfwCheck(xfGetHorizUnits(coords, &hCode));
  xfwCheck(xfGetVertUnits(coords, &vCode));
  const int h = uvo::laUnitIdFromFileCode(hCode);
  int v = uvo::laUnitIdFromFileCode(vCode);
  if (h != LaCoordinateSystem::UNITS_NONE)
    system.SetHorizontalUnits(h);
  else if (v != LaCoordinateSystem::UNITS_NONE)
    system.SetHorizontalUnits(v);
  if (local && h != LaCoordinateSystem::UNITS_NONE && wktLength <= 0) {
    system.MakeLocal(h);
  } else if (wktLength <= 0) {
    system.ClearProjection();
  } else {
    std::vector<char> wkt(static_cast<std::size_t>(wktLength) + 1, '\0');
    xfwCheck(xfGetWKT(coords, wktLength + 1, wkt.data()));
    system.SetFromWkt(wkt.data());
  }
  xfwCheck(xfGetVertDatum(coords, &vDatum));
  system.SetVerticalDatum(vDatum);
  if (v == LaCoordinateSystem::UNITS_NONE) v = system.GetHorizontalUnits();
  system.SetVerticalUnits(v);
}

void ReadVersion1(hid_t coords, LaCoordinateSystem& system) {
  uvo::LaOldCoordinateDescription old;
  xfwCheck(xfGetHorizDatum(coords, &old.horizontalDatum));
  xfwCheck(xfGetHorizUnits(coords, &old.horizontalUnits));
  xfwCheck(xfGetVertDatum(coords, &old.verticalDatum));
  xfwCheck(xfGetVertUnits(coords, &old.verticalUnits));
  auto radii = [&] {
    if (old.ellipse == 32) {
      xfwCheck(xfGetMajorR(coords, &old.majorR));
      xfwCheck(xfGetMinorR(coords, &old.minorR));
    }
  };
  switch (old.horizontalDatum) {
    case 1:
      xfwCheck(xfGetEllipse(coords, &old.ellipse));
      radii();
      break;
    case 5: {
      xfwCheck(xfGetEllipse(coords, &old.ellipse));
      int north = 0;
      if (xfGetLatitude(coords, &north) >= 0) old.northHemisphere = north != 0;
      radii();
      xfwCheck(xfGetUTMZone(coords, &old.utmZone));
      break;
    }
    case 6:
    case 7:
      xfwCheck(xfGetUTMZone(coords, &old.utmZone));
      break;
    case 8:
    case 11:
      xfwCheck(xfGetHPGNArea(coords, &old.hpgnArea));
      break;
    case 9:
    case 10:
      xfwCheck(xfGetSPCZone(coords, &old.spcZone));
      break;
    case 12:
      xfwCheck(xfGetCPPLatitude(coords, &old.latitude));
      xfwCheck(xfGetCPPLongitude(coords, &old.longitude));
      break;
    default:
      break;
  }
  system = LaCoordinateSystem::FromOld(old);
}

}  // namespace

bool xfwReadCoordinateSystem(LaCoordinateSystem& system, hid_t group) {
  GroupGuard coords;
  try {
    xfwCheckId(xfOpenCoordinateGroup(group, &coords.id));
    int version = 1;
    xfGetCoordinateVersion(coords.id, &version);
    LaCoordinateSystem read;
    if (version == 2)
      ReadVersion2(coords.id, read);
    else
      ReadVersion1(coords.id, read);
    const hid_t id = coords.id;
    coords.id = 0;
    xfwCheck(xfCloseNamedGroup(id));
    system = read;
    return true;
  } catch (const doz::IVeduzivere&) {
    system = LaCoordinateSystem();
    return false;
  }
}

bool xfwWriteCoordinateSystem(const LaCoordinateSystem& system, hid_t group) {
  GroupGuard coords;
  try {
    xfwCheck(xfCreateCoordinateGroup(group, &coords.id));
    if (coords.id <= 0) return false;  // the group could not be made: nothing was written
    if ((system.IsLocal() || system.HasLocalFlag()) && !system.IsProjection())
      xfSetLocalCoordinates(coords.id, true);
    else if (system.IsProjection())
      xfSetWKT(coords.id, system.GetWkt().c_str());
    xfSetHorizUnits(coords.id, uvo::laFileCodeFromUnitId(system.GetHorizontalUnits()));
    xfSetVertDatum(coords.id, system.GetVerticalDatum());
    xfSetVertUnits(coords.id, uvo::laFileCodeFromUnitId(system.GetVerticalUnits()));
    return true;
  } catch (const doz::IVeduzivere&) {
    return false;
  }
}
