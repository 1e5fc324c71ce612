#include "tree/ETreeItem.h"

#include "core/feedback/TreeItemNotifier.h"
#include "core/messages/MessageBoxes.h"
#include "core/text/UniqueNames.h"
#include "platform/afx/CString.h"
#include "platform/afx/CTreeCtrl.h"
#include "tree/Services.h"
#include "tree/TreeFolder.h"
#include "tree/TreeMessages.h"
#include "tree/TreeRemoval.h"

#include <algorithm>

namespace uvo {

namespace {

constexpr const char* kProcessingPrefix = "(processing) ";
constexpr const char* kNameWhiteSpace = " \t\n\f\r\v";

LRESULT Ask(int message, ETreeItem* item) { return etTreeResult(etSendTreeMessage(message, item)); }

void Trim(std::string& text) {
  const std::size_t first = text.find_first_not_of(kNameWhiteSpace);
  if (first == std::string::npos) {
    text.clear();
    return;
  }
  const std::size_t last = text.find_last_not_of(kNameWhiteSpace);
  text = text.substr(first, last - first + 1);
}

std::string Join(const ETreeItemPath& names, bool reversed) {
  std::string text;
  const auto append = [&text](const std::string& name) {
    if (!text.empty()) text += '\\';
    text += name;
  };
  if (reversed)
    std::for_each(names.rbegin(), names.rend(), append);
  else
    std::for_each(names.begin(), names.end(), append);
  return text;
}

bool OfKind(ETreeItem* item, int kind) { return kind == -1 || item->GetKind() == kind; }

}  // namespace

ETreeItem::ETreeItem(int kind) : m_kind(kind) {}

ETreeItem::~ETreeItem() {
  // Views holding item pointers forget the item; an item that never had a
  // node was never shown, so nobody can hold it.
  if (m_treeHandle) etTreeItemNotifier().EmitItemRemoved(this);
}

bool ETreeItem::IsNull(const ETreeItem* item) {
  if (!item) {
    gnShowMessage(2, "ETreeItem is null");
    return true;
  }
  return const_cast<ETreeItem*>(item)->IsNullItem();
}

// ---------------------------------------------------------------------------
// Structure

ETreeItem* ETreeItem::Parent() { return etSendTreeMessage(WM_ETREE_GETPARENT, this); }

ETreeItem* ETreeItem::FirstChild() { return etSendTreeMessage(WM_ETREE_GETFIRSTCHILD, this); }

ETreeItem* ETreeItem::NextSibling() { return etSendTreeMessage(WM_ETREE_GETNEXTSIBLING, this); }

ETreeItem* ETreeItem::PreviousSibling() { return etSendTreeMessage(WM_ETREE_GETPREVSIBLING, this); }

ETreeItem* ETreeItem::TopLevelFirst() {
  return reinterpret_cast<ETreeItem*>(
      SendMessage(etTreeWindowHandle(), WM_ETREE_GETFIRSTTOPITEM, 0, 0));
}

ETreeItem* ETreeItem::AddChild(ETreeItem* child, bool expand, HTREEITEM insertAfter) {
  if (IsNullItem() || !child) return nullptr;
  // A module root opens when it gets its first child.
  const bool doExpand = expand || (!Parent() && !FirstChild());
  etSendTreeMessage(WM_ETREE_INSERTITEM, child, reinterpret_cast<INT_PTR>(this), insertAfter,
                    m_treeHandle);
  if (doExpand) Expand(true);
  return child;
}

void ETreeItem::RemoveChild(ETreeItem*& child) {
  if (IsNullItem() || !child) return;
  if (child->Parent() != this) {
    gnShowMessage(1, "Tree has been corrupted.");
    return;
  }
  child->MarkDeleting();
  OnChildRemoved(child);
  child->DeleteChildren(false);
  etSendTreeMessage(WM_ETREE_REMOVEITEM, child);
  OnChildrenChanged();
  delete child;
  child = nullptr;
}

void ETreeItem::DeleteChildren(bool deleteEmptyParents) {
  if (IsNullItem()) return;
  while (ETreeItem* child = FirstChild()) {
    ETreeItem* removing = child;
    etDeleteTreeItem(removing, deleteEmptyParents);
    // A child the window would not remove would come back for ever.
    if (removing) break;
  }
}

void ETreeItem::DeleteLinks() {
  std::vector<ETreeItem*> links;
  GetLinks(links);
  for (ETreeItem* link : links) etDeleteTreeItem(link, true);
}

bool ETreeItem::MakeCurrent() { return etSendTreeMessage(WM_ETREE_MAKECURRENT, this) != nullptr; }

void ETreeItem::Expand(bool expand) { etSendTreeMessage(WM_ETREE_EXPAND, this, expand ? 1 : 0); }

void ETreeItem::EnsureVisible() { etSendTreeMessage(WM_ETREE_ENSUREVISIBLE, this); }

void ETreeItem::UpdateTreeText(const std::string& text) {
  CString value(text.c_str());
  etSendTreeMessage(WM_ETREE_SETITEMTEXT, this, reinterpret_cast<INT_PTR>(&value));
}

void ETreeItem::UpdateTreeIcon() { etSendTreeMessage(WM_ETREE_UPDATEICON, this); }

std::string ETreeItem::GetTreeText() {
  CString value;
  etSendTreeMessage(WM_ETREE_GETITEMTEXT, this, reinterpret_cast<INT_PTR>(&value));
  return std::string(static_cast<const char*>(value));
}

void ETreeItem::ShowCheckState(int state) {
  int value = state;
  etSendTreeMessage(WM_ETREE_SETCHECK, this, reinterpret_cast<INT_PTR>(&value));
}

int ETreeItem::GetIndexAmongSiblings() { return static_cast<int>(Ask(WM_ETREE_GETINDEX, this)); }

bool ETreeItem::IsCurrent() { return Ask(WM_ETREE_ISCURRENT, this) != 0; }

bool ETreeItem::IsExpanded() { return Ask(WM_ETREE_ISEXPANDED, this) != 0; }

int ETreeItem::GetCheckState() { return static_cast<int>(Ask(WM_ETREE_GETCHECK, this)); }

// ---------------------------------------------------------------------------
// Walks and searches

void ETreeItem::CollectChildren(std::vector<ETreeItem*>& out, bool directOnly) {
  if (IsNullItem()) return;
  for (ETreeItem* child = FirstChild(); child; child = child->NextSibling()) {
    out.push_back(child);
    if (!directOnly) child->CollectChildren(out, false);
  }
}

void ETreeItem::CollectItemsOfKind(int kind, std::vector<ETreeItem*>& out, bool directOnly,
                                   int subtype) {
  if (IsNullItem()) return;
  for (ETreeItem* child = FirstChild(); child; child = child->NextSibling()) {
    if (child->GetKind() == kind && (subtype == kTreeSubtypeAny || child->GetSubtype() == subtype))
      out.push_back(child);
    if (!directOnly) child->CollectItemsOfKind(kind, out, false, subtype);
  }
}

ETreeItem* ETreeItem::FindChildOfKind(int kind, bool directOnly) {
  if (IsNullItem()) return nullptr;
  for (ETreeItem* child = FirstChild(); child; child = child->NextSibling())
    if (child->GetKind() == kind) return child;
  if (directOnly) return nullptr;
  for (ETreeItem* child = FirstChild(); child; child = child->NextSibling())
    if (ETreeItem* found = child->FindChildOfKind(kind, false)) return found;
  return nullptr;
}

ETreeItem* ETreeItem::FindChildOfKindNamed(int kind, const std::string& name, bool directOnly) {
  if (IsNullItem()) return nullptr;
  for (ETreeItem* child = FirstChild(); child; child = child->NextSibling())
    if (child->GetKind() == kind && child->GetName() == name) return child;
  if (directOnly) return nullptr;
  for (ETreeItem* child = FirstChild(); child; child = child->NextSibling())
    if (ETreeItem* found = child->FindChildOfKindNamed(kind, name, false)) return found;
  return nullptr;
}

ETreeItem* ETreeItem::FindDescendantNamed(const std::string& name) {
  if (IsNullItem()) return nullptr;
  for (ETreeItem* child = FirstChild(); child; child = child->NextSibling()) {
    if (child->GetName() == name) return child;
    if (ETreeItem* found = child->FindDescendantNamed(name)) return found;
  }
  return nullptr;
}

ETreeItem* ETreeItem::FindDescendantNamedOfKind(const std::string& name, int code) {
  if (IsNullItem()) return nullptr;
  for (ETreeItem* child = FirstChild(); child; child = child->NextSibling()) {
    if ((child->GetKind() == code || child->GetSubtype() == code) && child->GetName() == name)
      return child;
    if (ETreeItem* found = child->FindDescendantNamedOfKind(name, code)) return found;
  }
  return nullptr;
}

ETreeItem* ETreeItem::FindByPath(const std::string& path) {
  if (path.empty()) return nullptr;
  ETreeItemPath names;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('\\', start), path.size());
    if (end == start) break;  // an empty element ends the path
    names.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return FindByNames(names.begin(), names.end());
}

