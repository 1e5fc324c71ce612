#pragma once
// The way modules reach the project explorer: free functions that send the
// tree messages (tree/TreeMessages.h) to the published explorer window or
// time-step window, the rules for item names and item paths, and searches
// over the whole tree. With no window published, a message answers 0, so
// the functions answer null, false or nothing.

#include "platform/afx/CommCtrl.h"  // HTREEITEM
#include "platform/win/WinDef.h"    // LRESULT

#include <functional>
#include <string>
#include <vector>

namespace uvo {
class ETreeItem;
class LaCoordinateSystem;
class UvUuid;
}  // namespace uvo

// ---- messages to the project explorer window ----

// 1454: makes item the module's current item; sends nothing when there is
// no explorer window.
void etSetCurrentItemForModule(int module, uvo::ETreeItem* item);
// 1507 / 1508: collapse or expand the selected nodes.
void etCollapseSelected();
void etExpandSelected();
// 1453: the root item of the kind, made when absent.
uvo::ETreeItem* etTreeQuery1453(int rootKind);
// 1451: the root item of the module, or null.
uvo::ETreeItem* etTreeQuery1451(int module);
// 1452: the root item of the kind, or null.
uvo::ETreeItem* etGetRootItemOfType(int rootKind);
// 1459: whether the root of the kind exists.
bool etIsRootPresent(int rootKind);
// 1456: the module's current item of the kind of `probe`, or null.
uvo::ETreeItem* etGetCurrentItem(int module, uvo::ETreeItem* probe);
// 1462: the first top-level item, or null.
uvo::ETreeItem* etGetRootTreeItem();
// 1460: out becomes the items of the selected nodes, in display order.
void etGetSelectedItems(std::vector<uvo::ETreeItem*>& out);
// 1441: moves item below newParent after insertAfter (null: first); true
// when the window did.
bool etMoveTreeItem(uvo::ETreeItem* item, uvo::ETreeItem* newParent, uvo::ETreeItem* insertAfter);

// ---- messages to the time-step window ----

// 1436 with the item: the current item changed; the window's answer.
LRESULT etNotifyCurrentItemChanged(uvo::ETreeItem* item);
// 1455: pauses (true) or resumes the refresh of the time steps; the
// window's answer (a resume without a pause answers -1).
LRESULT etPauseTimeStepRefresh(bool pause);
// 1443: true when the window answers nonzero.
bool etTimeStepQuery1443();

// ---- items, names and paths ----

// The item's node; for a null item the failed check is logged and the
// result is null.
HTREEITEM etGetItemNode(uvo::ETreeItem* item);

// The item reached by a path of names separated by "\": the first name is
// a top-level item's (exact, case-sensitive), the rest are resolved below
// it. Null for an empty path or when a name is missing.
uvo::ETreeItem* etFindItemByPath(const std::string& path);
// The first item of the tree, in pre-order, whose uuid equals `uuid` (link
// items included); null for the nil uuid.
uvo::ETreeItem* etFindTreeItemByUuid(const uvo::UvUuid& uuid);

// names becomes the non-empty parts of the path between backslashes.
void etSplitItemPath(const std::string& path, std::vector<std::string>& names);
// The names joined by "\" (no leading or trailing one); "" for none.
std::string etJoinItemPath(const std::vector<std::string>& names);

// The nine characters an item name may not hold: / \ ! * ? " < > |
std::string etInvalidNameChars();
// Not empty and free of the invalid characters.
bool etIsValidItemName(const std::string& name);
// How many of the text's characters are invalid in a name.
int gnCountInvalidNameChars(const std::string& text);
// Removes every invalid character; answers how many were removed.
int etRemoveInvalidNameChars(std::string& name);
// Removes the invalid characters; when nothing but white space is left the
// name becomes the text of a new uuid and the answer is false, else true
// (the name keeps its white space).
bool etMakeValidItemName(std::string& name);

// ---- projections ----

// With exactly one item selected that has a projection: copies it into out
// and answers true. An item without one shows a warning; other selections
// answer false silently.
bool etGetProjectionOfSelection(uvo::LaCoordinateSystem& out);
// Walks the whole tree for items with a defined projection; with a null out
// answers at the first one, else appends them all. True when any was found.
bool etCollectItemsWithProjection(std::vector<uvo::ETreeItem*>* out);

// Shows the current-projection dialog with a title and a proposed system;
// false when the user cancelled, else the system holds the choice.
using ProjectionChooser =
    std::function<bool(const std::string& title, uvo::LaCoordinateSystem& system)>;

// Gives the items one projection chosen by the user: the proposal is the
// first defined projection among the items (else the first item's
// projection, else the display projection); when an item has a projection
// file, the user confirms that it will be overwritten. A defined choice
// becomes the display projection when that is undefined. False for an empty
// list or when the user cancelled.
bool etSetProjectionOfItemsWith(const std::vector<uvo::ETreeItem*>& items,
                                const ProjectionChooser& chooseProjection);
// The same with the program's current-projection dialog.
bool etSetProjectionOfItems(const std::vector<uvo::ETreeItem*>& items);
