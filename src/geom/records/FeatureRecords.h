#pragma once
// The feature records of a map coverage: points (nodes, isolated points and
// arc vertices), arcs, arc groups and polygons, plain structures linked by
// raw pointers, with per-feature attribute records held through shared
// pointers. The feature-geometry subsystem owns them (their lists, the
// coverage and every operation); they are defined here, in their final
// layout, because the meshing and point-in-polygon code of the geometry
// kernel works on them. Coordinates are doubles, ids 32-bit.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>  // the point and loop lists of the feature operations

#include "geom/primitives/Pt3.h"  // points are filled in by value

namespace uvo {
class coveragerec;
struct fpointrec;
struct farcrec;
struct fpolyrec;
}  // namespace uvo

// The coverage type's property objects behind the attribute records.
class EFNodeProperties;
class EFArcProperties;
class EFPolyProperties;

namespace uvo {

// Attributes of a node or isolated point, made empty with the feature and
// filled by the coverage type's hooks.
struct fnodeattrec {
  EFNodeProperties* properties = nullptr;
  std::uint8_t blockKind = 1;  // the model-specific block made last; 1 none
  void* blocks[3] = {nullptr, nullptr, nullptr};
};

// Attributes of an arc or an arc group (one layout).
struct farcattrec {
  EFArcProperties* properties = nullptr;
  std::uint8_t blockKind = 0;
  void* blocks[4] = {nullptr, nullptr, nullptr, nullptr};
};
struct farcgroupattrec : farcattrec {};

// Attributes of a polygon.
struct fpolyattrec {
  EFPolyProperties* properties = nullptr;
  int material = -1;  // -1: no material
  std::uint8_t blockKind = 1;
  void* blocks[2] = {nullptr, nullptr};
};

}  // namespace uvo

// One arc in the arc list of a node.
struct farclinkrec {
  uvo::farcrec* arc = nullptr;
  farclinkrec* next = nullptr;
};

// The node part of a node or isolated point.
struct fpointnoderec {
  int id = 0;
  farclinkrec* arcs = nullptr;  // the arcs that end here
  std::shared_ptr<uvo::fnodeattrec> attributes;
};

// One cell of an arc's vertex list.
struct fvertexrec {
  uvo::fpointrec* vertex = nullptr;  // kind 'v'
  fvertexrec* next = nullptr;
  fvertexrec* prev = nullptr;
};

// An arc's membership in one polygon loop; a free cell has no polygon and
// direction 255.
struct farcsiderec {
  uvo::fpolyrec* polygon = nullptr;
  uvo::farcrec* arc = nullptr;  // the owning arc while the cell is in a loop
  std::uint8_t reversed = 255;  // direction of the traversal; 255 while free
  farcsiderec* next = nullptr;  // next cell of the same loop
};

// One arc of an arc group.
struct farcgroupmember {
  uvo::farcrec* arc = nullptr;
  farcgroupmember* next = nullptr;
};

// One hole of a polygon.
struct fpolyholerec {
  farcsiderec* loop = nullptr;
  fpolyholerec* next = nullptr;
};

namespace uvo {

// A node ('n'), isolated point ('p') or arc vertex ('v').
struct fpointrec {
  int workFlags = 0;  // bits used inside one operation only
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  fpointrec* next = nullptr;  // within the node list or the point list
  fpointrec* prev = nullptr;
  fpointnoderec* node = nullptr;  // nodes and points; null for vertices
  coveragerec* coverage = nullptr;
  std::uint8_t shown = 1;
  char kind = 0;
  std::uint8_t selected = 0;
};

struct farcrec {
  int id = 0;
  fpointrec* firstNode = nullptr;
  fpointrec* lastNode = nullptr;   // the first node again for a closed arc
  fvertexrec* vertices = nullptr;  // null for a straight arc
  // sides[0]: a loop that runs the arc from its last node to its first
  // (with clockwise outer loops, the polygon on the left); sides[1] the
  // other way.
  farcsiderec sides[2];
  farclinkrec links[2];  // in the arc lists of the first and the last node
  farcrec* next = nullptr;
  farcrec* prev = nullptr;
  coveragerec* coverage = nullptr;
  std::shared_ptr<farcattrec> attributes;
  double midpoint[3] = {0.0, 0.0, 0.0};
  std::uint8_t selected = 0;
  std::uint8_t shown = 1;
  int traceFlags = 1;
  std::uint8_t grouped = 0;  // 1 while in at least one arc group
  double elevation = 0.0;
  int frontFlags = 0;  // paving front flag word; copies and cut pieces keep it