ETreeItem* ETreeItem::FindByNames(ETreeItemPath::const_iterator begin,
                                  ETreeItemPath::const_iterator end) {
  if (IsNullItem() || begin == end) return nullptr;
  for (ETreeItem* child = FirstChild(); child; child = child->NextSibling()) {
    if (child->GetName() != *begin) continue;
    if (std::next(begin) == end) return child;
    // Siblings of equal name: when this one does not hold the rest, the
    // next one may.
    if (ETreeItem* found = child->FindByNames(std::next(begin), end)) return found;
  }
  return nullptr;
}

void ETreeItem::GetPathNames(ETreeItemPath& out) {
  out.clear();
  for (ETreeItem* item = this; item; item = item->Parent()) out.push_back(item->GetName());
}

std::string ETreeItem::GetPathText() {
  ETreeItemPath names;
  GetPathNames(names);
  return Join(names, true);
}

std::string ETreeItem::GetPathTextBottomUp() {
  ETreeItemPath names;
  GetPathNames(names);
  return Join(names, false);
}

namespace {

int CountFrom(ETreeItem* first, int kind, ETreeItem* stopAt) {
  int count = 0;
  for (ETreeItem* item = first; item; item = item->NextSibling()) {
    if (OfKind(item, kind)) ++count;
    if (item == stopAt) break;
  }
  return count;
}

ETreeItem* AtFrom(ETreeItem* first, int position, int kind) {
  int seen = 0;
  for (ETreeItem* item = first; item; item = item->NextSibling())
    if (OfKind(item, kind) && ++seen == position) return item;
  return nullptr;
}

}  // namespace

