#include "cgrid/base/ECgrid.h"

namespace uvo {

void ECgrid::SetEdgesI(const std::vector<double>& edges) {
  m_edgesI = edges;
  m_numI = edges.empty() ? 0 : static_cast<int>(edges.size()) - 1;
}

void ECgrid::SetEdgesJ(const std::vector<double>& edges) {
  m_edgesJ = edges;
  m_numJ = edges.empty() ? 0 : static_cast<int>(edges.size()) - 1;
}

void ECgrid::GetFirstEdgeCoords(double* firstI, double* firstJ) const {
  if (firstI) *firstI = m_edgesI.empty() ? 0.0 : m_edgesI.front();
  if (firstJ) *firstJ = m_edgesJ.empty() ? 0.0 : m_edgesJ.front();
}

}  // namespace uvo
