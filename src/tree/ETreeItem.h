#pragma once
// The base of every item of the project explorer: module roots, folders,
// meshes, grids, scatter sets, coverages, datasets, images, drawings,
// simulations and link items. An item stands for one thing of the project
// and knows its name, its kind, its node in the explorer's tree control, its
// check state, its right-click menu and the links other items hold to it.
//
// The item keeps no list of children: the tree lives in the explorer's tree
// control, and every structural question or change goes as a tree message to
// the explorer window (tree/TreeMessages.h). Items are made with new by
// their module, inserted with AddChild, and deleted only by the removal path
// (RemoveChild, DeleteChildren, etRemoveTreeItem / etDeleteTreeItem of
// tree/TreeRemoval.h), which first takes the node out of the tree.

#include "coords/base/LaCoordinateSystem.h"  // GetProjection answers a copy
#include "core/ids/UvUuid.h"                 // GetUuid answers a uuid by value
#include "platform/afx/CommCtrl.h"           // HTREEITEM
#include "platform/win/WinDef.h"             // HWND, POINT

#include <boost/signals2/trackable.hpp>

#include <memory>
#include <string>
#include <vector>

class CTreeCtrl;
class CWnd;

namespace uvo {

class FunctionList;
class TimeRef;
class TreeItemFolder;

// Metadata attached to an item (notes, sources); owned by the item's object.
class ItemMetadata;

// Names of the items from an item up to a top-level item, or down again.
using ETreeItemPath = std::vector<std::string>;

// Kind codes shared by every module (the families of the project tree).
inline constexpr int kTreeKindFolder = 0;
// Given as subtype: accept every item.
inline constexpr int kTreeSubtypeAny = 199;

class ETreeItem : public boost::signals2::trackable {
 public:
  explicit ETreeItem(int kind);
  ETreeItem(const ETreeItem&) = delete;
  ETreeItem& operator=(const ETreeItem&) = delete;

  // Fires the item-destroyed signal when the item has a node.
  virtual ~ETreeItem();

  // Derived constructors first pass 0 and then set their kind.
  void SetKind(int kind) { m_kind = kind; }
  int GetKind() const { return m_kind; }
  void SetSubtype(int subtype) { m_subtype = subtype; }
  int GetSubtype() const { return m_subtype; }

  // The node of this item and the control holding it; set by the window
  // when it inserts the node.
  HTREEITEM GetTreeHandle() const { return m_treeHandle; }
  void SetTreeHandle(HTREEITEM node) { m_treeHandle = node; }
  CTreeCtrl* GetTreeCtrl() const { return m_treeCtrl; }
  void SetTreeCtrl(CTreeCtrl* tree) { m_treeCtrl = tree; }

  // The null-item check: true for a null pointer (after showing the error
  // "ETreeItem is null"), else the item's own IsNullItem().
  static bool IsNull(const ETreeItem* item);

  // ---- virtual operations (base behaviour in the comments) ----

