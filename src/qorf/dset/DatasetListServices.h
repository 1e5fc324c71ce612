#pragma once
// Services of the dataset lists that the builders use when they finish a
// dataset: object-type names, unique names, the active dataset and the
// dataset's project-explorer item. The item itself belongs to the project
// explorer, which installs the hooks below at start-up; until then datasets
// get no item.

#include <functional>
#include <string>
#include <vector>

class functionrec;
class FunctionList;

namespace uvo {
class ETreeItem;
}

// "TINDATAOBJ" (1) ... "QUADTREEOBJ" (19), "NODATAOBJ" (99); "" for any other code.
std::string dsDatasetCodeName(int code);

// The unique-name rule of the file utilities: when the name is in the list,
// a final "(n)" becomes "(n+1)", otherwise " (2)" is appended, until it is
// not. False, name unchanged, when it was not in the list.
bool dsUniqueNameRule(const std::vector<std::string>& names, std::string& name);

// Renames the dataset (SetName) when another dataset has its name. With
// `byFolder` and a dataset that has an item, the texts of the other items in
// the same folder are compared (through the installed hook); otherwise the
// names of the list's other datasets. True when it renamed.
bool dsMakeNameUnique(FunctionList* list, functionrec* dataset, bool byFolder);

// Stores the dataset in the list's active slot; the installed hook refreshes
// the previous one's item and the display.
void dsMakeDatasetActive(functionrec*& activeSlot, functionrec* dataset);

// Creates the dataset's scalar or vector item under the parent item (the
// list's owner item when null) through the installed hook; false when
// neither item exists or no hook is installed.
bool dsCreateDatasetTreeItem(functionrec* dataset, bool vector, FunctionList* list,
                             uvo::ETreeItem* parent);

struct DatasetTreeHooks {
  // (dataset, vector, list, parent or owner item) -> item made and stored in
  // the dataset.
  std::function<bool(functionrec&, bool, FunctionList*, uvo::ETreeItem*)> createItem;
  // Texts of the other items in the folder of the dataset's item.
  std::function<std::vector<std::string>(const functionrec&)> siblingTexts;
  // (previous active dataset or null, new one) after the active slot changed.
  std::function<void(functionrec*, functionrec*)> activeChanged;
};
// Installs the hooks (missing functions mean the defaults) and returns the
// ones installed before.
DatasetTreeHooks dsSetDatasetTreeHooks(DatasetTreeHooks hooks);
