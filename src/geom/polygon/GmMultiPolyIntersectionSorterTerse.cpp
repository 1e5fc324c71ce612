#include "geom/polygon/GmMultiPolyIntersectionSorterTerse.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "geom/polygon/GmMultiPolyIntersectionData.h"
#include "geom/primitives/GmCheck.h"
#include "geom/primitives/geoms.h"

namespace uvo {

namespace {

// Relative equality of parameters (single-precision epsilon).
bool EqualParameters(double a, double b) {
  return std::fabs(a + b) * 1.1920928955078125e-7 >= std::fabs(a - b);
}

bool HasId(const std::vector<GmMultiPolyIx>& ixs, int begin, int end, int id) {
  for (int i = begin; i < end; ++i) {
    if (ixs[static_cast<std::size_t>(i)].m_id == id) return true;
  }
  return false;
}

}  // namespace

GmMultiPolyIntersectionSorter::~GmMultiPolyIntersectionSorter() = default;

GmMultiPolyIntersectionSorterTerse::~GmMultiPolyIntersectionSorterTerse() = default;

void GmMultiPolyIntersectionSorterTerse::SortIntersections(GmMultiPolyIntersectionData& data,
                                                           std::vector<int>& polyids,
                                                           std::vector<double>& tvalues,
                                                           std::vector<Pt3d>& points, double tol) {
  m_d = &data;
  m_tol = tol;
  RemoveIsolatedTouches();
  RemoveSharedEdgeDuplicates();
  OrderEqualParameters();
  FillOutputs(polyids, tvalues, points);
  FinalizeOutputs(polyids, tvalues);
}

std::vector<int> GmMultiPolyIntersectionSorterTerse::FindParameterGroups() const {
  const std::vector<GmMultiPolyIx>& ixs = m_d->m_ixs;
  std::vector<int> groups{0};
  for (std::size_t i = 1; i < ixs.size(); ++i) {
    if (std::fabs(ixs[i].m_t - ixs[i - 1].m_t) > m_tol) groups.push_back(static_cast<int>(i));
  }
  groups.push_back(static_cast<int>(ixs.size()));
  return groups;
}

void GmMultiPolyIntersectionSorterTerse::ClassifyGroup(const std::vector<int>& groups, int k,
                                                       std::vector<int>& fromBefore,
                                                       std::vector<int>& onward,
                                                       std::vector<int>& alone) const {
  fromBefore.clear();
  onward.clear();
  alone.clear();
  const std::vector<GmMultiPolyIx>& ixs = m_d->m_ixs;
  const int groupCount = static_cast<int>(groups.size()) - 1;
  for (int i = groups[k]; i < groups[k + 1]; ++i) {
    const int id = ixs[static_cast<std::size_t>(i)].m_id;
    if (k > 0 && HasId(ixs, groups[k - 1], groups[k], id)) {
      fromBefore.push_back(i);
    } else if (k + 1 < groupCount && HasId(ixs, groups[k + 1], groups[k + 2], id)) {
      onward.push_back(i);
    } else {
      alone.push_back(i);
    }
  }
}

void GmMultiPolyIntersectionSorterTerse::RemoveEntries(std::vector<int> indices) {
  std::sort(indices.begin(), indices.end());
  indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
  std::vector<GmMultiPolyIx>& ixs = m_d->m_ixs;
  for (auto it = indices.rbegin(); it != indices.rend(); ++it) {
    ixs.erase(ixs.begin() + *it);
  }
}

void GmMultiPolyIntersectionSorterTerse::RemoveIsolatedTouches() {
  GM_CHECK_VOID(m_d->m_ixs.size() > 1);
  const std::vector<int> groups = FindParameterGroups();
  const int groupCount = static_cast<int>(groups.size()) - 1;
  std::vector<int> marked, fromBefore, onward, alone;
  for (int k = 0; k < groupCount; ++k) {
    if (groups[k + 1] - groups[k] < 2) continue;
    ClassifyGroup(groups, k, fromBefore, onward, alone);
    const bool first = k == 0;
    const bool last = k == groupCount - 1;
    if (first || !last || alone.size() >= 2) {
      marked.insert(marked.end(), alone.begin(), alone.end());
    }
  }
  RemoveEntries(marked);
}

void GmMultiPolyIntersectionSorterTerse::RemoveSharedEdgeDuplicates() {
  GM_CHECK_VOID(m_d->m_ixs.size() > 1);
  const std::vector<GmMultiPolyIx>& ixs = m_d->m_ixs;
  const std::vector<int> groups = FindParameterGroups();
  const int groupCount = static_cast<int>(groups.size()) - 1;
  std::vector<int> marked, fromBefore, onward, alone;
  std::vector<int> nextFromBefore, nextOnward, nextAlone;
  for (int k = 0; k < groupCount; ++k) {
    if (groups[k + 1] - groups[k] < 2) continue;
    ClassifyGroup(groups, k, fromBefore, onward, alone);
    if (onward.size() < 2) continue;
    ClassifyGroup(groups, k + 1, nextFromBefore, nextOnward, nextAlone);
    for (int e : onward) {
      const GmMultiPolyIx& ixE = ixs[static_cast<std::size_t>(e)];
      auto f = std::find_if(nextFromBefore.begin(), nextFromBefore.end(), [&](int j) {
        return ixs[static_cast<std::size_t>(j)].m_id == ixE.m_id;
      });
      if (f == nextFromBefore.end()) continue;
      const GmMultiPolyIx& ixF = ixs[static_cast<std::size_t>(*f)];
      std::vector<Pt3d> polyPts;
      const std::size_t poly = static_cast<std::size_t>(ixE.m_id - 1);
      if (poly < m_d->m_polys.size()) {
        for (int p : m_d->m_polys[poly]) {
          if (p >= 0 && static_cast<std::size_t>(p) < m_d->m_points.size()) {
            polyPts.push_back(m_d->m_points[static_cast<std::size_t>(p)]);
          }
        }
      }
      const Pt3d mean = gmMeanPoint(polyPts);
      // The polygon lies to the left of the stretch e -> f: it gives it up.
      if (gmClassifyTurn(ixE.m_pt, ixF.m_pt, mean, 0.0017453) != GM_TURN_RIGHT) {
        marked.push_back(e);
        marked.push_back(*f);
        break;
      }
    }
  }
  RemoveEntries(marked);
}

void GmMultiPolyIntersectionSorterTerse::SwapIntersections(int i, int j) {
  std::swap(m_d->m_ixs[static_cast<std::size_t>(i)], m_d->m_ixs[static_cast<std::size_t>(j)]);
}

void GmMultiPolyIntersectionSorterTerse::OrderEqualParameters() {
  GM_CHECK_VOID(m_d->m_ixs.size() > 1);
  const std::vector<GmMultiPolyIx>& ixs = m_d->m_ixs;
  const int n = static_cast<int>(ixs.size());
  auto id = [&ixs](int i) { return ixs[static_cast<std::size_t>(i)].m_id; };
  auto t = [&ixs](int i) { return ixs[static_cast<std::size_t>(i)].m_t; };
  if (n == 2) {
    if (!m_d->m_startPolys.empty() && m_d->m_startPolys.count(id(0)) == 0) {
      SwapIntersections(0, 1);
      return;
    }
    if (!m_d->m_endPolys.empty() && m_d->m_endPolys.count(id(1)) == 0) SwapIntersections(0, 1);
    return;
  }
  int start = 1;
  // Only entries at one parameter may change places, or the order by t
  // would break.
  if (EqualParameters(t(0), t(1)) && (id(0) == id(2) || (n > 3 && id(0) == id(3)))) {
    SwapIntersections(0, 1);
    start = 2;
  }
  for (int i = start; i < n; ++i) {
    if (EqualParameters(t(i), t(i - 1)) && i >= 2 && id(i) == id(i - 2)) {
      SwapIntersections(i, i - 1);
    }
  }
}

void GmMultiPolyIntersectionSorterTerse::AddOutput(int index, std::vector<int>& polyids,
                                                   std::vector<double>& tvalues,
                                                   std::vector<Pt3d>& points) const {
  const GmMultiPolyIx& ix = m_d->m_ixs[static_cast<std::size_t>(index)];
  polyids.push_back(ix.m_id);
  tvalues.push_back(ix.m_t);
  points.push_back(ix.m_pt);
}

void GmMultiPolyIntersectionSorterTerse::FillOutputs(std::vector<int>& polyids,
                                                     std::vector<double>& tvalues,
                                                     std::vector<Pt3d>& points) const {
  polyids.clear();
  tvalues.clear();
  points.clear();
  const std::vector<GmMultiPolyIx>& ixs = m_d->m_ixs;
  GM_CHECK_VOID(!ixs.empty());
  if (ixs.size() == 1) {
    AddOutput(0, polyids, tvalues, points);
    return;
  }
  if (ixs.size() == 2) {
    const std::set<int>& starts = m_d->m_startPolys;
    const std::set<int>& ends = m_d->m_endPolys;
    if (EqualParameters(ixs[0].m_t, ixs[1].m_t) && !starts.empty() && !ends.empty() &&
        starts == ends) {
      AddOutput(starts.count(ixs[0].m_id) ? 1 : 0, polyids, tvalues, points);
    } else {
      AddOutput(0, polyids, tvalues, points);
      AddOutput(1, polyids, tvalues, points);
    }
    return;
  }

  const std::vector<int> groups = FindParameterGroups();
  const int groupCount = static_cast<int>(groups.size()) - 1;
  std::set<int> previous, current;
  std::vector<int> fromBefore, onward, alone;
  for (int k = 0; k < groupCount; ++k) {
    std::size_t outputs = 0;
    auto output = [&](int i) {
      AddOutput(i, polyids, tvalues, points);
      current.insert(ixs[static_cast<std::size_t>(i)].m_id);
      ++outputs;
    };
    auto notPrevious = [&](int i) {
      return previous.count(ixs[static_cast<std::size_t>(i)].m_id) == 0;
    };
    if (groups[k + 1] - groups[k] == 1) {
      output(groups[k]);
    } else {
      ClassifyGroup(groups, k, fromBefore, onward, alone);
      if (k == 0) {
        const std::vector<int>& chosen = fromBefore.empty() && alone.empty() ? onward : alone;
        for (int i : chosen) output(i);
      } else {
        for (int i : fromBefore) {
          if (notPrevious(i)) output(i);
        }
        if (outputs == 0) {
          for (int i : onward) {
            if (notPrevious(i)) output(i);
          }
        }
        for (int i : alone) output(i);
        if (outputs == 0) {
          for (int i : fromBefore) output(i);
        }
      }
    }
    previous = std::move(current);
    current.clear();
  }
}

void GmMultiPolyIntersectionSorterTerse::FinalizeOutputs(std::vector<int>& polyids,
                                                         std::vector<double>& tvalues) const {
  GM_CHECK_VOID(!polyids.empty());
  if (polyids.size() == 1) {
    polyids.push_back(polyids.back());
    tvalues.push_back(tvalues.back());
  }
  const std::size_t n = polyids.size();
  if (m_d->m_endPolys.empty() && polyids[n - 1] != polyids[n - 2]) {
    polyids.push_back(polyids.back());
    tvalues.push_back(tvalues.back());
  }
  if (polyids.size() >= 2) polyids.back() = -1;
  for (std::size_t i = 1; i < polyids.size(); ++i) {
    if (polyids[i] == polyids[i - 1]) polyids[i] = -1;
  }
}

}  // namespace uvo