  // Image-list indices of the node's image and of the image shown while the
  // item is the current item of its module.
  virtual void GetImages(int& image, int& currentImage) = 0;
  // Fixed text naming the item class in project files.
  virtual std::string GetClassKey() = 0;
  // Deletes the data object the item stands for.
  virtual void DeleteObject() = 0;
  // Deletes every child through the item deletion routine.
  virtual void DeleteChildren(bool deleteEmptyParents);
  // Walks (and with `create` makes) a chain of folders; the last one, or null.
  virtual ETreeItem* FindOrCreateFolderPath(const ETreeItemPath& path, bool create,
                                            int folderOption);
  // Adds a folder "New Folder" ("New Folder (2)" ...) and starts editing it.
  virtual ETreeItem* AddNewFolder(CTreeCtrl* treeCtrl, int folderOption);
  virtual ETreeItem* AddNamedFolder(CTreeCtrl* treeCtrl, const std::string& name);
  virtual ETreeItem* InsertIntoTree() { return nullptr; }
  virtual ETreeItem* Duplicate(ETreeItem* /*parent*/) { return nullptr; }
  // Hands the current role on when a current child goes.
  virtual void OnChildRemoved(ETreeItem* child);
  // Nearest ancestor that owns data (IsDataOwner), else null.
  virtual ETreeItem* GetOwnerItem();
  virtual ETreeItem* GetParentOwnerItem();
  // The parent's answer; -1 at the top.
  virtual int GetModule();
  virtual int GetRootKind();
  virtual std::string GetName() { return GetStoredName(); }
  virtual std::string GetStoredName() { return m_storedName; }
  virtual void Rename(const std::string& name);
  virtual void SetStoredName(const std::string& name) { m_storedName = name; }
  // The name as the item's data object gives it; empty in the base.
  virtual std::string GetObjectName() { return std::string(); }
  virtual void SetAllowDuplicateName(bool allow) { m_allowDuplicateName = allow; }
  virtual bool AllowsDuplicateName() { return m_allowDuplicateName; }
  // A number the item's object is known by; -1 in the base.
  virtual int GetObjectId() { return -1; }
  // Nil in the base (16 zero bytes).
  virtual UvUuid GetUuid() { return UvUuid(); }
  // A notice from the item's module with up to five values; nothing in the base.
  virtual void OnModuleNotice(int /*a*/, int /*b*/, int /*c*/, int /*d*/, int /*e*/) {}
  virtual ItemMetadata* GetMetadata() { return nullptr; }
  virtual void SetDeleting(bool deleting) { m_deleting = deleting; }
  virtual bool IsDeleting() { return m_deleting; }
  virtual void SetSecondFlag(bool flag) { m_secondFlag = flag; }
  virtual bool GetSecondFlag() { return m_secondFlag; }
  // Dataset lists of geometric items; null in the base.
  virtual FunctionList* GetScalarDatasets() { return nullptr; }
  virtual FunctionList* GetVectorDatasets() { return nullptr; }
  virtual void GetDataCounts(int& /*first*/, int& /*second*/) {}
  virtual void OnObjectChanged(int /*what*/) {}
  // Appends the item's own times (items with time data).
  virtual void GetTimes(std::vector<TimeRef>& /*times*/) {}
  // True when the item carries times of its own.
  virtual bool HasTimes() { return false; }
  // Asks the window (1435).
  virtual bool IsCurrent();
  // Asks the window (1446).
  virtual bool IsExpanded();
  virtual bool HasAncestorOfKind(int kind);
  virtual bool HasDescendantOfKind(int kind);
  virtual bool CanRename() { return false; }
  virtual bool CanDelete() { return false; }
  virtual bool IsDataOwner() { return false; }
  virtual bool IsFolder() { return false; }
  // True when the parent owner item is a folder, null, or has no parent.
  virtual bool IsOwnerAtTop();
  virtual bool IsRemovedWhenEmpty() { return false; }
  // False: a dropped item goes beside this item, not into it.
  virtual bool IsDropContainer() { return false; }
  virtual bool IsTransient() { return false; }
  // The item's type code as the time extractors read it; 199 in the base.
  virtual int GetItemType() { return kTreeSubtypeAny; }
  virtual void OnDoubleClick() {}
  // False: the window builds the menu itself.
  virtual bool ShowRightMouseMenu(POINT* /*screenPoint*/, bool* /*deleteRequested*/, HWND /*owner*/,
                                  CTreeCtrl* /*tree*/) {
    return false;
  }
  // A command id of the item's own menu; -1 in the base.
  virtual int GetMenuCommandId() { return -1; }
  virtual void GetRightMouseMenu(std::vector<std::string>& /*entries*/) {}
  virtual int GetRightMouseMenuResource() { return -1; }
  virtual void SetRightMouseContext(int /*extra*/, int /*selectedCount*/) {}
  virtual int GetMultiSelectMenuResource() { return -1; }
  virtual void OnMultiSelectCommand(int /*command*/, const std::vector<ETreeItem*>& /*items*/) {}
  // Shows "Not able to process action.  Please report bug to software vendor."
  virtual void DoRightMouseAction(const std::string& command, CWnd* tree);
  // True when CanAcceptDrop holds for every item (true for none).
  virtual bool CanAcceptDrops(const std::vector<ETreeItem*>& items);
  virtual bool CanAcceptDrop(ETreeItem* /*item*/) { return false; }
  virtual bool IsUnlocked() { return false; }
  virtual bool IsNotDataOwner() { return !IsDataOwner(); }
  virtual void OnDropped(int /*how*/, ETreeItem* /*item*/) {}
  virtual void OnDropCompleted() {}
  virtual void Activate() {}
  // Sets *result false when both items are given, else true; answers false.
  virtual bool CheckDropTarget(ETreeItem* target, ETreeItem* targetParent, bool* result);
  virtual void OnBeforeDrag() {}
  // Makes GetModule() the application's current module (unless -1).
  virtual void MakeModuleCurrent();
  virtual void MarkDeleting() { SetDeleting(true); }
  // Called after a child was removed.
  virtual void OnChildrenChanged() {}
  virtual void OnProjectLoaded() {}
  // True when the item is hidden from the displays.
  virtual bool IsHidden() { return false; }
  virtual void Export() {}
  virtual void OpenContainingFolder() {}
  virtual bool HasCheckBox() { return true; }
  virtual bool SkipParentCheckUpdate() { return false; }
  virtual bool SkipChildCheckUpdate() { return false; }
  virtual void OnCheckChanged(int /*state*/) {}
  // Climbs while the check states are 1, 2 or -1; false at a 0.
  virtual bool IsCheckedUpToTop();
  // Asks the window (1438): -1 no check box, 0, 1, 2 partly.
  virtual int GetCheckState();
  // Adds or removes "(processing) " before the node text.
  virtual void MarkProcessing(bool on);
  virtual void OnDisplayOptionChanged(int /*what*/, bool /*on*/) {}
  // Sends the state when it changes and the item has a check box; true then.
  virtual bool SetCheckState(int state);
  // True when the item refuses structural changes.
  virtual bool RefusesChanges() { return false; }
  virtual bool HasProjection() { return false; }
  virtual bool HasProjectionFile() { return false; }
  // A copy of the display coordinate system in the base.
  virtual LaCoordinateSystem GetProjection();
  virtual void CopyProjectionTo(LaCoordinateSystem& /*out*/) {}
  virtual void SetProjection(const LaCoordinateSystem& /*system*/) {}
  virtual void OnUnitsChanged(int /*units*/) {}
  virtual bool Reproject(const LaCoordinateSystem& /*from*/, const LaCoordinateSystem& /*to*/) {
    return true;
  }
  // Takes a shared object for the item; the base releases it.
  virtual void AttachShared(std::shared_ptr<void> object);
  virtual ETreeItem* CreateLinkItem(ETreeItem* /*parent*/) { return nullptr; }
  virtual bool CanBeLinked() { return false; }
  virtual bool HasLinks();
  virtual bool IsLinkItem() { return false; }
  // For a link item: the non-link item of the same uuid, else null.
  virtual ETreeItem* GetLinkTarget();
  virtual ETreeItem* GetLinkedObjectItem();
  // Appends the link items that stand for this item (when it can be linked).
  virtual void GetLinks(std::vector<ETreeItem*>& out);
  // GetLinks, then the link target.
  virtual void GetRelatedItems(std::vector<ETreeItem*>& out);
  virtual bool IsNullItem() { return false; }

