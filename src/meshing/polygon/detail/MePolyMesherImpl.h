#pragma once
// The single-polygon mesher's implementation, declared here so that the
// engine's own code and tests can reach MeshSinglePolygon.

#include <unordered_map>
#include <utility>
#include <vector>

#include "meshing/polygon/MePolyMesher.h"

namespace uvo {

class InterpBase;
class MePolyPaverToMeshPts;
class MePolyRedistributePts;
class MeRefinePtsToPolys;
class MeRelaxer;
class TrTin;

// Exact (x, y) of a point, hashed for lookups that ignore z.
struct MeXyHash {
  std::size_t operator()(const std::pair<double, double>& a_xy) const noexcept {
    const std::size_t h1 = std::hash<double>()(a_xy.first);
    const std::size_t h2 = std::hash<double>()(a_xy.second);
    return h1 ^ (h2 + 0x9e3779b97f4a7c15ULL + (h1 << 6) + (h1 >> 2));
  }
};
using MeXyMap = std::unordered_map<std::pair<double, double>, int, MeXyHash>;

class MePolyMesherImpl : public MePolyMesher {
 public:
  MePolyMesherImpl();
  ~MePolyMesherImpl() override;
  bool MeshPolygon(const MeMeshingInput& a_input, int a_polyIdx, std::vector<Pt3d>& a_points,
                   std::vector<int>& a_triangles, std::vector<int>& a_cells) override;
  void SetObserver(BSHP<Observer> a_observer) override;
  void RefinePtsTakenIn(std::vector<Pt3d>& a_refinePts) override;
  // Meshes a polygon given directly: no refine points, no size setup and no
  // patch corners; the size setup, refine results and elevation function of
  // the previous polygon stay in force.
  virtual bool MeshSinglePolygon(const std::vector<Pt3d>& a_outerPoly,
                                 const std::vector<std::vector<Pt3d>>& a_innerPolys, double a_bias,
                                 std::vector<Pt3d>& a_points, std::vector<int>& a_triangles);

 private:
  void SetOuterPolygon(const std::vector<Pt3d>& a_outerPoly);
  void RotateToLowerLeft();
  bool MeshPrepared(std::vector<Pt3d>& a_points, std::vector<int>& a_triangles,
                    std::vector<int>& a_cells);
  void GenerateMeshPoints();
  void Triangulate();
  void FindPolygonIndices();
  void ForceBoundaries();
  void DeleteOutsideTriangles();
  void Relax();

  std::vector<Pt3d> m_outerPoly;
  std::vector<std::vector<Pt3d>> m_innerPolys;
  std::vector<std::vector<Pt3d>> m_refineRings;
  std::vector<Pt3d> m_refineNodes;
  std::vector<Pt3d> m_otherRefinePts;
  BSHP<std::vector<Pt3d>> m_meshPts;
  BSHP<TrTin> m_tin;
  BSHP<MePolyRedistributePts> m_redist;
  BSHP<MePolyPaverToMeshPts> m_paver;
  BSHP<MeRefinePtsToPolys> m_refiner;
  BSHP<MeRelaxer> m_relaxer;
  std::vector<int> m_patchCells;
  double m_bias = 1.0;
  std::vector<int> m_outerIdxs;
  std::vector<std::vector<int>> m_innerIdxs;
  std::vector<int> m_refineIdxs;
  std::vector<int> m_patchCorners;
  double m_tol = 1e-9;
  BSHP<Observer> m_observer;
  Pt3d m_min, m_max;
  MeXyMap m_ptMap;
  BSHP<InterpBase> m_elevFunc;
};

}  // namespace uvo
