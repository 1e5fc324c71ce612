#include "geom/pip/PointInPolyComposite.h"

#include <vector>

#include "geom/mesh/EElementEdgeIterator.h"
#include "geom/primitives/Pt3.h"
#include "geom/primitives/geoms.h"
#include "geom/records/MeshRecords.h"
#include "geom/records/ScatterRecords.h"

using uvo::Pt3d;

PointInPolyComposite::PointInPolyComposite(int n)
    : m_members(static_cast<std::size_t>(n > 0 ? n : 0)) {}

PointInPolyComposite::~PointInPolyComposite() = default;

std::unique_ptr<PointInPolyBase> NewPointInPoly(const meshrec* mesh) {
  const int parts = mesh ? mesh->partCount : 0;
  if (parts < 2) return std::make_unique<EFastPointInPoly>();
  return std::make_unique<PointInPolyComposite>(parts);
}

void PointInPolyComposite::SetupFromMesh(meshrec* mesh, void* /*unused*/) {
  for (auto& m : m_members) m.ClearBoundary();
  if (!mesh) return;
  const int stored = mesh->partCount;
  std::vector<int> labels;
  if (uvo::meshLabelParts(mesh, labels) != stored) return;

  for (auto& m : m_members) {
    m.SetKind(EFastPointInPoly::MESH_BOUNDARY);
    m.ReserveMeshLists();
  }
  const int members = static_cast<int>(m_members.size());
  uvo::EElementEdgeIterator it;
  it.SetBoundaryOnly();
  for (it.Begin(mesh->elements.first); !it.IsDone(); it.Advance()) {
    const elementrec* el = it.Element();
    if (!el || el->id < 0 || el->id >= static_cast<int>(labels.size())) continue;
    const int member = labels[el->id] - 1;
    if (member < 0 || member >= members) continue;
    const auto nodes = it.GetEdgeNodes();
    if (!nodes.first || !nodes.second) continue;
    PipPoint a, b;
    a.x = nodes.first->x;
    a.y = nodes.first->y;
    a.z = nodes.first->z;
    a.node = nodes.first;
    b.x = nodes.second->x;
    b.y = nodes.second->y;
    b.z = nodes.second->z;
    b.node = nodes.second;
    m_members[member].AddEdgePoints(a, b);
  }
  for (auto& m : m_members) {
    m.PairEdges();
    m.BuildStrips();
  }
}

int PointInPolyComposite::ClassifyPoint(const Pt3d& point, SurfaceTri* tri) const {
  for (const auto& m : m_members) {
    const int r = m.ClassifyPoint(point, tri);
    if (r != 0) return r;
  }
  return 0;
}

void PointInPolyComposite::ClassifyPointAndCollect(const Pt3d& point, std::vector<SurfaceTri>& tris,
                                                   std::vector<int>& results) const {
  for (const auto& m : m_members) m.ClassifyPointAndCollect(point, tris, results);
}

int PointInPolyComposite::ClassifyPointWithDistance(const Pt3d& point, double& distance,
                                                    double& length) const {
  distance = length = -9999.0;
  for (const auto& m : m_members) {
    double d = -9999.0, l = -9999.0;
    const int r = m.ClassifyPointWithDistance(point, d, l);
    if (d >= 0.0 && (distance < 0.0 || d < distance)) {
      distance = d;
      length = l;
    }
    if (r != 0) return r;
  }
  return 0;
}

bool PointInPolyComposite::FirstCrossing(const Pt3d& start, const Pt3d& end, Pt3d& crossing,
                                         SurfaceTri* tri, int* edgeIndex) const {
  double best = 1.01;
  bool found = false;
  const double len = uvo::gmDistance2D(end, start);
  for (const auto& m : m_members) {
    SurfaceTri fresh;
    uvo::geoIterInit(fresh);
    Pt3d x;
    int idx = 0;
    if (!m.FirstCrossing(start, end, x, &fresh, &idx)) continue;
    const double t = uvo::gmDistance2D(x, start) / len;
    if (best - t > 1e-6 && !uvo::gmEqualWithTolerance(x.x, x.y, start.x, start.y)) {
      best = t;
      crossing = x;
      if (tri) *tri = fresh;
      if (edgeIndex) *edgeIndex = idx;
      found = true;
    }
  }
  return found;
}