  farcrec() {
    for (farcsiderec& side : sides) side.arc = this;
    for (farclinkrec& link : links) link.arc = this;
  }
  // A new arc of the coverage: no id, no nodes or vertices, free side cells,
  // shown, trace flags 1.
  farcrec(coveragerec* a_coverage, std::shared_ptr<farcattrec> a_attributes);
  farcrec(const farcrec&) = delete;
  farcrec& operator=(const farcrec&) = delete;

  // Vertices plus the two end nodes.
  int PointCount() const;
  // Box of the end nodes and the vertices; both corners (0, 0, 0) for an arc
  // without a first node.
  void GetExtents(Pt3d& mn, Pt3d& mx) const;
  // One of the polygons beside the arc (null when neither side has one),
  // chosen by the orientation of the reference side's outer ring and that
  // side's direction flag, so that the answer does not depend on which of
  // the two side cells a loop happened to take.
  fpolyrec* SidePolygon(bool second) const;
  fpolyrec* SidePolygon1() const { return SidePolygon(false); }
  fpolyrec* SidePolygon2() const { return SidePolygon(true); }
  std::uint8_t GetShowFlag() const { return shown; }
};

struct farcgrouprec {
  int id = 0;
  std::uint8_t selected = 0;
  farcgroupmember* members = nullptr;
  farcgrouprec* next = nullptr;
  coveragerec* coverage = nullptr;
  std::shared_ptr<farcgroupattrec> attributes;
};

struct fpolyrec {
  int id = 0;  // 0: the universal polygon
  double label[3] = {-1.0, -1.0, -1.0};
  farcsiderec* outer = nullptr;  // null for the universal polygon
  fpolyholerec* holes = nullptr;
  fpolyrec* next = nullptr;
  fpolyrec* prev = nullptr;
  coveragerec* coverage = nullptr;
  std::shared_ptr<fpolyattrec> attributes;
  int workMark = 0;
  std::uint8_t state = 1;
  std::uint8_t selected = 0;
};

}  // namespace uvo

// List headers of a coverage's points (nodes with arc vertices, or isolated
// points), arc groups and polygons. The arc list, which also carries the
// arc selection signal, belongs with the coverage.
struct fpointlisttype {
  uvo::fpointrec* first = nullptr;
  uvo::fpointrec* last = nullptr;
  int count = 0;
  std::uint8_t gaps = 0;  // ids may no longer be consecutive
};

struct farcgrouplisttype {
  uvo::farcgrouprec* first = nullptr;
  int count = 0;
  std::uint8_t gaps = 0;
};

struct fpolylisttype {
  uvo::fpolyrec* first = nullptr;
  uvo::fpolyrec* last = nullptr;
  int count = 0;
  std::uint8_t gaps = 0;
};

struct farclisttype {
  uvo::farcrec* first = nullptr;
  uvo::farcrec* last = nullptr;
  int count = 0;
  std::uint8_t gaps = 0;
};

namespace uvo {

// A map coverage: owns its feature points, arcs, arc groups and polygons
// (every record reachable from its lists, with their link cells) and frees
// them when it goes.
class coveragerec {
 public:
  coveragerec() = default;
  explicit coveragerec(std::string a_name) : m_name(std::move(a_name)) {}
  ~coveragerec();
  coveragerec(const coveragerec&) = delete;
  coveragerec& operator=(const coveragerec&) = delete;

  std::string GetName() const { return m_name; }
  // Renames the coverage; the project tree (geom/Services.h) may answer the
  // name made unique among its siblings, which the coverage then takes.
  void SetName(const std::string& name);

  // Frees every feature record; the lists become empty.
  void Clear();

  fpointlisttype nodes;   // nodes ('n') and arc vertices ('v')
  fpointlisttype points;  // isolated points ('p')
  farclisttype arcs;
  farcgrouplisttype arcGroups;
  fpolylisttype polygons;
  int nextPointId = 1;  // ids given to the next new node or point
  int nextArcId = 1;

