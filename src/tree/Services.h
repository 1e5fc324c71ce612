#pragma once
// The services the tree library needs of higher subsystems, each a small
// interface, and the one set of them (uvo::tree::Services). Every member
// points at a neutral default until the program's composition root installs
// an implementation; the tree reads them through
// kyr::Services<uvo::tree::Services>(); tests swap them with
// kyr::ScopedService / kyr::ScopedServices.

#include "core/base/Services.h"  // the mechanism
#include "core/ids/UvUuid.h"     // uuids are passed by value

#include <string>
#include <vector>

namespace uvo {
class ETreeItem;
class LaCoordinateSystem;
}  // namespace uvo

namespace uvo::tree {

// The application's current module (application shell).
// Neutral: nothing changes.
class CurrentModuleService {
 public:
  virtual ~CurrentModuleService();
  virtual void MakeModuleCurrent(int module) = 0;
};

// The lookups by which link items and the items they stand for find each
// other (the application's tree lookups). Neutral: no links, no target.
class LinkLookupService {
 public:
  virtual ~LinkLookupService();
  // The first item that is not a link item and whose uuid equals `uuid`
  // among the items that have links; null for a nil uuid.
  virtual ETreeItem* FindLinkedItemByUuid(const UvUuid& uuid) = 0;
  // The link items whose uuid equals `uuid` and that may link to items of
  // `kind`; none for a nil uuid.
  virtual std::vector<ETreeItem*> FindLinksToUuid(const UvUuid& uuid, int kind) = 0;
};

// The current-projection dialog (coordinates subsystem): shows `system` as
// the proposal under `title`; true with the user's choice in `system`.
// Neutral: the user cancelled.
class ProjectionDialogService {
 public:
  virtual ~ProjectionDialogService();
  virtual bool Choose(const std::string& title, LaCoordinateSystem& system) = 0;
};

CurrentModuleService& NeutralCurrentModuleService();
LinkLookupService& NeutralLinkLookupService();
ProjectionDialogService& NeutralProjectionDialogService();

struct Services {
  CurrentModuleService* currentModule = &NeutralCurrentModuleService();
  LinkLookupService* linkLookup = &NeutralLinkLookupService();
  ProjectionDialogService* projectionDialog = &NeutralProjectionDialogService();
};

// The current set.
inline const Services& CurrentServices() { return kyr::Services<Services>(); }

}  // namespace uvo::tree
