#include "meshing/feature/PavingDefaults.h"

#include <memory>
#include <string>
#include <vector>

#include "features/base/FeatureCleaning.h"
#include "geom/records/FeatureRecords.h"
#include "meshing/feature/ArcRedistribution.h"
#include "meshing/feature/PavingDriver.h"
#include "meshing/feature/PavingFronts.h"
#include "meshing/feature/PavingLoops.h"

using uvo::coveragerec;
using uvo::farcrec;
using uvo::fpointrec;
using uvo::fpolyrec;
using uvo::Pt3d;

namespace {

std::vector<farcrec*> ActiveArcs() {
  std::vector<farcrec*> arcs;
  if (coveragerec* cov = uvo::feActiveCoverage())
    for (farcrec* a = cov->arcs.first; a; a = a->next) arcs.push_back(a);
  return arcs;
}

// Nodes, then isolated points; arc vertices are reached through their arcs.
std::vector<fpointrec*> ActivePoints() {
  std::vector<fpointrec*> pts;
  if (coveragerec* cov = uvo::feActiveCoverage()) {
    for (fpointrec* p = cov->nodes.first; p; p = p->next)
      if (p->kind != 'v') pts.push_back(p);
    for (fpointrec* p = cov->points.first; p; p = p->next) pts.push_back(p);
  }
  return pts;
}

std::vector<fpolyrec*> ActivePolygons() {
  std::vector<fpolyrec*> polys;
  if (coveragerec* cov = uvo::feActiveCoverage())
    for (fpolyrec* p = cov->polygons.first; p; p = p->next) polys.push_back(p);
  return polys;
}

// The copies made by paving out; they live as long as the program, as the
// coverages of the project would.
std::vector<std::unique_ptr<coveragerec>>& CopiedCoverages() {
  static std::vector<std::unique_ptr<coveragerec>> copies;
  return copies;
}

// Gives the arc's interior vertices the points in order: existing vertices
// move, further points are appended, surplus vertices go.
bool SetArcVertices(farcrec* arc, const std::vector<Pt3d>& pts) {
  coveragerec* cov = arc->coverage ? arc->coverage : uvo::feActiveCoverage();
  if (!cov) return false;
  fvertexrec* cell = arc->vertices;
  fvertexrec* last = nullptr;
  std::size_t i = 0;
  for (; i < pts.size() && cell; ++i, cell = cell->next) {
    cell->vertex->x = pts[i].x;
    cell->vertex->y = pts[i].y;
    cell->vertex->z = pts[i].z;
    last = cell;
  }
  for (; i < pts.size(); ++i) {
    if (!uvo::feInsertVertex(cov, arc, last, pts[i])) return false;
  }
  while (cell) {
    fvertexrec* next = cell->next;
    uvo::feRemovePoint(cov, cell->vertex, arc, cell);
    cell = next;
  }
  return true;
}

}  // namespace

void myiInstallPavingDefaults() {
  PavingHooks& paving = myiPavingHooks();
  paving.coverageArcs = ActiveArcs;
  paving.coveragePoints = ActivePoints;

  PavingCoverageHooks& cov = myiPavingCoverageHooks();
  cov.newArc = [] { return uvo::feNewFeatureArc(uvo::feActiveCoverage()); };
  cov.newNode = [](const Pt3d& p) {
    fpointrec* node = nullptr;
    return uvo::feNewFeaturePointRef(uvo::feActiveCoverage(), node, 'n', p);
  };
  cov.insertVertex = [](farcrec* arc, fvertexrec* after, const Pt3d& p) -> fvertexrec* {
    fvertexrec* cell = after;
    if (!uvo::feInsertVertex(uvo::feActiveCoverage(), arc, cell, p)) return nullptr;
    return cell;
  };
  cov.cleanCoverage = [](double tolerance) {
    uvo::feCleanCoverage(uvo::feActiveCoverage(), tolerance);
  };
  cov.removeVertex = [](farcrec* arc, fvertexrec* cell) {
    uvo::feRemovePoint(uvo::feActiveCoverage(), cell->vertex, arc, cell);
  };

  PavingDriverHooks& driver = myiPavingDriverHooks();
  driver.deleteArc = [](farcrec* arc) { uvo::feDeleteArc(uvo::feActiveCoverage(), arc, false); };
  driver.removeDuplicateArcs = [] {
    uvo::feRemoveDuplicateArcs(uvo::feActiveCoverage(), false,
                               [](const farcrec* a) { return myiIsUserArc(a); });
  };
  driver.relinkNodeArcs = [](fpointrec* node) { uvo::feRelinkNodeArcs(node); };
  driver.removePoint = [](fpointrec* point) { uvo::feRemovePoint(uvo::feActiveCoverage(), point); };
  driver.offsetLoop = myiOffsetLoop;
  driver.cleanInnerFronts = [] { myiCleanInnerFronts(); };
  driver.classifyFrontLoops = [] { myiClassifyFrontLoops(); };
  driver.redistributeFronts = myiRedistributeFronts;
  // The switch is set again when a paving run ends: the arcs the fronts
  // cut are mended then.
  driver.setProcessSwitch = [](bool on) {
    if (on) myiRejoinSplitArcs();
  };

  PavingFrontHooks& fronts = myiPavingFrontHooks();
  fronts.setArcVertices = SetArcVertices;
  // Sizes along an arc come from the paving's own size field (the spacing,
  // or the size dataset's interpolator of the polygon being meshed).
  fronts.sampleSizes = [](farcrec* arc, fpolyrec*) { return myiArcSizingPolyline(arc); };

  ArcRedistributionHooks& redist = myiArcRedistributionHooks();
  redist.coveragePolygons = ActivePolygons;
  redist.coverageArcs = ActiveArcs;
  redist.copyCoverage = [](coveragerec* coverage, const std::string& name) -> coveragerec* {
    std::unique_ptr<coveragerec> copy = uvo::feCopyCoverage(coverage);
    if (!copy) return nullptr;
    if (!name.empty()) copy->SetName(name);
    CopiedCoverages().push_back(std::move(copy));
    return CopiedCoverages().back().get();
  };
  redist.setActiveCoverage = [](coveragerec* coverage) { uvo::feSetActiveCoverage(coverage, true); };
  // Joins the arcs at every node but those flagged 1.
  redist.relinkNodes = [](coveragerec* coverage) {
    if (!coverage) return;
    std::vector<fpointrec*> nodes;
    for (fpointrec* p = coverage->nodes.first; p; p = p->next)
      if (p->kind == 'n' && !(p->workFlags & 1)) nodes.push_back(p);
    for (fpointrec* node : nodes) uvo::feRelinkNodeArcs(node);
  };
}
