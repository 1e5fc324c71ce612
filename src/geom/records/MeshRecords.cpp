#include "geom/records/MeshRecords.h"

#include <cmath>
#include <initializer_list>
#include <new>
#include <vector>

#include "core/diag/UvLog.h"
#include "geom/mesh/ElementHelpers.h"
#include "geom/primitives/Pt3.h"
#include "geom/primitives/geoms.h"

namespace uvo {

MeshModuleSettings& meshModuleSettings() {
  static MeshModuleSettings settings;
  return settings;
}

bool NewMeshNode(NodeList* nodes, noderec*& node, bool report) {
  node = nullptr;
  if (!nodes) return false;
  node = new (std::nothrow) noderec();
  if (!node) {
    if (report) {
      UvLog::Instance()->Log(__FILE__, __LINE__, uvlog::error, "Out of memory: Creating New Node");
    }
    return false;
  }
  node->id = ++nodes->lastId;
  node->next = nodes->first;
  if (nodes->first) nodes->first->prev = node;
  nodes->first = node;
  ++nodes->count;
  return true;
}

// ---- classification ---------------------------------------------------------

bool elIsSpecialType(const elementrec* element) { return element && element->type > kElemQuad9; }

bool elIsLinearType(const elementrec* element) {
  return element &&
         (element->type == kElemTri3 || element->type == kElemQuad4 || element->type == kElemLine2);
}

bool elIsQuadrilateral(const elementrec* element) {
  if (!element) return false;
  const int t = element->type;
  return t == 3 || t == 4 || t == 9 || t == 13;
}

int elCornerCount(const elementrec* element) {
  if (!element) return 0;
  switch (element->type) {
    case kElemTri3:
    case kElemTri6:
      return 3;
    case kElemQuad4:
    case kElemQuad8:
    case kElemQuad9:
    case kElemControlQuad:
      return 4;
    case kElemTransition:
    case kElemControl:
    case kElemLine2:
    case kElemLine3:
      return 2;
    case kElemJunction:
      return element->node_count;
    default:
      return 0;
  }
}

namespace {

// Corner positions of an area element in outline order, or empty.
int CornerSlots(const elementrec* element, int slots[4]) {
  int n = 0;
  switch (element->type) {
    case kElemTri3:
      n = 3;
      for (int i = 0; i < 3; ++i) slots[i] = i;
      break;
    case kElemQuad4:
      n = 4;
      for (int i = 0; i < 4; ++i) slots[i] = i;
      break;
    case kElemTri6:
      n = 3;
      for (int i = 0; i < 3; ++i) slots[i] = 2 * i;
      break;
    case kElemQuad8:
    case kElemQuad9:
    case kElemControlQuad:
      n = 4;
      for (int i = 0; i < 4; ++i) slots[i] = 2 * i;
      break;
    default:
      break;
  }
  return n;
}

// True when `element` has `a` and `b` as consecutive corners (either way).
bool HasCornerEdge(const elementrec* element, const noderec* a, const noderec* b) {
  int slots[4];
  const int n = CornerSlots(element, slots);
  for (int i = 0; i < n; ++i) {
    const noderec* p = element->nodes[slots[i]];
    const noderec* q = element->nodes[slots[(i + 1) % n]];
    if ((p == a && q == b) || (p == b && q == a)) return true;
  }
  return false;
}

}  // namespace

bool elIsIllFormed(const elementrec* element) {
  if (!element) return true;
  int slots[4];
  const int n = CornerSlots(element, slots);
  for (int i = 0; i < n; ++i) {
    const noderec* prev = element->nodes[slots[(i + n - 1) % n]];
    const noderec* cur = element->nodes[slots[i]];
    const noderec* next = element->nodes[slots[(i + 1) % n]];
    if (!prev || !cur || !next) return true;
    const double cross =
        (cur->x - prev->x) * (next->y - cur->y) - (cur->y - prev->y) * (next->x - cur->x);
    if (!(cross > 0.0)) return true;
  }
  return false;
}

// ---- neighbours ---------------------------------------------------------------

elementrec* elNeighborAcrossEdge(const elementrec* element, int k) {
  if (!element || k < 0 || k > 8) return nullptr;
  const noderec* a = element->nodes[k];
  const noderec* b = element->nodes[elNextCorner(element, k)];
  if (!a || !b || a == b) return nullptr;
  for (const elementptrrec* link = a->elements; link; link = link->next) {
    elementrec* other = link->element;
    if (other == element || !other || other->type > kElemQuad9) continue;
    if (HasCornerEdge(other, a, b)) return other;
  }
  return nullptr;
}

int elFacingEdge(const elementrec* element, const elementrec* other) {
  if (!element || !other || element == other) return -1;
  int slots[4];
  const int n = CornerSlots(element, slots);
  for (int i = 0; i < n; ++i) {
    const noderec* a = element->nodes[slots[i]];
    const noderec* b = element->nodes[slots[(i + 1) % n]];
    if (a && b && HasCornerEdge(other, a, b)) return slots[i];
  }
  return -1;
}

int meshLabelParts(meshrec* mesh, std::vector<int>& labels) {
  if (!mesh) return 0;
  int maxId = 0;
  for (const elementrec* e = mesh->elements.first; e; e = e->next) {
    if (e->id > maxId) maxId = e->id;
  }
  labels.assign(static_cast<std::size_t>(maxId) + 1, 0);
  int parts = 0;
  std::vector<elementrec*> stack;
  for (elementrec* e = mesh->elements.first; e; e = e->next) {
    if (e->id < 0 || labels[static_cast<std::size_t>(e->id)] != 0) continue;
    ++parts;
    labels[static_cast<std::size_t>(e->id)] = parts;
    stack.push_back(e);
    while (!stack.empty()) {
      elementrec* cur = stack.back();
      stack.pop_back();
      for (int s = 0; s < 9; ++s) {
        const noderec* node = cur->nodes[s];
        if (!node) continue;
        for (const elementptrrec* link = node->elements; link; link = link->next) {
          elementrec* nb = link->element;
          if (!nb || nb->id < 0 || nb->id > maxId) continue;
          int& label = labels[static_cast<std::size_t>(nb->id)];
          if (label == 0) {
            label = parts;
            stack.push_back(nb);
          }
        }
      }
    }
  }
  mesh->partCount = parts;
  return parts;
}

// ---- node element lists ----------------------------------------------------------

elementptrrec* meshLinkElementAdjacency(elementrec* element) {
  if (!element) return nullptr;
  elementptrrec* last = nullptr;
  const int n = element->node_count < 9 ? element->node_count : 9;
  for (int i = 0; i < n; ++i) {
    noderec* node = element->nodes[i];
    if (!node) continue;
    if (i == 8 && node->elements) continue;
    elementptrrec* link = &element->links[i];
    bool present = false;
    for (const elementptrrec* l = node->elements; l; l = l->next) {
      if (l == link) {
        present = true;
        break;
      }
    }
    if (!present) {
      link->element = element;
      link->next = node->elements;
      node->elements = link;
    }
    last = link;
  }
  return last;
}

elementptrrec* meshUnlinkElementFromNode(noderec* node, const elementrec* element) {
  if (!node || !element) return nullptr;
  elementptrrec** at = &node->elements;
  while (*at) {
    elementptrrec* link = *at;
    if (link->element == element) {
      *at = link->next;
      link->next = nullptr;
      return *at;
    }
    at = &link->next;
  }
  return nullptr;
}

void meshUnlinkElement(elementrec* element) {
  if (!element) return;
  for (noderec* node : element->nodes) {
    // A node may sit in several slots only through bad input; unlink every
    // entry of this element.
    if (!node) continue;
    elementptrrec** at = &node->elements;
    while (*at) {
      if ((*at)->element == element) {
        elementptrrec* link = *at;
        *at = link->next;
        link->next = nullptr;
      } else {
        at = &(*at)->next;
      }
    }
  }
}

}  // namespace uvo

