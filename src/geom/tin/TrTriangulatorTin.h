#pragma once
// Triangulates the vertices of a scatter set in place: the core reads the
// vertex list in order and each triangle of non-zero plan area becomes a new
// triangle of the set's triangle list. The caller removes old triangles
// first; the set must not change its vertex list during the run.

#include <vector>

#include "geom/tin/TrTriangulator.h"

struct VertexList;
struct TriangleList;
struct vertexrec;

namespace uvo {

class TrTriangulatorTin : public TrTriangulator {
 public:
  TrTriangulatorTin(VertexList* a_vertices, TriangleList* a_triangles);
  ~TrTriangulatorTin() override;

  // Adds a vertex per point at the head of the list, last point first: x, y
  // from the point, z 0 and the single-precision value the point's z.
  void AddPoints(const std::vector<Pt3d>& a_pts) override;
  int CurrentPointId() override;
  // (0, 0, 0) once the walk has passed the last vertex.
  Pt3d CurrentPointLocation() override;
  int PointCount() override;
  void NextPoint() override;
  void BeginTriangles() override;
  void EndTriangulation() override;
  void AddTriangle(int a_id1, int a_id2, int a_id3) override;

 private:
  int m_currentId = 1;
  TriangleList* m_triangles;
  std::vector<vertexrec*> m_nodeTable;
  VertexList* m_vertices;
  vertexrec* m_currentVertex;
};

}  // namespace uvo
