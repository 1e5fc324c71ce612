#include "meshing/feature/MeshParamsHook.h"

#include <memory>
#include <utility>

#include "geom/records/FeatureRecords.h"
#include "meshing/Services.h"

namespace uvo::meshing {

namespace {

// The installed getters as the service's members; each lives as long as it
// is installed.
class PointGetterSource final : public PointAttributesSource {
 public:
  MeshPointAttributesGetter getter;
  MeshPointAttributes* Attributes(coveragerec* coverage, fpointrec* point) override {
    return getter(coverage, point);
  }
};

class SizeGetterSource final : public SizeOptionsSource {
 public:
  MeshSizeOptionsGetter getter;
  MeshSizeOptions* Options(coveragerec* coverage, fpolyrec* polygon) override {
    return getter(coverage, polygon);
  }
};

std::unique_ptr<PointGetterSource>& PointSource() {
  static std::unique_ptr<PointGetterSource> source;
  return source;
}

std::unique_ptr<SizeGetterSource>& SizeSource() {
  static std::unique_ptr<SizeGetterSource> source;
  return source;
}

}  // namespace

void meshSetPointAttributesGetter(MeshPointAttributesGetter getter) {
  std::unique_ptr<PointGetterSource> source;
  if (getter) {
    source = std::make_unique<PointGetterSource>();
    source->getter = std::move(getter);
  }
  kyr::InstallService(&Services::pointAttributes,
                      static_cast<PointAttributesSource*>(source.get()));
  PointSource() = std::move(source);
}

void meshSetSizeOptionsGetter(MeshSizeOptionsGetter getter) {
  std::unique_ptr<SizeGetterSource> source;
  if (getter) {
    source = std::make_unique<SizeGetterSource>();
    source->getter = std::move(getter);
  }
  kyr::InstallService(&Services::sizeOptions, static_cast<SizeOptionsSource*>(source.get()));
  SizeSource() = std::move(source);
}

MeshPointAttributes* meshPointAttributes(fpointrec* point) {
  if (!point) return nullptr;
  return CurrentServices().pointAttributes->Attributes(point->coverage, point);
}

MeshSizeOptions* meshPolySizeOptions(fpolyrec* polygon) {
  if (!polygon) return nullptr;
  return CurrentServices().sizeOptions->Options(polygon->coverage, polygon);
}

}  // namespace uvo::meshing