  // ---- structure (each asks the window) ----

  ETreeItem* Parent();
  ETreeItem* FirstChild();
  ETreeItem* NextSibling();
  ETreeItem* PreviousSibling();
  // Inserts the child's node below this item after insertAfter (null: at the
  // end); expands when asked, or when this top-level item had no children.
  ETreeItem* AddChild(ETreeItem* child, bool expand = false, HTREEITEM insertAfter = nullptr);
  // Removes the child's node, deletes the child and nulls the pointer.
  void RemoveChild(ETreeItem*& child);
  // Deletes the link items of this item (emptied parents go too).
  void DeleteLinks();
  bool MakeCurrent();
  void Expand(bool expand);
  void EnsureVisible();
  // The window cleans the text, makes it unique and shows it.
  void UpdateTreeText(const std::string& text);
  void UpdateTreeIcon();
  std::string GetTreeText();
  // Sets the node's check image only (no hooks, no propagation).
  void ShowCheckState(int state);
  int GetIndexAmongSiblings();

  // Children in pre-order (a child before its own descendants).
  void CollectChildren(std::vector<ETreeItem*>& out, bool directOnly);
  void CollectItemsOfKind(int kind, std::vector<ETreeItem*>& out, bool directOnly,
                          int subtype = kTreeSubtypeAny);
  ETreeItem* FindChildOfKind(int kind, bool directOnly);
  ETreeItem* FindChildOfKindNamed(int kind, const std::string& name, bool directOnly);
  ETreeItem* FindDescendantNamed(const std::string& name);
  // A descendant with that name whose kind or subtype equals code.
  ETreeItem* FindDescendantNamedOfKind(const std::string& name, int code);
  // Names separated by "\" below this item; null for an empty path.
  ETreeItem* FindByPath(const std::string& path);
  ETreeItem* FindByNames(ETreeItemPath::const_iterator begin, ETreeItemPath::const_iterator end);
  // This item's name, then its ancestors' up to the top.
  void GetPathNames(ETreeItemPath& out);
  // Top-level ancestor first, joined by "\".
  std::string GetPathText();
  // This item first, joined by "\".
  std::string GetPathTextBottomUp();
  // Children of the kind (-1: all), up to and including stopAt when given.
  int CountChildren(int kind, ETreeItem* stopAt = nullptr);
  int CountSiblings(int kind, ETreeItem* stopAt = nullptr);
  int CountDescendants();
  // The position-th (1-based) child of the kind (-1: all), or null.
  ETreeItem* ChildAt(int position, int kind);
  ETreeItem* SiblingAt(int position, int kind);
  bool IsDescendantOf(ETreeItem* ancestor);
  ETreeItem* FindDeletingAncestor(ETreeItem* stop);
  ETreeItem* FindNearestDataOwner();

