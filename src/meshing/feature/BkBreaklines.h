#pragma once
// Breaklines forced into a two-dimensional mesh (nodestrings) or into the
// triangles of a scatter set (vertex chains): nodes lying on a breakline are
// taken into it, then each remaining segment is made an element edge by
// swapping the diagonals it crosses. The display, the main view and the
// modules are reached through meshing/Services.h.

#include <list>

struct meshrec;
struct noderec;
struct nodestringrec;
struct NodeList;
struct ElementList;
struct scatterrec;
struct vertexrec;

namespace uvo {

// Widens a bounding box in place: an extent of less than 1e-6 grows to
// 1e-6 about its centre (a box small both ways is left alone), then each axis
// gets 5 % of its extent on each side.
void meshPadExtents(double& xmin, double& ymin, double& xmax, double& ymax);

// Forces the nodestrings of the list (`next` chain from `breaklines`) into
// the mesh. False when some unjoined pair had no crossed edge to work on.
bool bkForceBreaklines(nodestringrec* breaklines, bool updateDisplay, ElementList* elements,
                       NodeList* nodes, meshrec* mesh);

// The mesh command: optionally adds nodes where a breakline crosses the
// mesh boundary and splits segments crowded by other nodes, then forces the
// breaklines. Nothing for an empty list.
void bkInsertSelectedBreaklines(nodestringrec* breaklines, bool splitEncroached, bool interpolateZ,
                                bool updateDisplay, bool addBoundaryCrossings,
                                ElementList* elements, NodeList* nodes, meshrec* mesh);

// The scatter command: forces the set's breaklines (the active set when
// none is given). Voids and Escape stop it with a warning; changes made
// so far stay.
void bkForceScatterBreaklines(scatterrec* set = nullptr);

// Forces plain vertex chains (polygon edges as two-point chains) at the
// global tolerance; vertices found on a chain are inserted into it. A chain
// that fails (through a void) is logged and skipped. False when any failed.
bool bkForceScatterBreaklineList(std::list<std::list<vertexrec*>>& chains, bool updateDisplay);

}  // namespace uvo
