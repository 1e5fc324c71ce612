#include "geom/Services.h"

#include "core/diag/UvLog.h"
#include "geom/primitives/Pt3.h"
#include "geom/primitives/geoms.h"

namespace uvo::geom {

namespace {

class PlanarDistance final : public DisplayDistance, public kyr::NeutralService {
 public:
  double MeasureDistance(const Pt3d& a, const Pt3d& b) override { return gmDistance2D(a, b); }
};

class NoTriangleSelection final : public ScatterTriangleSelection, public kyr::NeutralService {
 public:
  void AddTriangle(trianglerec*) override {}
  void Clear() override {}
};

class NoCommandStates final : public CommandStates, public kyr::NeutralService {
 public:
  void RefreshCommandStates() override {}
};

class NoScatterDisplay final : public ScatterDisplay, public kyr::NeutralService {
 public:
  void RebuildDisplay(scatterrec*) override {}
};

class CancelledDialog final : public BoundaryTrianglesDialog, public kyr::NeutralService {
 public:
  bool Run(characteristicShape::RemovalState&) override { return false; }
};

class NoCoverageTree final : public CoverageTree, public kyr::NeutralService {
 public:
  std::string Renamed(coveragerec*, const std::string&) override { return std::string(); }
  void Activated(coveragerec*) override {}
};

class LoggedOutOfMemory final : public OutOfMemoryReport, public kyr::NeutralService {
 public:
  void ReportOutOfMemory(const std::string& operation) override {
    UvLog::Instance()->Log(__FILE__, __LINE__, uvlog::error, operation);
  }
};

}  // namespace

DisplayDistance& NeutralDisplayDistance() {
  static PlanarDistance service;
  return service;
}

ScatterTriangleSelection& NeutralScatterTriangleSelection() {
  static NoTriangleSelection service;
  return service;
}

CommandStates& NeutralCommandStates() {
  static NoCommandStates service;
  return service;
}

ScatterDisplay& NeutralScatterDisplay() {
  static NoScatterDisplay service;
  return service;
}

BoundaryTrianglesDialog& NeutralBoundaryTrianglesDialog() {
  static CancelledDialog service;
  return service;
}

CoverageTree& NeutralCoverageTree() {
  static NoCoverageTree service;
  return service;
}

OutOfMemoryReport& NeutralOutOfMemoryReport() {
  static LoggedOutOfMemory service;
  return service;
}

}  // namespace uvo::geom
