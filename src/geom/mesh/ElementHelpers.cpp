#include "geom/mesh/ElementHelpers.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "geom/primitives/geoms.h"
#include "geom/records/MeshRecords.h"

namespace uvo {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Applies the centroid rule of the element's type to one value per node
// slot. `ok` is false for a type without a rule (the caller zeroes).
template <typename Get>
double TypeRule(const elementrec* e, Get get, bool& ok) {
  ok = true;
  switch (e->type) {
    case kElemTri3:
    case kElemQuad4: {
      const int n = std::clamp(e->node_count, 0, 9);
      if (n == 0) return 0.0;
      double sum = 0.0;
      for (int i = 0; i < n; ++i) sum += get(i);
      return sum / n;
    }
    case kElemTri6:
      return (4.0 * (get(1) + get(3) + get(5)) - (get(0) + get(2) + get(4))) / 9.0;
    case kElemQuad8:
    case kElemQuad9:
    case kElemControlQuad:
      return 0.5 * (get(1) + get(3) + get(5) + get(7)) - 0.25 * (get(0) + get(2) + get(4) + get(6));
    case kElemTransition:
    case kElemLine3:
      return (get(0) + get(1) + get(2)) / 3.0;
    case kElemLine2:
      return 0.5 * (get(0) + get(1));
    default:
      ok = false;
      return 0.0;
  }
}

double NodeX(const elementrec* e, int i) { return e->nodes[i] ? e->nodes[i]->x : 0.0; }
double NodeY(const elementrec* e, int i) { return e->nodes[i] ? e->nodes[i]->y : 0.0; }
double NodeZ(const elementrec* e, int i) { return e->nodes[i] ? e->nodes[i]->z : 0.0; }
double NodeV(const elementrec* e, int i) { return e->nodes[i] ? e->nodes[i]->value : 0.0; }

bool IsJunctionOrControl(const elementrec* e) {
  return e->type == kElemJunction || e->type == kElemControl;
}

// Mean of the node values of a junction or control element, from zero.
double MeanNodeValue(const elementrec* e) {
  const int n = std::clamp(e->node_count, 0, 9);
  if (n == 0) return 0.0;
  double sum = 0.0;
  for (int i = 0; i < n; ++i) sum += NodeV(e, i);
  return sum / n;
}

bool ValuesFollowElevation(const NodeList* nodes) { return !nodes || nodes->datasetCount == 0; }

// Last position reached by stepping: 7 for a nine-node quadrilateral.
int LastPosition(const elementrec* e) { return e->type == kElemQuad9 ? 7 : e->node_count - 1; }

// The positions passed through by stepping wrap by this count.
int WrapCount(const elementrec* e) {
  if (e->type == kElemQuad9) return 8;
  return e->node_count > 0 ? e->node_count : 1;
}

}  // namespace

void elComputeCentroid(elementrec* element, NodeList* nodes, bool recomputeCentre) {
  if (!element) return;
  elementrec* e = element;
  if (e->type < kElemTypeMin || e->type > kElemTypeMax) {
    e->centroid[0] = e->centroid[1] = e->centroid[2] = 0.0;
    e->value = 0.0f;
    return;
  }
  if (IsJunctionOrControl(e)) {
    e->centroid[0] = NodeX(e, 0);
    e->centroid[1] = NodeY(e, 0);
    e->centroid[2] = 0.0;
    e->value = static_cast<float>(MeanNodeValue(e));
    return;
  }
  noderec* centre = e->type == kElemQuad9 ? e->nodes[8] : nullptr;
  if (e->type == kElemQuad9 && centre && !recomputeCentre) {
    e->centroid[0] = centre->x;
    e->centroid[1] = centre->y;
    e->centroid[2] = centre->z;
    e->value = static_cast<float>(centre->value);
    return;
  }
  bool ok = true;
  e->centroid[0] = TypeRule(
      e, [e](int i) { return NodeX(e, i); }, ok);
  e->centroid[1] = TypeRule(
      e, [e](int i) { return NodeY(e, i); }, ok);
  e->centroid[2] = TypeRule(
      e, [e](int i) { return NodeZ(e, i); }, ok);
  if (!ok) {
    e->centroid[0] = e->centroid[1] = e->centroid[2] = 0.0;
    e->value = 0.0f;
    return;
  }
  if (centre) {
    centre->x = e->centroid[0];
    centre->y = e->centroid[1];
    centre->z = e->centroid[2];
    if (ValuesFollowElevation(nodes)) {
      const float z = static_cast<float>(centre->z);
      centre->value = z;
      e->value = z;
    } else {
      e->value = static_cast<float>(centre->value);
    }
    return;
  }
  e->value = static_cast<float>(TypeRule(
      e, [e](int i) { return NodeV(e, i); }, ok));
}

