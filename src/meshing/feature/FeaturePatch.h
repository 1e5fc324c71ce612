#pragma once
// Patch meshing of feature polygons whose meshing type is "Patch": the
// boundary is split into three or four sides at the corner nodes (the node
// options of the meshing parameters), the sides are ordered and turned
// counter-clockwise, and the polygon is filled with a structured block of
// elements. One patch is built at a time (the work area is process-wide);
// user-interface thread only.

struct NodeList;
struct ElementList;
struct noderec;
namespace uvo {
struct fpolyrec;
}

// Meshes a polygon of exactly four patch sides into the given lists. Answers
// the polygon, or null on failure (logged or shown to the user). The
// polygon's meshing type is left as the user chose it.
uvo::fpolyrec* fpBuildRectanglePatch(uvo::fpolyrec* polygon, NodeList* nodes,
                                     ElementList* elements);

// Meshes a polygon of exactly three patch sides with equal numbers of
// segments (n each) into the work mesh: n * n counter-clockwise linear
// triangles. The elements' boundary corners are provisional nodes (outside
// every node list) that the caller replaces by real nodes; interior nodes
// are found or made in the work mesh's node list. With `keepGoing`, a
// failure while building the elements is logged and the polygon is still
// answered, with no elements left in the work mesh.
uvo::fpolyrec* fpBuildTrianglePatch(uvo::fpolyrec* polygon, bool keepGoing);

// The node of the list nearest to (x, y) when it lies within the node
// tolerance, else a new node at (x, y, z) whose value is z rounded to single
// precision; null when memory runs out.
noderec* fpFindOrCreateNode(NodeList* nodes, double x, double y, double z);
// The same within `tolerance` (the patches pass fpPatchNodeTolerance).
noderec* fpFindOrCreateNode(NodeList* nodes, double x, double y, double z, double tolerance);

// The reuse radius of a patch whose sides' shortest segment is `shortest`:
// the node tolerance, but never more than a tenth of that segment, so that a
// finely drawn patch keeps its rows apart whatever the drawing's scale. The
// node tolerance when `shortest` is not a positive length.
double fpPatchNodeTolerance(double shortest);

// Releases a patch. With `freeSides` the side lists and arrays are dropped
// and the work mesh is emptied; in every case the elements left in the work
// mesh are deleted, the interior nodes the last triangular patch made and
// left without elements are removed, and the provisional nodes are freed.
void fpFreePatch(bool freeSides, int sideCount);
