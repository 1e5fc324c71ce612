#pragma once
// Element editing passes of the two-dimensional mesh core that the meshing
// kernel runs on its work mesh: the Delaunay edge swap and the optimisation
// pass built on it, the merge of triangles into quadrilaterals, and the
// program-wide element options they read.

struct elementrec;
struct elementptrrec;
struct NodeList;
struct ElementList;
struct meshrec;

namespace uvo {

// The program-wide element options (settings section "ElemOpts"). The flag
// that keeps swaps and merges within one material is the mesh module's
// material mode (meshModuleSettings().materialMode).
struct ElementOptions {
  double criticalAspectRatio = 0.04;  // "criticalaspectratio", in [DBL_MIN, 1]
  double mergeAngle = 65.0;           // "minangle", degrees
  double smoothAngle = 1.0471975512;  // "smoothangle", radians
  int promptForMaterial = 1;          // "promptformaterial"
  bool regularSubdivision = false;    // not stored
  int relaxIterations = 3;            // "numrelaxiterations"
  bool interpolateZInRelax = false;   // "interp_in_relax"
  bool lockNodes = false;             // "locknode"
  int relaxMethod = 0;                // 0 area, 1 scatter, 2 angle; not stored
  bool meshSlide = false;             // "meshslide"
  int materialRelax = 0;              // "matrelax": 0 allow, 1 preserve, 2 allow sliding
  double slideAngle = 5.0;            // "slideangle", degrees
};
ElementOptions& elementOptions();

// True when the corner of `b` at node position `position` lies strictly
// inside the circumcircle of triangle `a` (types 1 and 2; others false).
// A point within 1e-9 of the circle, or a degenerate `a`, gives false.
bool elOppositeInCircumcircle(const elementrec* a, const elementrec* b, int position);

// Swaps the common edge of triangles `e` and `f` when the corner of `f`
// opposite it lies inside the circumcircle of `e`; `swapped` tells whether
// it did. A swapped pair is then tried against the elements across its two
// new outer edges: always with `force`, otherwise only when that element is
// marked.
void elSwapEdgeDelaunay(elementrec* e, elementrec* f, bool& swapped, bool force, NodeList* nodes);

// Passes of Delaunay swaps over the marked elements (every element when
// `selected` is none, else the selected ones) until a pass swaps nothing or
// Escape is pressed (then `aborted` is set, with a beep).
void elOptimizeTriangulation(ElementList* elements, const elementptrrec* selected, bool& aborted,
                             NodeList* nodes, meshrec* mesh);

// Merges triangles into quadrilaterals where the merge angle of the element
// options allows: the selected ones (at least two), or with no selection all
// of the mesh (asking first when `ask` is set). Zero when nothing merged.
int elMergeTriangles(const elementptrrec* selected, bool ask, bool skipUpdate, meshrec* mesh);

}  // namespace uvo

namespace uvo::mesh2d {

// The swap pass the meshing kernel runs after each relaxation pass.
void SwapEdgesPass(ElementList* elements, const elementptrrec* selected, bool& aborted,
                   NodeList* nodes, meshrec* mesh);
// The merge the meshing kernel runs without interaction: all triangles of
// the mesh when `selected` is none. Returns the number of joins.
int MergeTriangles(const elementptrrec* selected, bool interactive, meshrec* mesh);

// Move the element options in and out of the settings (section "ElemOpts").
void ReadElementOptions();
void WriteElementOptions();
// Makes them the element-options step of the program's settings cycle.
void InstallElementOptionsIo();

}  // namespace uvo::mesh2d
