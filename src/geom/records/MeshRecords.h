#pragma once
// The node and element records of a two-dimensional mesh: plain structures
// from the C allocator, chained by raw pointers. The mesh subsystem owns
// them (its lists and editing operations); they are defined here, in their
// final layout, because the meshing and triangulation code of the geometry
// kernel works on them.

#include <cstdint>
#include <vector>  // meshLabelParts fills a list of part numbers

struct elementrec;
struct NodeStringList;
struct bcholderrec;  // a node's boundary-condition holder, owned by the node

// One cell of a node's chain of elements; every element embeds one per node
// slot, so the chain of a node holds the elements that use it, the most
// recently linked first.
struct elementptrrec {
  elementrec* element = nullptr;
  elementptrrec* next = nullptr;
};

// One mesh node; a new node is all zero.
struct noderec {
  std::int32_t id = 0;     // 1-based; negated while a renumbering marks it
  std::uint8_t flags = 0;  // working marks of one pass
  // 0 corner, 1 midside at its edge's midpoint, -1 midside moved off it,
  // 2 centre of a nine-node quadrilateral.
  std::int16_t kind = 0;
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;                     // elevation
  double spare = 0.0;                 // carried with the node
  elementptrrec* elements = nullptr;  // null when no element uses the node
  bcholderrec* bc = nullptr;
  double value = 0.0;  // active scalar dataset; z while the elevation is active
  float vx = 0.0f;
  float vy = 0.0f;
  std::int32_t nodestring_refs = 0;  // nodestring entries that hold the node
  noderec* prev = nullptr;
  noderec* next = nullptr;
};

// Element type codes (elementrec::type), as files store them. Codes above
// kElemQuad9 are the special (non-area) elements; 5 to 8 are unassigned.
enum ElementType : std::int32_t {
  kElemNone = 0,  // not set yet
  kElemTri3 = 1,
  kElemTri6 = 2,
  kElemQuad4 = 3,
  kElemQuad8 = 4,
  kElemQuad9 = 9,
  kElemTransition = 10,
  kElemJunction = 11,
  kElemControl = 12,      // control structure, line form
  kElemControlQuad = 13,  // control structure, quadratic quadrilateral form
  kElemLine2 = 14,
  kElemLine3 = 15,
  kElemTypeMin = kElemTri3,
  kElemTypeMax = kElemLine3,
};

// One mesh element. Linear area elements have their corners in slots
// 0 .. n-1 counter-clockwise; quadratic ones have corners in the even slots,
// the midside node of the edge from slot k in slot k + 1, and a nine-node
// quadrilateral its centre in slot 8. A new element is all zero; its
// creator sets the type, the nodes and the material.
struct elementrec {
  std::int32_t id = 0;     // 1-based, given by the list
  std::uint8_t mark = 0;   // scratch mark of searches and flood fills
  std::uint8_t flags = 0;  // bit value 4: selected
  // 1 Tri3, 2 Tri6, 3 Quad4, 4 Quad8, 9 Quad9, 10 transition, 11 junction,
  // 12 and 13 control, 14 Line2, 15 Line3; 0 until the creator sets it.
  std::int32_t type = 0;
  double centroid[3] = {0.0, 0.0, 0.0};
  float value = 0.0f;  // active scalar dataset at the centroid
  std::int32_t node_count = 0;
  noderec* nodes[9] = {};
  elementptrrec links[9];  // links[i] chains this element at nodes[i]
  elementrec* prev = nullptr;
  elementrec* next = nullptr;
  std::int32_t material = 0;  // 901 junction, 904 control structure
};

// The name the meshing kernel's texts use for the same record.
using elemrec = elementrec;

// The nodes of a mesh, newest first from `first`.
struct NodeList {
  std::int32_t count = 0;
  noderec* first = nullptr;
  std::int32_t lastId = 0;  // highest id the list has given
  // Scalar datasets kept by the list; with none the nodes' values follow
  // their elevations.
  std::int32_t datasetCount = 0;

  // Unlinks and frees one node of the list; the node must no longer be used
  // by any element.
  void DeleteNode(noderec* node);
  // Frees every node and resets the list; `datasets` also drops the scalar
  // datasets.
  void Clear(bool datasets);
};

// The elements of a mesh, newest first from `first`.
struct ElementList {
  std::int32_t count = 0;
  elementrec* first = nullptr;
  std::int32_t lastId = 0;  // highest id the list has given

  // A new element at the head of the list (type 0, no nodes, marks clear,
  // the module's default material, id lastId + 1). False and none when
  // memory is exhausted; with `report` that is logged as
  // "Memory error in ElementList::NewElement.".
  bool NewElement(elementrec*& element, bool report = true);
  // Unlinks the element from the list and frees it. Links it still has in
  // its nodes' element lists are removed first, so no node is left pointing
  // at freed memory.
  void DeleteElement(elementrec* element);
  // Frees every element (unlinking it from its nodes) and resets the list.
  void Clear();
  // Joins two neighbouring triangles into one quadrilateral (elMergeTwoTriangles)
  // unless the common edge lies along one of `nodestrings`, or, in the
  // material mode of the mesh module, the materials differ. True when joined.
  bool MergeTrianglePair(elementrec* first, elementrec* second, NodeList* nodes,
                         const NodeStringList* nodestrings = nullptr);
};

// One node reference of a nodestring.
struct nodecellrec {
  noderec* node = nullptr;
  nodecellrec* next = nullptr;
};

