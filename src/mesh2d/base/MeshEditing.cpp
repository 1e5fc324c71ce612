#include "mesh2d/base/MeshEditing.h"

#include <cfloat>
#include <cmath>
#include <vector>

#include "core/messages/MessageBoxes.h"
#include "core/settings/DefaultsServices.h"
#include "core/settings/SettingsValues.h"
#include "core/shell/WindowUtilities.h"
#include "geom/mesh/ElementHelpers.h"
#include "geom/records/MeshRecords.h"
#include "platform/win/WinUser.h"

namespace uvo {

namespace {

constexpr const char* kSection = "ElemOpts";

bool IsTriangle(const elementrec* e) { return e && (e->type == kElemTri3 || e->type == kElemTri6); }

// Slot of corner i (0..2) of a linear or quadratic triangle.
int CornerSlot(const elementrec* e, int i) { return e->type == kElemTri6 ? 2 * i : i; }

// Slot of `node` among the triangle's corners, -1 when absent.
int CornerSlotOf(const elementrec* e, const noderec* node) {
  for (int i = 0; i < 3; ++i)
    if (e->nodes[CornerSlot(e, i)] == node) return CornerSlot(e, i);
  return -1;
}

int NextSlot(const elementrec* e, int slot, int steps) {
  const int n = e->type == kElemTri6 ? 6 : 3;
  return (slot + steps) % n;
}

// The corner slot of `e` whose edge has `f` across it, walking the corners
// from the first; -1 when none.
int EdgeToward(const elementrec* e, const elementrec* f) {
  for (int i = 0; i < 3; ++i) {
    const int s = CornerSlot(e, i);
    if (elNeighborAcrossEdge(e, s) == f) return s;
  }
  return -1;
}

void MarkElements(ElementList* elements, const elementptrrec* selected) {
  if (!selected) {
    for (elementrec* e = elements->first; e; e = e->next) e->mark = 1;
    return;
  }
  for (elementrec* e = elements->first; e; e = e->next) e->mark = 0;
  for (const elementptrrec* s = selected; s; s = s->next)
    if (s->element) s->element->mark = 1;
}

int ChainLength(const elementptrrec* chain) {
  int n = 0;
  for (; chain; chain = chain->next) ++n;
  return n;
}

struct SwapTry {
  elementrec* e;
  elementrec* f;
};

// One swap of the pair; pushes the follow-up tries.
bool SwapOnce(elementrec* e, elementrec* f, bool force, std::vector<SwapTry>& pending) {
  if (!e || !f || e == f || !IsTriangle(e) || !IsTriangle(f)) return false;
  if (e->type != f->type) return false;  // a mixed pair has no common mid-side node
  if (meshModuleSettings().materialMode && e->material != f->material) return false;
  // A -> B is f's edge toward e; D is f's corner opposite it, C is e's.
  const int fa = EdgeToward(f, e);
  if (fa < 0) return false;
  noderec* a = f->nodes[fa];
  const int fb = NextSlot(f, fa, f->type == kElemTri6 ? 2 : 1);
  noderec* b = f->nodes[fb];
  const int fd = NextSlot(f, fb, f->type == kElemTri6 ? 2 : 1);
  noderec* d = f->nodes[fd];
  const int eb = CornerSlotOf(e, b);
  if (eb < 0) return false;
  const int ea = NextSlot(e, eb, e->type == kElemTri6 ? 2 : 1);
  if (e->nodes[ea] != a) return false;
  const int ec = NextSlot(e, ea, e->type == kElemTri6 ? 2 : 1);
  noderec* c = e->nodes[ec];
  if (!elOppositeInCircumcircle(e, f, fd)) return false;

  meshUnlinkElement(e);
  meshUnlinkElement(f);
  if (e->type == kElemTri6 && f->type == kElemTri6) {
    // Mid-side nodes follow their edges; the old diagonal's becomes the new one's.
    noderec* diag = e->nodes[NextSlot(e, eb, 1)];
    noderec* midCB = e->nodes[NextSlot(e, ec, 1)];
    noderec* midDA = f->nodes[NextSlot(f, fd, 1)];
    e->nodes[eb] = d;
    e->nodes[NextSlot(e, eb, 1)] = midDA;
    e->nodes[NextSlot(e, ec, 1)] = diag;
    f->nodes[fa] = c;
    f->nodes[NextSlot(f, fa, 1)] = midCB;
    f->nodes[NextSlot(f, fd, 1)] = diag;
    if (diag) {
      diag->x = 0.5 * (c->x + d->x);
      diag->y = 0.5 * (c->y + d->y);
      diag->z = 0.5 * (c->z + d->z);
    }
  } else {
    e->nodes[eb] = d;
    f->nodes[fa] = c;
  }
  meshLinkElementAdjacency(e);
  meshLinkElementAdjacency(f);
  elComputeCentroid(e, nullptr, true);
  elComputeCentroid(f, nullptr, true);

  // e now runs D, A, C and f runs C, B, D.
  auto across = [](elementrec* el, noderec* from) -> elementrec* {
    const int s = CornerSlotOf(el, from);
    return s < 0 ? nullptr : elNeighborAcrossEdge(el, s);
  };
  elementrec* ge = across(e, d);  // across e's edge D -> A
  elementrec* gf = across(f, b);  // across f's edge B -> D
  // Last in, first out: e's try (and everything it leads to) runs first.
  if (force || (gf && gf->mark)) pending.push_back({f, gf});
  if (force || (ge && ge->mark)) pending.push_back({e, ge});
  return true;
}

}  // namespace

ElementOptions& elementOptions() {
  static ElementOptions options;
  return options;
}

bool elOppositeInCircumcircle(const elementrec* a, const elementrec* b, int position) {
  if (!IsTriangle(a) || !b || position < 0 || position > 8 || !b->nodes[position]) return false;
  const noderec* p0 = a->nodes[CornerSlot(a, 0)];
  const noderec* p1 = a->nodes[CornerSlot(a, 1)];
  const noderec* p2 = a->nodes[CornerSlot(a, 2)];
  if (!p0 || !p1 || !p2) return false;
  // Work relative to the first corner; the determinant does not change.
  const double bx = p1->x - p0->x, by = p1->y - p0->y;
  const double cx = p2->x - p0->x, cy = p2->y - p0->y;
  const double det = 2.0 * (bx * cy - by * cx);
  const double b2 = bx * bx + by * by;
  const double c2 = cx * cx + cy * cy;
  // Degenerate and on-circle tests relative to the triangle's own size, so
  // that they hold alike for millimetre and for continental coordinates.
  if (!(std::fabs(det) > 1e-12 * (b2 + c2))) return false;
  const double ux = (cy * b2 - by * c2) / det;
  const double uy = (bx * c2 - cx * b2) / det;
  const double radius = std::sqrt(ux * ux + uy * uy);
  const noderec* q = b->nodes[position];
  const double dx = q->x - p0->x - ux, dy = q->y - p0->y - uy;
  const double dist = std::sqrt(dx * dx + dy * dy);
  return radius - dist > 1e-9 * radius;
}

void elSwapEdgeDelaunay(elementrec* e, elementrec* f, bool& swapped, bool force,
                        NodeList* /*nodes*/) {
  std::vector<SwapTry> pending;
  swapped = SwapOnce(e, f, force, pending);
  // The follow-up tries run on an explicit stack: a long chain of swaps must
  // not exhaust the call stack.
  while (!pending.empty()) {
    const SwapTry t = pending.back();
    pending.pop_back();
    SwapOnce(t.e, t.f, force, pending);
  }
}

void elOptimizeTriangulation(ElementList* elements, const elementptrrec* selected, bool& aborted,
                             NodeList* nodes, meshrec* /*mesh*/) {
  aborted = false;
  if (!elements) return;
  MarkElements(elements, selected);
  bool again = true;
  while (again && !aborted) {
    again = false;
    for (elementrec* e = elements->first; e && !aborted; e = e->next) {
      if (e->mark) {
        for (int i = 0; i < 3; ++i) {
          if (!IsTriangle(e)) break;
          elementrec* nb = elNeighborAcrossEdge(e, CornerSlot(e, i));
          if (!nb || !nb->mark) continue;
          bool swapped = false;
          elSwapEdgeDelaunay(e, nb, swapped, false, nodes);
          again = again || swapped;
        }
      }
      if (guEscapePressed()) {
        aborted = true;
        MessageBeep(MB_OK);
      }
    }
  }
}

int elMergeTriangles(const elementptrrec* selected, bool ask, bool /*skipUpdate*/, meshrec* mesh) {
  if (!mesh) return 0;
  ElementList* elements = &mesh->elements;
  if (selected) {
    if (ChainLength(selected) < 2) {
      gnMessageWithOkText(2, "You must select at least two elements.");
      return 0;
    }
    MarkElements(elements, selected);
    for (elementrec* e = elements->first; e; e = e->next) e->flags &= ~4u;
  } else {
    if (ask) {
      bool yes = false;
      gnMessageWithYesNo(1, "No elements selected.  Merge all triangles?", yes);
      if (!yes) return 0;
    }
    MarkElements(elements, nullptr);
  }
  const int joins = elMergeTrianglesToQuads(elements, &mesh->nodes, elementOptions().mergeAngle,
                                            &mesh->nodestrings);
  if (ask && joins == 0)
    gnMessageWithOkText(2,
                        "None of the selected elements met the merge angle\nspecified in the "
                        "\"Element Options\" dialog.");
  return joins;
}

}  // namespace uvo

