#pragma once
// Delaunay refinement of a paved mesh: where paving rows meet each other or
// the boundary at a poor distance, the triangulation of the points has thin
// triangles that smoothing cannot open. Each such triangle gets a point at
// its circumcentre, which the Delaunay insertion turns into well-shaped
// triangles around it.

#include <vector>

struct meshrec;
struct noderec;

// Inserts the circumcentre of every linear triangle of `mesh` whose
// smallest angle is under `minAngleDegrees`, in up to `rounds` rounds (a
// round looks at the triangles the previous one left; pairs that are not
// Delaunay are flipped first, and around each new node). A centre is
// skipped when it lies outside the mesh or across an edge of a nodestring
// (so the boundary and the features keep their nodes and edges), when it
// would crowd a boundary or nodestring edge of the triangles it takes over
// (inside the circle on that edge), or when it comes closer to a node than
// half the circumradius. All tests are relative to the triangles' own
// sizes, so any scale of the coordinates refines alike. `tol` is the geometric
// tolerance of the mesh. The mesh kernel's Delaunay swaps after an
// insertion may still turn an interior feature's edge, so the caller forces
// the features again afterwards. Returns the number of nodes inserted.
// The inserted nodes are appended to `added` when given.
int myiRefineThinTriangles(meshrec& mesh, double minAngleDegrees, int rounds, double tol,
                           std::vector<noderec*>* added = nullptr);
