#include "map/meshcov/CoverProperties.h"

#include <set>

#include "geom/records/FeatureRecords.h"

namespace uvo::feature::meshcov {

namespace {

// The defaults of a new node: not a refine point, element size 10 around it
// when it becomes one, and a mesh node at the point.
constexpr double kDefaultRefineSize = 10.0;

template <class Map>
const typename Map::mapped_type* FindIn(const Map& map, int id) {
  auto it = map.find(id);
  return it == map.end() ? nullptr : &it->second;
}

template <class Map>
void KeepOnly(Map& map, const std::set<int>& ids) {
  for (auto it = map.begin(); it != map.end();) {
    it = ids.count(it->first) ? std::next(it) : map.erase(it);
  }
}

}  // namespace

NodeAtts::NodeAtts() {
  parameters.nodeOption = meshing::nodeSplit;
  attributes.nodeOption = meshing::nodeSplit;
  attributes.refineSize = kDefaultRefineSize;
  attributes.refine = false;
  attributes.createNode = true;
}

void NodeAtts::SetNodeOption(int option) {
  parameters.nodeOption = option;
  attributes.nodeOption = option;
}

PolyAtts::PolyAtts() {
  parameters.meshingType = 2;
  parameters.bias = 1.0;
}

const NodeAtts* CoverProperties::FindNode(int id) const { return FindIn(m_nodes, id); }
const ArcAtts* CoverProperties::FindArc(int id) const { return FindIn(m_arcs, id); }
const PolyAtts* CoverProperties::FindPolygon(int id) const { return FindIn(m_polygons, id); }

void CoverProperties::Prune(const coveragerec& coverage) {
  std::set<int> points, arcs, polygons;
  for (const fpointlisttype* list : {&coverage.nodes, &coverage.points}) {
    for (const fpointrec* p = list->first; p; p = p->next) {
      if (p->node && p->kind != 'v') points.insert(p->node->id);
    }
  }
  for (const farcrec* a = coverage.arcs.first; a; a = a->next) arcs.insert(a->id);
  for (const fpolyrec* p = coverage.polygons.first; p; p = p->next) polygons.insert(p->id);
  KeepOnly(m_nodes, points);
  KeepOnly(m_arcs, arcs);
  KeepOnly(m_polygons, polygons);
}

std::unique_ptr<CoverProperties> CoverProperties::Clone() const {
  auto copy = std::make_unique<CoverProperties>();
  copy->m_nodes = m_nodes;
  copy->m_arcs = m_arcs;
  copy->m_polygons = m_polygons;
  // Side polygons are addresses in this coverage; the copy fills in its own
  // on the next query.
  for (auto& [id, arc] : copy->m_arcs) {
    for (meshing::MeshArcSideParameters& side : arc.parameters.sides) side.polygon = nullptr;
  }
  return copy;
}

}  // namespace uvo::feature::meshcov