 private:
  std::string m_name;
};

// The working coverage (null when none); a coverage that is destroyed stops
// being the working one. With `refresh` the project tree selects its item and
// the view is redrawn (geom/Services.h).
void feSetActiveCoverage(coveragerec* coverage, bool refresh = false);
coveragerec* feActiveCoverage();

// A new node ('n') or isolated point ('p') at the location, with a new id and
// an empty attribute record, at the end of the coverage's list. Null for a
// null coverage, another kind, or when memory runs out.
fpointrec* feNewFeaturePointRef(coveragerec* coverage, fpointrec*& point, char kind,
                                const Pt3d& location = Pt3d());

// A new arc with a new id and an empty attribute record at the end of the
// coverage's arc list, attached to the two nodes when given (give the same
// node twice for a closed arc). Null for a null coverage or when memory runs
// out ("Out of memory in feNewFeatureArc").
farcrec* feNewFeatureArc(coveragerec* coverage, fpointrec* firstNode = nullptr,
                         fpointrec* lastNode = nullptr);

// A new vertex at `pt` in the arc's vertex list, after `vertex` (at the start
// when it is null); on return `vertex` is the new cell. With `snap` the point
// is moved onto the segment between its two neighbours. Answers the new
// vertex point; null for a null arc or coverage or when memory runs out.
fpointrec* feInsertVertex(coveragerec* coverage, farcrec* arc, fvertexrec*& vertex, const Pt3d& pt,
                          bool snap = false);

// Detaches the arc from its end nodes and its polygon loops and deletes it
// with its vertices; with `removeLooseNodes` an end node left without arcs is
// deleted as well.
void feDeleteArc(coveragerec* coverage, farcrec* arc, bool removeLooseNodes = false);

// Deletes a point. Given an arc and its vertex cell, the vertex is unlinked
// from the arc first. A node that still has arcs is kept (false).
bool feRemovePoint(coveragerec* coverage, fpointrec* point, farcrec* arc = nullptr,
                   fvertexrec* vertex = nullptr);

// Dissolves a node: where exactly two different arcs end, the two become one
// arc through it (the node turns into a vertex); a node without arcs is
// deleted. True when the node is gone.
bool feRelinkNodeArcs(fpointrec* node);

// Runs feRelinkNodeArcs on every node of the coverage (null: the working one)
// whose selected byte is set, clearing the byte. Answers the nodes removed.
int feRelinkSelectedNodes(coveragerec* coverage = nullptr);

// Turns the vertex of `cell` (a cell of `arc`) into a node, in place: the arc
// ends there and a new arc, with a copy of the arc's attributes, trace flags,
// elevation, selection, polygon sides and arc-group places, runs on from it
// to the arc's old last node. Answers the new arc; null (nothing changed) for
// a cell not on the arc, an arc without end nodes, or when memory runs out.
farcrec* feSplitArcAtVertex(coveragerec* coverage, farcrec* arc, fvertexrec* cell);

// Deletes every arc that repeats an earlier one (same end nodes and the same
// vertices, in either direction), except arcs for which `keep` answers true.
// With `showProgress` the progress display shows "Removing duplicate arcs...".
// Answers the number deleted.
int feRemoveDuplicateArcs(coveragerec* coverage, bool showProgress = false,
                          const std::function<bool(const farcrec*)>& keep = nullptr);

// A deep copy of the coverage: points, arcs with their vertices, arc groups
// and polygons with their loops, ids and attribute records (shared pointers
// copied into new records). Null for a null coverage.
std::unique_ptr<coveragerec> feCopyCoverage(const coveragerec* coverage);

}  // namespace uvo

namespace uvo {

// ---- operations of the feature geometry that the kernels call ------------

// Loops of a polygon: the outer loop first, then (unless `skipHoles`) each
// hole in the polygon's order. Each arc of a loop gives its points in the
// loop's direction except its last, so the loops are open. Empty for a
// null polygon or one without arcs (the universal polygon).
void feGetPolygonLoops(const fpolyrec* polygon, std::vector<std::vector<Pt3d>>& loops,
                       bool skipHoles = false);

// The arc's first node, vertices and last node. The list is emptied first;
// it stays empty for a null arc. `count` (may be null) receives the size.
void feGetArcPoints(const farcrec* arc, std::vector<Pt3d>& pts, int* count = nullptr);

// True when the polygon lies on one of the arc's two sides.
bool feArcBordersPolygon(const farcrec* arc, const fpolyrec* polygon);

// The first arc in the node's list of attached arcs, other than `arc`, that
// has the polygon on one of its sides; null when there is none (or the point
// is not a node).
farcrec* feNextArcAtNode(const farcrec* arc, const fpointrec* node, const fpolyrec* polygon);

// Records the node as end `end` (0 first, 1 last) of the arc and links the
// arc's end record at the tail of the node's list of attached arcs. Nothing
// for a null arc, a point that is not a node or an end other than 0 or 1.
void feAttachArcToNode(fpointrec* node, farcrec* arc, int end);

}  // namespace uvo