  // ---- check states ----
  void SetChecked(int state, bool toChildren, bool toParent);
  void UpdateCheckFromChildren();

  // Trims the name and, unless the item allows duplicates, makes it unique
  // among the children of `item` (amongChildrenOfItem) or its siblings.
  void MakeNameUnique(ETreeItem* item, std::string& name, bool renameIfChanged,
                      bool amongChildrenOfItem, bool excludeItem);

 protected:
  // Makes a folder for the folder operations; overridable for tests and
  // for derived trees with their own folder class.
  virtual TreeItemFolder* MakeFolder(int option, int folderOption);

 private:
  ETreeItem* AddFolderNamed(CTreeCtrl* treeCtrl, const std::string& name, int option);
  static ETreeItem* TopLevelFirst();

  bool m_deleting = false;
  int m_kind = 0;
  int m_subtype = kTreeSubtypeAny;
  std::string m_storedName;
  HTREEITEM m_treeHandle = nullptr;
  bool m_allowDuplicateName = true;
  bool m_secondFlag = true;
  CTreeCtrl* m_treeCtrl = nullptr;
};

}  // namespace uvo

// Clears `out` and appends the names of `item` and its ancestors, bottom
// up, until `stop` (whose name is not appended). True when stop was reached
// or is null; false (and `out` empty) when stop is no ancestor.
bool etAppendItemPath(uvo::ETreeItem* stop, uvo::ETreeItem* item, uvo::ETreeItemPath& out);