int ETreeItem::CountChildren(int kind, ETreeItem* stopAt) {
  if (IsNullItem()) return -1;
  return CountFrom(FirstChild(), kind, stopAt);
}

int ETreeItem::CountSiblings(int kind, ETreeItem* stopAt) {
  if (IsNullItem()) return -1;
  if (ETreeItem* parent = Parent()) return parent->CountChildren(kind, stopAt);
  return CountFrom(TopLevelFirst(), kind, stopAt);
}

int ETreeItem::CountDescendants() {
  std::vector<ETreeItem*> all;
  CollectChildren(all, false);
  return static_cast<int>(all.size());
}

ETreeItem* ETreeItem::ChildAt(int position, int kind) {
  if (IsNullItem()) return nullptr;
  return AtFrom(FirstChild(), position, kind);
}

ETreeItem* ETreeItem::SiblingAt(int position, int kind) {
  if (IsNullItem()) return nullptr;
  if (ETreeItem* parent = Parent()) return parent->ChildAt(position, kind);
  return AtFrom(TopLevelFirst(), position, kind);
}

bool ETreeItem::IsDescendantOf(ETreeItem* ancestor) {
  if (!ancestor) return false;
  for (ETreeItem* item = Parent(); item; item = item->Parent())
    if (item == ancestor) return true;
  return false;
}

