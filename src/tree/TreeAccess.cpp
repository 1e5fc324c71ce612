#include "tree/TreeAccess.h"

#include "coords/base/LaCoordinateSystem.h"
#include "core/diag/UvLog.h"
#include "core/ids/UvUuid.h"
#include "core/messages/MessageBoxes.h"
#include "tree/ETreeItem.h"
#include "tree/Services.h"
#include "tree/TreeIterator.h"
#include "tree/TreeMessages.h"

#include <algorithm>
#include <cstring>

namespace {

using uvo::ETreeItem;

constexpr char kInvalidNameChars[] = "/\\!*?\"<>|";

LRESULT SendToTree(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendMessage(etTreeWindowHandle(), message, wParam, lParam);
}

LRESULT SendToTimeSteps(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendMessage(etTimeStepWindowHandle(), message, wParam, lParam);
}

ETreeItem* AccessItemAnswer(LRESULT answer) { return reinterpret_cast<ETreeItem*>(answer); }

LPARAM AccessItemParam(ETreeItem* item) { return reinterpret_cast<LPARAM>(item); }

bool IsInvalidNameChar(char c) { return c != '\0' && std::strchr(kInvalidNameChars, c) != nullptr; }

// A coordinate system that says something (local or a projection).
bool IsDefinedSystem(const uvo::LaCoordinateSystem& system) {
  return system.IsLocal() || system.IsProjection();
}

}  // namespace

void etSetCurrentItemForModule(int module, ETreeItem* item) {
  if (!etTreeWindowHandle()) return;
  SendToTree(uvo::WM_ETREE_SETCURRENTFORMODULE, static_cast<WPARAM>(module), AccessItemParam(item));
}

void etCollapseSelected() { SendToTree(uvo::WM_ETREE_COLLAPSESELECTED); }

void etExpandSelected() { SendToTree(uvo::WM_ETREE_EXPANDSELECTED); }

ETreeItem* etTreeQuery1453(int rootKind) {
  return AccessItemAnswer(SendToTree(uvo::WM_ETREE_GETORCREATEROOT, static_cast<WPARAM>(rootKind)));
}

ETreeItem* etTreeQuery1451(int module) {
  return AccessItemAnswer(SendToTree(uvo::WM_ETREE_GETROOTFORCODE, static_cast<WPARAM>(module)));
}

ETreeItem* etGetRootItemOfType(int rootKind) {
  return AccessItemAnswer(SendToTree(uvo::WM_ETREE_GETROOTOFTYPE, static_cast<WPARAM>(rootKind)));
}

bool etIsRootPresent(int rootKind) {
  return SendToTree(uvo::WM_ETREE_QUERY1459, static_cast<WPARAM>(rootKind)) != 0;
}

ETreeItem* etGetCurrentItem(int module, ETreeItem* probe) {
  return AccessItemAnswer(SendToTree(uvo::WM_ETREE_GETCURRENTITEM, static_cast<WPARAM>(module),
                                     AccessItemParam(probe)));
}

ETreeItem* etGetRootTreeItem() {
  return AccessItemAnswer(SendToTree(uvo::WM_ETREE_GETFIRSTTOPITEM));
}

void etGetSelectedItems(std::vector<ETreeItem*>& out) {
  // Emptied here too, so that no window leaves no stale items.
  out.clear();
  SendToTree(uvo::WM_ETREE_GETSELECTEDITEMS, 0, reinterpret_cast<LPARAM>(&out));
}

bool etMoveTreeItem(ETreeItem* item, ETreeItem* newParent, ETreeItem* insertAfter) {
  uvo::TreeMoveRequest request;
  request.item = item;
  request.newParent = newParent;
  request.insertAfter = insertAfter;
  return SendToTree(uvo::WM_ETREE_MOVEITEM, 0, reinterpret_cast<LPARAM>(&request)) != 0;
}

LRESULT etNotifyCurrentItemChanged(ETreeItem* item) {
  return SendToTimeSteps(uvo::WM_ETREE_CURRENTCHANGED, 0, AccessItemParam(item));
}

LRESULT etPauseTimeStepRefresh(bool pause) {
  return SendToTimeSteps(uvo::WM_ETREE_PAUSEREFRESH, 0, pause ? 1 : 0);
}

bool etTimeStepQuery1443() { return SendToTimeSteps(uvo::WM_ETREE_TIMESTEPQUERY) != 0; }

HTREEITEM etGetItemNode(ETreeItem* item) {
  if (!item) {
    uvo::UvLog::Instance()->Log(__FILE__, __LINE__, uvlog::error,
                                "XM_ENSURE_TRUE(a_item, nullptr) failed");
    return nullptr;
  }
  return item->GetTreeHandle();
}

