#pragma once
// The meshing attributes that a mesh generation coverage keeps for its
// feature objects: per node or isolated point the node option and the
// refine attributes, per arc the point count and the node options of each
// side, per polygon the meshing type, the bias and the size-function
// options. They are kept by the objects' ids, so that a copy of the
// coverage (whose objects keep their ids) finds them again and a feature
// record moved in memory does not lose them.

#include <map>
#include <memory>

#include "meshing/feature/MeshParameterGetter.h"  // the records are held by value
#include "meshing/feature/MeshParamsHook.h"

namespace uvo {
class coveragerec;
}

namespace uvo::feature::meshcov {

// A node or isolated point. The node option lives in `parameters` (the
// record patch meshing writes); the getter copies it into
// `attributes.nodeOption` each time it hands the attributes out.
struct NodeAtts {
  meshing::MeshNodeParameters parameters;
  meshing::MeshPointAttributes attributes;

  NodeAtts();
  // Sets the node option in both records.
  void SetNodeOption(int option);
};

// An arc. The side records name their polygons by address only while a
// query is answered: the getter fills them in from the arc's two side
// polygons (the polygon the arc names first is side 0).
struct ArcAtts {
  meshing::MeshArcParameters parameters;
};

// A polygon: meshing type (2 paving by default), bias and, for meshing type
// 3, the size dataset with its limits.
struct PolyAtts {
  meshing::MeshPolyParameters parameters;
  meshing::MeshSizeOptions size;

  PolyAtts();
};

// The meshing attributes of one coverage, by object id. An object gets the
// defaults the first time it is asked for. References stay valid until the
// object's attributes are dropped (Prune) or the properties destroyed.
class CoverProperties {
 public:
  NodeAtts& Node(int id) { return m_nodes[id]; }
  ArcAtts& Arc(int id) { return m_arcs[id]; }
  PolyAtts& Polygon(int id) { return m_polygons[id]; }

  // The attributes kept for an id, or null when none were made yet.
  const NodeAtts* FindNode(int id) const;
  const ArcAtts* FindArc(int id) const;
  const PolyAtts* FindPolygon(int id) const;

  std::size_t NodeCount() const { return m_nodes.size(); }
  std::size_t ArcCount() const { return m_arcs.size(); }
  std::size_t PolygonCount() const { return m_polygons.size(); }

  // Drops the attributes of ids the coverage no longer holds, so that an id
  // given again later starts from the defaults.
  void Prune(const coveragerec& coverage);

  // An independent copy: records are copied by value (a size source stays
  // the same scatter set and dataset, held weakly as before).
  std::unique_ptr<CoverProperties> Clone() const;

 private:
  std::map<int, NodeAtts> m_nodes;
  std::map<int, ArcAtts> m_arcs;
  std::map<int, PolyAtts> m_polygons;
};

}  // namespace uvo::feature::meshcov