ETreeItem* ETreeItem::FindDeletingAncestor(ETreeItem* stop) {
  for (ETreeItem* item = Parent(); item; item = item->Parent()) {
    if (item == stop) return item->IsDeleting() ? item : nullptr;
    if (item->IsDeleting()) return item;
  }
  return nullptr;
}

ETreeItem* ETreeItem::FindNearestDataOwner() {
  for (ETreeItem* item = Parent(); item; item = item->Parent())
    if (!item->IsNotDataOwner()) return item;
  return nullptr;
}

ETreeItem* ETreeItem::GetOwnerItem() {
  for (ETreeItem* item = Parent(); item; item = item->Parent())
    if (item->IsDataOwner()) return item;
  return nullptr;
}

ETreeItem* ETreeItem::GetParentOwnerItem() {
  for (ETreeItem* item = Parent(); item; item = item->Parent())
    if (item->IsDataOwner()) return item;
  return nullptr;
}

int ETreeItem::GetModule() {
  ETreeItem* parent = Parent();
  return parent ? parent->GetModule() : -1;
}

int ETreeItem::GetRootKind() {
  ETreeItem* parent = Parent();
  return parent ? parent->GetRootKind() : -1;
}

bool ETreeItem::HasAncestorOfKind(int kind) {
  ETreeItem* parent = Parent();
  return parent && (parent->GetKind() == kind || parent->HasAncestorOfKind(kind));
}

bool ETreeItem::HasDescendantOfKind(int kind) {
  for (ETreeItem* child = FirstChild(); child; child = child->NextSibling())
    if (child->GetKind() == kind || child->HasDescendantOfKind(kind)) return true;
  return false;
}

bool ETreeItem::IsOwnerAtTop() {
  ETreeItem* owner = GetParentOwnerItem();
  return !owner || owner->IsFolder() || !owner->Parent();
}

// ---------------------------------------------------------------------------
// Names

void ETreeItem::Rename(const std::string& name) {
  std::string unique = name;
  if (!AllowsDuplicateName()) MakeNameUnique(this, unique, true, false, true);
  SetStoredName(unique);
  // The window makes the node text unique again among the siblings.
  UpdateTreeText(name);
  if (CanBeLinked()) {
    std::vector<ETreeItem*> links;
    GetLinks(links);
    for (ETreeItem* link : links) link->Rename(name);
  }
}

void ETreeItem::MakeNameUnique(ETreeItem* item, std::string& name, bool renameIfChanged,
                               bool amongChildrenOfItem, bool excludeItem) {
  Trim(name);
  if (IsNull(item) || item->AllowsDuplicateName()) return;
  std::vector<ETreeItem*> others;
  if (amongChildrenOfItem) {
    // A name for a new child: there is nothing to rename yet.
    renameIfChanged = false;
    item->CollectChildren(others, true);
  } else {
    ETreeItem* parent = item->Parent();
    if (!parent) return;
    parent->CollectChildren(others, true);
  }
  std::vector<std::string> names;
  names.reserve(others.size());
  for (ETreeItem* other : others)
    if (!(excludeItem && other == item)) names.push_back(other->GetName());
  if (names.empty()) return;
  const std::string trimmed = name;
  MakeUniqueName(names, name);
  if (renameIfChanged && name != trimmed) item->Rename(name);
}

// ---------------------------------------------------------------------------
// Current item, menus, drops

void ETreeItem::OnChildRemoved(ETreeItem* child) {
  if (!child || !child->IsCurrent()) return;
  const int kind = child->GetKind();
  ETreeItem* owner = child->FindNearestDataOwner();
  if (child->FindDeletingAncestor(owner)) {
    // The child goes with an ancestor: the first item of its kind under the
    // owner that stays becomes current.
    if (!owner || owner->IsDeleting()) return;
    std::vector<ETreeItem*> candidates;
    owner->CollectItemsOfKind(kind, candidates, false, kTreeSubtypeAny);
    for (ETreeItem* candidate : candidates) {
      if (candidate != child && !candidate->FindDeletingAncestor(owner)) {
        candidate->Activate();
        return;
      }
    }
    return;
  }
  bool activated = false;
  if (ETreeItem* previous = child->PreviousSibling()) {
    if (previous->Parent() == this) {
      for (ETreeItem* item = previous; item && !activated; item = item->PreviousSibling()) {
        if (item->GetKind() == kind) {
          item->Activate();
          activated = true;
        }
      }
    } else {
      ETreeItem* first = FindChildOfKind(kind, true);
      if (first && first != child) {
        first->Activate();
        activated = true;
      }
    }
  }
  if (activated) return;
  for (ETreeItem* item = child->NextSibling(); item; item = item->NextSibling()) {
    if (item->GetKind() == kind) {
      item->Activate();
      return;
    }
  }
}

