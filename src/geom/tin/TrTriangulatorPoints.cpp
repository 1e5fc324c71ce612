#include "geom/tin/TrTriangulatorPoints.h"

#include <algorithm>
#include <utility>

#include "core/progress/Observer.h"
#include "geom/search/LargePages.h"

namespace uvo {

TrTriangulatorPoints::TrTriangulatorPoints(const std::vector<Pt3d>& a_pts, std::vector<int>& a_tris,
                                           std::vector<std::vector<int>>* a_trisAdjToPts)
    : m_pts(a_pts), m_tris(a_tris), m_trisAdjToPts(a_trisAdjToPts) {}

TrTriangulatorPoints::~TrTriangulatorPoints() = default;

int TrTriangulatorPoints::CurrentPointId() { return m_idx; }

Pt3d TrTriangulatorPoints::CurrentPointLocation() {
  if (m_idx < 0 || static_cast<std::size_t>(m_idx) >= m_pts.size()) return Pt3d();
  return m_pts[m_idx];
}

int TrTriangulatorPoints::PointCount() { return static_cast<int>(m_pts.size()); }

void TrTriangulatorPoints::NextPoint() { ++m_idx; }

void TrTriangulatorPoints::BeginTriangles() {
  if (m_observer) {
    m_observer->BeginOperation("Triangulating Points");
    m_operationBegun = true;
  }
  if (m_trisAdjToPts) m_trisAdjToPts->resize(m_pts.size());
  // At most 2n - 5 triangles arrive; one allocation instead of a series of
  // copies (EndTriangulation trims it).
  gmReserveLarge(m_tris, m_tris.size() + 6 * m_pts.size());
}

void TrTriangulatorPoints::AddTriangle(int a_id1, int a_id2, int a_id3) {
  m_tris.push_back(a_id1 - 1);
  m_tris.push_back(a_id2 - 1);
  m_tris.push_back(a_id3 - 1);
  if (m_trisAdjToPts) {
    const int tri = static_cast<int>(m_tris.size() / 3) - 1;
    std::vector<std::vector<int>>& adj = *m_trisAdjToPts;
    for (int id : {a_id1, a_id2, a_id3}) {
      if (id >= 1 && static_cast<std::size_t>(id) <= adj.size()) adj[id - 1].push_back(tri);
    }
  }
  if (m_observer && !m_pts.empty()) {
    const double fraction =
        static_cast<double>(m_tris.size()) / (2.0 * static_cast<double>(m_pts.size()));
    m_observer->Progress(std::min(1.0, fraction));
  }
}

void TrTriangulatorPoints::EndTriangulation() {
  // Only an operation that BeginTriangles began is ended, so an observer
  // never sees an end without its begin (fewer than three points).
  if (m_observer && m_operationBegun) m_observer->EndOperation();
  m_operationBegun = false;
  // Trimmed by a copy into room of its own size, advised for large pages:
  // a plain shrink costs a page fault per small page of the copy.
  if (m_tris.capacity() != m_tris.size()) {
    std::vector<int> trimmed;
    gmReserveLarge(trimmed, m_tris.size());
    trimmed.assign(m_tris.begin(), m_tris.end());
    m_tris.swap(trimmed);
  }
  if (m_trisAdjToPts) {
    for (std::vector<int>& tris : *m_trisAdjToPts) tris.shrink_to_fit();
    m_trisAdjToPts->shrink_to_fit();
  }
}

void TrTriangulatorPoints::SetObserver(BSHP<Observer> a_observer) {
  m_observer = std::move(a_observer);
}

}  // namespace uvo
