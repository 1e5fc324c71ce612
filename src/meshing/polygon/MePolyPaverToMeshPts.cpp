#include "meshing/polygon/MePolyPaverToMeshPts.h"

#include <algorithm>
#include <functional>
#include <list>
#include <unordered_set>
#include <utility>

#include "core/progress/Observer.h"
#include "meshing/polygon/MePolyCleaner.h"
#include "meshing/polygon/MePolyMerger.h"
#include "meshing/polygon/MePolyOffsetter.h"
#include "meshing/polygon/MePolyOffsetterOutput.h"
#include "meshing/polygon/MePolyRedistributePts.h"

namespace uvo {

namespace {

class MePavingPolygon {
 public:
  std::vector<Pt3d> m_outer;                // clockwise
  std::vector<std::vector<Pt3d>> m_inners;  // counter-clockwise
  int m_layer = 1;
};

struct XyHash {
  std::size_t operator()(const std::pair<double, double>& a_xy) const {
    // Adding 0.0 turns -0.0 into +0.0, so the two hash alike as they compare equal.
    const std::size_t hx = std::hash<double>()(a_xy.first + 0.0);
    const std::size_t hy = std::hash<double>()(a_xy.second + 0.0);
    return hx ^ (hy + 0x9e3779b97f4a7c15ULL + (hx << 6) + (hx >> 2));
  }
};

double BoxArea(const std::vector<Pt3d>& a_pts) {
  if (a_pts.empty()) return 0.0;
  double xmin = a_pts[0].x, xmax = a_pts[0].x, ymin = a_pts[0].y, ymax = a_pts[0].y;
  for (const Pt3d& p : a_pts) {
    xmin = std::min(xmin, p.x);
    xmax = std::max(xmax, p.x);
    ymin = std::min(ymin, p.y);
    ymax = std::max(ymax, p.y);
  }
  return (xmax - xmin) * (ymax - ymin);
}

std::vector<Pt3d> LoopPoints(const MePolyOffsetterOutput& a_rec, std::size_t a_loop) {
  std::vector<Pt3d> pts;
  pts.reserve(a_rec.m_loops[a_loop].size());
  for (auto idx : a_rec.m_loops[a_loop]) pts.push_back(a_rec.m_pts[idx]);
  return pts;
}

class MePolyPaverToMeshPtsImpl : public MePolyPaverToMeshPts {
 public:
  bool PaveToMeshPts(const std::vector<Pt3d>& a_outerPoly,
                     const std::vector<std::vector<Pt3d>>& a_innerPolys, double a_bias,
                     double a_xyTol, std::vector<Pt3d>& a_outPts) override;
  void SetRedistributor(BSHP<MePolyRedistributePts> a_redist) override { m_givenRedist = a_redist; }
  void SetObserver(BSHP<Observer> a_observer) override { m_observer = a_observer; }

 private:
  void PaveQueue();
  void OffsetPolygon(const MePavingPolygon& a_poly);
  void CleanLayer(const std::vector<MePolyOffsetterOutput>& a_input, MePolyOffsetterOutput& a_out);
  void QueueNewPolygons(const MePolyOffsetterOutput& a_cleaned);
  void AddToOutput(const std::vector<Pt3d>& a_pts);
  double QueueArea() const;

