#pragma once
// The sorter that reduces shared crossings, touches and shared edges of
// adjacent polygons to one entry per change of polygon along the segment.

#include <vector>

#include "geom/polygon/GmMultiPolyIntersectionSorter.h"

namespace uvo {

class GmMultiPolyIntersectionSorterTerse : public GmMultiPolyIntersectionSorter {
 public:
  GmMultiPolyIntersectionSorterTerse() = default;
  ~GmMultiPolyIntersectionSorterTerse() override;

  // Runs the stages below in order on data.m_ixs, which it changes.
  void SortIntersections(GmMultiPolyIntersectionData& data, std::vector<int>& polyids,
                         std::vector<double>& tvalues, std::vector<Pt3d>& points,
                         double tol) override;

 private:
  // [0, every index whose t differs from its predecessor's by more than the
  // tolerance, count]: group k is [G[k], G[k+1]).
  std::vector<int> FindParameterGroups() const;
  // Splits group k into entries whose polygon appears in group k-1, else in
  // group k+1, else in neither.
  void ClassifyGroup(const std::vector<int>& groups, int k, std::vector<int>& fromBefore,
                     std::vector<int>& onward, std::vector<int>& alone) const;
  void RemoveIsolatedTouches();
  void RemoveSharedEdgeDuplicates();
  void OrderEqualParameters();
  void FillOutputs(std::vector<int>& polyids, std::vector<double>& tvalues,
                   std::vector<Pt3d>& points) const;
  void FinalizeOutputs(std::vector<int>& polyids, std::vector<double>& tvalues) const;
  void AddOutput(int index, std::vector<int>& polyids, std::vector<double>& tvalues,
                 std::vector<Pt3d>& points) const;
  void SwapIntersections(int i, int j);
  void RemoveEntries(std::vector<int> indices);

  GmMultiPolyIntersectionData* m_d = nullptr;
  double m_tol = 0.0;
};

}  // namespace uvo