void ETreeItem::DoRightMouseAction(const std::string& /*command*/, CWnd* /*tree*/) {
  gnShowMessage(2, "Not able to process action.  Please report bug to software vendor.");
}

bool ETreeItem::CanAcceptDrops(const std::vector<ETreeItem*>& items) {
  return std::all_of(items.begin(), items.end(),
                     [this](ETreeItem* item) { return CanAcceptDrop(item); });
}

bool ETreeItem::CheckDropTarget(ETreeItem* target, ETreeItem* targetParent, bool* result) {
  if (result) *result = !(target && targetParent);
  return false;
}

void ETreeItem::MakeModuleCurrent() {
  const int module = GetModule();
  if (module != -1) tree::CurrentServices().currentModule->MakeModuleCurrent(module);
}

// ---------------------------------------------------------------------------
// Check states

bool ETreeItem::IsCheckedUpToTop() {
  for (ETreeItem* item = this; item; item = item->Parent())
    if (item->GetCheckState() == 0) return false;
  return true;
}

bool ETreeItem::SetCheckState(int state) {
  if (!HasCheckBox() || state == GetCheckState()) return false;
  ShowCheckState(state);
  OnCheckChanged(state);
  return true;
}

void ETreeItem::SetChecked(int state, bool toChildren, bool toParent) {
  if (!HasCheckBox() || !SetCheckState(state)) return;
  if (toChildren && !SkipChildCheckUpdate()) {
    for (ETreeItem* child = FirstChild(); child; child = child->NextSibling())
      if (child->HasCheckBox()) child->SetChecked(state, true, true);
  }
  if (toParent && !SkipParentCheckUpdate()) {
    if (ETreeItem* parent = Parent()) parent->UpdateCheckFromChildren();
  }
  // Links show what their target shows, and the other way round; an item
  // that already has the state ends the round.
  std::vector<ETreeItem*> related;
  GetRelatedItems(related);
  for (ETreeItem* item : related) item->SetChecked(state, true, true);
}

void ETreeItem::UpdateCheckFromChildren() {
  for (ETreeItem* item = this; item && item->HasCheckBox(); item = item->Parent()) {
    // The children that take part: those with a check box that do not opt
    // out of their parent's state.
    int state = -1;
    bool any = false;
    for (ETreeItem* child = item->FirstChild(); child; child = child->NextSibling()) {
      if (!child->HasCheckBox() || child->SkipParentCheckUpdate()) continue;
      const int childState = child->GetCheckState();
      if (!any) {
        state = childState;
        any = true;
      } else if (childState != state) {
        state = 2;
        break;
      }
    }
    if (!any) return;  // an item without such children keeps its state
    item->SetChecked(state, false, false);
    if (item->SkipParentCheckUpdate()) return;
  }
}

void ETreeItem::MarkProcessing(bool on) {
  if (!m_treeCtrl || !m_treeHandle) return;
  std::string text(static_cast<const char*>(m_treeCtrl->GetItemText(m_treeHandle)));
  const std::size_t at = text.find(kProcessingPrefix);
  if (on) {
    if (at != std::string::npos) return;
    text = kProcessingPrefix + text;
  } else {
    if (at == std::string::npos) return;
    text.erase(at, std::char_traits<char>::length(kProcessingPrefix));
  }
  m_treeCtrl->SetItemText(m_treeHandle, text.c_str());
}

// ---------------------------------------------------------------------------
// Projection, shared objects, links

LaCoordinateSystem ETreeItem::GetProjection() { return LaDisplayCoordSys(); }

