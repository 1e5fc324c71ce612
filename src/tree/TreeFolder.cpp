#include "tree/TreeFolder.h"

#include "core/diag/UvLog.h"
#include "core/messages/MessageBoxes.h"
#include "platform/afx/CTreeCtrl.h"

#include <new>

namespace uvo {

TreeItemFolder::TreeItemFolder() : ETreeItem(0) { SetKind(kTreeKindFolder); }

TreeItemFolder::TreeItemFolder(Options options)
    : ETreeItem(0), m_option(options.option), m_folderOption(options.folderOption) {
  SetKind(kTreeKindFolder);
}

void TreeItemFolder::GetImages(int& image, int& currentImage) {
  image = kFolderImage;
  currentImage = kFolderImage;
}

ETreeItem* TreeItemFolder::Duplicate(ETreeItem* parent) {
  if (!parent) {
    UvLog::Instance()->Log("treeitemfolder", 402, uvlog::debug,
                           "XM_ENSURE_TRUE(tNewPar, nullptr) failed");
    return nullptr;
  }
  auto* copy = new (std::nothrow) TreeItemFolder();
  if (!copy) {
    UvLog::Instance()->Log("treeitemfolder", 404, uvlog::debug,
                           "XM_ENSURE_TRUE(tItem, nullptr) failed");
    return nullptr;
  }
  // Named before it has a parent, so the name is not made unique against
  // its new siblings.
  copy->Rename(GetName());
  parent->AddChild(copy, true);
  return copy;
}

void TreeItemFolder::GetRightMouseMenu(std::vector<std::string>& entries) {
  entries.clear();
  if (m_noMenu) return;
  entries = {"New Folder", "SEPARATOR", "Delete", "Rename"};
}

void TreeItemFolder::DoRightMouseAction(const std::string& command, CWnd* tree) {
  // The window may pass itself rather than its tree control; the folder's
  // node then lives in the control the folder was inserted into.
  auto* treeCtrl = dynamic_cast<CTreeCtrl*>(tree);
  if (!treeCtrl && tree) treeCtrl = GetTreeCtrl();
  if (command == "New Folder") {
    AddNamedFolder(treeCtrl, "New Folder");
  } else if (command == "Rename") {
    if (treeCtrl && GetTreeHandle()) {
      treeCtrl->SetFocus();
      treeCtrl->EditLabel(GetTreeHandle());
    }
  } else {
    gnShowMessage(2,
                  "Programming error: right mouse action not defined.  Contact technical support.");
  }
}

bool TreeItemFolder::CanAcceptDrop(ETreeItem* item) {
  if (!item) return false;
  return item->FindNearestDataOwner() == FindNearestDataOwner();
}

}  // namespace uvo
