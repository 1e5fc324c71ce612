#pragma once
// The folder item: a named node grouping other items below a module root or
// another folder. Folders have no data object; they can be made from the
// right-click menu, given new names in place, deleted with their contents,
// checked and unchecked (showing or hiding everything inside), dragged, and
// used as drop targets. Folder names are unique among their siblings.

#include "tree/ETreeItem.h"

#include <string>
#include <vector>

namespace uvo {

class TreeItemFolder : public ETreeItem {
 public:
  // Options 0.
  TreeItemFolder();
  // The option of AddNewFolder / the folder option of
  // FindOrCreateFolderPath (both stored, their meaning lies with the
  // modules that make folders).
  struct Options {
    int option = 0;
    int folderOption = 0;
  };
  explicit TreeItemFolder(Options options);

  int GetOption() const { return m_option; }
  int GetFolderOption() const { return m_folderOption; }

  // No right-click entries while disabled.
  void DisableMenu() { m_noMenu = true; }
  void EnableMenu() { m_noMenu = false; }
  bool IsMenuDisabled() const { return m_noMenu; }

  void SetRemovedWhenEmpty(bool removed) { m_removedWhenEmpty = removed; }

  void GetImages(int& image, int& currentImage) override;
  std::string GetClassKey() override { return "TIFOLDER"; }
  void DeleteObject() override {}
  // A new folder of the same name as last child of parent (children not copied).
  ETreeItem* Duplicate(ETreeItem* parent) override;
  bool AllowsDuplicateName() override { return false; }
  bool CanRename() override { return true; }
  bool CanDelete() override { return true; }
  bool IsFolder() override { return true; }
  bool IsRemovedWhenEmpty() override { return m_removedWhenEmpty; }
  bool IsDropContainer() override { return true; }
  void GetRightMouseMenu(std::vector<std::string>& entries) override;
  void DoRightMouseAction(const std::string& command, CWnd* tree) override;
  // Same nearest data owner (both possibly null).
  bool CanAcceptDrop(ETreeItem* item) override;
  bool IsUnlocked() override { return true; }
  bool HasCheckBox() override { return true; }

 private:
  int m_option = 0;
  int m_folderOption = 0;
  bool m_noMenu = false;
  bool m_removedWhenEmpty = false;
};

// The image of folders in the tree's image list.
inline constexpr int kFolderImage = 23;

}  // namespace uvo
