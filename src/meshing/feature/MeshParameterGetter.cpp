#include "meshing/feature/MeshParameterGetter.h"

#include <set>
#include <utility>

#include "geom/records/FeatureRecords.h"
#include "meshing/Services.h"

namespace {

// Keeps the getter installed through meshSetParameterGetter alive while it
// is the service's member.
std::shared_ptr<uvo::meshing::MeshParameterGetter>& ownedGetter() {
  static std::shared_ptr<uvo::meshing::MeshParameterGetter> getter;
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

uvo::meshing::MeshParameterGetter& meshGetParameterGetter() {
  return *uvo::meshing::CurrentServices().parameters;
}

std::shared_ptr<uvo::meshing::MeshParameterGetter> meshSetParameterGetter(
    std::shared_ptr<uvo::meshing::MeshParameterGetter> getter) {
  using uvo::meshing::MeshParameterGetter;
  MeshParameterGetter* current = uvo::meshing::CurrentServices().parameters;
  std::shared_ptr<MeshParameterGetter> previous;
  if (ownedGetter() && ownedGetter().get() == current) {
    previous = ownedGetter();
  } else {
    // Installed some other way (or the null getter): handed back without
    // ownership, so that installing it again restores it.
    previous = std::shared_ptr<MeshParameterGetter>(current, [](MeshParameterGetter*) {});
  }
  ownedGetter() = getter;
  kyr::InstallService(&uvo::meshing::Services::parameters, getter.get());
  return previous;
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
