#include "geom/records/RecordChecks.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "geom/records/FeatureRecords.h"
#include "geom/records/MeshRecords.h"

namespace uvo {

namespace {

// Records the first problem; always false, so that checks read
// `return Flaw(why, "...")`.
bool Flaw(std::string* a_why, const std::string& a_problem) {
  if (a_why) *a_why = a_problem;
  return false;
}

std::string Id(const char* a_what, int a_id) {
  return std::string(a_what) + " " + std::to_string(a_id);
}

// Walks a doubly linked list from `first`, collecting its records; false
// with a problem when the back links disagree, the count differs, the list
// runs in a circle, or `last` (when given) is not the tail.
template <class R>
bool WalkList(R* a_first, const R* a_last, bool a_hasLast, int a_count, const char* a_what,
              std::unordered_set<const R*>& a_seen, std::string* a_why) {
  const R* prev = nullptr;
  std::int64_t n = 0;
  for (const R* r = a_first; r; r = r->next) {
    if (r->prev != prev) return Flaw(a_why, std::string(a_what) + " list: back link broken");
    if (!a_seen.insert(r).second)
      return Flaw(a_why, std::string(a_what) + " list runs in a circle");
    prev = r;
    ++n;
  }
  if (a_hasLast && a_last != prev) return Flaw(a_why, std::string(a_what) + " list: wrong tail");
  if (n != a_count) {
    return Flaw(a_why, std::string(a_what) + " list holds " + std::to_string(n) + " but counts " +
                           std::to_string(a_count));
  }
  return true;
}

// The node count an element type demands; 0 when any from 1 to 9 will do,
// -1 for an unknown type.
int NodeCountOfType(int a_type) {
  switch (a_type) {
    case 1:
      return 3;
    case 2:
      return 6;
    case 3:
      return 4;
    case 4:
      return 8;
    case 9:
      return 9;
    case 14:
      return 2;
    case 15:
      return 3;
    case 10:
    case 11:
    case 12:
    case 13:
      return 0;
    default:
      return -1;
  }
}

// Slot of corner k of an area element: quadratic types keep corners in the
// even slots.
int CornerSlot(const elementrec* a_e, int a_k) {
  return (a_e->type == kElemTri6 || a_e->type == kElemQuad8 || a_e->type == kElemQuad9) ? 2 * a_k
                                                                                        : a_k;
}

struct PairHash {
  std::size_t operator()(const std::pair<const void*, const void*>& a_p) const {
    return std::hash<const void*>()(a_p.first) * 31u ^ std::hash<const void*>()(a_p.second);
  }
};

}  // namespace

bool meshIsValid(const meshrec& a_mesh, std::string* a_why) {
  std::unordered_set<const noderec*> nodes;
  std::unordered_set<const elementrec*> elements;
  if (!WalkList(a_mesh.nodes.first, static_cast<const noderec*>(nullptr), false, a_mesh.nodes.count,
                "node", nodes, a_why) ||
      !WalkList(a_mesh.elements.first, static_cast<const elementrec*>(nullptr), false,
                a_mesh.elements.count, "element", elements, a_why)) {
    return false;
  }

  std::unordered_set<std::pair<const void*, const void*>, PairHash> directed;
  for (const elementrec* e = a_mesh.elements.first; e; e = e->next) {
    const std::string name = Id("element", e->id);
    const int want = NodeCountOfType(e->type);
    if (want < 0) return Flaw(a_why, name + " has unknown type " + std::to_string(e->type));
    if (e->node_count < 1 || e->node_count > 9 || (want > 0 && e->node_count != want)) {
      return Flaw(a_why, name + " of type " + std::to_string(e->type) + " has " +
                             std::to_string(e->node_count) + " nodes");
    }
    for (int k = 0; k < e->node_count; ++k) {
      const noderec* n = e->nodes[k];
      if (!n) return Flaw(a_why, name + " has no node in slot " + std::to_string(k));
      if (!nodes.count(n)) return Flaw(a_why, name + " uses a node that is not in the mesh");
      if (e->type != kElemJunction) {
        for (int j = 0; j < k; ++j) {
          if (e->nodes[j] == n) return Flaw(a_why, name + " uses " + Id("node", n->id) + " twice");
        }
      }
    }
    if (e->type <= kElemQuad9) {
      if (elIsIllFormed(e)) return Flaw(a_why, name + " is inverted, flat or not convex");
      const int corners = elCornerCount(e);
      for (int k = 0; k < corners; ++k) {
        const noderec* a = e->nodes[CornerSlot(e, k)];
        const noderec* b = e->nodes[CornerSlot(e, (k + 1) % corners)];
        if (!directed.insert({a, b}).second) {
          return Flaw(a_why, name + ": edge " + std::to_string(a->id) + "-" +
                                 std::to_string(b->id) +
                                 " is held in one direction by two elements (they overlap)");
        }
      }
    }
  }

  // Element chains of the nodes.
  std::unordered_set<const elementptrrec*> links;
  for (const noderec* n = a_mesh.nodes.first; n; n = n->next) {
    for (const elementptrrec* l = n->elements; l; l = l->next) {
      const std::string name = Id("node", n->id);
      if (!links.insert(l).second) return Flaw(a_why, name + " lists an element link twice");
      const elementrec* e = l->element;
      if (!e || !elements.count(e)) {
        return Flaw(a_why, name + " lists an element that is not in the mesh (dangling link)");
      }
      int slot = 0;
      while (slot < e->node_count && &e->links[slot] != l) ++slot;
      if (slot >= e->node_count || e->nodes[slot] != n) {
        return Flaw(a_why, name + " lists " + Id("element", e->id) +
                               " through a link that is not the element's own for the node");
      }
    }
  }
  for (const elementrec* e = a_mesh.elements.first; e; e = e->next) {
    for (int k = 0; k < e->node_count; ++k) {
      const bool listed = k == 8 ? e->nodes[k]->elements != nullptr : links.count(&e->links[k]) > 0;
      if (!listed) {
        return Flaw(a_why,
                    Id("element", e->id) + " is not listed at its " + Id("node", e->nodes[k]->id));
      }
    }
  }

  // Nodestrings.
  std::unordered_map<const noderec*, int> refs;
  std::int64_t strings = 0;
  for (const nodestringrec* s = a_mesh.nodestrings.first; s; s = s->next) {
    if (++strings > a_mesh.nodestrings.count) {
      return Flaw(a_why, "nodestring list holds more than its count");
    }
    std::int64_t cells = 0;
    for (const nodecellrec* c = s->nodes; c; c = c->next) {
      if (++cells > s->count) return Flaw(a_why, "nodestring holds more nodes than its count");
      if (!c->node || !nodes.count(c->node)) {
        return Flaw(a_why, "nodestring holds a node that is not in the mesh");
      }
      ++refs[c->node];
    }
    if (cells != s->count) return Flaw(a_why, "nodestring holds fewer nodes than its count");
  }
  if (strings != a_mesh.nodestrings.count) {
    return Flaw(a_why, "nodestring list holds fewer than its count");
  }
  for (const noderec* n = a_mesh.nodes.first; n; n = n->next) {
    auto it = refs.find(n);
    const int held = it == refs.end() ? 0 : it->second;
    if (n->nodestring_refs != held) {
      return Flaw(a_why, Id("node", n->id) + " counts " + std::to_string(n->nodestring_refs) +
                             " nodestring entries but " + std::to_string(held) + " hold it");
    }
  }
  return true;
}

namespace {

// Where the traversal of a loop cell starts and ends.
const fpointrec* CellStart(const farcsiderec* a_cell) {
  return a_cell->reversed ? a_cell->arc->lastNode : a_cell->arc->firstNode;
}
const fpointrec* CellEnd(const farcsiderec* a_cell) {
  return a_cell->reversed ? a_cell->arc->firstNode : a_cell->arc->lastNode;
}

bool CheckLoop(const fpolyrec* a_poly, const farcsiderec* a_first, std::int64_t a_arcs,
               const std::unordered_set<const farcrec*>& a_arcSet,
               std::unordered_set<const farcsiderec*>& a_cells, std::string* a_why) {
  const std::string name = Id("polygon", a_poly->id);
  std::int64_t steps = 0;
  const farcsiderec* cell = a_first;
  while (true) {
    if (!cell) return Flaw(a_why, name + ": loop not closed (it ends)");
    if (++steps > 2 * a_arcs) return Flaw(a_why, name + ": loop not closed (it never returns)");
    const farcrec* arc = cell->arc;
    if (!arc || !a_arcSet.count(arc) || (cell != &arc->sides[0] && cell != &arc->sides[1])) {
      return Flaw(a_why, name + ": loop cell is not a side of an arc of the coverage");
    }
    if (cell->polygon != a_poly) return Flaw(a_why, name + ": loop cell names another polygon");
    if (cell->reversed > 1) return Flaw(a_why, name + ": loop cell has no direction");
    if (!a_cells.insert(cell).second) return Flaw(a_why, name + ": loop cell used twice");
    const farcsiderec* next = cell->next;
    if (next && next->arc && next->arc->firstNode && CellEnd(cell) != CellStart(next)) {
      return Flaw(a_why, name + ": loop not closed (" + Id("arc", arc->id) +
                             " ends where the next arc does not start)");
    }
    if (next == a_first) break;
    cell = next;
  }
  return true;
}

}  // namespace

bool coverageIsValid(const coveragerec& a_cov, std::string* a_why) {
  std::unordered_set<const fpointrec*> nodeList, pointList;
  std::unordered_set<const farcrec*> arcs;
  std::unordered_set<const fpolyrec*> polys;
  if (!WalkList(a_cov.nodes.first, a_cov.nodes.last, true, a_cov.nodes.count, "node", nodeList,
                a_why) ||
      !WalkList(a_cov.points.first, a_cov.points.last, true, a_cov.points.count, "point", pointList,
                a_why) ||
      !WalkList(a_cov.arcs.first, a_cov.arcs.last, true, a_cov.arcs.count, "arc", arcs, a_why) ||
      !WalkList(a_cov.polygons.first, a_cov.polygons.last, true, a_cov.polygons.count, "polygon",
                polys, a_why)) {
    return false;
  }

  for (const fpointlisttype* list : {&a_cov.nodes, &a_cov.points}) {
    for (const fpointrec* p = list->first; p; p = p->next) {
      const bool inPoints = list == &a_cov.points;
      const std::string name = (p->node ? Id("point", p->node->id) : std::string("vertex"));
      if (p->coverage != &a_cov) return Flaw(a_why, name + " belongs to another coverage");
      if (inPoints ? p->kind != 'p' : (p->kind != 'n' && p->kind != 'v')) {
        return Flaw(a_why, name + " of kind '" + std::string(1, p->kind) + "' in the " +
                               (inPoints ? "point" : "node") + " list");
      }
      if ((p->kind == 'v') != (p->node == nullptr)) {
        return Flaw(a_why,
                    name + (p->node ? " is a vertex with a node part" : " has no node part"));
      }
    }
  }

  // Arcs: end nodes that list them, vertex cells.
  std::unordered_map<const fpointrec*, const farcrec*> vertexOwner;
  for (const farcrec* a = a_cov.arcs.first; a; a = a->next) {
    const std::string name = Id("arc", a->id);
    if (a->coverage != &a_cov) return Flaw(a_why, name + " belongs to another coverage");
    const fpointrec* ends[2] = {a->firstNode, a->lastNode};
    for (int k = 0; k < 2; ++k) {
      const fpointrec* n = ends[k];
      if (!n) return Flaw(a_why, name + " has no " + (k ? "last" : "first") + " node");
      if (n->kind != 'n' || !nodeList.count(n)) {
        return Flaw(a_why, name + " ends at a point that is not a node of the coverage");
      }
      if (a->links[k].arc != a) return Flaw(a_why, name + ": end link names another arc");
      bool listed = false;
      for (const farclinkrec* l = n->node->arcs; l && !listed; l = l->next)
        listed = l == &a->links[k];
      if (!listed) {
        return Flaw(a_why, name + ": its " + (k ? "last" : "first") + " " +
                               Id("node", n->node->id) + " does not list it");
      }
    }
    const fvertexrec* prev = nullptr;
    std::int64_t count = 0;
    for (const fvertexrec* v = a->vertices; v; v = v->next) {
      if (++count > a_cov.nodes.count) return Flaw(a_why, name + ": vertex cells run in a circle");
      if (v->prev != prev) return Flaw(a_why, name + ": vertex cell back link broken");
      if (!v->vertex || v->vertex->kind != 'v' || !nodeList.count(v->vertex)) {
        return Flaw(a_why, name + " has a vertex that is not a vertex of the coverage");
      }
      if (!vertexOwner.emplace(v->vertex, a).second) {
        return Flaw(a_why, name + " shares a vertex with another arc or repeats it");
      }
      prev = v;
    }
  }
  for (const fpointrec* p = a_cov.nodes.first; p; p = p->next) {
    if (p->kind == 'v' && !vertexOwner.count(p)) return Flaw(a_why, "a vertex belongs to no arc");
  }

  // Arc lists of the nodes.
  std::unordered_set<const farclinkrec*> seenLinks;
  for (const fpointlisttype* list : {&a_cov.nodes, &a_cov.points}) {
    for (const fpointrec* p = list->first; p; p = p->next) {
      if (!p->node) continue;
      for (const farclinkrec* l = p->node->arcs; l; l = l->next) {
        const std::string name = Id("node", p->node->id);
        if (!seenLinks.insert(l).second) return Flaw(a_why, name + " lists an arc link twice");
        const farcrec* a = l->arc;
        if (!a || !arcs.count(a)) {
          return Flaw(a_why, name + " lists an arc that is not in the coverage (dangling link)");
        }
        const bool first = l == &a->links[0] && a->firstNode == p;
        const bool last = l == &a->links[1] && a->lastNode == p;
        if (!first && !last)
          return Flaw(a_why, name + " lists " + Id("arc", a->id) + ", which does not end there");
      }
    }
  }

  // Polygon loops.
  std::unordered_set<const farcsiderec*> cells;
  const std::int64_t arcCount = a_cov.arcs.count;
  for (const fpolyrec* poly = a_cov.polygons.first; poly; poly = poly->next) {
    if (poly->coverage != &a_cov) {
      return Flaw(a_why, Id("polygon", poly->id) + " belongs to another coverage");
    }
    if (poly->outer && !CheckLoop(poly, poly->outer, arcCount, arcs, cells, a_why)) return false;
    std::int64_t holes = 0;
    for (const fpolyholerec* h = poly->holes; h; h = h->next) {
      if (++holes > arcCount)
        return Flaw(a_why, Id("polygon", poly->id) + ": holes run in a circle");
      if (!CheckLoop(poly, h->loop, arcCount, arcs, cells, a_why)) return false;
    }
  }
  for (const farcrec* a = a_cov.arcs.first; a; a = a->next) {
    for (const farcsiderec& side : a->sides) {
      if (!side.polygon) continue;
      if (!polys.count(side.polygon)) {
        return Flaw(a_why, Id("arc", a->id) + " borders a polygon that is not in the coverage");
      }
      if (side.polygon->id != 0 && !cells.count(&side)) {
        return Flaw(a_why, Id("arc", a->id) + " names " + Id("polygon", side.polygon->id) +
                               " on a side that none of its loops holds");
      }
    }
  }

  // Arc groups.
  std::int64_t groups = 0;
  for (const farcgrouprec* g = a_cov.arcGroups.first; g; g = g->next) {
    if (++groups > a_cov.arcGroups.count)
      return Flaw(a_why, "arc group list holds more than its count");
    std::int64_t members = 0;
    for (const farcgroupmember* m = g->members; m; m = m->next) {
      if (++members > arcCount)
        return Flaw(a_why, Id("arc group", g->id) + ": members run in a circle");
      if (!m->arc || !arcs.count(m->arc)) {
        return Flaw(a_why, Id("arc group", g->id) + " holds an arc that is not in the coverage");
      }
    }
  }
  if (groups != a_cov.arcGroups.count)
    return Flaw(a_why, "arc group list holds fewer than its count");
  return true;
}

}  // namespace uvo