// A chain of nodes along which elements are not joined or swapped.
struct nodestringrec {
  std::int32_t count = 0;
  nodecellrec* nodes = nullptr;  // owned
  nodestringrec* next = nullptr;
};

struct NodeStringList {
  std::int32_t count = 0;
  nodestringrec* first = nullptr;  // owned
};

// A two-dimensional mesh.
struct meshrec {
  NodeList nodes;
  ElementList elements;
  NodeStringList nodestrings;
  std::int32_t partCount = 0;           // disjoint parts as last counted by meshLabelParts
  bool suspendBreaklinePoints = false;  // breakline vertices are not turned into nodes

  meshrec() = default;
  meshrec(const meshrec&) = delete;
  meshrec& operator=(const meshrec&) = delete;
  ~meshrec();  // frees the nodestrings, elements and nodes
};

namespace uvo {

// Mesh module settings the record operations read.
struct MeshModuleSettings {
  std::int32_t defaultMaterial = 1;  // material of new elements
  bool materialMode = false;         // join and swap only between equal materials
  double minSwapAngle = 0.0;         // degrees; a swap must leave every angle above it
};
MeshModuleSettings& meshModuleSettings();

// A new node at the head of the list, id lastId + 1, every other field zero.
// False and none when memory is exhausted (logged with `report`).
bool NewMeshNode(NodeList* nodes, noderec*& node, bool report = true);

// ---- element classification ---------------------------------------------

bool elIsSpecialType(const elementrec* element);    // type above 9
bool elIsLinearType(const elementrec* element);     // types 1, 3, 14
bool elIsQuadrilateral(const elementrec* element);  // types 3, 4, 9, 13
// 3 for types 1, 2; 4 for 3, 4, 9, 13; 2 for 10, 12, 14, 15; the node count
// for 11; 0 otherwise.
int elCornerCount(const elementrec* element);
// True when a corner of the element turns clockwise or not at all.
bool elIsIllFormed(const elementrec* element);

// ---- neighbours ------------------------------------------------------------

// The area element (type 9 or below) on the other side of the edge that
// starts at node position `k` (a corner position), or none.
elementrec* elNeighborAcrossEdge(const elementrec* element, int k);
// The corner position where the element's edge towards `other` begins; -1
// when they share no edge.
int elFacingEdge(const elementrec* element, const elementrec* other);
// Numbers the connected parts (elements joined through shared nodes) 1 .. k
// in element-list order of their first element; `labels` is indexed by
// element id. Stores k in the mesh and returns it.
int meshLabelParts(meshrec* mesh, std::vector<int>& labels);

// ---- node element lists ------------------------------------------------------

// Adds the element's link for each corner to the head of that node's element
// list unless already there (the centre of a nine-node quadrilateral only
// while its list is empty). Returns the last link added or found.
elementptrrec* meshLinkElementAdjacency(elementrec* element);
// Removes the element's entry from the node's list; returns the entry that
// followed it, or none when the element was not in the list.
elementptrrec* meshUnlinkElementFromNode(noderec* node, const elementrec* element);
// Removes the element from the element lists of all its nodes.
void meshUnlinkElement(elementrec* element);

// ---- editing of linear triangles ----------------------------------------------

// Makes the element the three-node triangle a, b, c (relinked at its nodes,
// centroid from the corners).
void elSetLinearTriangle(elementrec* e, noderec* a, noderec* b, noderec* c);

// True when an element edge joins the two corner nodes.
bool nodeIsJoinedTo(const noderec* a, const noderec* b);
// The area element (type 9 or below) around `a` that holds the edge b -> a in
// its corner order (the element on the right of a -> b), or none.
elementrec* nodeElementWithEdge(const noderec* a, const noderec* b);
// Splits a quadrilateral (types 3, 4, 9, 13) into two triangles along its
// shorter diagonal (C1-C3 on a tie) unless that leaves a triangle without
// area; the element keeps the first half, the second is a new element of
// the same material. A quadratic quadrilateral gives two six-node triangles
// with a new mid-side node on the diagonal (`nodes` required); a nine-node
// one loses its centre node. Other types are left alone (false). `option`
// is reserved (pass 0).
bool elSplitQuadrilateral(elementrec* element, int option, ElementList* elements, NodeList* nodes);
// Swaps the common edge of two neighbouring three-node triangles. False when
// they are not such a pair, when the quadrilateral they form is not convex,
// when a new angle would not exceed the module's minimum swap angle, or in
// material mode when their materials differ.
bool elSwapEdge(elementrec* first, elementrec* second, bool updateDisplay, ElementList* elements);

}  // namespace uvo

namespace uvo::mesh2d {

// Makes `node` (already in `nodes`, used by no element) a corner of the
// triangulation inside `element` (a four-node quadrilateral is split
// first): when a corner of the element lies within `tol` the node is deleted
// and that corner returned; on an edge the element and its neighbour across
// it are split in two each; otherwise the element is split in three.
// Returns the node now in the mesh, or none when the point is not in the
// element within `tol`.
noderec* InsertNodeInElement(NodeList* nodes, ElementList* elements, noderec* node,
                             elementrec* element, double tol);
// The linear area element that contains (x, y) within `tol`, or none.
elementrec* FindElementContaining(ElementList* elements, double x, double y, double tol);

}  // namespace uvo::mesh2d
