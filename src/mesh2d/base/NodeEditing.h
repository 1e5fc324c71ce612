#pragma once
// Node editing passes of the two-dimensional mesh core that the meshing
// kernel runs on its work mesh: merging duplicate nodes, inserting a point
// into a triangulated mesh, and refreshing the element geometry after the
// nodes changed.

#include <memory>

struct noderec;
struct elementrec;
struct NodeList;
struct ElementList;
struct meshrec;

namespace uvo::mesh2d {

// A search context over the nodes of a mesh for a run of point insertions:
// a grid of the nodes answers the nearest node, and the element holding a
// point is found by walking from that node's elements. It holds node
// pointers: while it lives, nodes are added and removed only through
// InsertPoint with this context, and none are moved.
class MeshSearch {
 public:
  explicit MeshSearch(const NodeList* nodes);
  ~MeshSearch();
  MeshSearch(const MeshSearch&) = delete;
  MeshSearch& operator=(const MeshSearch&) = delete;

  void Add(noderec* node);
  // The nearest node and its squared distance; none when there is no node.
  noderec* Nearest(double x, double y, double& dist2) const;

 private:
  struct Grid;
  std::unique_ptr<Grid> m_grid;
};

// Option bits of RemoveDuplicateNodes.
enum DuplicateNodeOptions : int {
  kDuplicatesSelect = 1,  // select the duplicates
  kDuplicatesDelete = 2,  // select, then delete them after the search
  kDuplicatesReport = 4,  // show "%s duplicate node%s found."
  kDuplicatesMerge = 8,   // merge each into the node it duplicates; deletion retriangulates
};

// Finds the nodes that lie within `tol` (x/y distance) of a node earlier in
// list order and treats them as the option bits say. In a mesh without
// linear elements only nodes of the same midside kind are duplicates; nodes
// of junction and control elements are never touched. `mesh` (may be none)
// gives the nodestrings that are re-pointed. Returns the number of
// duplicates, -1 for fewer than two nodes, -2 when memory ran out (reported
// as "noDuplicateNodes").
int RemoveDuplicateNodes(NodeList* nodes, meshrec* mesh, double tol, int options);

// Inserts the point into a mesh of linear triangles and quadrilaterals: a
// node of the element under the point within `tol` in x and in y, or the
// nearest node within `tol`, is reused; otherwise a new node (z given, the
// scalar value z while the list keeps no datasets) splits the element, and
// the split elements are made Delaunay again. `mesh` (may be none) is the
// mesh the lists belong to. With a search context the element and the
// nearest node are found through it (and a new node is added to it);
// without, every element and node is looked at. Returns the node, or none
// when the point lies outside every element and no node is near.
noderec* InsertPoint(double x, double y, double z, NodeList* nodes, ElementList* elements,
                     meshrec* mesh, double tol, MeshSearch* search = nullptr);

// Recomputes the centroid and mean value of every element of the mesh.
void VisitRangeItems(meshrec* mesh, NodeList* nodes);

}  // namespace uvo::mesh2d

// Inserts `node` (in `nodes`, used by no element) into the linear `element`
// that holds it: a quadrilateral is split first; on an edge the triangle and
// the one across that edge are split into four (the node keeps its place),
// on a boundary edge the triangle is split into two (the node moved onto the
// edge), inside it is split into three; the new triangles are made Delaunay
// with their outer neighbours. When the node coincides with a corner it is
// deleted and set to none. A node that is not inserted (quadratic or special
// element, or outside the element by more than `tol`) is left as it was.
void noInsertNodeInElement(NodeList* nodes, ElementList* elements, noderec*& node,
                           elementrec* element, double tol);
