#pragma once
// Meshing of one paved feature polygon (meshing types 2 and 3) into the
// meshing work mesh: the polygon's loops are built, its interior paved, the
// loop and feature points made nodes, all nodes triangulated, the boundary
// and interior arcs forced in as nodestrings, the outside removed, the mesh
// relaxed and the loops around refine points filled, all in one paving
// run of its own; user-interface thread only, one polygon at a time.

#include <memory>
#include <string>

class EInterpolate;
struct NodeStringList;
struct PavingState;
namespace uvo {
struct fpolyrec;
}

// Meshes the polygon into the work mesh; true when it was meshed. A
// negative bias takes the bias stored with the polygon. `optionA` has no
// effect; `optionB` is the interpolation context handed to the paving.
bool myiMeshPolygon(uvo::fpolyrec* polygon, double bias, int optionA, void* optionB);

// The size interpolator shared by every polygon (interpolation kind 3),
// made on first use. Callers may keep the pointer past myiResetPipeline.
std::shared_ptr<EInterpolate> myiGetSizeInterpolator();

// Paving is never switched off for the pipeline.
bool myiPavingDisabled();

// Drops the shared size interpolator and clears the meshing type, both loop
// lists (freed) and the polygon of the paving state.
void myiResetPipeline();

// Frees the nodestrings of the list with their node cells (releasing the
// nodes' nodestring references) and empties the list.
void myiFreeNodestringList(NodeStringList& list);

// Fills the refine loops of the paving state with elements: a hexagon gets
// a node at the refine point and up to six triangles around it, a triangle
// one element of its first three nodestring nodes.
void myiFillSmallLoops();
// The same on a given paving state (the entry above takes the open run's).
void myiFillSmallLoops(PavingState& state);

// Why the mesh of the paving state does not cover its polygon exactly, or
// empty when it does. The polygon's loops (their nodestrings made) are its
// boundary; the loops around interior features and refine points are not.
// Each loop point must have a node where the point is, within the
// geometric tolerance of the loops (1e-14 of their extent or largest
// coordinate); no element may be inverted or overlap another; the mesh's
// free edges must be the loops' segments with the elements on the polygon's
// side; and the elements must make the polygon's area.
std::string myiMeshCoverageProblem(const PavingState& state);