namespace uvo::mesh2d {

void SwapEdgesPass(ElementList* elements, const elementptrrec* selected, bool& aborted,
                   NodeList* nodes, meshrec* mesh) {
  elOptimizeTriangulation(elements, selected, aborted, nodes, mesh);
}

int MergeTriangles(const elementptrrec* selected, bool interactive, meshrec* mesh) {
  return elMergeTriangles(selected, interactive, false, mesh);
}

namespace {

void MoveElementOptions(bool write) {
  ElementOptions& o = elementOptions();
  stgIoDouble(kSection, "criticalaspectratio", &o.criticalAspectRatio, write, false);
  stgIoDouble(kSection, "minangle", &o.mergeAngle, write, false);
  stgIoDouble(kSection, "smoothangle", &o.smoothAngle, write, false);
  stgIoInt(kSection, "promptformaterial", &o.promptForMaterial, write, false);
  stgIoInt(kSection, "numrelaxiterations", &o.relaxIterations, write, false);
  stgIoBool(kSection, "interp_in_relax", &o.interpolateZInRelax, write, false);
  stgIoBool(kSection, "locknode", &o.lockNodes, write, false);
  stgIoBool(kSection, "meshslide", &o.meshSlide, write, false);
  stgIoInt(kSection, "matrelax", &o.materialRelax, write, false);
  stgIoDouble(kSection, "slideangle", &o.slideAngle, write, false);
}

}  // namespace

void ReadElementOptions() {
  elementOptions() = ElementOptions();
  MoveElementOptions(false);
  ElementOptions& o = elementOptions();
  // The critical ratio goes through the same clamp as its setter.
  if (!(o.criticalAspectRatio >= DBL_MIN)) o.criticalAspectRatio = DBL_MIN;
  if (o.criticalAspectRatio > 1.0) o.criticalAspectRatio = 1.0;
}

void WriteElementOptions() { MoveElementOptions(true); }

void InstallElementOptionsIo() {
  settings::InstallDefaultsStep(settings::DefaultsStep::ElementOptions, [](int write) {
    if (write)
      WriteElementOptions();
    else
      ReadElementOptions();
  });
}

}  // namespace uvo::mesh2d
