#pragma once
// Triangulates the nodes of a two-dimensional mesh in place: the core reads
// the mesh's nodes in list order and each triangle becomes a new three-node
// element of the element list. The caller removes old elements first; the
// mesh must not change its node list during the run.

#include <vector>

#include "geom/tin/TrTriangulator.h"

struct meshrec;
struct noderec;
struct ElementList;

namespace uvo {

class TrTriangulatorMesh : public TrTriangulator {
 public:
  TrTriangulatorMesh(meshrec* a_mesh, ElementList* a_elements);
  ~TrTriangulatorMesh() override;

  void AddPoints(const std::vector<Pt3d>& a_pts) override;  // does nothing
  int CurrentPointId() override;
  // (0, 0, 0) once the walk has passed the last node.
  Pt3d CurrentPointLocation() override;
  int PointCount() override;
  void NextPoint() override;
  void BeginTriangles() override;
  void EndTriangulation() override;
  void AddTriangle(int a_id1, int a_id2, int a_id3) override;

 private:
  ElementList* m_elements;
  int m_currentId = 1;
  meshrec* m_mesh;
  noderec* m_currentNode;
  std::vector<noderec*> m_nodeTable;
};

}  // namespace uvo
