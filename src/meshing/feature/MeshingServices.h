#pragma once
// Process-wide state and small mesh services of feature polygon meshing:
// the work mesh that polygon meshing builds into, the node tolerance, the
// nearest-node search and the element overlap test, and the hooks through
// which higher subsystems (coordinate systems, editing tools, the prompt
// line, the feature coverage) take part. Every hook has a neutral default.

#include <functional>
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

struct FeatureMeshingHooks {
  std::function<bool()> displayIsGeographic;         // default: false
  std::function<void(int)> refreshToolAvailability;  // default: nothing
  std::function<void()> clearPrompt;                 // default: nothing
  // Re-links and deselects the selected nodes of the active coverage.
  std::function<void()> relinkSelectedNodes;         // default: nothing
};

// The installed hooks; an empty member stands for its neutral default.
FeatureMeshingHooks& featureMeshingHooks();

}  // namespace uvo::meshing
