#include "meshing/polygon/MePolyMesher.h"

#include <cfloat>
#include <cmath>
#include <stdexcept>

#include "core/diag/UvLog.h"
#include "core/progress/Observer.h"
#include "geom/interp/InterpBase.h"
#include "geom/primitives/geoms.h"
#include "geom/tin/TrBreaklineAdder.h"
#include "geom/tin/TrOuterTriangleDeleter.h"
#include "geom/tin/TrTin.h"
#include "geom/tin/TrTriangulatorPoints.h"
#include "meshing/polygon/MeMeshingInput.h"
#include "meshing/polygon/MePolyPatcher.h"
#include "meshing/polygon/MePolyPaverToMeshPts.h"
#include "meshing/polygon/MePolyRedistributePts.h"
#include "meshing/polygon/MeRefinePtsToPolys.h"
#include "meshing/polygon/MeRelaxer.h"
#include "meshing/polygon/detail/MePolyMesherImpl.h"

namespace uvo {

namespace {

std::vector<int> Closed(std::vector<int> a_loop) {
  if (!a_loop.empty()) a_loop.push_back(a_loop.front());
  return a_loop;
}

}  // namespace

BSHP<MePolyMesher> MePolyMesher::Create() { return std::make_shared<MePolyMesherImpl>(); }

MePolyMesher::~MePolyMesher() = default;

MePolyMesherImpl::MePolyMesherImpl()
    : m_meshPts(std::make_shared<std::vector<Pt3d>>()),
      m_tin(TrTin::New()),
      m_redist(MePolyRedistributePts::Create()),
      m_paver(MePolyPaverToMeshPts::Create()),
      m_refiner(MeRefinePtsToPolys::Create()),
      m_relaxer(MeRelaxer::Create()) {}

MePolyMesherImpl::~MePolyMesherImpl() = default;

void MePolyMesherImpl::SetObserver(BSHP<Observer> a_observer) {
  m_observer = std::move(a_observer);
}

void MePolyMesherImpl::RefinePtsTakenIn(std::vector<Pt3d>& a_refinePts) {
  a_refinePts = m_refineNodes;
  a_refinePts.insert(a_refinePts.end(), m_otherRefinePts.begin(), m_otherRefinePts.end());
}

void MePolyMesherImpl::SetOuterPolygon(const std::vector<Pt3d>& a_outerPoly) {
  m_outerPoly = a_outerPoly;
  if (m_outerPoly.empty()) return;
  m_min = Pt3d(DBL_MAX, DBL_MAX, DBL_MAX);
  m_max = Pt3d(-DBL_MAX, -DBL_MAX, -DBL_MAX);
  for (const Pt3d& p : m_outerPoly) gmGrowBox3D(p, m_min, m_max);
  m_tol = gmToleranceForBox(m_min, m_max);
}

bool MePolyMesherImpl::MeshPolygon(const MeMeshingInput& a_input, int a_polyIdx,
                                   std::vector<Pt3d>& a_points, std::vector<int>& a_triangles,
                                   std::vector<int>& a_cells) {
  if (a_polyIdx < 0 || static_cast<std::size_t>(a_polyIdx) >= a_input.m_polygons.size()) {
    UvLog::Instance()->Log(__FILE__, __LINE__, uvlog::debug,
                           "a_polyIdx inside a_input.m_polygons failed");
    return false;
  }
  const MeMeshingPolygon& poly = a_input.m_polygons[static_cast<std::size_t>(a_polyIdx)];
  SetOuterPolygon(poly.m_outerPoly);
  m_innerPolys = poly.m_innerPolys;
  m_bias = poly.m_bias;

  m_refineRings.clear();
  m_refineNodes.clear();
  m_otherRefinePts.clear();
  m_refiner->SetRefinePoints(a_input.m_refinePts, m_tol);
  m_refiner->RefinePtsInPolygon(m_outerPoly, m_innerPolys, m_refineRings, m_refineNodes,
                                m_otherRefinePts);

  // A new redistributor, so that no size setting of an earlier polygon
  // carries over to this one.
  m_redist = MePolyRedistributePts::Create();
  if (!poly.m_sizeFunc) {
    std::vector<std::vector<Pt3d>> inner(m_innerPolys);
    inner.insert(inner.end(), m_refineRings.begin(), m_refineRings.end());
    m_redist->UsePolygonSizes(m_outerPoly, inner, m_bias);
  } else {
    m_redist->UseSizeFunction(poly.m_sizeFunc);
  }
  if (poly.m_constantSize != -1.0) {
    m_redist->UseConstantSize(poly.m_constantSize);
    if (poly.m_constantSizeBias != -1.0) m_redist->UseConstantBias(poly.m_constantSizeBias);
  }
  m_paver->SetRedistributor(m_redist);

  if (!poly.m_patchCorners.empty()) {
    m_patchCorners = poly.m_patchCorners;
  } else {
    RotateToLowerLeft();
  }
  m_elevFunc = poly.m_elevFunc;
  return MeshPrepared(a_points, a_triangles, a_cells);
}

bool MePolyMesherImpl::MeshSinglePolygon(const std::vector<Pt3d>& a_outerPoly,
                                         const std::vector<std::vector<Pt3d>>& a_innerPolys,
                                         double a_bias, std::vector<Pt3d>& a_points,
                                         std::vector<int>& a_triangles) {
  SetOuterPolygon(a_outerPoly);
  m_innerPolys = a_innerPolys;
  m_bias = a_bias;
  m_patchCorners.clear();
  RotateToLowerLeft();
  std::vector<int> cells;
  return MeshPrepared(a_points, a_triangles, cells);
}

void MePolyMesherImpl::RotateToLowerLeft() {
  double minX = DBL_MAX, minY = DBL_MAX;
  std::size_t start = 0;
  for (std::size_t i = 0; i < m_outerPoly.size(); ++i) {
    const Pt3d& p = m_outerPoly[i];
    if (p.x < minX) {
      start = i;
      minX = p.x;
      minY = p.y;
    } else if (std::fabs(p.x - minX) <= m_tol && p.y < minY) {
      start = i;
      minX = p.x;
      minY = p.y;
    }
  }
  std::rotate(m_outerPoly.begin(), m_outerPoly.begin() + static_cast<std::ptrdiff_t>(start),
              m_outerPoly.end());
}

bool MePolyMesherImpl::MeshPrepared(std::vector<Pt3d>& a_points, std::vector<int>& a_triangles,
                                    std::vector<int>& a_cells) {
  try {
    m_tin->Clear();
    m_meshPts->clear();
    m_patchCells.clear();
    GenerateMeshPoints();
    if (m_patchCells.empty()) {
      Triangulate();
      FindPolygonIndices();
      ForceBoundaries();
      DeleteOutsideTriangles();
      Relax();
      ForceBoundaries();
      DeleteOutsideTriangles();
      a_triangles.swap(m_tin->Triangles());
      m_tin->Triangles().clear();
      a_cells.clear();
    } else {
      a_cells.swap(m_patchCells);
      m_patchCells.clear();
      a_triangles.clear();
    }
    a_points.swap(*m_meshPts);
    m_meshPts->clear();
    m_tin->Clear();
    m_patchCorners.clear();
    if (m_elevFunc) {
      for (Pt3d& p : a_points) p.z = static_cast<double>(m_elevFunc->InterpolateToPoint(p));
    }
    return true;
  } catch (const std::exception& e) {
    UvLog::Instance()->Log(__FILE__, __LINE__, uvlog::error, e.what());
    // The next polygon starts clean even after a failure.
    m_tin->Clear();
    m_meshPts->clear();
    m_patchCells.clear();
    m_patchCorners.clear();
    return false;
  }
}

void MePolyMesherImpl::GenerateMeshPoints() {
  if (!m_patchCorners.empty()) {
    BSHP<MePolyPatcher> patcher = MePolyPatcher::Create();
    patcher->MeshPatch(m_outerPoly, m_patchCorners, m_tol, *m_meshPts, m_patchCells);
    return;
  }
  m_paver->SetObserver(m_observer);
  std::vector<std::vector<Pt3d>> holes(m_innerPolys);
  holes.insert(holes.end(), m_refineRings.begin(), m_refineRings.end());
  m_paver->PaveToMeshPts(m_outerPoly, holes, m_bias, m_tol, *m_meshPts);
  m_meshPts->insert(m_meshPts->end(), m_refineNodes.begin(), m_refineNodes.end());
}

void MePolyMesherImpl::Triangulate() {
  m_tin->SetPoints(m_meshPts);
  m_tin->Triangles().clear();
  m_tin->TrisAdjToPts().clear();
  TrTriangulatorPoints triangulator(*m_meshPts, m_tin->Triangles(), &m_tin->TrisAdjToPts());
  triangulator.SetObserver(m_observer);
  if (!triangulator.Triangulate()) throw std::runtime_error("Error triangulating mesh points.");
}

void MePolyMesherImpl::FindPolygonIndices() {
  m_ptMap.clear();
  const std::vector<Pt3d>& pts = *m_meshPts;
  m_ptMap.reserve(pts.size());
  for (std::size_t i = 0; i < pts.size(); ++i)
    m_ptMap.emplace(std::make_pair(pts[i].x, pts[i].y), static_cast<int>(i));
  auto lookUp = [this](const std::vector<Pt3d>& a_loop, std::vector<int>& a_idxs) {
    for (const Pt3d& p : a_loop) {
      auto it = m_ptMap.find(std::make_pair(p.x, p.y));
      if (it == m_ptMap.end()) throw std::runtime_error("Polygon point not in mesh points.");
      a_idxs.push_back(it->second);
    }
  };
  m_outerIdxs.clear();
  lookUp(m_outerPoly, m_outerIdxs);
  m_innerIdxs.assign(m_innerPolys.size(), {});
  for (std::size_t i = 0; i < m_innerPolys.size(); ++i) lookUp(m_innerPolys[i], m_innerIdxs[i]);
  m_refineIdxs.clear();
  lookUp(m_refineNodes, m_refineIdxs);
  for (const auto& ring : m_refineRings) lookUp(ring, m_refineIdxs);
}

void MePolyMesherImpl::ForceBoundaries() {
  BSHP<TrBreaklineAdder> adder = TrBreaklineAdder::New();
  adder->SetObserver(m_observer);
  adder->UseTin(m_tin, m_tol);
  adder->InsertBreakline(Closed(m_outerIdxs));
  std::vector<std::vector<int>> inner;
  for (const auto& loop : m_innerIdxs) inner.push_back(Closed(loop));
  adder->InsertBreaklines(inner);
}

void MePolyMesherImpl::DeleteOutsideTriangles() {
  if (m_observer) m_observer->BeginOperation("Deleting triangles outside of polygon.");
  std::vector<std::vector<int>> loops{Closed(m_outerIdxs)};
  for (const auto& loop : m_innerIdxs) loops.push_back(Closed(loop));
  if (m_tin->TrisAdjToPts().size() != m_tin->Points().size()) m_tin->BuildTrisAdjToPts();
  BSHP<TrOuterTriangleDeleter> deleter = TrOuterTriangleDeleter::New();
  deleter->RemoveTrianglesOutside(loops, m_tin);
  if (m_observer) m_observer->EndOperation();
}

void MePolyMesherImpl::Relax() {
  std::vector<int> fixed(m_outerIdxs);
  for (const auto& loop : m_innerIdxs) fixed.insert(fixed.end(), loop.begin(), loop.end());
  fixed.insert(fixed.end(), m_refineIdxs.begin(), m_refineIdxs.end());
  m_relaxer->RelaxMesh(fixed, m_tin);
}

}  // namespace uvo
