#pragma once
// Fast classifier of one closed boundary. The boundary's box is cut into
// equal horizontal strips; within a strip the edges touching it form
// x-clusters (runs of edges with overlapping x ranges), each carrying the
// inside state of the gap just left of it, so a query looks at the edges of
// one cluster at most.

#include <vector>

#include "core/objects/Pt3Fwd.h"
#include "geom/pip/PointInPolyBase.h"

struct vertexrec;
struct noderec;
struct elementrec;
struct trianglerec;
namespace uvo {
struct fpolyrec;
}

namespace uvo {
// Holds a TIN triangle (kind 2): its three vertices in order with their
// single-precision values widened; a null triangle only sets the kind and
// clears the source.
void geoIterSetTriangle(SurfaceTri& tri, trianglerec* triangle, int index);
}  // namespace uvo

// The tolerance of every classifier's strip, cluster, crossing and on-edge
// tests: 1e-5 until set; each build sets it to 1e-10 of its boundary's x
// extent, and callers may assign it before querying. Shared by the process:
// classifiers are built and queried on one thread at a time.
extern double fastPipTolerance;

// One boundary point and the source it came from: the TIN vertex (TIN
// boundary), the mesh node (mesh boundary) or its index in its own loop.
struct PipPoint {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  vertexrec* vertex = nullptr;
  noderec* node = nullptr;
  int index = 0;
};

// Positions in the point list; p1 is the end with the smaller x.
struct PipEdge {
  int p1 = 0;
  int p2 = 0;
};

struct PipCluster {
  bool inside = false;  // state of the region just left of the cluster
  double xmin = 0.0;    // widened by the tolerance
  double xmax = 0.0;
  std::vector<int> edges;  // positions in the edge list, by smaller x
};

struct PipStrip {
  std::vector<PipCluster> clusters;  // ordered by x, disjoint
};

class EFastPointInPoly : public PointInPolyBase {
 public:
  enum Kind : int { TIN_BOUNDARY = 0, MESH_BOUNDARY = 1, POLYGON_LOOPS = 2 };

  EFastPointInPoly();
  ~EFastPointInPoly() override;
  EFastPointInPoly(const EFastPointInPoly&);
  EFastPointInPoly& operator=(const EFastPointInPoly&);

  // ---- building ----
  bool SetupFromTin(scatterrec* set) override;
  bool SetupFromTriangles(VertexList* header, TriangleList* triangles) override;
  void SetupFromMesh(meshrec* mesh, void* unused) override;
  // One closed loop given open (the first point is not repeated).
  bool SetupFromPoints(const std::vector<uvo::Pt3d>& points);
  // The feature polygon's outer loop and its holes.
  bool SetupFromPolygon(uvo::fpolyrec* polygon);
  // The same from loops already gathered: the outer loop first, then the
  // holes.
  bool SetupFromLoops(const std::vector<std::vector<uvo::Pt3d>>& loops);

  void AddLoop(int n, const uvo::Pt3d* points);
  // Two point records (coordinates and source), joined later by PairEdges.
  void AddEdgePoints(const PipPoint& p1, const PipPoint& p2);
  void PairEdges();
  void BuildStrips();
  void ClearBoundary();

  // ---- queries ----
  int ClassifyPoint(const uvo::Pt3d& point, SurfaceTri* tri) const override;
  using PointInPolyBase::ClassifyPoint;
  void ClassifyPointAndCollect(const uvo::Pt3d& point, std::vector<SurfaceTri>& tris,
                               std::vector<int>& results) const override;
  int ClassifyPointWithDistance(const uvo::Pt3d& point, double& distance,
                                double& length) const override;
  bool FirstCrossing(const uvo::Pt3d& start, const uvo::Pt3d& end, uvo::Pt3d& crossing,
                     SurfaceTri* tri, int* edgeIndex) const override;

  void GetBoundaryExtents(double& xmin, double& xmax, double& ymin, double& ymax) const;
  int NearestBoundaryPoint(const uvo::Pt3d& point) const;
  bool NearestPointSurface(const uvo::Pt3d& point, SurfaceTri& tri) const;
  bool NearestPointContaining(const uvo::Pt3d& point, SurfaceTri& tri) const;

  // The owner of an edge: the TIN triangle or mesh element written into
  // `tri`, or for loops the edge's index in its loop. `tri` and `edgeIndex`
  // may be null.
  bool FindEdgeOwner(int edge, SurfaceTri* tri, int* edgeIndex) const;

  int GetKind() const { return m_kind; }
  void SetKind(int kind) { m_kind = kind; }
  const std::vector<PipStrip>& GetStrips() const { return m_strips; }
  const std::vector<PipPoint>& GetPoints() const { return m_points; }
  const std::vector<PipEdge>& GetEdges() const { return m_edges; }
  double GetStripHeight() const { return m_stripHeight; }

  // Used by the composite while it distributes mesh edges over members.
  void ReserveMeshLists();

 private:
  int StripIndex(double y) const;
  void GrowBox(double x, double y);
  void AppendEdge(int pa, int pb);
  void AddEdgeToStrip(PipStrip& strip, int edge);
  void SetStripParity(PipStrip& strip, double yMid);
  int CountCrossings(const PipCluster& cluster, double x, double y, bool allEdges, bool& onEdge,
                     int* hEdge, int* vEdge) const;
  double HorizontalDistance(int edge, double x, double y) const;
  double VerticalDistance(int edge, double x, double y) const;
  int FindCluster(const PipStrip& strip, double x, bool& inCluster, bool& beyond) const;
  void TwoNearestEdges(const PipCluster& cluster, double x, double y, int& e1, int& e2) const;
  bool Confirm(bool found, const uvo::Pt3d& point, SurfaceTri& tri) const;
  bool SearchAdjacent(const uvo::Pt3d& point, int e1, int e2, SurfaceTri& tri) const;
  double EdgeDistance(int edge, double x, double y, double tol) const;

  // crossing search
  void FindClusterForSegment(const PipStrip& strip, double x, int& holding, int& left,
                             int& right) const;
  bool StripFirstCrossing(int strip, const uvo::Pt3d& s, const uvo::Pt3d& e, uvo::Pt3d& x,
                          SurfaceTri* tri, int* edgeIndex) const;
  bool ScanClustersForCrossing(const PipStrip& strip, const uvo::Pt3d& s, const uvo::Pt3d& e,
                               int left, int right, uvo::Pt3d& x, SurfaceTri* tri,
                               int* edgeIndex) const;
  bool ClusterFirstCrossing(const PipCluster& cluster, const uvo::Pt3d& s, const uvo::Pt3d& e,
                            uvo::Pt3d& x, int& edge) const;

  int m_kind = POLYGON_LOOPS;
  double m_xmin;
  double m_xmax;
  double m_ymin;
  double m_ymax;
  double m_stripHeight = 0.0;
  double m_stripSpacing = 0.0;
  std::vector<PipStrip> m_strips;
  std::vector<PipPoint> m_points;
  std::vector<PipEdge> m_edges;
};
