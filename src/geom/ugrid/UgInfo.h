#pragma once
// Counts and shape measures of an unstructured grid. A null grid writes a
// failed-check line to the program log and gives the neutral answer.

#include <vector>

#include "geom/primitives/Pt3.h"  // element corners are passed by value

class vtkUnstructuredGrid;

namespace uvo {

// Dimension (0 to 3) of each VTK cell type 0 to 67, built once.
const unsigned char* ugCellTypeDimensions();

// Number of cells; 0 for a null grid.
int ugNumCells(vtkUnstructuredGrid* grid);
// True when the grid has at least one cell and every cell is a triangle.
bool ugAllCellsAreTriangles(vtkUnstructuredGrid* grid);
// Four counts, cells of dimension 0 to 3.
void ugCountCellsByDimension(vtkUnstructuredGrid* grid, std::vector<int>& counts);
// Dimension of one cell; -1 for a null grid, a bad index or an unknown type.
int ugCellDimension(vtkUnstructuredGrid* grid, int cell);

// Six shape measures (q_alpha_min, q_Ll, q_ALS, q_Rr, q_Lr, q_Lh), each 1
// for an equilateral triangle or a square. Corners counter-clockwise; x and
// y only. Degenerate elements give infinite or NaN results.
void ugTriangleQualityMeasures(const Pt3d& p1, const Pt3d& p2, const Pt3d& p3, double measures[6]);
void ugQuadQualityMeasures(const Pt3d& p1, const Pt3d& p2, const Pt3d& p3, const Pt3d& p4,
                           double measures[6]);

}  // namespace uvo