void elComputeMeanValue(elementrec* element, NodeList* nodes) {
  if (!element) return;
  elementrec* e = element;
  if (e->type < kElemTypeMin || e->type > kElemTypeMax) {
    e->value = 0.0f;
    return;
  }
  if (IsJunctionOrControl(e)) {
    e->centroid[2] = 0.0;
    e->value = static_cast<float>(MeanNodeValue(e));
    return;
  }
  const noderec* centre = e->type == kElemQuad9 ? e->nodes[8] : nullptr;
  if (centre) {
    e->value = static_cast<float>(ValuesFollowElevation(nodes) ? centre->z : centre->value);
    return;
  }
  bool ok = true;
  const double v = TypeRule(
      e, [e](int i) { return NodeV(e, i); }, ok);
  e->value = ok ? static_cast<float>(v) : 0.0f;
}

float elValueFromNodeValues(const elementrec* element, const float* values) {
  if (!element) return -999.0f;
  const elementrec* e = element;
  if (e->type < kElemTypeMin || e->type > kElemTypeMax || !values) return 0.0f;
  if (IsJunctionOrControl(e)) {
    const int n = std::clamp(e->node_count, 0, 9);
    if (n == 0) return 0.0f;
    double sum = 0.0;
    for (int i = 0; i < n; ++i) sum += values[i];
    return static_cast<float>(sum / n);
  }
  if (e->type == kElemQuad9 && e->nodes[8]) return values[8];
  bool ok = true;
  const double v = TypeRule(
      e, [values](int i) { return static_cast<double>(values[i]); }, ok);
  return ok ? static_cast<float>(v) : 0.0f;
}

int elPreviousNode(const elementrec* element, int k) {
  if (!element) return k - 1;
  return k <= 0 ? LastPosition(element) : k - 1;
}

int meshNextEdgeIndex(const elementrec* element, int k) {
  if (!element) return k + 1;
  return k >= LastPosition(element) ? 0 : k + 1;
}

int elNextCorner(const elementrec* element, int k) {
  if (!element) return k + 1;
  switch (element->type) {
    case kElemTransition:
    case kElemLine3:
      return k == 0 ? 2 : 0;
    case kElemLine2:
      return k == 0 ? 1 : 0;
    case kElemTri6:
    case kElemQuad8:
    case kElemQuad9:
    case kElemJunction:
    case kElemControl:
    case kElemControlQuad:
      return (k + 2) % WrapCount(element);
    default:
      return (k + 1) % WrapCount(element);
  }
}

int elPreviousCorner(const elementrec* element, int k) {
  if (!element) return k - 1;
  const int wrap = WrapCount(element);
  switch (element->type) {
    case kElemTransition:
    case kElemLine3:
      return k == 0 ? 2 : 0;
    case kElemLine2:
      return k == 0 ? 1 : 0;
    case kElemTri6:
    case kElemQuad8:
    case kElemQuad9:
    case kElemJunction:
    case kElemControl:
    case kElemControlQuad:
      return ((k - 2) % wrap + wrap) % wrap;
    default:
      return ((k - 1) % wrap + wrap) % wrap;
  }
}

int elNodeSlot(const elementrec* element, const noderec* node) {
  if (element && node) {
    for (int i = 0; i < 8; ++i) {
      if (element->nodes[i] == node) return i;
    }
  }
  return 8;
}

bool elIsTriangle(const elementrec* element) {
  return element && (element->type == kElemTri3 || element->type == kElemTri6);
}

void elDeleteElement(NodeList* nodes, ElementList* elements, elementrec* element) {
  if (!element) return;
  const int n = std::clamp(element->node_count, 0, 9);
  for (int i = 0; i < n; ++i) {
    noderec* node = element->nodes[i];
    if (!node) continue;
    meshUnlinkElementFromNode(node, element);
    if (node->flags != 0 && node->elements == nullptr && nodes) {
      // Clear every slot that names the node before it is freed.
      for (noderec*& slot : element->nodes) {
        if (slot == node) slot = nullptr;
      }
      nodes->DeleteNode(node);
    }
  }
  if (elements) {
    elements->DeleteElement(element);
  } else {
    meshUnlinkElement(element);
  }
}

void elSetMarks(ElementList* elements, unsigned char value) {
  if (!elements) return;
  for (elementrec* e = elements->first; e; e = e->next) e->mark = value;
}