ETreeItem* etFindItemByPath(const std::string& path) {
  if (path.empty()) return nullptr;
  std::vector<std::string> names;
  etSplitItemPath(path, names);
  if (names.empty()) return nullptr;
  ETreeItem* top = etGetRootTreeItem();
  while (top && top->GetName() != names.front()) top = top->NextSibling();
  if (!top || names.size() == 1) return top;
  return top->FindByNames(names.begin() + 1, names.end());
}

ETreeItem* etFindTreeItemByUuid(const uvo::UvUuid& uuid) {
  if (uuid == uvo::UvUuid()) return nullptr;
  etreeuvo::IteratorIf<etreeuvo::TreeItemHasGuid> it(etreeuvo::TreeItemHasGuid{uuid});
  it.Reset(nullptr);
  return it.Current();
}

void etSplitItemPath(const std::string& path, std::vector<std::string>& names) {
  names.clear();
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('\\', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) names.push_back(path.substr(start, end - start));
    start = end + 1;
  }
}

std::string etJoinItemPath(const std::vector<std::string>& names) {
  std::string path;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) path += '\\';
    path += names[i];
  }
  return path;
}

std::string etInvalidNameChars() { return kInvalidNameChars; }

bool etIsValidItemName(const std::string& name) {
  return !name.empty() && gnCountInvalidNameChars(name) == 0;
}

int gnCountInvalidNameChars(const std::string& text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(), IsInvalidNameChar));
}

int etRemoveInvalidNameChars(std::string& name) {
  const std::size_t before = name.size();
  name.erase(std::remove_if(name.begin(), name.end(), IsInvalidNameChar), name.end());
  return static_cast<int>(before - name.size());
}

bool etMakeValidItemName(std::string& name) {
  etRemoveInvalidNameChars(name);
  if (name.find_first_not_of(" \t\n\f\r\v") != std::string::npos) return true;
  uvo::UvUuid uuid;
  uuid.Generate();
  name = uuid.ToString();
  return false;
}

bool etGetProjectionOfSelection(uvo::LaCoordinateSystem& out) {
  std::vector<ETreeItem*> selected;
  etGetSelectedItems(selected);
  if (selected.size() != 1 || !selected.front()) return false;
  ETreeItem* item = selected.front();
  if (!item->HasProjection()) {
    gnShowMessage(1, "The selected item does not have an assigned projection. Aborting.");
    return false;
  }
  item->CopyProjectionTo(out);
  return true;
}

bool etCollectItemsWithProjection(std::vector<ETreeItem*>* out) {
  bool found = false;
  uvo::ETreeIterator it;
  for (it.Reset(nullptr); !it.AtEnd(); it.Next()) {
    ETreeItem* item = it.Current();
    if (!item->HasProjection() || !IsDefinedSystem(item->GetProjection())) continue;
    found = true;
    if (!out) break;
    out->push_back(item);
  }
  return found;
}

bool etSetProjectionOfItems(const std::vector<ETreeItem*>& items) {
  return etSetProjectionOfItemsWith(
      items, [](const std::string& title, uvo::LaCoordinateSystem& system) {
        return uvo::tree::CurrentServices().projectionDialog->Choose(title, system);
      });
}

bool etSetProjectionOfItemsWith(const std::vector<ETreeItem*>& items,
                                const ProjectionChooser& chooseProjection) {
  if (items.empty() || !chooseProjection) return false;
  uvo::LaCoordinateSystem proposed = LaDisplayCoordSys();
  ETreeItem* withDefined = nullptr;
  ETreeItem* withAny = nullptr;
  bool projectionFile = false;
  for (ETreeItem* item : items) {
    if (!item) continue;
    if (item->HasProjectionFile()) projectionFile = true;
    if (!item->HasProjection()) continue;
    if (!withAny) withAny = item;
    if (!withDefined && IsDefinedSystem(item->GetProjection())) withDefined = item;
  }
  if (ETreeItem* source = withDefined ? withDefined : withAny) proposed = source->GetProjection();
  if (!chooseProjection("Projection", proposed)) return false;
  if (projectionFile) {
    bool ok = true;
    gnMessageWithOkCancel(2,
                          "Setting the projection will overwrite any existing projection file or "
                          "will create a projection file if one doesn't exist.",
                          ok);
    if (!ok) return false;
  }
  if (IsDefinedSystem(proposed) && !IsDefinedSystem(LaDisplayCoordSys()))
    LaDisplayCoordSys() = proposed;
  for (ETreeItem* item : items) {
    if (item) item->SetProjection(proposed);
  }
  return true;
}
