#pragma once
// Small mesh services of feature polygon meshing: the work mesh that
// polygon meshing builds into, the node tolerance, the nearest-node search,
// the element overlap test and the re-linking of selected nodes. What the
// subsystems above take part with is in meshing/Services.h.

#include <string>

struct meshrec;
struct noderec;
struct elementrec;
struct NodeList;

// The mesh polygon meshing builds into, made on first use.
meshrec& meshGetWorkMesh();

// The node option "localnodetolerance" of section "Nodes" (0.1 when missing
// or not a number), divided by 111240 while the display coordinate system is
// geographic.
double meshNodeTolerance();

// True when the element overlaps (shares interior area with) an element
// linked to one of its corner nodes. Elements that only touch along an edge
// or at a corner do not overlap.
bool elOverlapsNeighbor(const elementrec* element);

// Reports an allocation failure to the user, naming the operation.
void meshReportOutOfMemory(const std::string& operation);

namespace mesh2d {
// Linear search for the node nearest to (x, y), skipping `skip`; answers its
// squared planar distance (the largest double for an empty list) and sets
// `nearest` (null for an empty list).
double FindNearestNode(const NodeList* nodes, double x, double y, noderec*& nearest,
                       const noderec* skip = nullptr);
}  // namespace mesh2d

namespace uvo::meshing {

// Re-links the selected nodes of the working coverage (the two arcs at such
// a node become one; a node between any other number of arcs stays) and
// deselects them.
void RelinkSelectedNodes();

}  // namespace uvo::meshing
