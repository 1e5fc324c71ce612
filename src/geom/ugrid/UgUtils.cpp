#include "geom/ugrid/UgUtils.h"

#include <sstream>

#include <vtkCellArray.h>
#include <vtkCellData.h>
#include <vtkCellLinks.h>
#include <vtkCellType.h>
#include <vtkIdList.h>
#include <vtkIdTypeArray.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkUnstructuredGrid.h>
#include <vtkXMLUnstructuredGridWriter.h>

#include "core/diag/UvLog.h"
#include "core/progress/Observer.h"
#include "geom/primitives/GmCheck.h"
#include "geom/primitives/geoms.h"
#include "geom/tin/TrTin.h"

namespace uvo {

namespace {

constexpr int kUgNext[3] = {1, 2, 0};
constexpr int kUgPrev[3] = {2, 0, 1};
const char* const kIndexName = "UVO:Index";

bool InTriangle(const int tri[3], int point) { return ugLocalIndexInTriangle(tri, point) >= 0; }

// True when the stream holds whole records whose indices name existing
// points, so that building never reads past its end.
bool StreamIsWellFormed(const std::vector<int>& stream, std::size_t pointCount) {
  const std::size_t n = stream.size();
  auto validIndex = [pointCount](int id) {
    return id >= 0 && static_cast<std::size_t>(id) < pointCount;
  };
  std::size_t i = 0;
  while (i < n) {
    if (i + 1 >= n) return false;
    const int type = stream[i];
    const int count = stream[i + 1];
    i += 2;
    if (count < 0) return false;
    if (type == VTK_POLYHEDRON) {
      for (int f = 0; f < count; ++f) {
        if (i >= n || stream[i] < 0) return false;
        const std::size_t facePts = static_cast<std::size_t>(stream[i]);
        ++i;
        if (facePts > n - i) return false;
        for (std::size_t k = 0; k < facePts; ++k) {
          if (!validIndex(stream[i + k])) return false;
        }
        i += facePts;
      }
    } else {
      if (static_cast<std::size_t>(count) > n - i) return false;
      for (int k = 0; k < count; ++k) {
        if (!validIndex(stream[i + static_cast<std::size_t>(k)])) return false;
      }
      i += static_cast<std::size_t>(count);
    }
  }
  return true;
}

void AddIndexArray(vtkDataSetAttributes* data, vtkIdType n) {
  vtkIdTypeArray* found = vtkIdTypeArray::SafeDownCast(data->GetAbstractArray(kIndexName));
  if (found && found->GetNumberOfComponents() > 0 &&
      (found->GetMaxId() + 1) / found->GetNumberOfComponents() == n) {
    return;
  }
  vtkSmartPointer<vtkIdTypeArray> array = found;
  if (!array) array = vtkSmartPointer<vtkIdTypeArray>::New();
  array->SetNumberOfComponents(1);
  array->SetNumberOfValues(n);
  for (vtkIdType i = 0; i < n; ++i) array->SetValue(i, i);
  array->SetName(kIndexName);
  data->AddArray(array);
  data->SetActivePedigreeIds(kIndexName);
}

}  // namespace

Pt3d ugGetPoint(vtkUnstructuredGrid* grid, int point) {
  GM_CHECK_RETURN(grid && grid->GetPoints(), Pt3d());
  GM_CHECK_RETURN(point >= 0 && point < grid->GetNumberOfPoints(), Pt3d());
  double p[3];
  grid->GetPoint(point, p);
  return Pt3d(p[0], p[1], p[2]);
}

void ugGetPoints(vtkUnstructuredGrid* grid, std::vector<Pt3d>& points) {
  points.clear();
  GM_CHECK_VOID(grid);
  const vtkIdType n = grid->GetNumberOfPoints();
  points.reserve(static_cast<std::size_t>(n));
  double p[3];
  for (vtkIdType i = 0; i < n; ++i) {
    grid->GetPoint(i, p);
    points.emplace_back(p[0], p[1], p[2]);
  }
}

void ugGetCellPoints(vtkUnstructuredGrid* grid, int cell, std::vector<Pt3d>& points) {
  points.clear();
  GM_CHECK_VOID(grid);
  GM_CHECK_VOID(cell >= 0 && cell < grid->GetNumberOfCells());
  vtkNew<vtkIdList> ids;
  grid->GetCellPoints(cell, ids);
  double p[3];
  for (vtkIdType k = 0; k < ids->GetNumberOfIds(); ++k) {
    grid->GetPoint(ids->GetId(k), p);
    points.emplace_back(p[0], p[1], p[2]);
  }
}

void ugGetCells(vtkUnstructuredGrid* grid, std::vector<std::vector<int>>& cells) {
  GM_CHECK_VOID(grid);
  vtkNew<vtkIdList> ids;
  const vtkIdType n = grid->GetNumberOfCells();
  for (vtkIdType c = 0; c < n; ++c) {
    grid->GetCellPoints(c, ids);
    std::vector<int> cell(static_cast<std::size_t>(ids->GetNumberOfIds()));
    for (vtkIdType k = 0; k < ids->GetNumberOfIds(); ++k) {
      cell[static_cast<std::size_t>(k)] = static_cast<int>(ids->GetId(k));
    }
    cells.push_back(std::move(cell));
  }
}

void ugGetPointsAndCells(vtkUnstructuredGrid* grid, std::vector<Pt3d>& points,
                         std::vector<std::vector<int>>& cells) {
  ugGetPoints(grid, points);
  ugGetCells(grid, cells);
}

void ugGetCellStream(vtkUnstructuredGrid* grid, std::vector<int>& stream) {
  stream.clear();
  GM_CHECK_VOID(grid);
  vtkNew<vtkIdList> ids;
  const vtkIdType n = grid->GetNumberOfCells();
  for (vtkIdType c = 0; c < n; ++c) {
    const int type = grid->GetCellType(c);
    stream.push_back(type);
    if (type == VTK_POLYHEDRON) {
      vtkIdType faces = 0;
      const vtkIdType* faceStream = nullptr;
      grid->GetFaceStream(c, faces, faceStream);
      stream.push_back(static_cast<int>(faces));
      vtkIdType at = 0;
      for (vtkIdType f = 0; f < faces; ++f) {
        const vtkIdType pts = faceStream[at++];
        stream.push_back(static_cast<int>(pts));
        for (vtkIdType k = 0; k < pts; ++k) stream.push_back(static_cast<int>(faceStream[at++]));
      }
    } else {
      grid->GetCellPoints(c, ids);
      stream.push_back(static_cast<int>(ids->GetNumberOfIds()));
      for (vtkIdType k = 0; k < ids->GetNumberOfIds(); ++k) {
        stream.push_back(static_cast<int>(ids->GetId(k)));
      }
    }
  }
}

void ugGetPointsAndCellStream(vtkUnstructuredGrid* grid, std::vector<Pt3d>& points,
                              std::vector<int>& stream) {
  points.clear();
  stream.clear();
  GM_CHECK_VOID(grid);
  ugGetPoints(grid, points);
  ugGetCellStream(grid, stream);
}

bool ugBuildGrid(vtkUnstructuredGrid* grid, const std::vector<Pt3d>& points,
                 const std::vector<int>& stream, std::shared_ptr<Observer> observer) {
  GM_CHECK_RETURN(!points.empty(), false);
  if (!grid) return false;
  GM_CHECK_RETURN(StreamIsWellFormed(stream, points.size()), false);

  vtkNew<vtkPoints> vpoints;
  vpoints->SetDataType(VTK_DOUBLE);
  vpoints->Allocate(static_cast<vtkIdType>(points.size()));
  if (observer) observer->BeginOperation("Adding points...");
  const double total = static_cast<double>(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    vpoints->InsertNextPoint(points[i].x, points[i].y, points[i].z);
    if (observer) observer->Progress(static_cast<double>(i + 1) / total);
  }
  if (observer) observer->EndOperation();
  grid->SetPoints(vpoints);

  grid->Allocate();
  if (observer) observer->BeginOperation("Adding cells...");
  vtkNew<vtkIdList> ids;
  const std::size_t n = stream.size();
  std::size_t i = 0;
  while (i < n) {
    const int type = stream[i];
    const int count = stream[i + 1];
    i += 2;
    ids->Reset();
    if (type == VTK_POLYHEDRON) {
      for (int f = 0; f < count; ++f) {
        const int facePts = stream[i++];
        ids->InsertNextId(facePts);
        for (int k = 0; k < facePts; ++k) ids->InsertNextId(stream[i++]);
      }
    } else {
      for (int k = 0; k < count; ++k) ids->InsertNextId(stream[i++]);
    }
    grid->InsertNextCell(type, count, ids->GetPointer(0));
    if (observer) observer->Progress(static_cast<double>(i - 1) / static_cast<double>(n));
  }
  if (observer) observer->EndOperation();

  // Editable links are the kind that ugSwapEdge can change in place.
  grid->SetEditable(true);
  grid->BuildLinks();
  ugAddIndexArrays(grid);
  return true;
}

bool ugCellStreamToTriangles(const std::vector<int>& stream, std::vector<int>& triangles) {
  triangles.clear();
  for (std::size_t i = 0; i < stream.size(); i += 5) {
    if (stream[i] != VTK_TRIANGLE || i + 4 >= stream.size()) return false;
    triangles.push_back(stream[i + 2]);
    triangles.push_back(stream[i + 3]);
    triangles.push_back(stream[i + 4]);
  }
  return true;
}

std::shared_ptr<TrTin> ugTinFromGrid(vtkUnstructuredGrid* grid) {
  std::shared_ptr<TrTin> tin = TrTin::New();
  GM_CHECK_RETURN(tin, nullptr);
  std::vector<int> stream;
  ugGetPointsAndCellStream(grid, tin->Points(), stream);
  if (!ugCellStreamToTriangles(stream, tin->Triangles())) {
    gmLogFailedCheck(__FILE__, __LINE__, "ugCellStreamToTriangles(stream, tin->Triangles())");
    return nullptr;
  }
  tin->BuildTrisAdjToPts();
  return tin;
}

Vptr<vtkUnstructuredGrid> ugGridFromTin(const TrTin& tin) {
  const std::vector<int>& tris = tin.Triangles();
  std::vector<int> stream;
  stream.reserve(static_cast<std::size_t>(tin.NumTriangles()) * 5);
  for (int t = 0; t < tin.NumTriangles(); ++t) {
    const std::size_t at = static_cast<std::size_t>(t) * 3;
    stream.insert(stream.end(), {VTK_TRIANGLE, 3, tris[at], tris[at + 1], tris[at + 2]});
  }
  Vptr<vtkUnstructuredGrid> grid = VptrNew<vtkUnstructuredGrid>();
  ugBuildGrid(grid.get(), tin.Points(), stream, nullptr);
  return grid;
}

void ugAddIndexArrays(vtkUnstructuredGrid* grid) {
  if (!grid || !grid->GetCellData()) return;
  AddIndexArray(grid->GetCellData(), grid->GetNumberOfCells());
  if (grid->GetPointData()) AddIndexArray(grid->GetPointData(), grid->GetNumberOfPoints());
}

int ugLocalIndexInTriangle(const int tri[3], int point) {
  for (int k = 0; k < 3; ++k) {
    if (tri[k] == point) return k;
  }
  return -1;
}

int ugSharedEdgeLocalIndex(const int a[3], const int b[3]) {
  int k = 0;
  while (k < 3 && !InTriangle(b, a[k])) ++k;
  GM_CHECK_RETURN(k < 3, -1);
  if (InTriangle(b, a[kUgNext[k]])) return k;
  if (InTriangle(b, a[kUgPrev[k]])) return kUgPrev[k];
  return -1;
}

bool ugSwapEdge(int cellA, int cellB, bool checkAngles, Vptr<vtkUnstructuredGrid> grid) {
  GM_CHECK_RETURN(grid, false);
  GM_CHECK_RETURN(grid->GetPoints(), false);
  vtkCellArray* cells = grid->GetCells();
  GM_CHECK_RETURN(cells, false);
  GM_CHECK_RETURN(cells->GetOffsetsArray(), false);
  vtkCellLinks* links = vtkCellLinks::SafeDownCast(grid->GetCellLinks());
  GM_CHECK_RETURN(links, false);
  GM_CHECK_RETURN(cellA >= 0 && cellA < cells->GetNumberOfCells(), false);
  GM_CHECK_RETURN(cellB >= 0 && cellB < cells->GetNumberOfCells() && cellA != cellB, false);

  vtkNew<vtkIdList> idsA;
  vtkNew<vtkIdList> idsB;
  cells->GetCellAtId(cellA, idsA);
  cells->GetCellAtId(cellB, idsB);
  GM_CHECK_RETURN(idsA->GetNumberOfIds() == 3, false);
  GM_CHECK_RETURN(idsB->GetNumberOfIds() == 3, false);
  int a[3];
  int b[3];
  for (int k = 0; k < 3; ++k) {
    a[k] = static_cast<int>(idsA->GetId(k));
    b[k] = static_cast<int>(idsB->GetId(k));
  }

  const int b3 = ugSharedEdgeLocalIndex(b, a);
  GM_CHECK_RETURN(b3 >= 0, false);
  const int e1 = b[b3];
  const int e2 = b[kUgNext[b3]];
  const int oppB = b[kUgPrev[b3]];
  const int ia = ugLocalIndexInTriangle(a, e2);
  GM_CHECK_RETURN(ia >= 0, false);
  const int oppA = a[kUgNext[kUgNext[ia]]];

  const Pt3d pe1 = ugGetPoint(grid.get(), e1);
  const Pt3d pe2 = ugGetPoint(grid.get(), e2);
  const Pt3d pOppA = ugGetPoint(grid.get(), oppA);
  const Pt3d pOppB = ugGetPoint(grid.get(), oppB);
  GM_CHECK_RETURN(trArea(pOppB, pe1, pOppA) > 0.0 && trArea(pOppA, pe2, pOppB) > 0.0, false);

  if (checkAngles) {
    constexpr double kMin = 0.00017453292519943296;
    constexpr double kMax = 3.1414181206645937;
    const double angles[4] = {
        gmCcwAngleAtVertex(pe2, pOppA, pOppB), gmCcwAngleAtVertex(pOppA, pOppB, pe2),
        gmCcwAngleAtVertex(pOppB, pOppA, pe1), gmCcwAngleAtVertex(pe1, pOppB, pOppA)};
    for (double angle : angles) {
      GM_CHECK_RETURN(angle >= kMin && angle <= kMax, false);
    }
  }

  links->RemoveCellReference(cellB, e1);
  links->RemoveCellReference(cellA, e2);
  links->ResizeCellList(oppB, 1);
  links->ResizeCellList(oppA, 1);
  links->AddCellReference(cellA, oppB);
  links->AddCellReference(cellB, oppA);

  cells->ReplaceCellAtId(cellA, {e1, oppA, oppB});
  cells->ReplaceCellAtId(cellB, {e2, oppB, oppA});
  grid->Modified();

  if (!gmIsLeftOf(pe1, pOppA, pOppB) || !gmIsLeftOf(pe2, pOppB, pOppA)) {
    std::ostringstream text;
    text << "Swapping triangles: " << cellA << " and " << cellB
         << " created invalid triangles (ordered cw instead of ccw).";
    UvLog::Instance()->Log(__FILE__, __LINE__, uvlog::error, text.str());
  }
  return true;
}

void ugWriteGridFile(vtkUnstructuredGrid* grid, const std::string& fileName, bool structureOnly,
                     bool ascii) {
  GM_CHECK_VOID(grid);
  vtkNew<vtkUnstructuredGrid> copy;
  if (structureOnly) {
    copy->CopyStructure(grid);
  } else {
    copy->ShallowCopy(grid);
  }
  vtkNew<vtkXMLUnstructuredGridWriter> writer;
  writer->SetFileName(fileName.c_str());
  writer->SetInputData(copy);
  if (ascii) {
    writer->SetDataModeToAscii();
  } else {
    writer->SetDataModeToBinary();
  }
  writer->SetIdTypeToInt32();
  // The C library here always writes two-digit exponents, as the file wants.
  writer->Write();
}

}  // namespace uvo
