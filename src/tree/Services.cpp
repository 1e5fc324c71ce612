#include "tree/Services.h"

namespace uvo::tree {

CurrentModuleService::~CurrentModuleService() = default;
LinkLookupService::~LinkLookupService() = default;
ProjectionDialogService::~ProjectionDialogService() = default;

namespace {

class NeutralCurrentModule final : public CurrentModuleService, public kyr::NeutralService {
 public:
  void MakeModuleCurrent(int /*module*/) override {}
};

class NeutralLinkLookup final : public LinkLookupService, public kyr::NeutralService {
 public:
  ETreeItem* FindLinkedItemByUuid(const UvUuid& /*uuid*/) override { return nullptr; }
  std::vector<ETreeItem*> FindLinksToUuid(const UvUuid& /*uuid*/, int /*kind*/) override {
    return {};
  }
};

class NeutralProjectionDialog final : public ProjectionDialogService, public kyr::NeutralService {
 public:
  bool Choose(const std::string& /*title*/, LaCoordinateSystem& /*system*/) override {
    return false;
  }
};

}  // namespace

ProjectionDialogService& NeutralProjectionDialogService() {
  static NeutralProjectionDialog neutral;
  return neutral;
}

CurrentModuleService& NeutralCurrentModuleService() {
  static NeutralCurrentModule neutral;
  return neutral;
}

LinkLookupService& NeutralLinkLookupService() {
  static NeutralLinkLookup neutral;
  return neutral;
}

}  // namespace uvo::tree
