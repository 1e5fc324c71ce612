#pragma once
// Test support: small meshes built node by node and element by element, and
// a validity check of the links between elements and nodes.

#include <initializer_list>
#include <string>
#include <vector>

#include "geom/records/MeshRecords.h"

namespace uvo::meshtest {

class TestMesh {
 public:
  meshrec mesh;
  std::vector<noderec*> nodes;  // in creation order

  noderec* Node(double x, double y, double z = 0.0) {
    noderec* n = nullptr;
    NewMeshNode(&mesh.nodes, n, false);
    n->x = x;
    n->y = y;
    n->z = z;
    n->value = z;
    nodes.push_back(n);
    return n;
  }

  // A linked element of the type over nodes given by creation index.
  elementrec* Element(int type, std::initializer_list<int> slots) {
    elementrec* e = nullptr;
    mesh.elements.NewElement(e, false);
    e->type = type;
    e->node_count = static_cast<int>(slots.size());
    int k = 0;
    for (int i : slots) e->nodes[k++] = i >= 0 ? nodes[static_cast<std::size_t>(i)] : nullptr;
    meshLinkElementAdjacency(e);
    return e;
  }

  // Empty when every node's element list holds exactly the elements that use
  // it, the list counts match and the chains are consistent.
  std::string Check() const {
    int n = 0;
    for (const noderec* node = mesh.nodes.first; node; node = node->next) {
      if (node->next && node->next->prev != node) return "broken node chain";
      ++n;
      for (const elementptrrec* l = node->elements; l; l = l->next) {
        bool found = false;
        for (const noderec* s : l->element->nodes) found = found || s == node;
        if (!found) return "node " + std::to_string(node->id) + " lists an element without it";
      }
    }
    if (n != mesh.nodes.count) return "node count";
    int m = 0;
    for (const elementrec* e = mesh.elements.first; e; e = e->next) {
      if (e->next && e->next->prev != e) return "broken element chain";
      if (e == mesh.elements.first && e->prev) return "head has a previous element";
      ++m;
      for (int k = 0; k < e->node_count && k < 9; ++k) {
        const noderec* node = e->nodes[k];
        if (!node) return "element " + std::to_string(e->id) + " has an empty slot";
        bool listed = false;
        for (const elementptrrec* l = node->elements; l; l = l->next)
          listed = listed || l->element == e;
        if (!listed) return "element " + std::to_string(e->id) + " missing at a node";
        bool alive = false;
        for (const noderec* x = mesh.nodes.first; x; x = x->next) alive = alive || x == node;
        if (!alive) return "element " + std::to_string(e->id) + " uses a deleted node";
      }
    }
    if (m != mesh.elements.count) return "element count";
    return "";
  }
};

}  // namespace uvo::meshtest
