#include "qorf/dset/DatasetListServices.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "qorf/Services.h"
#include "qorf/dset/FunctionRec.h"

namespace {

// True when the name ends in "(n)" with a whole number n; gives the place
// of the digits.
bool FinalCounter(const std::string& name, std::size_t& open, long long& number) {
  if (name.empty() || name.back() != ')') return false;
  open = name.rfind('(');
  if (open == std::string::npos) return false;
  const std::string digits = name.substr(open + 1, name.size() - open - 2);
  if (digits.empty() || digits.size() > 15) return false;
  for (const char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  number = std::stoll(digits);
  return true;
}

}  // namespace

std::string dsDatasetCodeName(int code) {
  switch (code) {
    case 1:
      return "TINDATAOBJ";
    case 2:
      return "BRHOLEDATAOBJ";
    case 3:
      return "MESH2DDATAOBJ";
    case 4:
      return "GRID2DDATAOBJ";
    case 5:
      return "SCAT2DDATAOBJ";
    case 6:
      return "MESH3DDATAOBJ";
    case 7:
      return "GRID3DDATAOBJ";
    case 8:
      return "SCAT3DDATAOBJ";
    case 10:
      return "CGRIDDATAOBJ";
    case 11:
      return "CGRIDSPECDATAOBJ";
    case 12:
      return "RIVHYDDATAOBJ";
    case 13:
      return "ONEDGRIDDATAOBJ";
    case 14:
      return "MESH2DEXTRUDEDDATAOBJ";
    case 15:
      return "PARTICLEDATAOBJ";
    case 16:
      return "CURVILINEARDATAOBJ";
    case 17:
      return "MESHDATAOBJ";
    case 18:
      return "CURVILINEARDATA_2D_CELLS_OBJ";
    case 19:
      return "QUADTREEOBJ";
    case 99:
      return "NODATAOBJ";
    default:
      return std::string();
  }
}

bool dsUniqueNameRule(const std::vector<std::string>& names, std::string& name) {
  const auto taken = [&names](const std::string& n) {
    return std::find(names.begin(), names.end(), n) != names.end();
  };
  if (!taken(name)) return false;
  while (taken(name)) {
    std::size_t open = 0;
    long long number = 0;
    if (FinalCounter(name, open, number)) {
      name = name.substr(0, open + 1) + std::to_string(number + 1) + ")";
    } else {
      name += " (2)";
    }
  }
  return true;
}

bool dsMakeNameUnique(FunctionList* list, functionrec* dataset, bool byFolder) {
  if (!dataset) return false;
  std::vector<std::string> names;
  const bool asked = byFolder && dataset->treeItem &&
                     qorf::CurrentServices().treeItems->SiblingTexts(*dataset, names);
  if (!asked) names.clear();
  if (!asked && list) {
    for (functionrec* other = list->first; other; other = other->next) {
      if (other != dataset) names.push_back(other->GetName());
    }
  }
  std::string name = dataset->GetName();
  if (!dsUniqueNameRule(names, name)) return false;
  dataset->SetName(name);
  return true;
}

void dsMakeDatasetActive(functionrec*& activeSlot, functionrec* dataset) {
  functionrec* previous = activeSlot;
  activeSlot = dataset;
  qorf::CurrentServices().treeItems->ActiveChanged(previous, dataset);
}

bool dsCreateDatasetTreeItem(functionrec* dataset, bool vector, FunctionList* list,
                             uvo::ETreeItem* parent) {
  if (!dataset) return false;
  return qorf::CurrentServices().treeItems->CreateItem(*dataset, vector, list, parent);
}
