#pragma once
// Searches the paving repeats for every point of every row: which side of
// the polygon's loops a point lies on, and the element size that the loop
// vertices' spacing gives at a point. Both are built once per polygon, so
// that a row costs about its own length instead of its length times the
// number of loop vertices.

#include <cstddef>
#include <vector>

#include "geom/primitives/Pt3.h"  // loops are held by value

// The loops of a polygon (the outer loop first, then the holes, first point
// not repeated), each with its edges sorted into horizontal bands: a point
// is tested against the edges of its band only, which are all the edges
// that can decide the answer.
class PavingLoopLocator {
 public:
  PavingLoopLocator(const std::vector<std::vector<uvo::Pt3d>>& loops, double tolerance);

  // 1 inside loop `loop`, 0 on it (within the tolerance), -1 outside: the
  // answer of uvo::gmPointInPolygon for that loop and tolerance.
  int Classify(std::size_t loop, double x, double y) const;
  // Strictly inside the polygon: inside the outer loop and outside every
  // hole, none of them within the tolerance.
  bool InsidePolygon(double x, double y) const;
  std::size_t LoopCount() const { return m_loops.size(); }

 private:
  struct Loop {
    std::vector<uvo::Pt3d> pts;
    double ymin = 0.0;
    double bandHeight = 1.0;
    std::vector<std::vector<std::size_t>> bands;  // edge k runs from pts[k]
  };
  std::vector<Loop> m_loops;
  double m_tol;
};

// One vertex that sets the size around it: its place, its size and its
// share (the weight it gets at unit distance).
struct PavingSizeSource {
  double x = 0.0;
  double y = 0.0;
  double size = 0.0;
  double share = 0.0;
};

// The inverse-distance-squared mean of the sources' sizes at a point, each
// source weighted by its share over its squared distance; a source closer
// than `coincident` gets the share times 1e11. Sources far from the point
// are taken in clusters (a tree of boxes; a cluster whose reach is under a
// quarter of its distance counts with its total share at its weighted
// centre, corrected to second order), so a query costs about the logarithm
// of the source count. The weights are off by about a thousandth at worst,
// so the size is the exact mean's to about a thousandth of the range of the
// sizes around.
class PavingSizeTree {
 public:
  PavingSizeTree(std::vector<PavingSizeSource> sources, double coincident);
  // False (size untouched) when there is no source or every share is 0.
  bool SizeAt(double x, double y, double& size) const;
  std::size_t SourceCount() const { return m_sources.size(); }

 private:
  struct Moments {
    double sum = 0.0;  // total weight
    double cx = 0.0, cy = 0.0;
    double mxx = 0.0, mxy = 0.0, myy = 0.0;  // second moments about the centre
  };
  struct Node {
    std::size_t begin = 0, end = 0;  // sources [begin, end)
    int left = -1, right = -1;       // children, -1 for a leaf
    double radius = 0.0;             // reach of the sources from either centre
    Moments share;                   // of the shares
    Moments sized;                   // of the shares times the sizes
  };
  int Build(std::size_t begin, std::size_t end);
  std::vector<PavingSizeSource> m_sources;
  std::vector<Node> m_nodes;
  double m_coincident2;
};
