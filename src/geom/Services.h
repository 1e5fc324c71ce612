#pragma once
// What the geometry kernel needs of the subsystems above it, one small
// interface per service, grouped in uvo::geom::Services. Each member points
// at a neutral default until the program installs the real implementation:
//   kyr::Services<uvo::geom::Services>().selection->Clear();
// Calls into the kernel itself or into the libraries below it (progress,
// messages, the log) are plain calls.

#include <string>

#include "core/base/Services.h"   // kyr::NeutralService, kyr::Services
#include "core/objects/Pt3Fwd.h"  // points are passed by reference

struct scatterrec;
struct trianglerec;

namespace characteristicShape {
struct RemovalState;
}

namespace uvo {
class coveragerec;
}

namespace uvo::geom {

// Distances as the display coordinate system measures them (geographic
// systems measure on the ellipsoid). May throw
// characteristicShape::ProjectionError (geom/scatter/CharacteristicShape.h).
// Neutral: the planar distance in x and y.
class DisplayDistance {
 public:
  virtual ~DisplayDistance() = default;
  virtual double MeasureDistance(const Pt3d& a, const Pt3d& b) = 0;
};

// The triangle selection of the scatter module. Adding a triangle also
// switches the current tool to triangle selection. Neutral: nothing is
// selected.
class ScatterTriangleSelection {
 public:
  virtual ~ScatterTriangleSelection() = default;
  virtual void AddTriangle(trianglerec* triangle) = 0;
  virtual void Clear() = 0;
};

// The enable and check states of the main frame's commands. Neutral: none.
class CommandStates {
 public:
  virtual ~CommandStates() = default;
  virtual void RefreshCommandStates() = 0;
};

// The display arrays of a scatter set (rebuilt after its triangles changed,
// followed by a redraw). Neutral: nothing is drawn.
class ScatterDisplay {
 public:
  virtual ~ScatterDisplay() = default;
  virtual void RebuildDisplay(scatterrec* set) = 0;
};

// The dialog "Process Boundary Triangles" over one run of the command; true
// when the user pressed OK. Neutral: Cancel.
class BoundaryTrianglesDialog {
 public:
  virtual ~BoundaryTrianglesDialog() = default;
  virtual bool Run(characteristicShape::RemovalState& state) = 0;
};

// A map coverage's item in the project tree. Neutral: no tree.
class CoverageTree {
 public:
  virtual ~CoverageTree() = default;
  // The coverage was renamed: the item takes the name, made unique among its
  // siblings; answers the name the coverage keeps (empty: as given).
  virtual std::string Renamed(coveragerec* coverage, const std::string& name) = 0;
  // The coverage became the working one with a refresh asked for: its item
  // is selected and the view redrawn.
  virtual void Activated(coveragerec* coverage) = 0;
};

// The out-of-memory report of the dialog base: tells the user that the named
// operation ran out of memory. Neutral: an error record in the program log.
class OutOfMemoryReport {
 public:
  virtual ~OutOfMemoryReport() = default;
  virtual void ReportOutOfMemory(const std::string& operation) = 0;
};

DisplayDistance& NeutralDisplayDistance();
ScatterTriangleSelection& NeutralScatterTriangleSelection();
CommandStates& NeutralCommandStates();
ScatterDisplay& NeutralScatterDisplay();
BoundaryTrianglesDialog& NeutralBoundaryTrianglesDialog();
CoverageTree& NeutralCoverageTree();
OutOfMemoryReport& NeutralOutOfMemoryReport();

struct Services {
  DisplayDistance* distance = &NeutralDisplayDistance();
  ScatterTriangleSelection* selection = &NeutralScatterTriangleSelection();
  CommandStates* commands = &NeutralCommandStates();
  ScatterDisplay* scatterDisplay = &NeutralScatterDisplay();
  BoundaryTrianglesDialog* boundaryDialog = &NeutralBoundaryTrianglesDialog();
  CoverageTree* coverageTree = &NeutralCoverageTree();
  OutOfMemoryReport* outOfMemory = &NeutralOutOfMemoryReport();
};

// The current set.
inline const Services& CurrentServices() { return kyr::Services<Services>(); }

}  // namespace uvo::geom
