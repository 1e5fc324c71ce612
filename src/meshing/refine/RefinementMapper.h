#pragma once
// Turns refinement features (points, arcs, polygons, each with a wanted
// cell size and an optional layer range) into refinement levels of a
// quadtree cell index over a structured grid: every base cell a feature
// touches is quartered until the cells along it are no larger than the
// feature's size, and the index is refined to the level reached. Refining
// never coarsens.

#include <memory>  // the working record is shared between copies
#include <vector>  // the source fills caller lists

#include "geom/primitives/Pt3.h"  // point features by value

namespace uvo {

class GridDefinition;
class GridGeometry;
class QuadGrid;
struct farcrec;
struct fpolyrec;

class RefinementMapper {
 public:
  // The record handed out in step with each point feature; `size` is its
  // refinement size (0: the point does not refine).
  struct PointRecord {
    double value = 0.0;
    double size = 0.0;
  };

  // Where the features come from. Layers are 1-based, -1 when not given.
  class Source {
   public:
    virtual void PointFeatures(std::vector<Pt3d>& points, std::vector<PointRecord>& records) = 0;
    virtual void ArcFeatures(std::vector<farcrec*>& arcs) = 0;
    virtual void PolygonFeatures(std::vector<fpolyrec*>& polygons) = 0;
    // True when the point gives a layer range.
    virtual bool PointLayerRange(const Pt3d& point, int& firstLayer, int& lastLayer) = 0;
    // False when the polygon does not refine.
    virtual bool PolygonRefinement(const fpolyrec* polygon, double& size, int& firstLayer,
                                   int& lastLayer) = 0;
    // False when the arc does not refine.
    virtual bool ArcRefinement(const farcrec* arc, double& size, int& firstLayer,
                               int& lastLayer) = 0;

   protected:
    // Never deleted through this interface.
    ~Source() = default;
  };

  // Neither is owned; both must outlive the mapping. `ownLayerOnly` turns
  // layer grading off and maps points to their own layer only.
  RefinementMapper(Source* source, QuadGrid* target, bool ownLayerOnly = false);

  // Fits the record's cell sizes to whole counts, builds the grid from it,
  // sets the target index up on the grid's cell counts and maps. Returns
  // true.
  bool MapGridDefinition(GridDefinition& def);
  // Maps onto the geometry; the target index is used as it is. Returns true.
  bool MapGeometry(const GridGeometry& geometry);
  void GetMappedGeometry(GridGeometry& geometry) const;

  struct impl;

 private:
  std::shared_ptr<impl> m_impl;
};

}  // namespace uvo
