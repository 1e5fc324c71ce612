#pragma once
// Structural checks of the mesh and feature records: that the pointer links
// agree with each other (lists, counts, a node's element chain and the
// elements' nodes, an arc's end nodes and the nodes' arc lists, polygon
// loops) and that the geometry is sound where a broken link would not show
// (no inverted or overlapping mesh element, closed polygon loops). Meant for
// debug runs and tests; each walks the whole structure. On failure `why`
// (may be null) receives the first problem found.

#include <string>

struct meshrec;

namespace uvo {

class coveragerec;

// A mesh is valid when its node, element and nodestring lists are
// consistent doubly linked lists (nodes and elements) of the counts they
// claim; every element has a known type and node count and uses only nodes
// of the list, none twice; every node's element chain lists only elements
// of the list that use the node, through their own link cells, each once;
// every element is listed at each of its nodes (the centre of a nine-node
// quadrilateral excepted); area elements are counter-clockwise with every
// corner turning left; no two area elements hold the same directed edge
// (they would overlap); and each node's nodestring count is the number of
// nodestring entries that hold it.
bool meshIsValid(const meshrec& a_mesh, std::string* a_why = nullptr);

// A coverage is valid when its point, arc, arc group and polygon lists are
// consistent lists of the counts they claim, with their records belonging
// to the coverage; nodes and isolated points carry a node part and vertices
// none; every arc has both end nodes, which are nodes of the coverage that
// list the arc's end links; every link in a node's arc list is an end link
// of an arc that ends there; every vertex belongs to exactly one arc, with
// consistent vertex cells; every polygon loop is a closed ring of side
// cells of that polygon, each arc starting where the one before ended; and
// every arc group lists arcs of the coverage.
bool coverageIsValid(const coveragerec& a_coverage, std::string* a_why = nullptr);

}  // namespace uvo
