#pragma once
// The records of a scatter set's TIN: its vertices and triangles, plain
// structures chained by raw pointers. The scatter subsystem owns them (its
// pools, lists and operations); they are defined here, in their final
// layout, because the triangulation and point-in-polygon code of the
// geometry kernel works on them.
//
// Adjacency between triangles is not stored: two triangles are neighbours
// across an edge when one holds the directed edge a -> b and the other
// b -> a. Each vertex chains the corner links of the triangles that use it.

#include <cstdint>
#include <list>  // a breakline's vertices in order
#include <map>   // a set's breaklines by number
#include <set>   // a breakline's vertices for lookup

struct trianglerec;
struct elementrec;
struct NodeList;
struct ElementList;

// One corner of a triangle in the chain of triangles around a vertex.
struct trianglelinkrec {
  trianglerec* owner = nullptr;  // always the triangle the link lives in
  trianglelinkrec* next = nullptr;
};

// One scatter vertex. A record taken from the vertex pool is reset to these
// values.
struct vertexrec {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;             // elevation: the active scalar dataset's value
  std::uint8_t display = 16;  // copied with the vertex, read only by the display
  std::uint8_t flags = 0;     // scratch bits of one running operation
  vertexrec* next = nullptr;  // older vertex
  vertexrec* prev = nullptr;  // newer vertex
  char* name = nullptr;       // owned; null when unnamed
  int id = 0;                 // 1-based; index + 1 into every dataset of the set
  float value = 0.0f;         // single-precision copy of z
  float vx = 0.0f;            // active vector dataset
  float vy = 0.0f;
  trianglelinkrec* triangles = nullptr;  // head of the corner links of its triangles
  std::int32_t savedId = 0;              // work field of one operation at a time
};

// One triangle; corners counter-clockwise, edge k from vertex[k] to
// vertex[(k + 1) % 3] with the triangle on its left. These are the values
// of a fresh record from the triangle pool.
struct trianglerec {
  trianglerec* next = nullptr;
  trianglerec* prev = nullptr;
  vertexrec* vertex[3] = {nullptr, nullptr, nullptr};
  trianglelinkrec link[3];  // link[k] is chained at vertex[k]
  std::int32_t id = -1;     // shown in messages; indexes the triangle activity
  std::int32_t mark = 0;    // work field of one pass (retriangulation; boundary peeling: 1 removed)
  std::int32_t attribute = -1;  // copied with the set
  std::uint8_t flag = 1;        // copied with the set
};

// The triangles of one TIN, doubly linked from first.
struct TriangleList {
  std::int32_t count = 0;
  trianglerec* first = nullptr;
};

// The names the geometry kernel's own texts use for the same records.
using vertrec = vertexrec;
using trirec = trianglerec;

// The vertices of one set, newest first from `head`. Ids of a freshly built
// list run 1 .. count from the oldest vertex (the tail) to the newest.
struct VertexList {
  vertexrec* head = nullptr;
  std::uint8_t extentsValid = 0;             // cleared by every insertion and removal
  double extents[4] = {0.0, 0.0, 0.0, 0.0};  // min x, min y, max x, max y
  std::int32_t count = 0;

  VertexList() = default;
  VertexList(const VertexList&) = delete;
  VertexList& operator=(const VertexList&) = delete;
  ~VertexList();  // frees every vertex

  // A fresh vertex at the head, id count + 1.
  void NewVertex(vertexrec*& vertex);
  // Unlinks and frees one vertex (and its name); its triangles must be gone.
  void RemoveVertex(vertexrec* vertex);
  // Frees every vertex; head none, count 0.
  void Clear();
};

// One breakline of a scatter set: its vertices in order and the same
// vertices as a set. The vertices belong to the set's vertex list.
struct ScatterBreakline {
  std::list<vertexrec*> vertices;
  std::set<vertexrec*> members;

  // Puts `vertex` between `before` and `after` when they are adjacent in the
  // list (either order); when only one of them is in the list, next to it at
  // the front or back end it occupies; otherwise nothing. True when inserted.
  bool Insert(vertexrec* before, vertexrec* after, vertexrec* vertex);
  bool Contains(const vertexrec* vertex) const;
};

