#include "geom/grid/QuadTreeBuilder.h"

#include <cstdlib>

#include "geom/grid/GridGeometry.h"
#include "geom/grid/QuadGrid.h"
#include "geom/grid/QuadTreeGeometry.h"

namespace uvo {

namespace {

struct Dir {
  int i;
  int j;
  int k;
};

// A lattice point with its point layer.
struct LatticePt {
  int fi;
  int fj;
  int pk;
};

}  // namespace

struct QuadTreeBuilder::Record {
  Record(QuadGrid& c, const GridGeometry& g) : cells(c), grid(g), nodes(1) {}

  QuadGrid& cells;
  const GridGeometry& grid;
  bool is3d = false;
  LatticeElevation latticeElevation;
  CellFilter filter;
  CellElevation cellElevation;
  QuadGrid nodes;
  std::vector<Pt3d> points;
  std::vector<int> stream;
  std::vector<int> layers;
  std::vector<int> levels;
  std::vector<double> tops;
  std::vector<double> bottoms;
  std::vector<int> previousIds;

  bool InLayers(int fi, int fj, int k) const { return cells.InLattice(fi, fj, k); }

  // The probe offset of a side travelling from (x0, y0) to (x1, y1) looking at d.
  static void ProbeOffset(int x0, int y0, int x1, int y1, const Dir& d, int& oi, int& oj) {
    oi = 0;
    oj = 0;
    if (d.i == -1) {
      if (y1 < y0) oj = -1;
    } else if (d.i == 1) {
      oi = -1;
      if (y1 < y0) oj = -1;
    } else if (d.j == -1) {
      if (x1 < x0) oi = -1;
    } else if (d.j == 1) {
      oj = -1;
      if (x1 < x0) oi = -1;
    }
  }

  // Whether the first existing cell met walking along the side, looking at
  // `look`, is finer than the side.
  bool FinerAlong(int x0, int y0, int x1, int y1, int k, int oi, int oj, const Dir& look,
                  int sideLevel) const {
    const int len = std::abs(x1 - x0) + std::abs(y1 - y0);
    const int si = x1 > x0 ? 1 : (x1 < x0 ? -1 : 0);
    const int sj = y1 > y0 ? 1 : (y1 < y0 ? -1 : 0);
    int walked = 0;
    while (walked < len) {
      const int h = x0 + si * walked;
      const int l = y0 + sj * walked;
      const int pi = h + oi + look.i;
      const int pj = l + oj + look.j;
      const int pk = k + look.k;
      if (!InLayers(pi, pj, pk)) return false;
      const int level = cells.LevelAt(pi, pj, pk);
      if (cells.HasCell(pi, pj, pk)) return level > sideLevel;
      walked += cells.CellSize(level);
    }
    return false;
  }

  bool NeedsSplit(int x0, int y0, int x1, int y1, int k, const Dir& d, bool allDirections) const {
    const int len = std::abs(x1 - x0) + std::abs(y1 - y0);
    if (len <= 1) return false;
    int oi, oj;
    ProbeOffset(x0, y0, x1, y1, d, oi, oj);
    const int sideLevel = cells.LevelForSize(len);
    if (FinerAlong(x0, y0, x1, y1, k, oi, oj, d, sideLevel)) return true;
    if (!allDirections) return false;
    const Dir parts[3] = {{d.i, 0, 0}, {0, d.j, 0}, {0, 0, d.k}};
    for (const Dir& p : parts) {
      if (p.i == 0 && p.j == 0 && p.k == 0) continue;
      if (FinerAlong(x0, y0, x1, y1, k, oi, oj, p, sideLevel)) return true;
    }
    return false;
  }

  // Hanging points strictly between the ends, in order from (x0, y0).
  void HangingPoints(int x0, int y0, int x1, int y1, int k, const Dir& d,
                     std::vector<LatticePt>& out) const {
    if (!NeedsSplit(x0, y0, x1, y1, k, d, true)) return;
    const int mx = (x0 + x1) / 2;
    const int my = (y0 + y1) / 2;
    HangingPoints(x0, y0, mx, my, k, d, out);
    out.push_back(LatticePt{mx, my, d.k > 0 ? k + 1 : k});
    HangingPoints(mx, my, x1, y1, k, d, out);
  }

  // Top face (or a two-dimensional cell) when `bottom` is false.
  std::vector<LatticePt> Polygon(int fi, int fj, int s, int k, bool bottom) const {
    const int dk = bottom ? 1 : -1;
    const int pk = bottom ? k + 1 : k;
    struct Side {
      int x0, y0, x1, y1;
      Dir look;
    };
    Side sides[4];
    if (grid.IsRightHanded() != bottom) {
      sides[0] = {fi, fj, fi + s, fj, {0, -1, dk}};
      sides[1] = {fi + s, fj, fi + s, fj + s, {1, 0, dk}};
      sides[2] = {fi + s, fj + s, fi, fj + s, {0, 1, dk}};
      sides[3] = {fi, fj + s, fi, fj, {-1, 0, dk}};
    } else {
      sides[0] = {fi, fj, fi, fj + s, {-1, 0, dk}};
      sides[1] = {fi, fj + s, fi + s, fj + s, {0, 1, dk}};
      sides[2] = {fi + s, fj + s, fi + s, fj, {1, 0, dk}};
      sides[3] = {fi + s, fj, fi, fj, {0, -1, dk}};
    }
    std::vector<LatticePt> pts;
    for (const Side& side : sides) {
      pts.push_back(LatticePt{side.x0, side.y0, pk});
      HangingPoints(side.x0, side.y0, side.x1, side.y1, k, side.look, pts);
    }
    return pts;
  }

