

#include "qorf/dset/VtkArrays.h"

#include <gtest/gtest.h>

#include <vtkDoubleArray.h>
#include <vtkFloatArray.h>
#include <vtkIdTypeArray.h>
#include <vtkIntArray.h>
#include <vtkNew.h>

namespace {

template <typename Array>
void Fill(Array* array, int components, std::initializer_list<double> values) {
  array->SetNumberOfComponents(components);
  array->SetNumberOfTuples(static_cast<vtkIdType>(values.size()) / components);
  vtkIdType i = 0;
  for (double v : values) {
    array->SetComponent(i / components, static_cast<int>(i % components), v);
    ++i;
  }
}

TEST(VtkArrays, IntsTakeFirstComponentTruncatedAndRefuseOtherTypes) {
  vtkNew<vtkFloatArray> floats;
  Fill(floats.Get(), 2, {2.9, 7.0, -2.9, 8.0});
  std::vector<int> out{5};
  EXPECT_EQ(VtkArrayToInts(floats, out), 2);
  EXPECT_EQ(out, (std::vector<int>{2, -2}));

  vtkNew<vtkIdTypeArray> ids;
  Fill(ids.Get(), 1, {4, 9});
  EXPECT_EQ(VtkArrayToInts(ids, out), 2);
  EXPECT_EQ(out, (std::vector<int>{4, 9}));

  vtkNew<vtkDoubleArray> doubles;
  Fill(doubles.Get(), 1, {1.0});
  EXPECT_EQ(VtkArrayToInts(doubles, out), 0);
  EXPECT_EQ(out, (std::vector<int>{4, 9}));

  std::vector<float> firsts;
  EXPECT_EQ(VtkArrayToFloats(floats, firsts), 2);
  EXPECT_EQ(firsts, (std::vector<float>{2.9f, -2.9f}));
}

TEST(VtkArrays, XYReplacesFromDoubleTriplesAppendsOtherwiseAndIgnoresOthers) {
  std::vector<uvo::XyPair> xy{{9.0f, 9.0f}};
  vtkNew<vtkIntArray> single;
  Fill(single.Get(), 1, {1, 2});
  VtkArrayToXY(single, xy);
  ASSERT_EQ(xy.size(), 1u);

  vtkNew<vtkFloatArray> pairs;
  Fill(pairs.Get(), 2, {1, 2, 3, 4});
  VtkArrayToXY(pairs, xy);
  ASSERT_EQ(xy.size(), 3u);
  EXPECT_FLOAT_EQ(xy[2].x, 3.0f);
  EXPECT_FLOAT_EQ(xy[2].y, 4.0f);

  vtkNew<vtkDoubleArray> points;
  Fill(points.Get(), 3, {5, 6, 7});
  VtkArrayToXY(points, xy);
  ASSERT_EQ(xy.size(), 1u);
  EXPECT_FLOAT_EQ(xy[0].x, 5.0f);
  EXPECT_FLOAT_EQ(xy[0].y, 6.0f);

  std::vector<float> xs{1.0f}, ys;
  VtkArrayToXYLists(pairs, xs, ys);
  EXPECT_EQ(xs, (std::vector<float>{1.0f, 3.0f}));
  EXPECT_EQ(ys, (std::vector<float>{2.0f, 4.0f}));
}

TEST(VtkArrays, NewArraysFromVectors) {
  EXPECT_EQ(FloatsToVtkArray({})->GetNumberOfTuples(), 0);
  auto floats = FloatsToVtkArray({1.5f, 2.5f});
  EXPECT_EQ(floats->GetNumberOfTuples(), 2);
  EXPECT_FLOAT_EQ(floats->GetValue(1), 2.5f);

  const std::vector<uvo::XyPair> xy{{1.0f, 2.0f}, {3.0f, 4.0f}};
  auto three = XYToVtkArray(xy, true);
  ASSERT_EQ(three->GetNumberOfComponents(), 3);
  EXPECT_EQ(three->GetComponent(1, 0), 3.0);
  EXPECT_EQ(three->GetComponent(1, 1), 4.0);
  EXPECT_EQ(three->GetComponent(1, 2), 0.0);
  auto two = XYArrayToVtkArray(xy.data(), 2);
  EXPECT_EQ(two->GetNumberOfComponents(), 2);
  EXPECT_EQ(two->GetNumberOfTuples(), 2);
}

TEST(VtkArrays, CopyComponentsTakesAtMostTheSourcesCount) {
  vtkNew<vtkDoubleArray> source;
  Fill(source.Get(), 3, {1, 2, 3, 4, 5, 6});
  vtkNew<vtkFloatArray> target;
  CopyVtkArrayComponents(source, target, 2);
  EXPECT_EQ(target->GetNumberOfComponents(), 2);
  EXPECT_EQ(target->GetNumberOfTuples(), 2);
  EXPECT_EQ(target->GetComponent(1, 1), 5.0);
  CopyVtkArrayComponents(source, target, 5);
  EXPECT_EQ(target->GetNumberOfComponents(), 3);
  EXPECT_EQ(target->GetComponent(1, 2), 6.0);
}

}  // namespace