  BSHP<std::vector<Pt3d>> m_output;
  std::list<MePavingPolygon> m_queue;
  BSHP<MePolyOffsetter> m_offsetter;
  BSHP<MePolyCleaner> m_cleaner;
  BSHP<MePolyRedistributePts> m_redist;
  BSHP<MePolyRedistributePts> m_givenRedist;
  double m_xyTol = 1e-9;
  double m_bias = 1.0;
  double m_initialArea = 0.0;
  int m_layer = 1;
  BSHP<Observer> m_observer;
  std::unordered_set<std::pair<double, double>, XyHash> m_written;
  std::vector<MePolyOffsetterOutput> m_offsets;
};

bool MePolyPaverToMeshPtsImpl::PaveToMeshPts(const std::vector<Pt3d>& a_outerPoly,
                                             const std::vector<std::vector<Pt3d>>& a_innerPolys,
                                             double a_bias, double a_xyTol,
                                             std::vector<Pt3d>& a_outPts) {
  m_bias = a_bias;
  m_xyTol = a_xyTol;
  if (a_outerPoly.empty()) return false;
  for (const auto& inner : a_innerPolys) {
    if (inner.empty()) return false;
  }

  m_queue.clear();
  m_queue.push_back(MePavingPolygon{a_outerPoly, a_innerPolys, 1});
  m_output = std::make_shared<std::vector<Pt3d>>();
  m_offsetter = MePolyOffsetter::Create();
  m_cleaner = MePolyCleaner::Create();
  m_initialArea = QueueArea();
  if (m_givenRedist) {
    m_redist = m_givenRedist;
  } else {
    m_redist = MePolyRedistributePts::Create();
    m_redist->UsePolygonSizes(a_outerPoly, a_innerPolys, a_bias);
  }

  PaveQueue();

  a_outPts.swap(*m_output);
  m_output.reset();
  m_offsetter.reset();
  m_cleaner.reset();
  m_redist.reset();
  m_written.clear();
  m_offsets.clear();
  m_queue.clear();
  return true;
}

void MePolyPaverToMeshPtsImpl::PaveQueue() {
  if (m_observer) m_observer->BeginOperation("Paving Polygon");
  while (!m_queue.empty()) {
    const MePavingPolygon& poly = m_queue.front();
    m_layer = poly.m_layer;

    OffsetPolygon(poly);
    MePolyOffsetterOutput cleaned;
    CleanLayer(m_offsets, cleaned);
    MePolyOffsetterOutput redistributed;
    m_redist->RedistributeLoops(cleaned, redistributed, m_layer);
    m_offsets.assign(1, std::move(redistributed));
    CleanLayer(m_offsets, cleaned);
    m_offsets.assign(1, cleaned);
    QueueNewPolygons(cleaned);

    AddToOutput(poly.m_outer);
    for (const auto& inner : poly.m_inners) AddToOutput(inner);
    m_queue.pop_front();

    if (m_observer) {
      double fraction = m_queue.empty() ? 1.0 : 0.0;
      // A degenerate input box has no area to measure progress by.
      if (m_initialArea > 0.0) fraction = 1.0 - QueueArea() / m_initialArea;
      m_observer->Progress(std::clamp(fraction, 0.0, 1.0));
    }
  }
  if (m_observer) m_observer->EndOperation();
}

void MePolyPaverToMeshPtsImpl::OffsetPolygon(const MePavingPolygon& a_poly) {
  m_offsets.clear();
  // Loops of fewer than three points have no offset; the offsetter refuses them.
  auto offset = [this](const std::vector<Pt3d>& a_loop, int a_type) {
    if (a_loop.size() < 3) return;
    MePolyOffsetterOutput out;
    if (m_offsetter->OffsetPoly(a_loop, a_type, out, m_xyTol)) m_offsets.push_back(std::move(out));
  };
  offset(a_poly.m_outer, OUTER_LOOP);
  for (const auto& inner : a_poly.m_inners) offset(inner, HOLE_LOOP);
}

void MePolyPaverToMeshPtsImpl::CleanLayer(const std::vector<MePolyOffsetterOutput>& a_input,
                                          MePolyOffsetterOutput& a_out) {
  MePolyOffsetterOutput merged;
  m_cleaner->MergeHoleLoops(a_input, merged, m_xyTol);
  a_out = MePolyOffsetterOutput();
  m_cleaner->CutHolesFromOuters(merged, a_out, m_xyTol);
}

void MePolyPaverToMeshPtsImpl::QueueNewPolygons(const MePolyOffsetterOutput& a_cleaned) {
  std::vector<std::vector<std::size_t>> groups;
  MePolyMerger merger;
  merger.GroupLoops(a_cleaned, groups);
  for (const auto& group : groups) {
    if (group.empty()) continue;
    MePavingPolygon next;
    next.m_outer = LoopPoints(a_cleaned, group[0]);
    for (std::size_t k = 1; k < group.size(); ++k) {
      next.m_inners.push_back(LoopPoints(a_cleaned, group[k]));
    }
    next.m_layer = m_layer + 1;
    m_queue.push_back(std::move(next));
  }
}

void MePolyPaverToMeshPtsImpl::AddToOutput(const std::vector<Pt3d>& a_pts) {
  for (const Pt3d& p : a_pts) {
    if (m_written.insert(std::make_pair(p.x, p.y)).second) m_output->push_back(p);
  }
}

double MePolyPaverToMeshPtsImpl::QueueArea() const {
  double area = 0.0;
  for (const MePavingPolygon& poly : m_queue) area += BoxArea(poly.m_outer);
  return area;
}

}  // namespace

BSHP<MePolyPaverToMeshPts> MePolyPaverToMeshPts::Create() {
  return std::make_shared<MePolyPaverToMeshPtsImpl>();
}

MePolyPaverToMeshPts::~MePolyPaverToMeshPts() = default;

}  // namespace uvo