  // Whether layer kk holds cells finer than `level` over the footprint.
  bool AnyFinerIn(int fi, int fj, int s, int kk, int level) const {
    const int lvl = cells.LevelAt(fi, fj, kk);
    if (cells.CellSize(lvl) >= s) return lvl > level && cells.HasCell(fi, fj, kk);
    const int h = s / 2;
    return AnyFinerIn(fi, fj, h, kk, level) || AnyFinerIn(fi, fj + h, h, kk, level) ||
           AnyFinerIn(fi + h, fj, h, kk, level) || AnyFinerIn(fi + h, fj + h, h, kk, level);
  }

  bool FinerOver(int fi, int fj, int s, int kk, int level) const {
    if (kk < 0 || kk >= cells.GetNumK() || s <= 1) return false;
    if (cells.LevelAt(fi, fj, kk) <= level) return false;
    return AnyFinerIn(fi, fj, s, kk, level);
  }

  void CapFaces(int fi, int fj, int s, int k, int level, bool bottom,
                std::vector<std::vector<LatticePt>>& faces) const {
    if (FinerOver(fi, fj, s, bottom ? k + 1 : k - 1, level)) {
      const int h = s / 2;
      CapFaces(fi, fj, h, k, level + 1, bottom, faces);
      CapFaces(fi, fj + h, h, k, level + 1, bottom, faces);
      CapFaces(fi + h, fj, h, k, level + 1, bottom, faces);
      CapFaces(fi + h, fj + h, h, k, level + 1, bottom, faces);
    } else {
      faces.push_back(Polygon(fi, fj, s, k, bottom));
    }
  }

  void SideFaces(int x0, int y0, int x1, int y1, int k, const Dir& d,
                 std::vector<std::vector<LatticePt>>& faces) const {
    if (NeedsSplit(x0, y0, x1, y1, k, d, false)) {
      const int mx = (x0 + x1) / 2;
      const int my = (y0 + y1) / 2;
      SideFaces(x0, y0, mx, my, k, d, faces);
      SideFaces(mx, my, x1, y1, k, d, faces);
      return;
    }
    std::vector<LatticePt> face{{x0, y0, k}};
    HangingPoints(x0, y0, x1, y1, k, Dir{d.i, d.j, -1}, face);
    face.push_back({x1, y1, k});
    face.push_back({x1, y1, k + 1});
    HangingPoints(x1, y1, x0, y0, k, Dir{d.i, d.j, 1}, face);
    face.push_back({x0, y0, k + 1});
    faces.push_back(std::move(face));
  }

  Pt3d ComputePoint(const LatticePt& p) const {
    const int m = cells.GetMaxLevel();
    const int scale = 1 << m;
    double x, y;
    qtLatticeLocalXy(grid, m, p.fi, p.fj, x, y);
    const double z = is3d ? grid.ZCoordinate(p.fi / scale + 1, p.fj / scale + 1, p.pk + 1) : 0.0;
    Pt3d w = grid.LocalToWorld(Pt3d(x, y, z));
    if (latticeElevation) {
      if (auto e = latticeElevation(p.fi, p.fj, p.pk)) {
        w.z = *e;
        return w;
      }
      const int fineI = cells.GetFineI();
      const int fineJ = cells.GetFineJ();
      auto in = [&](int a, int b) { return a >= 0 && a <= fineI && b >= 0 && b <= fineJ; };
      auto ask = [&](int a, int b) -> std::optional<double> {
        if (!in(a, b)) return std::nullopt;
        return latticeElevation(a, b, p.pk);
      };
      for (int t = 1; t <= scale / 2; ++t) {
        auto a = ask(p.fi - t, p.fj - t), b = ask(p.fi + t, p.fj - t);
        auto c = ask(p.fi - t, p.fj + t), e = ask(p.fi + t, p.fj + t);
        if (a && b && c && e) {
          w.z = (*a + *b + *c + *e) / 4.0;
          return w;
        }
        auto l = ask(p.fi - t, p.fj), r = ask(p.fi + t, p.fj);
        if (l && r) {
          w.z = (*l + *r) / 2.0;
          return w;
        }
        auto dn = ask(p.fi, p.fj - t), up = ask(p.fi, p.fj + t);
        if (dn && up) {
          w.z = (*dn + *up) / 2.0;
          return w;
        }
      }
    }
    return w;
  }

