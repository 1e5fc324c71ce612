#pragma once
// Reading an unstructured grid out as plain arrays, building one from
// points and a cell stream, converting to and from a TIN, swapping the
// diagonal of two triangle cells, index arrays and writing a grid file.
//
// Cell stream: per cell its VTK type, then its point count and point
// indices; a polyhedron (42) has its face count instead, then per face the
// point count and indices.

#include <memory>
#include <string>
#include <vector>

#include "geom/primitives/Pt3.h"  // points are returned by value
#include "ugrid/base/Vptr.h"      // grids are returned held

class vtkUnstructuredGrid;

namespace uvo {

class Observer;
class TrTin;

Pt3d ugGetPoint(vtkUnstructuredGrid* grid, int point);
void ugGetPoints(vtkUnstructuredGrid* grid, std::vector<Pt3d>& points);
void ugGetCellPoints(vtkUnstructuredGrid* grid, int cell, std::vector<Pt3d>& points);
// Appends one list of point indices per cell.
void ugGetCells(vtkUnstructuredGrid* grid, std::vector<std::vector<int>>& cells);
void ugGetPointsAndCells(vtkUnstructuredGrid* grid, std::vector<Pt3d>& points,
                         std::vector<std::vector<int>>& cells);
void ugGetCellStream(vtkUnstructuredGrid* grid, std::vector<int>& stream);
void ugGetPointsAndCellStream(vtkUnstructuredGrid* grid, std::vector<Pt3d>& points,
                              std::vector<int>& stream);

// Fills `grid` with the points and cells, builds its links and index
// arrays. False (nothing changed) for a null grid or no points.
bool ugBuildGrid(vtkUnstructuredGrid* grid, const std::vector<Pt3d>& points,
                 const std::vector<int>& stream, std::shared_ptr<Observer> observer);
// Three point indices per triangle record; false at the first other record.
bool ugCellStreamToTriangles(const std::vector<int>& stream, std::vector<int>& triangles);

std::shared_ptr<TrTin> ugTinFromGrid(vtkUnstructuredGrid* grid);
Vptr<vtkUnstructuredGrid> ugGridFromTin(const TrTin& tin);

// Cell and point "UVO:Index" arrays (value i at i), active pedigree ids. An
// array of the right length is kept as it is.
void ugAddIndexArrays(vtkUnstructuredGrid* grid);

// Local index k of A whose edge A[k] -> A[(k+1)%3] joins two points of B;
// -1 when they share no edge.
int ugSharedEdgeLocalIndex(const int a[3], const int b[3]);
// First position of `point` in the triangle, or -1.
int ugLocalIndexInTriangle(const int tri[3], int point);

// Swaps the common diagonal of two counter-clockwise triangle cells in
// place; the grid's links must be built. Nothing changes unless true.
bool ugSwapEdge(int cellA, int cellB, bool checkAngles, Vptr<vtkUnstructuredGrid> grid);

// Writes a VTK XML unstructured grid file; `structureOnly` leaves out the
// data arrays.
void ugWriteGridFile(vtkUnstructuredGrid* grid, const std::string& fileName, bool structureOnly,
                     bool ascii);

}  // namespace uvo