// ---- lists -------------------------------------------------------------------------

void NodeList::DeleteNode(noderec* node) {
  if (!node) return;
  if (node->prev) node->prev->next = node->next;
  if (node->next) node->next->prev = node->prev;
  if (first == node) first = node->next;
  --count;
  delete node;
}

void NodeList::Clear(bool datasets) {
  for (noderec* n = first; n;) {
    noderec* next = n->next;
    delete n;
    n = next;
  }
  first = nullptr;
  count = 0;
  lastId = 0;
  if (datasets) datasetCount = 0;
}

bool ElementList::NewElement(elementrec*& element, bool report) {
  element = new (std::nothrow) elementrec();
  if (!element) {
    if (report) {
      uvo::UvLog::Instance()->Log("source/mesh2d/elementlist", __LINE__, uvlog::error,
                                  "Memory error in ElementList::NewElement.");
    }
    return false;
  }
  element->material = uvo::meshModuleSettings().defaultMaterial;
  element->id = ++lastId;
  element->next = first;
  if (first) first->prev = element;
  first = element;
  ++count;
  return true;
}

void ElementList::DeleteElement(elementrec* element) {
  if (!element) return;
  uvo::meshUnlinkElement(element);
  if (element->prev) element->prev->next = element->next;
  if (element->next) element->next->prev = element->prev;
  if (first == element) first = element->next;
  --count;
  delete element;
}

