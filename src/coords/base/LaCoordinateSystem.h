#pragma once
// The coordinate system an object records in its QORF file: none, local
// coordinates in given units, or a projection given as well-known text, with
// vertical datum and units. Conversions between systems belong to the
// coordinate services, which install the reader of old-style descriptions
// (coords/base/Services.h).

#include <functional>
#include <string>

namespace uvo {

// Old-style (version 1) description as stored in files.
struct LaOldCoordinateDescription {
  int horizontalDatum = 0;
  int horizontalUnits = 0;
  int verticalDatum = 0;
  int verticalUnits = 0;
  int ellipse = 0;
  double majorR = 0.0;
  double minorR = 0.0;
  bool northHemisphere = false;
  int utmZone = 0;
  int spcZone = 0;
  int hpgnArea = 0;
  double latitude = 0.0;
  double longitude = 0.0;
};

class LaCoordinateSystem {
 public:
  static constexpr int UNITS_NONE = -1;

  // Ignored for a projection (its units come with its text).
  void SetHorizontalUnits(int units);
  void SetFromWkt(const std::string& wkt);
  // Kept when the local flag is set.
  void ClearProjection();
  void MakeLocal(int units);
  void SetVerticalDatum(int datum) { m_verticalDatum = datum; }
  void SetVerticalUnits(int units) { m_verticalUnits = units; }

  int GetHorizontalUnits() const { return m_horizontalUnits; }
  int GetVerticalDatum() const { return m_verticalDatum; }
  int GetVerticalUnits() const { return m_verticalUnits; }
  // Projections only; at most 3000 characters.
  std::string GetWkt() const;
  bool IsLocal() const { return m_kind == Kind::Local; }
  bool HasLocalFlag() const { return m_localFlag; }
  bool IsProjection() const { return m_kind == Kind::Projection; }

  friend bool operator==(const LaCoordinateSystem&, const LaCoordinateSystem&) = default;

  // Makes a system from an old-style description through the converter of
  // the coordinate services (uvo::coords::Services, coords/base/Services.h).
  // Until they install theirs, only the units and the vertical datum are
  // carried over.
  using OldConverter = std::function<LaCoordinateSystem(const LaOldCoordinateDescription&)>;
  // Installs a function as that converter; an empty one restores the
  // default.
  static void SetOldConverter(OldConverter converter);
  static LaCoordinateSystem FromOld(const LaOldCoordinateDescription& old);

 private:
  enum class Kind { None, Local, Projection };
  Kind m_kind = Kind::None;
  bool m_localFlag = false;
  std::string m_wkt;
  int m_horizontalUnits = UNITS_NONE;
  int m_verticalDatum = 0;
  int m_verticalUnits = UNITS_NONE;
};

// Unit codes of QORF files (0 to 4) and the coordinate system's unit ids.
int laUnitIdFromFileCode(int code);
int laFileCodeFromUnitId(int unitId);

}  // namespace uvo

// The display coordinate system: one for the process, made on first use as a
// local system without units. Callers that keep it copy it.
uvo::LaCoordinateSystem& LaDisplayCoordSys();
