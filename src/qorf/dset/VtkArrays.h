#pragma once
// Moving values between VTK data arrays and standard vectors. A tuple is
// (largest index + 1) / number of components values.

#include <vector>

#include "ugrid/base/Vptr.h"  // new arrays are returned in Vptr

class vtkDataArray;
class vtkFloatArray;

namespace uvo {

// A plan vector or point as two floats.
struct XyPair {
  float x = 0.0f;
  float y = 0.0f;
};

}  // namespace uvo

// Int, id-type and float arrays only: the first value of each tuple (floats
// truncated toward zero); the number of tuples. Other arrays give 0 and leave
// `out` as it was.
int VtkArrayToInts(vtkDataArray* array, std::vector<int>& out);
// The first component of each tuple; the number of tuples.
int VtkArrayToFloats(vtkDataArray* array, std::vector<float>& out);
// Arrays of 2 or 3 components with at least one tuple: a 3-component double
// array replaces `out` with (x, y) of each tuple; other arrays append them.
// Anything else leaves `out` unchanged.
void VtkArrayToXY(vtkDataArray* array, std::vector<uvo::XyPair>& out);
// As above, x into `xs` and y into `ys` (both cleared first).
void VtkArrayToXYLists(vtkDataArray* array, std::vector<float>& xs, std::vector<float>& ys);
// A one-component float array, one tuple per value.
uvo::Vptr<vtkFloatArray> FloatsToVtkArray(const std::vector<float>& values);
// Two components, or three (the third 0.0) when asked.
uvo::Vptr<vtkFloatArray> XYToVtkArray(const std::vector<uvo::XyPair>& points, bool threeComponents);
uvo::Vptr<vtkFloatArray> XYArrayToVtkArray(const uvo::XyPair* points, int count);
// The target gets `components` components (-1: the source's; never more than
// the source's) and the source's number of tuples.
void CopyVtkArrayComponents(vtkDataArray* source, vtkDataArray* target, int components = -1);