void ElementList::Clear() {
  for (elementrec* e = first; e;) {
    elementrec* next = e->next;
    uvo::meshUnlinkElement(e);
    delete e;
    e = next;
  }
  first = nullptr;
  count = 0;
  lastId = 0;
}

namespace {

bool EdgeOnNodestring(const NodeStringList* list, const noderec* a, const noderec* b) {
  if (!list) return false;
  for (const nodestringrec* ns = list->first; ns; ns = ns->next) {
    for (const nodecellrec* c = ns->nodes; c && c->next; c = c->next) {
      const noderec* p = c->node;
      const noderec* q = c->next->node;
      if ((p == a && q == b) || (p == b && q == a)) return true;
    }
  }
  return false;
}

}  // namespace

bool ElementList::MergeTrianglePair(elementrec* firstTri, elementrec* secondTri, NodeList* nodes,
                                    const NodeStringList* nodestrings) {
  const int k = uvo::elFacingEdge(firstTri, secondTri);
  if (k < 0) return false;
  const noderec* a = firstTri->nodes[k];
  const noderec* b = firstTri->nodes[uvo::elNextCorner(firstTri, k)];
  if (EdgeOnNodestring(nodestrings, a, b)) return false;
  if (uvo::meshModuleSettings().materialMode && firstTri->material != secondTri->material) {
    return false;
  }
  return uvo::elMergeTwoTriangles(firstTri, secondTri, this, nodes);
}

meshrec::~meshrec() {
  for (nodestringrec* ns = nodestrings.first; ns;) {
    for (nodecellrec* c = ns->nodes; c;) {
      nodecellrec* next = c->next;
      delete c;
      c = next;
    }
    nodestringrec* next = ns->next;
    delete ns;
    ns = next;
  }
  nodestrings.first = nullptr;
  nodestrings.count = 0;
  elements.Clear();
  nodes.Clear(true);
}

// ---- editing of linear triangles ----------------------------------------------

