#pragma once
// What a populate button of the curve dialogs needs of its data source: let
// the user choose the source, and fill a curve's lists from it.

#include <string>
#include <vector>

class QWidget;

namespace uvo {

class UVOAbstractPopulateBtnData {
 public:
  // Lets the user choose the source; returns the text shown beside the button.
  virtual std::string SelectSource(QWidget* parent) = 0;
  // Appends the curve's points to the two lists.
  virtual void Populate(bool metric, std::vector<double>& x, std::vector<double>& y) = 0;
  virtual ~UVOAbstractPopulateBtnData();

 protected:
  UVOAbstractPopulateBtnData() = default;
  UVOAbstractPopulateBtnData(const UVOAbstractPopulateBtnData&) = default;
  UVOAbstractPopulateBtnData& operator=(const UVOAbstractPopulateBtnData&) = default;
};

}  // namespace uvo