// A scatter (TIN) set: its vertices, the triangles over them and its
// breaklines (numbered, processed in number order).
struct scatterrec {
  VertexList vertices;
  TriangleList triangles;
  std::map<int, ScatterBreakline> breaklines;

  scatterrec() = default;
  scatterrec(const scatterrec&) = delete;
  scatterrec& operator=(const scatterrec&) = delete;
  ~scatterrec();  // frees the triangles, then the vertices
};

// A located triangle or mesh sub-triangle of the surface search.
struct SurfaceTri {
  std::int32_t index = 0;  // sub-triangle of an element: its first corner position
  double x[3] = {0.0, 0.0, 0.0};
  double y[3] = {0.0, 0.0, 0.0};
  double z[3] = {0.0, 0.0, 0.0};
  double value[3] = {0.0, 0.0, 0.0};
  // 0 none, 1 mesh element, 2 TIN triangle, 3 freshly initialised.
  std::int32_t kind = 0;
  void* source = nullptr;  // the elementrec or trianglerec held; not owned

  elementrec* Element() const { return kind == 1 ? static_cast<elementrec*>(source) : nullptr; }
  trianglerec* Triangle() const { return kind == 2 ? static_cast<trianglerec*>(source) : nullptr; }
};

namespace uvo {

// ---- triangles ------------------------------------------------------------

// A new triangle at the head of the list; false and none when the list is
// missing.
bool trisNewTriangle(TriangleList* list, trianglerec*& triangle);
// Chains the triangle into its three vertices' triangle links. With
// `checkDuplicate`, refuses (false) a triangle whose three vertices already
// form a triangle around its first vertex.
bool trisLinkToVertices(trianglerec* triangle, bool checkDuplicate);
// Removes the triangle from its vertices' links and from the set's list,
// then frees it.
void trisDeleteTriangle(scatterrec* set, trianglerec* triangle);
// The same on a bare list.
void trisDeleteTriangle(TriangleList* list, trianglerec* triangle);
// Frees every triangle of the list, clearing the links of their vertices.
void trisClear(TriangleList* list);
// The triangle around `a` in which `b` is the corner after `a`, or none.
trianglerec* trisTriangleWithEdge(const vertexrec* a, const vertexrec* b);
// True when a triangle around `a` has `b` as the corner after or before it.
bool trisVerticesJoined(const vertexrec* a, const vertexrec* b);

// ---- surface search --------------------------------------------------------

// Makes a mesh the target of the surface search (mode 1).
void geoSetSearchTargetTin(NodeList* nodes, ElementList* elements);
// Makes a scatter set's vertices and triangles the target (mode 2).
void geoSetSearchTargetMesh(VertexList* vertices, TriangleList* triangles);
// The current target's mode: 0 none, 1 mesh, 2 scatter set.
int geoSearchTargetMode();

// The triangle across edge i (corners i and (i + 1) mod 3), or none on the
// boundary.
trianglerec* geoTriEdgeNeighbor(const trianglerec* triangle, int edge);

// A new context: kind 3, nothing held.
void geoIterInit(SurfaceTri& tri);
// Clears a used context: index 0, corners and values 0, kind 0, no source.
void geoIterReset(SurfaceTri& tri);
// Holds a mesh element (kind 1): a triangular element gives its three corner
// nodes; any other its sub-triangle at `index` (that corner, the next corner
// and the element's centroid with its value). Without an element only the
// kind is set.
void geoIterSetElement(SurfaceTri& tri, elementrec* element, int index);
// True when (x, y) lies in the triangle or element the context holds, within
// the global tolerance.
bool geoIterContainsPoint(double x, double y, const SurfaceTri& tri);
bool geoIterHoldsPoint(double x, double y, const SurfaceTri& tri);

// ---- editing ------------------------------------------------------------------

// Exchanges the common diagonal of two neighbouring triangles. False when
// either is missing or they share no edge, when a new triangle would not have
// positive area, or with `strict` when an angle of the new triangles lies
// outside 0.01 to 179.99 degrees.
bool trisSwapEdge(trianglerec* first, trianglerec* second, bool strict);

// The duplicate-vertex tolerance of the scatter options, in display units
// (the stored value divided by 111240 in a geographic display system).
double scatVertexTolerance();
// Sets the stored tolerance and whether the display system is geographic.
void scatSetVertexTolerance(double tolerance, bool geographic);

}  // namespace uvo