namespace uvo {

namespace {

double Cross(const noderec* a, const noderec* b, const noderec* c) {
  return (b->x - a->x) * (c->y - a->y) - (b->y - a->y) * (c->x - a->x);
}

// Interior angle at b of the corner a-b-c, in degrees.
double AngleAt(const noderec* a, const noderec* b, const noderec* c) {
  const double ux = a->x - b->x, uy = a->y - b->y, vx = c->x - b->x, vy = c->y - b->y;
  return std::atan2(std::fabs(ux * vy - uy * vx), ux * vx + uy * vy) * 180.0 / M_PI;
}

bool NewTriangle(ElementList* elements, const elementrec* like, noderec* a, noderec* b,
                 noderec* c) {
  elementrec* e = nullptr;
  if (!elements->NewElement(e)) return false;
  e->material = like->material;
  elSetLinearTriangle(e, a, b, c);
  return true;
}

// Position (0..2) of `n` among a linear triangle's corners, -1 when absent.
int TriCorner(const elementrec* e, const noderec* n) {
  for (int i = 0; i < 3; ++i)
    if (e->nodes[i] == n) return i;
  return -1;
}

}  // namespace

void elSetLinearTriangle(elementrec* e, noderec* a, noderec* b, noderec* c) {
  meshUnlinkElement(e);
  for (auto& n : e->nodes) n = nullptr;
  e->type = 1;
  e->node_count = 3;
  e->nodes[0] = a;
  e->nodes[1] = b;
  e->nodes[2] = c;
  meshLinkElementAdjacency(e);
  e->centroid[0] = (a->x + b->x + c->x) / 3.0;
  e->centroid[1] = (a->y + b->y + c->y) / 3.0;
  e->centroid[2] = (a->z + b->z + c->z) / 3.0;
}

bool nodeIsJoinedTo(const noderec* a, const noderec* b) {
  if (!a || !b) return false;
  for (const elementptrrec* l = a->elements; l; l = l->next)
    if (l->element && HasCornerEdge(l->element, a, b)) return true;
  return false;
}

elementrec* nodeElementWithEdge(const noderec* a, const noderec* b) {
  if (!a || !b) return nullptr;
  for (const elementptrrec* l = a->elements; l; l = l->next) {
    const elementrec* e = l->element;
    if (!e || e->type > kElemQuad9) continue;
    int slots[4];
    const int n = CornerSlots(e, slots);
    for (int i = 0; i < n; ++i)
      if (e->nodes[slots[i]] == b && e->nodes[slots[(i + 1) % n]] == a)
        return const_cast<elementrec*>(e);
  }
  return nullptr;
}

bool elSplitQuadrilateral(elementrec* element, int /*option*/, ElementList* elements,
                          NodeList* nodes) {
  if (!element || !elements) return false;
  const int type = element->type;
  if (type != kElemQuad4 && type != kElemQuad8 && type != kElemQuad9 && type != kElemControlQuad)
    return false;
  const bool quadratic = type != kElemQuad4;
  const int step = quadratic ? 2 : 1;
  noderec* c[4];
  for (int i = 0; i < 4; ++i) {
    c[i] = element->nodes[i * step];
    if (!c[i]) return false;
  }
  if (quadratic) {
    if (!nodes) return false;
    for (int i = 0; i < 8; ++i)
      if (!element->nodes[i]) return false;
  }
  auto d2 = [](const noderec* a, const noderec* b) {
    return (a->x - b->x) * (a->x - b->x) + (a->y - b->y) * (a->y - b->y);
  };
  auto positive = [](const noderec* a, const noderec* b, const noderec* d) {
    return Cross(a, b, d) > 0.0;
  };
  // The shorter diagonal first (C1-C3 on a tie), unless it leaves a
  // triangle without positive area.
  bool alongC0C2;
  if (d2(c[1], c[3]) > d2(c[0], c[2]))
    alongC0C2 = positive(c[0], c[1], c[2]) && positive(c[0], c[2], c[3]);
  else
    alongC0C2 = !(positive(c[0], c[1], c[3]) && positive(c[3], c[1], c[2]));

  noderec* mid = nullptr;
  if (quadratic) {
    noderec* p = alongC0C2 ? c[0] : c[1];
    noderec* q = alongC0C2 ? c[2] : c[3];
    if (!NewMeshNode(nodes, mid)) return false;
    mid->x = 0.5 * (p->x + q->x);
    mid->y = 0.5 * (p->y + q->y);
    mid->z = 0.5 * (p->z + q->z);
    mid->value = 0.5 * (p->value + q->value);
    mid->kind = 1;
  }
  elementrec* second = nullptr;
  if (!elements->NewElement(second)) {
    if (mid) nodes->DeleteNode(mid);
    return false;
  }
  second->material = element->material;

  noderec* n[9];
  for (int i = 0; i < 9; ++i) n[i] = element->nodes[i];
  noderec* centre = type == kElemQuad9 ? n[8] : nullptr;
  meshUnlinkElement(element);
  auto assign = [](elementrec* e, int t, std::initializer_list<noderec*> list) {
    for (auto& slot : e->nodes) slot = nullptr;
    e->type = t;
    e->node_count = static_cast<std::int32_t>(list.size());
    int i = 0;
    for (noderec* node : list) e->nodes[i++] = node;
  };
  if (!quadratic) {
    if (alongC0C2) {
      assign(element, 1, {c[0], c[1], c[2]});
      assign(second, 1, {c[0], c[2], c[3]});
    } else {
      assign(element, 1, {c[0], c[1], c[3]});
      assign(second, 1, {c[1], c[2], c[3]});
    }
  } else if (alongC0C2) {
    assign(element, 2, {n[0], n[1], n[2], n[3], n[4], mid});
    assign(second, 2, {n[0], mid, n[4], n[5], n[6], n[7]});
  } else {
    assign(element, 2, {n[0], n[1], n[2], mid, n[6], n[7]});
    assign(second, 2, {n[2], n[3], n[4], n[5], n[6], mid});
  }
  for (elementrec* e : {element, second}) {
    meshLinkElementAdjacency(e);
    elComputeCentroid(e, nodes, true);
  }
  if (centre && !centre->elements) nodes->DeleteNode(centre);
  return true;
}

bool elSwapEdge(elementrec* first, elementrec* second, bool /*updateDisplay*/,
                ElementList* /*elements*/) {
  if (!first || !second || first == second || first->type != kElemTri3 || second->type != kElemTri3)
    return false;
  if (meshModuleSettings().materialMode && first->material != second->material) return false;
  // first holds a -> b, second b -> a.
  int k = -1;
  for (int i = 0; i < 3 && k < 0; ++i) {
    noderec* a = first->nodes[i];
    noderec* b = first->nodes[(i + 1) % 3];
    const int j = TriCorner(second, b);
    if (j >= 0 && second->nodes[(j + 1) % 3] == a) k = i;
  }
  if (k < 0) return false;
  noderec* a = first->nodes[k];
  noderec* b = first->nodes[(k + 1) % 3];
  noderec* c = first->nodes[(k + 2) % 3];
  noderec* d = second->nodes[(TriCorner(second, a) + 1) % 3];
  // New triangles (a, d, c) and (d, b, c); both must turn counter-clockwise.
  if (!(Cross(a, d, c) > 0.0) || !(Cross(d, b, c) > 0.0)) return false;
  const double minAngle = meshModuleSettings().minSwapAngle;
  const double angles[6] = {AngleAt(c, a, d), AngleAt(a, d, c), AngleAt(d, c, a),
                            AngleAt(c, d, b), AngleAt(d, b, c), AngleAt(b, c, d)};
  for (double angle : angles)
    if (!(angle > minAngle)) return false;
  elSetLinearTriangle(first, a, d, c);
  elSetLinearTriangle(second, d, b, c);
  return true;
}

}  // namespace uvo