  void EmitPoints(const std::vector<LatticePt>& pts) {
    stream.push_back(static_cast<int>(pts.size()));
    for (const LatticePt& p : pts) {
      int id = nodes.NodeIdAt(p.fi, p.fj, p.pk);
      if (id < 0) {
        id = static_cast<int>(points.size());
        nodes.SetNode(p.fi, p.fj, p.pk, id);
        points.push_back(ComputePoint(p));
      }
      stream.push_back(id + 1);
    }
  }

  void Elevations(int fi, int fj, int k, int oldId, double& top, double& bottom) const {
    if (cellElevation && oldId >= 0 && cellElevation(oldId, top, bottom)) return;
    top = grid.GetOrigin().z;
    bottom = top;
    if (is3d) {
      const std::vector<double>& zs = grid.GetCoordinates(3);
      const int n = static_cast<int>(zs.size());
      const int t = n - 1 - k;
      const int b = n - 2 - k;
      if (t >= 0 && t < n) top += zs[static_cast<std::size_t>(t)];
      if (b >= 0 && b < n) bottom += zs[static_cast<std::size_t>(b)];
    }
    (void)fi;
    (void)fj;
  }
};

QuadTreeBuilder::QuadTreeBuilder(QuadGrid& cells, const GridGeometry& grid, CellFilter filter,
                                 LatticeElevation latticeElevation, CellElevation cellElevation)
    : d(std::make_shared<Record>(cells, grid)) {
  d->is3d = grid.Is3d();
  d->filter = std::move(filter);
  d->latticeElevation = std::move(latticeElevation);
  d->cellElevation = std::move(cellElevation);
}

QuadTreeBuilder::~QuadTreeBuilder() = default;

void QuadTreeBuilder::Build() {
  QuadGrid& cells = d->cells;
  if (d->filter) cells.ClearIds();

  d->nodes = QuadGrid(1);
  d->nodes.SetMaxLevel(cells.GetMaxLevel());
  d->nodes.Init(cells.GetNumI() + 1, cells.GetNumJ() + 1,
                d->is3d ? cells.GetNumK() + 1 : cells.GetNumK(), cells.GetNumbering());

  int fi, fj, k, level;
  if (d->filter) {
    QuadGridIterator it(cells);
    while (it.Next(fi, fj, k, level)) {
      if (!cells.HasCell(fi, fj, k)) continue;
      std::vector<Pt3d> world;
      for (const LatticePt& p : d->Polygon(fi, fj, cells.CellSize(level), k, false)) {
        world.push_back(d->ComputePoint(p));
      }
      if (!d->filter(world)) cells.ClearCell(fi, fj, k);
    }
  }

  QuadGridIterator it(cells);
  int built = 0;
  while (it.Next(fi, fj, k, level)) {
    if (!cells.HasCell(fi, fj, k)) continue;
    const int s = cells.CellSize(level);
    const int oldId = cells.IdAt(fi, fj, k);
    if (!d->is3d) {
      d->stream.push_back(kPolygon);
      d->EmitPoints(d->Polygon(fi, fj, s, k, false));
    } else {
      std::vector<std::vector<LatticePt>> faces;
      d->CapFaces(fi, fj, s, k, level, false, faces);
      d->CapFaces(fi, fj, s, k, level, true, faces);
      d->SideFaces(fi, fj, fi, fj + s, k, Dir{-1, 0, 0}, faces);
      d->SideFaces(fi + s, fj + s, fi + s, fj, k, Dir{1, 0, 0}, faces);
      d->SideFaces(fi + s, fj, fi, fj, k, Dir{0, -1, 0}, faces);
      d->SideFaces(fi, fj + s, fi + s, fj + s, k, Dir{0, 1, 0}, faces);
      d->stream.push_back(kPolyhedron);
      d->stream.push_back(static_cast<int>(faces.size()));
      for (const auto& face : faces) d->EmitPoints(face);
    }
    double top = 0.0, bottom = 0.0;
    d->Elevations(fi, fj, k, oldId, top, bottom);
    d->layers.push_back(d->is3d ? k + 1 : 1);
    d->levels.push_back(level);
    d->tops.push_back(top);
    d->bottoms.push_back(bottom);
    d->previousIds.push_back(oldId);
    cells.SetId(fi, fj, k, built++);
  }
}

const std::vector<Pt3d>& QuadTreeBuilder::GetPoints() const { return d->points; }
const std::vector<int>& QuadTreeBuilder::GetCellStream() const { return d->stream; }
const std::vector<int>& QuadTreeBuilder::GetCellLayers() const { return d->layers; }
const std::vector<int>& QuadTreeBuilder::GetCellLevels() const { return d->levels; }
const std::vector<double>& QuadTreeBuilder::GetTopElevations() const { return d->tops; }
const std::vector<double>& QuadTreeBuilder::GetBottomElevations() const { return d->bottoms; }
const std::vector<int>& QuadTreeBuilder::GetPreviousIds() const { return d->previousIds; }
const QuadGrid& QuadTreeBuilder::GetNodeIndex() const { return d->nodes; }
QuadGrid& QuadTreeBuilder::GetCellIndex() const { return d->cells; }

}  // namespace uvo
