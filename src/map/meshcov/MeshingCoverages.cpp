#include "map/meshcov/MeshingCoverages.h"

#include "geom/records/FeatureRecords.h"

namespace uvo::feature::meshcov {

MeshingCoverages::MeshingCoverages() = default;
MeshingCoverages::~MeshingCoverages() = default;

CoverProperties& MeshingCoverages::Add(const coveragerec* coverage) {
  std::unique_ptr<CoverProperties>& slot = m_coverages[coverage];
  if (!slot) slot = std::make_unique<CoverProperties>();
  return *slot;
}

CoverProperties* MeshingCoverages::Find(const coveragerec* coverage) const {
  if (!coverage) return nullptr;
  auto it = m_coverages.find(coverage);
  return it == m_coverages.end() ? nullptr : it->second.get();
}

void MeshingCoverages::Remove(const coveragerec* coverage) { m_coverages.erase(coverage); }

CoverProperties* MeshingCoverages::CopyAttributes(const coveragerec* from, const coveragerec* to) {
  CoverProperties* source = Find(from);
  if (!source || !to) return nullptr;
  if (from == to) return source;
  std::unique_ptr<CoverProperties>& slot = m_coverages[to];
  slot = source->Clone();
  return slot.get();
}

std::unique_ptr<coveragerec> CopyMeshingCoverage(MeshingCoverages& coverages,
                                                 const coveragerec* coverage) {
  std::unique_ptr<coveragerec> copy = feCopyCoverage(coverage);
  if (copy) coverages.CopyAttributes(coverage, copy.get());
  return copy;
}

}  // namespace uvo::feature::meshcov
