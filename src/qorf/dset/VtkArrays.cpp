#include "qorf/dset/VtkArrays.h"

#include <algorithm>

#include <vtkDataArray.h>
#include <vtkDoubleArray.h>
#include <vtkFloatArray.h>
#include <vtkIdTypeArray.h>
#include <vtkIntArray.h>

namespace {

vtkIdType TupleCount(vtkDataArray* array) {
  const int components = array->GetNumberOfComponents();
  return components > 0 ? (array->GetMaxId() + 1) / components : 0;
}

bool HasXY(vtkDataArray* array) {
  if (!array) return false;
  const int components = array->GetNumberOfComponents();
  return (components == 2 || components == 3) && TupleCount(array) > 0;
}

}  // namespace

int VtkArrayToInts(vtkDataArray* array, std::vector<int>& out) {
  if (!vtkIntArray::SafeDownCast(array) && !vtkIdTypeArray::SafeDownCast(array) &&
      !vtkFloatArray::SafeDownCast(array)) {
    return 0;
  }
  out.clear();
  const vtkIdType n = TupleCount(array);
  out.reserve(static_cast<std::size_t>(n));
  for (vtkIdType i = 0; i < n; ++i) {
    out.push_back(static_cast<int>(array->GetComponent(i, 0)));  // truncates toward zero
  }
  return static_cast<int>(n);
}

int VtkArrayToFloats(vtkDataArray* array, std::vector<float>& out) {
  out.clear();
  if (!array) return 0;
  const vtkIdType n = TupleCount(array);
  out.reserve(static_cast<std::size_t>(n));
  for (vtkIdType i = 0; i < n; ++i) {
    out.push_back(static_cast<float>(array->GetComponent(i, 0)));
  }
  return static_cast<int>(n);
}

void VtkArrayToXY(vtkDataArray* array, std::vector<uvo::XyPair>& out) {
  if (!HasXY(array)) return;
  const vtkIdType n = TupleCount(array);
  auto* doubles = vtkDoubleArray::SafeDownCast(array);
  if (doubles && array->GetNumberOfComponents() == 3) {
    // Points stored as triples of doubles: read straight from the memory.
    const double* p = doubles->GetPointer(0);
    out.resize(static_cast<std::size_t>(n));
    for (vtkIdType i = 0; i < n; ++i) {
      out[static_cast<std::size_t>(i)] = {static_cast<float>(p[3 * i]),
                                          static_cast<float>(p[3 * i + 1])};
    }
    return;
  }
  out.reserve(out.size() + static_cast<std::size_t>(n));
  for (vtkIdType i = 0; i < n; ++i) {
    out.push_back({static_cast<float>(array->GetComponent(i, 0)),
                   static_cast<float>(array->GetComponent(i, 1))});
  }
}

void VtkArrayToXYLists(vtkDataArray* array, std::vector<float>& xs, std::vector<float>& ys) {
  xs.clear();
  ys.clear();
  std::vector<uvo::XyPair> points;
  VtkArrayToXY(array, points);
  xs.reserve(points.size());
  ys.reserve(points.size());
  for (const uvo::XyPair& p : points) {
    xs.push_back(p.x);
    ys.push_back(p.y);
  }
}

uvo::Vptr<vtkFloatArray> FloatsToVtkArray(const std::vector<float>& values) {
  auto array = uvo::VptrNew<vtkFloatArray>();
  array->SetNumberOfComponents(1);
  array->SetNumberOfTuples(static_cast<vtkIdType>(values.size()));
  std::copy(values.begin(), values.end(), array->GetPointer(0));
  return array;
}

uvo::Vptr<vtkFloatArray> XYToVtkArray(const std::vector<uvo::XyPair>& points,
                                      bool threeComponents) {
  auto array = uvo::VptrNew<vtkFloatArray>();
  array->SetNumberOfComponents(threeComponents ? 3 : 2);
  array->SetNumberOfTuples(static_cast<vtkIdType>(points.size()));
  for (std::size_t i = 0; i < points.size(); ++i) {
    const auto t = static_cast<vtkIdType>(i);
    array->SetComponent(t, 0, static_cast<double>(points[i].x));
    array->SetComponent(t, 1, static_cast<double>(points[i].y));
    if (threeComponents) array->SetComponent(t, 2, 0.0);  // new storage is not zeroed
  }
  return array;
}

uvo::Vptr<vtkFloatArray> XYArrayToVtkArray(const uvo::XyPair* points, int count) {
  if (!points || count < 0) count = 0;
  return XYToVtkArray(std::vector<uvo::XyPair>(points, points + count), false);
}

void CopyVtkArrayComponents(vtkDataArray* source, vtkDataArray* target, int components) {
  if (!source || !target) return;
  const int available = source->GetNumberOfComponents();
  // More components than the source has cannot be filled: copy what exists.
  const int n = components < 0 ? available : std::min(components, available);
  const vtkIdType tuples = TupleCount(source);
  target->SetNumberOfComponents(n);
  target->SetNumberOfTuples(tuples);
  for (vtkIdType i = 0; i < tuples; ++i) {
    for (int c = 0; c < n; ++c) target->SetComponent(i, c, source->GetComponent(i, c));
  }
}