namespace uvo::mesh2d {

elementrec* FindElementContaining(ElementList* elements, double x, double y, double tol) {
  if (!elements) return nullptr;
  for (elementrec* e = elements->first; e; e = e->next) {
    if (e->type == kElemTri3) {
      if (gmTriangleContains(Pt3d(e->nodes[0]->x, e->nodes[0]->y, 0.0),
                             Pt3d(e->nodes[1]->x, e->nodes[1]->y, 0.0),
                             Pt3d(e->nodes[2]->x, e->nodes[2]->y, 0.0), x, y, tol))
        return e;
    } else if (e->type == kElemQuad4) {
      for (int s = 0; s < 2; ++s) {
        const noderec* p = e->nodes[0];
        const noderec* q = e->nodes[1 + s];
        const noderec* r = e->nodes[2 + s];
        if (gmTriangleContains(Pt3d(p->x, p->y, 0.0), Pt3d(q->x, q->y, 0.0), Pt3d(r->x, r->y, 0.0),
                               x, y, tol))
          return e;
      }
    }
  }
  return nullptr;
}

noderec* InsertNodeInElement(NodeList* nodes, ElementList* elements, noderec* node,
                             elementrec* element, double tol) {
  if (!nodes || !elements || !node || !element) return nullptr;
  if (element->type == kElemQuad4) {
    elementrec* before = elements->first;
    if (!elSplitQuadrilateral(element, 0, elements, nodes)) return nullptr;
    elementrec* other = elements->first != before ? elements->first : nullptr;
    if (!(element->type == kElemTri3 &&
          gmTriangleContains(Pt3d(element->nodes[0]->x, element->nodes[0]->y, 0.0),
                             Pt3d(element->nodes[1]->x, element->nodes[1]->y, 0.0),
                             Pt3d(element->nodes[2]->x, element->nodes[2]->y, 0.0), node->x,
                             node->y, tol)) &&
        other)
      element = other;
  }
  if (element->type != kElemTri3) return nullptr;
  noderec* c[3] = {element->nodes[0], element->nodes[1], element->nodes[2]};
  const Pt3d p[3] = {Pt3d(c[0]->x, c[0]->y, 0.0), Pt3d(c[1]->x, c[1]->y, 0.0),
                     Pt3d(c[2]->x, c[2]->y, 0.0)};
  if (!gmTriangleContains(p[0], p[1], p[2], node->x, node->y, tol)) return nullptr;
  for (noderec* corner : c) {
    if (gmEqualWithTolerance(corner->x, corner->y, node->x, node->y, tol)) {
      nodes->DeleteNode(node);
      return corner;
    }
  }
  for (int i = 0; i < 3; ++i) {
    noderec* a = c[i];
    noderec* b = c[(i + 1) % 3];
    noderec* o = c[(i + 2) % 3];
    if (!gmPointOnSegment(p[i], p[(i + 1) % 3], node->x, node->y, tol)) continue;
    elementrec* across = uvo::nodeElementWithEdge(a, b);
    elSetLinearTriangle(element, a, node, o);
    if (!NewTriangle(elements, element, node, b, o)) return nullptr;
    if (across && across->type == kElemQuad4) {
      uvo::elSplitQuadrilateral(across, 0, elements, nodes);
      across = uvo::nodeElementWithEdge(a, b);
    }
    if (across && across->type == kElemTri3) {
      const int j = TriCorner(across, b);
      noderec* f = across->nodes[(j + 2) % 3];
      elSetLinearTriangle(across, b, node, f);
      if (!NewTriangle(elements, across, node, a, f)) return nullptr;
    }
    return node;
  }
  elSetLinearTriangle(element, c[0], c[1], node);
  if (!NewTriangle(elements, element, c[1], c[2], node)) return nullptr;
  if (!NewTriangle(elements, element, c[2], c[0], node)) return nullptr;
  return node;
}

}  // namespace uvo::mesh2d
