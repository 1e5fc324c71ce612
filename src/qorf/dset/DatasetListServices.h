#pragma once
// Services of the dataset lists that the builders use when they finish a
// dataset: object-type names, unique names, the active dataset and the
// dataset's project-explorer item. The item itself belongs to the project
// explorer (qorf::DatasetTreeItems, qorf/Services.h); until it is installed
// datasets get no item.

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
// the same folder are compared (asked of the project explorer); otherwise,
// or when there is no explorer, the names of the list's other datasets. True
// when it renamed.
bool dsMakeNameUnique(FunctionList* list, functionrec* dataset, bool byFolder);

// Stores the dataset in the list's active slot; the project explorer
// refreshes the previous one's item and the display.
void dsMakeDatasetActive(functionrec*& activeSlot, functionrec* dataset);

// Creates the dataset's scalar or vector item under the parent item (the
// list's owner item when null) through the project explorer; false when
// neither item exists or no explorer is installed.
bool dsCreateDatasetTreeItem(functionrec* dataset, bool vector, FunctionList* list,
                             uvo::ETreeItem* parent);
