#pragma once
// Which map coverages are mesh generation coverages, with their meshing
// attributes. The coverage record has no place for its type's properties
// yet, so the table keeps them beside it: whoever destroys a meshing
// coverage removes it here, and whoever copies one copies its attributes
// (CopyMeshingCoverage does both steps of a copy).

#include <map>
#include <memory>

#include "map/meshcov/CoverProperties.h"  // Add and Find answer the properties

namespace uvo {
class coveragerec;
}

namespace uvo::feature::meshcov {

class MeshingCoverages {
 public:
  MeshingCoverages();
  ~MeshingCoverages();
  MeshingCoverages(const MeshingCoverages&) = delete;
  MeshingCoverages& operator=(const MeshingCoverages&) = delete;

  // Makes the coverage a meshing coverage, its objects starting from the
  // defaults; a coverage that already is one keeps its attributes.
  CoverProperties& Add(const coveragerec* coverage);
  // The coverage's meshing attributes; null when it is not a meshing
  // coverage (or null).
  CoverProperties* Find(const coveragerec* coverage) const;
  // The coverage stops being a meshing coverage; its attributes go.
  void Remove(const coveragerec* coverage);
  // Gives `to` an independent copy of `from`'s attributes, replacing any it
  // had; answers them, or null (and `to` left alone) when `from` is not a
  // meshing coverage.
  CoverProperties* CopyAttributes(const coveragerec* from, const coveragerec* to);

  std::size_t Count() const { return m_coverages.size(); }

 private:
  std::map<const coveragerec*, std::unique_ptr<CoverProperties>> m_coverages;
};

// A deep copy of the coverage (feCopyCoverage) that, for a meshing
// coverage, carries its meshing attributes over. Null for a null coverage.
std::unique_ptr<coveragerec> CopyMeshingCoverage(MeshingCoverages& coverages,
                                                 const coveragerec* coverage);

}  // namespace uvo::feature::meshcov
