#pragma once
// Small hand-made feature data for tests of code that reads feature records:
// the builder owns every record and links them as the feature geometry would.

#include <deque>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "geom/records/FeatureRecords.h"

namespace uvo::test {

class FeatureData {
 public:
  fpointrec* Point(double x, double y, double z = 0.0, char kind = 'n') {
    fpointrec& p = m_points.emplace_back();
    p.x = x;
    p.y = y;
    p.z = z;
    p.kind = kind;
    return &p;
  }

  // An arc from `first` through vertices at the given points to `last`.
  farcrec* Arc(fpointrec* first, const std::vector<Pt3d>& vertices, fpointrec* last) {
    m_arcs.push_back(std::make_unique<farcrec>());
    farcrec* arc = m_arcs.back().get();
    arc->firstNode = first;
    arc->lastNode = last;
    fvertexrec* prev = nullptr;
    for (const Pt3d& v : vertices) {
      fvertexrec& cell = m_vertices.emplace_back();
      cell.vertex = Point(v.x, v.y, v.z, 'v');
      cell.prev = prev;
      if (prev) {
        prev->next = &cell;
      } else {
        arc->vertices = &cell;
      }
      prev = &cell;
    }
    return arc;
  }

  fpolyrec* Polygon(int id) {
    fpolyrec& p = m_polygons.emplace_back();
    p.id = id;
    return &p;
  }

  // Makes a ring of loop cells from (arc, reversed) pairs, taking side
  // `side` of each arc for `poly`; returns the first cell.
  farcsiderec* Loop(fpolyrec* poly, std::initializer_list<std::pair<farcrec*, int>> arcs,
                    int side = 0) {
    farcsiderec* first = nullptr;
    farcsiderec* prev = nullptr;
    for (const auto& [arc, reversed] : arcs) {
      farcsiderec* cell = &arc->sides[side];
      cell->polygon = poly;
      cell->reversed = static_cast<std::uint8_t>(reversed);
      if (prev) {
        prev->next = cell;
      } else {
        first = cell;
      }
      prev = cell;
    }
    if (prev) prev->next = first;
    return first;
  }

  // A polygon of closed one-arc loops: the first ring is the outer loop, the
  // others holes. Each ring is given open.
  fpolyrec* RingPolygon(int id, const std::vector<std::vector<Pt3d>>& rings) {
    fpolyrec* poly = Polygon(id);
    for (std::size_t r = 0; r < rings.size(); ++r) {
      const std::vector<Pt3d>& ring = rings[r];
      fpointrec* node = Point(ring.front().x, ring.front().y, ring.front().z);
      farcrec* arc = Arc(node, std::vector<Pt3d>(ring.begin() + 1, ring.end()), node);
      farcsiderec* loop = Loop(poly, {{arc, 0}});
      if (r == 0) {
        poly->outer = loop;
      } else {
        AddHole(poly, loop);
      }
    }
    return poly;
  }

  void AddHole(fpolyrec* poly, farcsiderec* loop) {
    fpolyholerec& h = m_holes.emplace_back();
    h.loop = loop;
    fpolyholerec** tail = &poly->holes;
    while (*tail) tail = &(*tail)->next;
    *tail = &h;
  }

 private:
  std::deque<fpointrec> m_points;
  std::deque<fvertexrec> m_vertices;
  std::deque<std::unique_ptr<farcrec>> m_arcs;
  std::deque<fpolyrec> m_polygons;
  std::deque<fpolyholerec> m_holes;
};

}  // namespace uvo::test
