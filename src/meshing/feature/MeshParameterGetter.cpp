#include "meshing/feature/MeshParameterGetter.h"

#include <set>
#include <utility>

#include "geom/records/FeatureRecords.h"

namespace {

std::shared_ptr<uvo::meshing::MeshParameterGetter>& installedGetter() {
  static std::shared_ptr<uvo::meshing::MeshParameterGetter> getter =
      std::make_shared<uvo::meshing::GetParametersNull>();
  return getter;
}

// The outer loop's cells, once each, in boundary order.
template <class F>
void forEachOuterCell(uvo::fpolyrec* polygon, F f) {
  if (!polygon || !polygon->outer) return;
  for (farcsiderec* cell = polygon->outer; cell; cell = cell->next) {
    if (cell->arc) f(*cell);
    if (cell->next == polygon->outer) break;
  }
}

}  // namespace

uvo::meshing::MeshParameterGetter& meshGetParameterGetter() { return *installedGetter(); }

std::shared_ptr<uvo::meshing::MeshParameterGetter> meshSetParameterGetter(
    std::shared_ptr<uvo::meshing::MeshParameterGetter> getter) {
  if (!getter) getter = std::make_shared<uvo::meshing::GetParametersNull>();
  return std::exchange(installedGetter(), std::move(getter));
}

void meshSyncNodeOptions(uvo::fpolyrec* polygon, bool toArcs) {
  if (!polygon) return;
  uvo::meshing::MeshParameterGetter& getter = meshGetParameterGetter();
  forEachOuterCell(polygon, [&](farcsiderec& cell) {
    uvo::farcrec* arc = cell.arc;
    uvo::meshing::MeshArcParameters* ap = getter.ArcParameters(polygon->coverage, arc);
    if (!ap) return;
    uvo::meshing::MeshArcSideParameters* side = nullptr;
    for (auto& s : ap->sides) {
      if (s.polygon == polygon) side = &s;
    }
    if (!side) return;
    uvo::fpointrec* ends[2] = {arc->firstNode, arc->lastNode};
    for (int e = 0; e < 2; ++e) {
      if (!ends[e]) continue;
      uvo::meshing::MeshNodeParameters* np = getter.NodeParameters(polygon->coverage, ends[e]);
      if (!np) continue;
      if (toArcs) {
        side->nodeOption[e] = np->nodeOption;
      } else {
        np->nodeOption = side->nodeOption[e];
      }
    }
  });
}

int meshPatchSideCount(uvo::fpolyrec* polygon) {
  meshSyncNodeOptions(polygon, false);
  uvo::meshing::MeshParameterGetter& getter = meshGetParameterGetter();
  int arcs = 0;
  std::set<uvo::fpointrec*> nodes;
  forEachOuterCell(polygon, [&](farcsiderec& cell) {
    ++arcs;
    nodes.insert(cell.arc->firstNode);
    nodes.insert(cell.arc->lastNode);
  });
  int count = arcs;
  for (uvo::fpointrec* node : nodes) {
    if (!node) continue;
    const uvo::meshing::MeshNodeParameters* np = getter.NodeParameters(polygon->coverage, node);
    if (!np) continue;
    if (np->nodeOption == uvo::meshing::nodeDegenerateEdge) ++count;
    if (np->nodeOption == uvo::meshing::nodeMerge) --count;
  }
  return count;
}