void ETreeItem::AttachShared(std::shared_ptr<void> object) { object.reset(); }

bool ETreeItem::HasLinks() {
  if (!CanBeLinked()) return false;
  std::vector<ETreeItem*> links;
  GetLinks(links);
  return !links.empty();
}

ETreeItem* ETreeItem::GetLinkTarget() {
  if (!IsLinkItem()) return nullptr;
  return tree::CurrentServices().linkLookup->FindLinkedItemByUuid(GetUuid());
}

ETreeItem* ETreeItem::GetLinkedObjectItem() {
  if (!IsLinkItem()) return nullptr;
  return tree::CurrentServices().linkLookup->FindLinkedItemByUuid(GetUuid());
}

void ETreeItem::GetLinks(std::vector<ETreeItem*>& out) {
  if (!CanBeLinked()) return;
  const std::vector<ETreeItem*> links =
      tree::CurrentServices().linkLookup->FindLinksToUuid(GetUuid(), GetKind());
  out.insert(out.end(), links.begin(), links.end());
}

void ETreeItem::GetRelatedItems(std::vector<ETreeItem*>& out) {
  GetLinks(out);
  if (ETreeItem* target = GetLinkedObjectItem()) out.push_back(target);
}

// ---------------------------------------------------------------------------
// Folders

TreeItemFolder* ETreeItem::MakeFolder(int option, int folderOption) {
  return new TreeItemFolder(TreeItemFolder::Options{option, folderOption});
}

ETreeItem* ETreeItem::AddNewFolder(CTreeCtrl* treeCtrl, int folderOption) {
  return AddFolderNamed(treeCtrl, "New Folder", folderOption);
}

ETreeItem* ETreeItem::AddNamedFolder(CTreeCtrl* treeCtrl, const std::string& name) {
  return AddFolderNamed(treeCtrl, name, 0);
}

ETreeItem* ETreeItem::AddFolderNamed(CTreeCtrl* treeCtrl, const std::string& name, int option) {
  TreeItemFolder* folder = MakeFolder(option, 0);
  folder->SetStoredName(name);
  AddChild(folder, !IsNullItem());
  const auto taken = [this, folder] {
    for (ETreeItem* child = FirstChild(); child; child = child->NextSibling())
      if (child != folder && child->GetKind() == folder->GetKind() &&
          child->GetName() == folder->GetName())
        return true;
    return false;
  };
  for (int n = 2; taken(); ++n) {
    folder->SetStoredName("New Folder (" + std::to_string(n) + ")");
    folder->UpdateTreeText(folder->GetStoredName());
  }
  if (treeCtrl && folder->GetTreeHandle()) {
    const HTREEITEM node = folder->GetTreeHandle();
    treeCtrl->SelectItem(node);
    treeCtrl->EnsureVisible(node);
    treeCtrl->RedrawWindow();
    treeCtrl->EditLabel(node);
  }
  return folder;
}

ETreeItem* ETreeItem::FindOrCreateFolderPath(const ETreeItemPath& path, bool create,
                                             int folderOption) {
  if (IsNullItem()) return nullptr;
  ETreeItem* current = this;
  bool creating = false;
  for (const std::string& name : path) {
    ETreeItem* next = creating ? nullptr : current->FindDescendantNamedOfKind(name, 0);
    if (!next) {
      if (!create) return nullptr;
      // Once one folder is new, everything below it is new as well.
      TreeItemFolder* folder = MakeFolder(0, folderOption);
      folder->Rename(name);
      current->AddChild(folder, true);
      creating = true;
      next = folder;
    }
    current = next;
  }
  return current->GetKind() == kTreeKindFolder ? current : nullptr;
}

}  // namespace uvo

bool etAppendItemPath(uvo::ETreeItem* stop, uvo::ETreeItem* item, uvo::ETreeItemPath& out) {
  out.clear();
  for (uvo::ETreeItem* at = item; at; at = at->Parent()) {
    if (at == stop) return true;
    out.push_back(at->GetName());
  }
  if (!stop) return true;
  out.clear();
  return false;
}