bool elMergeTwoTriangles(elementrec* first, elementrec* second, ElementList* elements,
                         NodeList* nodes) {
  if (!elements || !elIsTriangle(first) || !elIsTriangle(second)) return false;
  const int a = elFacingEdge(first, second);
  if (a < 0) return false;
  noderec* const cornerA = first->nodes[a];
  const int s = elNodeSlot(second, cornerA);
  if (s >= 8) return false;

  elementrec* quad = nullptr;
  if (!elements->NewElement(quad, true)) return false;
  const bool linear = first->type == kElemTri3;
  quad->type = linear ? 3 : 4;
  quad->node_count = linear ? 4 : 8;
  quad->material = first->material;

  // The first triangle from the corner after a round to a, then the second
  // from the node after a until the quadrilateral is full.
  const int firstCount = linear ? 3 : 5;
  const int firstWrap = first->node_count > 0 ? first->node_count : 3;
  const int secondWrap = second->node_count > 0 ? second->node_count : 3;
  int slot = 0;
  for (int i = 0, k = elNextCorner(first, a); i < firstCount; ++i, k = (k + 1) % firstWrap) {
    quad->nodes[slot++] = first->nodes[k];
  }
  for (int k = (s + 1) % secondWrap; slot < quad->node_count; k = (k + 1) % secondWrap) {
    quad->nodes[slot++] = second->nodes[k];
  }

  elComputeCentroid(quad, nodes, true);
  quad->mark = 0;
  if (elIsIllFormed(quad)) {
    elements->DeleteElement(quad);
    return false;
  }

  noderec* commonMid = linear ? nullptr : first->nodes[(a + 1) % firstWrap];
  meshUnlinkElement(first);
  meshUnlinkElement(second);
  elements->DeleteElement(first);
  elements->DeleteElement(second);
  // The old mid-side node goes only when nothing else still uses it.
  if (commonMid && nodes && commonMid->elements == nullptr) nodes->DeleteNode(commonMid);
  meshLinkElementAdjacency(quad);
  return true;
}

int elMergeTrianglesToQuads(ElementList* elements, NodeList* nodes, double minAngle,
                            const NodeStringList* nodestrings) {
  if (!elements) return 0;
  const double step = (90.0 - minAngle) / 10.0;
  int joins = 0;
  for (int pass = 1; pass <= 10; ++pass) {
    const double threshold = 90.0 - pass * step;
    elementrec* next = nullptr;
    for (elementrec* cur = elements->first; cur; cur = next) {
      next = cur->next;
      if (!cur->mark || !elIsTriangle(cur)) continue;
      int k = 0;
      for (int tried = 0; tried < 3; ++tried, k = elNextCorner(cur, k)) {
        elementrec* nb = elNeighborAcrossEdge(cur, k);
        if (!nb || !elIsTriangle(nb) || !nb->mark) continue;
        const int kb = elFacingEdge(nb, cur);
        if (kb < 0) continue;
        const noderec* p1 = nb->nodes[kb];
        const noderec* p2 = nb->nodes[elNextCorner(nb, kb)];
        const noderec* oppNb = nb->nodes[elNextCorner(nb, elNextCorner(nb, kb))];
        const noderec* oppCur = cur->nodes[elNextCorner(cur, elNextCorner(cur, k))];
        if (!p1 || !p2 || !oppNb || !oppCur) continue;
        // Counter-clockwise outline of the quadrilateral the join would make.
        const Pt3d q[4] = {Pt3d(p1->x, p1->y, 0.0), Pt3d(oppCur->x, oppCur->y, 0.0),
                           Pt3d(p2->x, p2->y, 0.0), Pt3d(oppNb->x, oppNb->y, 0.0)};
        double smallest = 1e300;
        for (int i = 0; i < 4; ++i) {
          const double angle = gmCcwAngleAtVertex(q[(i + 1) % 4], q[i], q[(i + 3) % 4]);
          smallest = std::min(smallest, angle);
        }
        if (!(smallest * 180.0 / kPi > threshold)) continue;
        elementrec* afterNb = nb->next;
        if (elements->MergeTrianglePair(cur, nb, nodes, nodestrings)) {
          ++joins;
          if (nb == next) next = afterNb;
          break;
        }
      }
    }
  }
  return joins;
}

void elReverseList(elementrec*& head) {
  elementrec* last = nullptr;
  for (elementrec* e = head; e;) {
    elementrec* next = e->next;
    e->next = e->prev;
    e->prev = next;
    last = e;
    e = next;
  }
  head = last;
}

bool elSortListById(ElementList* elements) {
  if (!elements || !elements->first) return true;
  bool ascending = true;
  for (const elementrec* e = elements->first; e->next; e = e->next) {
    if (e->next->id < e->id) {
      ascending = false;
      break;
    }
  }
  if (ascending) return true;
  try {
    std::vector<elementrec*> order;
    order.reserve(static_cast<std::size_t>(std::max(elements->count, 0)));
    for (elementrec* e = elements->first; e; e = e->next) order.push_back(e);
    // A stable sort gives the array order for ids 1 .. count and still keeps
    // every element when the ids have gaps or repeats.
    std::stable_sort(order.begin(), order.end(),
                     [](const elementrec* l, const elementrec* r) { return l->id < r->id; });
    for (std::size_t i = 0; i < order.size(); ++i) {
      order[i]->prev = i > 0 ? order[i - 1] : nullptr;
      order[i]->next = i + 1 < order.size() ? order[i + 1] : nullptr;
    }
    elements->first = order.front();
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

}  // namespace uvo
