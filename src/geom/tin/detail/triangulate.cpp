// Delaunay triangulation by divide and conquer (Guibas and Stolfi's merge,
// Dwyer's alternating cuts) with adaptive exact predicates.
//
// Records live in pools whose first block holds every record a run can
// need, so a record is named by its 32-bit position: a vertex or triangle
// reference is a position, 0 standing for none (position 0 of the vertex
// pool is a sentinel, of the triangle pool the dummy triangle that stands
// for the outer space). A triangulation of u distinct points takes exactly
// 2u - 2 triangle records, ghosts included, at every stage of the merge.
//
// A triangle record holds three neighbour references and three vertex
// references; a neighbour reference carries the neighbour's edge index in
// its two low bits, so that it names an oriented triangle. For orientation
// o the origin is in vertex slot next(o), the destination in slot prev(o)
// and the apex in slot o; edge o runs from the origin to the destination,
// opposite the apex.
//
// While the halves are built, every hull edge has a ghost triangle outside
// it (no apex). Ghost hull edges run clockwise around the triangulation,
// and the ghosts are glued to each other along their other two edges, so
// the hull can be walked in either direction. A hull handle is a ghost in
// its hull-edge orientation. Each sub-triangulation reports two of them, on
// its lower hull: the far-left handle ends at the leftmost vertex, the
// far-right handle starts at the rightmost vertex. "Leftmost" is
// lexicographic in (x, y) - or in (y, x) for the horizontal cuts, where the
// lower half plays the left - so that halves separated by a cut always
// compare strictly.

#include "geom/tin/detail/triangulate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "geom/primitives/Predicates.h"
#include "geom/search/LargePages.h"
#include "geom/tin/TrTriangulator.h"
#include "geom/tin/detail/TrLog.h"

namespace uvo {

namespace {

using Ref = std::uint32_t;

constexpr int kTriNext[3] = {1, 2, 0};
constexpr int kTriPrev[3] = {2, 0, 1};
constexpr long kItemsPerBlock = 4092;
// Neighbour references keep the edge index in two bits.
constexpr long kMaxTriangleRecords = (1L << 30) - 1;

// Outside these magnitudes the predicates' products could overflow or
// underflow; such sets are scaled by a power of two, which is exact.
constexpr double kScaleAbove = 18446744073709551616.0;  // 2^64
constexpr double kScaleBelow = 5.421010862427522e-20;   // 2^-64

const char* const kUnableText = "Error: Unable to triangulate.";
const char* const kMemoryText =
    "Triangulation cannot be completed due to memory constraints. A suggested work-around "
    "would be to divide the scattersets, triangulate them seperately, then merge back into "
    "one scatterset.  It is suggested that the scatter set be broken into contiguous regions "
    "of less than 5000000 points.";

// Seed of the pivot choices of the sorts. It only decides which of several
// exactly coincident points is kept; kept per thread so that runs on
// different threads do not race.
thread_local unsigned int t_seed = 1;

struct TriVertex {
  double x;
  double y;
  int id;      // the caller's identifier of the point
  int number;  // one-based reading position: the number delivered
};

struct TriRec {
  Ref adj[3];
  Ref v[3];
};

static_assert(sizeof(TriVertex) % alignof(void*) == 0 && sizeof(TriRec) % alignof(void*) == 0,
              "pool items must follow each other without padding");

// An oriented triangle.
struct OTri {
  Ref t;
  int o;
  bool operator==(const OTri& a_other) const { return t == a_other.t && o == a_other.o; }
};

// Items of one size from linked blocks; freed items go on a stack threaded
// through their first word.
struct TriPool {
  void* firstBlock = nullptr;
  void* nowBlock = nullptr;
  char* nextItem = nullptr;
  void* deadStack = nullptr;
  std::size_t itemBytes = 0;
  std::size_t alignBytes = 0;
  long itemsPerBlock = 0;
  long itemsFirstBlock = 0;
  long unallocated = 0;
  long items = 0;
  long maxItems = 0;
};

struct TriContext {
  TriPool triangles;
  TriPool vertices;
  long vertexCount = 0;
  double splitter = 0.0;
  double epsilon = 0.0;
  double resultErrBound = 0.0;
  double ccwErrBoundA = 0.0, ccwErrBoundB = 0.0, ccwErrBoundC = 0.0;
  double iccErrBoundA = 0.0, iccErrBoundB = 0.0, iccErrBoundC = 0.0;

  TriContext() = default;
  TriContext(const TriContext&) = delete;
  TriContext& operator=(const TriContext&) = delete;
  ~TriContext();
};

// ---- pools ------------------------------------------------------------------

void LogMallocFailed(const char* a_routine) {
  TR_LOG(2, std::string("malloc failed: ") + a_routine);
}

char* AlignedStart(void* a_block, std::size_t a_align) {
  const std::uintptr_t after = reinterpret_cast<std::uintptr_t>(a_block) + sizeof(void*);
  return reinterpret_cast<char*>(after + a_align - after % a_align);
}

void* NextBlock(void* a_block) {
  void* next;
  std::memcpy(&next, a_block, sizeof next);
  return next;
}

void SetNextBlock(void* a_block, void* a_next) { std::memcpy(a_block, &a_next, sizeof a_next); }

void* AllocBlock(const TriPool& a_pool, long a_items) {
  const std::size_t bytes =
      static_cast<std::size_t>(a_items) * a_pool.itemBytes + a_pool.alignBytes + sizeof(void*);
  void* block = std::malloc(bytes);
  if (block) {
    // The first block holds a whole run and is filled at once.
    gmAdviseLargePages(block, bytes);
    SetNextBlock(block, nullptr);
  }
  return block;
}

bool triPoolInit(TriPool& a_pool, std::size_t a_itemSize, long a_perBlock, long a_firstBlock,
                 std::size_t a_alignment) {
  a_pool.alignBytes = std::max(a_alignment, sizeof(void*));
  a_pool.itemBytes = (a_itemSize + a_pool.alignBytes - 1) / a_pool.alignBytes * a_pool.alignBytes;
  a_pool.itemsPerBlock = a_perBlock;
  a_pool.itemsFirstBlock = a_firstBlock > 0 ? a_firstBlock : a_perBlock;
  a_pool.firstBlock = AllocBlock(a_pool, a_pool.itemsFirstBlock);
  if (!a_pool.firstBlock) {
    LogMallocFailed(__func__);
    return false;
  }
  a_pool.nowBlock = a_pool.firstBlock;
  a_pool.nextItem = AlignedStart(a_pool.firstBlock, a_pool.alignBytes);
  a_pool.unallocated = a_pool.itemsFirstBlock;
  a_pool.deadStack = nullptr;
  a_pool.items = 0;
  a_pool.maxItems = 0;
  return true;
}

void* triPoolAlloc(TriPool& a_pool) {
  void* item;
  if (a_pool.deadStack) {
    item = a_pool.deadStack;
    std::memcpy(&a_pool.deadStack, item, sizeof(void*));
  } else {
    if (a_pool.unallocated == 0) {
      void* next = NextBlock(a_pool.nowBlock);
      if (!next) {
        next = AllocBlock(a_pool, a_pool.itemsPerBlock);
        if (!next) {
          LogMallocFailed(__func__);
          return nullptr;
        }
        SetNextBlock(a_pool.nowBlock, next);
      }
      a_pool.nowBlock = next;
      a_pool.nextItem = AlignedStart(next, a_pool.alignBytes);
      a_pool.unallocated = a_pool.itemsPerBlock;
    }
    item = a_pool.nextItem;
    a_pool.nextItem += a_pool.itemBytes;
    --a_pool.unallocated;
    ++a_pool.maxItems;
  }
  ++a_pool.items;
  return item;
}

void triPoolRelease(TriPool& a_pool) {
  void* block = a_pool.firstBlock;
  while (block) {
    void* next = NextBlock(block);
    std::free(block);
    block = next;
  }
  a_pool = TriPool();
}

// The items of the first block, which holds everything of a run.
template <typename T>
T* FirstBlockItems(const TriPool& a_pool) {
  return reinterpret_cast<T*>(AlignedStart(a_pool.firstBlock, a_pool.alignBytes));
}

TriContext::~TriContext() {
  triPoolRelease(triangles);
  triPoolRelease(vertices);
}

// ---- arithmetic -------------------------------------------------------------

void InitConstants(TriContext& a_ctx) {
  double check = 1.0;
  double last;
  bool everyOther = true;
  a_ctx.epsilon = 1.0;
  a_ctx.splitter = 1.0;
  do {
    last = check;
    a_ctx.epsilon *= 0.5;
    if (everyOther) a_ctx.splitter *= 2.0;
    everyOther = !everyOther;
    check = 1.0 + a_ctx.epsilon;
  } while (check != 1.0 && check != last);
  a_ctx.splitter += 1.0;
  const double e = a_ctx.epsilon;
  a_ctx.resultErrBound = (3.0 + 8.0 * e) * e;
  a_ctx.ccwErrBoundA = (3.0 + 16.0 * e) * e;
  a_ctx.ccwErrBoundB = (2.0 + 12.0 * e) * e;
  a_ctx.ccwErrBoundC = (9.0 + 64.0 * e) * e * e;
  a_ctx.iccErrBoundA = (10.0 + 96.0 * e) * e;
  a_ctx.iccErrBoundB = (4.0 + 48.0 * e) * e;
  a_ctx.iccErrBoundC = (44.0 + 576.0 * e) * e * e;
}

// ---- sorting ----------------------------------------------------------------

// A choice among a_count items from the pivot generator.
unsigned int RandomChoice(unsigned int a_count) {
  if (a_count == 0) return 0;
  t_seed = (t_seed * 1366u + 150889u) % 714025u;
  return t_seed / (714025u / a_count + 1u);
}

// Lexicographic order along an axis: 0 (x, then y), 1 (y, then x).
template <int Axis>
inline bool LessOn(const TriVertex& a, const TriVertex& b) {
  if constexpr (Axis == 0) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
  } else {
    return a.y < b.y || (a.y == b.y && a.x < b.x);
  }
}

inline bool Less(const TriVertex& a, const TriVertex& b, int a_axis) {
  return a_axis == 0 ? LessOn<0>(a, b) : LessOn<1>(a, b);
}

template <int Axis>
void InsertionSort(TriVertex* a, long n) {
  for (long i = 1; i < n; ++i) {
    const TriVertex v = a[i];
    long j = i;
    for (; j > 0 && LessOn<Axis>(v, a[j - 1]); --j) a[j] = a[j - 1];
    a[j] = v;
  }
}

// Hoare partition of a[0..n) around a randomly chosen element: on return
// a[0..j] <= pivot <= a[j+1..n), with 0 <= j < n - 1.
template <int Axis>
long Partition(TriVertex* a, long n) {
  std::swap(a[0], a[RandomChoice(static_cast<unsigned int>(n))]);
  const TriVertex pivot = a[0];
  long i = -1;
  long j = n;
  for (;;) {
    do ++i;
    while (LessOn<Axis>(a[i], pivot));
    do --j;
    while (LessOn<Axis>(pivot, a[j]));
    if (i >= j) return j;
    std::swap(a[i], a[j]);
  }
}

void VertexSort(TriVertex* a, long n) {
  while (n > 16) {
    const long j = Partition<0>(a, n) + 1;
    if (j < n - j) {
      VertexSort(a, j);
      a += j;
      n -= j;
    } else {
      VertexSort(a + j, n - j);
      n = j;
    }
  }
  InsertionSort<0>(a, n);
}

// Reorders a[0..n) so that a[k] is the element of rank k along the axis,
// with every element before it smaller and every one after it larger.
template <int Axis>
void VertexMedianOn(TriVertex* a, long n, long k) {
  long lo = 0;
  while (n > 16) {
    const long j = Partition<Axis>(a + lo, n) + 1;
    if (k - lo < j) {
      n = j;
    } else {
      lo += j;
      n -= j;
    }
  }
  InsertionSort<Axis>(a + lo, n);
}

void VertexMedian(TriVertex* a, long n, long k, int a_axis) {
  if (a_axis == 0) {
    VertexMedianOn<0>(a, n, k);
  } else {
    VertexMedianOn<1>(a, n, k);
  }
}

// Dwyer's cuts: splits the range at its median along the axis, then each
// half along the other axis, down to groups of three or fewer (sorted by x).
void AlternateAxes(TriVertex* a, long n, int a_axis) {
  const long divider = n / 2;
  if (n <= 3) a_axis = 0;
  VertexMedian(a, n, divider, a_axis);
  if (n - divider >= 2) {
    if (divider >= 2) AlternateAxes(a, divider, 1 - a_axis);
    AlternateAxes(a + divider, n - divider, 1 - a_axis);
  }
}

// ---- the triangulation of one run -------------------------------------------

class DivConq {
 public:
  DivConq(const TriContext& a_ctx, TriVertex* a_vertices, TriRec* a_tris, Ref a_capacity)
      : m_ctx(a_ctx), V(a_vertices), T(a_tris), m_capacity(a_capacity) {}

  // Builds the triangulation of the vertices at positions 1 .. a_n and
  // frees the ghosts; false when a triangle record ran out.
  bool Run(long a_n) {
    OTri farLeft{}, farRight{};
    if (!Recurse(1, a_n, 0, farLeft, farRight)) return false;
    RemoveGhosts(farLeft);
    return true;
  }

  Ref Used() const { return m_used; }

 private:
  // -- predicates, exact in sign; the filter settles nearly every call.

  // Positive when a, b, c are counter-clockwise.
  double Orient(Ref a_a, Ref a_b, Ref a_c) const {
    const TriVertex& a = V[a_a];
    const TriVertex& b = V[a_b];
    const TriVertex& c = V[a_c];
    const double detLeft = (a.x - c.x) * (b.y - c.y);
    const double detRight = (a.y - c.y) * (b.x - c.x);
    const double det = detLeft - detRight;
    double detSum;
    if (detLeft > 0.0) {
      if (detRight <= 0.0) return det;
      detSum = detLeft + detRight;
    } else if (detLeft < 0.0) {
      if (detRight >= 0.0) return det;
      detSum = -detLeft - detRight;
    } else {
      return det;
    }
    if (std::fabs(det) >= m_ctx.ccwErrBoundA * detSum) return det;
    return orient2d(a.x, a.y, b.x, b.y, c.x, c.y);
  }

  // Positive when d lies strictly inside the circle through the
  // counter-clockwise a, b, c.
  double InCircle(Ref a_a, Ref a_b, Ref a_c, Ref a_d) const {
    const TriVertex& a = V[a_a];
    const TriVertex& b = V[a_b];
    const TriVertex& c = V[a_c];
    const TriVertex& d = V[a_d];
    const double adx = a.x - d.x, ady = a.y - d.y;
    const double bdx = b.x - d.x, bdy = b.y - d.y;
    const double cdx = c.x - d.x, cdy = c.y - d.y;
    const double bc1 = bdx * cdy, bc2 = cdx * bdy;
    const double ca1 = cdx * ady, ca2 = adx * cdy;
    const double ab1 = adx * bdy, ab2 = bdx * ady;
    const double aLift = adx * adx + ady * ady;
    const double bLift = bdx * bdx + bdy * bdy;
    const double cLift = cdx * cdx + cdy * cdy;
    const double det = aLift * (bc1 - bc2) + bLift * (ca1 - ca2) + cLift * (ab1 - ab2);
    const double permanent = (std::fabs(bc1) + std::fabs(bc2)) * aLift +
                             (std::fabs(ca1) + std::fabs(ca2)) * bLift +
                             (std::fabs(ab1) + std::fabs(ab2)) * cLift;
    if (std::fabs(det) > m_ctx.iccErrBoundA * permanent) return det;
    return incircle(a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y);
  }

  bool LessXY(Ref a, Ref b) const { return Less(V[a], V[b], 0); }
  bool LessYX(Ref a, Ref b) const { return Less(V[a], V[b], 1); }

  // -- oriented triangles

  static Ref Encode(OTri a_h) { return (a_h.t << 2) | static_cast<Ref>(a_h.o); }
  OTri Sym(OTri a_h) const {
    const Ref w = T[a_h.t].adj[a_h.o];
    return {w >> 2, static_cast<int>(w & 3)};
  }
  static OTri Lnext(OTri a_h) { return {a_h.t, kTriNext[a_h.o]}; }
  static OTri Lprev(OTri a_h) { return {a_h.t, kTriPrev[a_h.o]}; }
  Ref Org(OTri a_h) const { return T[a_h.t].v[kTriNext[a_h.o]]; }
  Ref Dest(OTri a_h) const { return T[a_h.t].v[kTriPrev[a_h.o]]; }
  Ref Apex(OTri a_h) const { return T[a_h.t].v[a_h.o]; }
  void SetOrg(OTri a_h, Ref a_v) { T[a_h.t].v[kTriNext[a_h.o]] = a_v; }
  void SetDest(OTri a_h, Ref a_v) { T[a_h.t].v[kTriPrev[a_h.o]] = a_v; }
  void SetApex(OTri a_h, Ref a_v) { T[a_h.t].v[a_h.o] = a_v; }
  void Bond(OTri a, OTri b) {
    T[a.t].adj[a.o] = Encode(b);
    T[b.t].adj[b.o] = Encode(a);
  }
  // The next hull ghost clockwise (it starts where this one ends), and the
  // next counter-clockwise (it ends where this one starts).
  OTri CwGhost(OTri a_g) const { return Lnext(Sym(Lnext(a_g))); }
  OTri CcwGhost(OTri a_g) const { return Lprev(Sym(Lprev(a_g))); }

  // A fresh record facing the outer space, or 0 when none is left.
  Ref NewTri() {
    if (m_used >= m_capacity) return 0;
    const Ref t = m_used++;
    T[t] = TriRec{{0, 0, 0}, {0, 0, 0}};
    return t;
  }

  // -- building

  // The edge a - b as two ghosts glued along all three sides. The lower one,
  // b -> a, is both hull handles.
  bool MakeEdge(Ref a, Ref b, OTri& a_farLeft, OTri& a_farRight) {
    const Ref upper = NewTri();
    const Ref lower = NewTri();
    if (!upper || !lower) return false;
    const OTri ab{upper, 0};
    const OTri ba{lower, 0};
    SetOrg(ab, a);
    SetDest(ab, b);
    SetOrg(ba, b);
    SetDest(ba, a);
    Bond(ab, ba);
    Bond(Lnext(ab), Lprev(ba));
    Bond(Lprev(ab), Lnext(ba));
    a_farLeft = ba;
    a_farRight = ba;
    return true;
  }

  // Three vertices sorted by x: one triangle with a ghost on each side, or,
  // when collinear, the two edges s0 - s1 - s2 as four ghosts.
  bool MakeThree(Ref s0, Ref s1, Ref s2, OTri& a_farLeft, OTri& a_farRight) {
    Ref recs[4];
    for (Ref& r : recs) {
      r = NewTri();
      if (!r) return false;
    }
    const double area = Orient(s0, s1, s2);
    if (area == 0.0) {
      // Clockwise: along the upper side s0 -> s1 -> s2, back along the lower.
      const OTri g[4] = {{recs[0], 0}, {recs[1], 0}, {recs[2], 0}, {recs[3], 0}};
      const Ref ends[4][2] = {{s0, s1}, {s1, s2}, {s2, s1}, {s1, s0}};
      for (int i = 0; i < 4; ++i) {
        SetOrg(g[i], ends[i][0]);
        SetDest(g[i], ends[i][1]);
      }
      Bond(g[0], g[3]);
      Bond(g[1], g[2]);
      for (int i = 0; i < 4; ++i) Bond(Lnext(g[i]), Lprev(g[(i + 1) % 4]));
      a_farLeft = g[3];
      a_farRight = g[2];
      return true;
    }
    const Ref a = s0;
    const Ref b = area > 0.0 ? s1 : s2;
    const Ref c = area > 0.0 ? s2 : s1;
    const OTri mid{recs[0], 0};
    SetOrg(mid, a);
    SetDest(mid, b);
    SetApex(mid, c);
    // The ghost across each edge, and their clockwise order a -> c -> b -> a.
    const OTri gAB{recs[1], 0}, gBC{recs[2], 0}, gCA{recs[3], 0};
    SetOrg(gAB, b);
    SetDest(gAB, a);
    SetOrg(gBC, c);
    SetDest(gBC, b);
    SetOrg(gCA, a);
    SetDest(gCA, c);
    Bond(mid, gAB);
    Bond(Lnext(mid), gBC);
    Bond(Lprev(mid), gCA);
    Bond(Lnext(gCA), Lprev(gBC));
    Bond(Lnext(gBC), Lprev(gAB));
    Bond(Lnext(gAB), Lprev(gCA));
    a_farLeft = gAB;                      // ends at s0
    a_farRight = area > 0.0 ? gBC : gAB;  // starts at s2
    return true;
  }

  // Deletes the left-half edge from the lower left vertex to the upper left
  // one: a_lg (upper left -> lower left) and the triangle behind it become
  // the ghosts of the two exposed edges; a_lg then runs from the exposed
  // vertex.
  void DeleteLeftEdge(OTri a_lg) {
    const OTri t = Sym(a_lg);  // lower left -> upper left, apex exposed
    const Ref exposed = Apex(t);
    const OTri outer = Sym(Lnext(t));
    const OTri side = Sym(Lprev(t));
    const OTri above = Sym(Lprev(a_lg));
    const OTri ghost = Lnext(t);  // upper left -> exposed
    SetOrg(a_lg, exposed);
    SetApex(ghost, 0);
    Bond(ghost, outer);
    Bond(a_lg, side);
    Bond(Lnext(ghost), Lprev(a_lg));
    Bond(Lprev(ghost), above);
  }

  // The mirror image on the right half: a_rg (lower right -> upper right)
  // then runs to the exposed vertex.
  void DeleteRightEdge(OTri a_rg) {
    const OTri t = Sym(a_rg);  // upper right -> lower right, apex exposed
    const Ref exposed = Apex(t);
    const OTri outer = Sym(Lprev(t));
    const OTri side = Sym(Lnext(t));
    const OTri above = Sym(Lnext(a_rg));
    const OTri ghost = Lprev(t);  // exposed -> upper right
    SetDest(a_rg, exposed);
    SetApex(ghost, 0);
    Bond(a_rg, side);
    Bond(ghost, outer);
    Bond(Lnext(a_rg), Lprev(ghost));
    Bond(Lnext(ghost), above);
  }

  // Merges two adjacent Delaunay triangulations. On axis 0 the left half
  // lies left of the right half; on axis 1 below it.
  bool MergeHulls(OTri& a_farLeft, OTri a_innerLeft, OTri a_innerRight, OTri& a_farRight,
                  int a_axis) {
    if (a_axis == 1) {
      // Extremes along y take the place of the extremes along x.
      while (LessYX(Org(a_farLeft), Dest(a_farLeft))) a_farLeft = CcwGhost(a_farLeft);
      for (OTri g = CcwGhost(a_innerLeft); LessYX(Org(a_innerLeft), Org(g)); g = CcwGhost(g)) {
        a_innerLeft = g;
      }
      while (LessYX(Org(a_innerRight), Dest(a_innerRight))) {
        a_innerRight = CcwGhost(a_innerRight);
      }
      for (OTri g = CcwGhost(a_farRight); LessYX(Org(a_farRight), Org(g)); g = CcwGhost(g)) {
        a_farRight = g;
      }
    }

    // Lower common tangent.
    OTri lh = a_innerLeft;   // starts at the lower left vertex
    OTri rh = a_innerRight;  // ends at the lower right vertex
    Ref ll = Org(lh);
    Ref lr = Dest(rh);
    for (bool moved = true; moved;) {
      moved = false;
      while (Orient(ll, lr, Dest(lh)) < 0.0) {
        lh = CwGhost(lh);
        ll = Org(lh);
        moved = true;
      }
      while (Orient(ll, lr, Org(rh)) < 0.0) {
        rh = CcwGhost(rh);
        lr = Dest(rh);
        moved = true;
      }
    }

    // The ghosts facing the gap between the halves, next to the tangent.
    OTri lg = CcwGhost(lh);  // upper left -> lower left
    OTri rg = CwGhost(rh);   // lower right -> upper right
    const Ref baseRec = NewTri();
    if (!baseRec) return false;
    const OTri base{baseRec, 0};
    SetOrg(base, lr);
    SetDest(base, ll);
    Bond(Lnext(base), Lprev(lh));
    Bond(Lprev(base), Lnext(rh));
    if (Dest(a_farLeft) == ll) a_farLeft = base;
    if (Org(a_farRight) == lr) a_farRight = base;

    Ref ul = Org(lg);
    Ref ur = Dest(rg);
    OTri below = base;  // the edge lower right -> lower left, seen from below
    for (;;) {
      const bool leftFinished = Orient(ul, ll, lr) <= 0.0;
      const bool rightFinished = Orient(ur, ll, lr) <= 0.0;
      if (leftFinished && rightFinished) {
        const Ref topRec = NewTri();
        if (!topRec) return false;
        const OTri top{topRec, 0};
        SetOrg(top, ll);
        SetDest(top, lr);
        Bond(top, below);
        Bond(Lprev(top), Lnext(lg));
        Bond(Lnext(top), Lprev(rg));
        break;
      }
      if (!leftFinished) {
        for (Ref n = Apex(Sym(lg)); n && InCircle(ll, lr, ul, n) > 0.0; n = Apex(Sym(lg))) {
          DeleteLeftEdge(lg);
          ul = n;
        }
      }
      if (!rightFinished) {
        for (Ref n = Apex(Sym(rg)); n && InCircle(ll, lr, ur, n) > 0.0; n = Apex(Sym(rg))) {
          DeleteRightEdge(rg);
          ur = n;
        }
      }
      if (leftFinished || (!rightFinished && InCircle(ul, ll, lr, ur) > 0.0)) {
        // New triangle lower left, lower right, upper right, made of rg.
        const OTri next = Lnext(Sym(Lnext(rg)));
        SetApex(rg, ll);
        Bond(Lprev(rg), below);
        below = Lnext(rg);
        lr = ur;
        rg = next;
        ur = Dest(rg);
      } else {
        // New triangle upper left, lower left, lower right, made of lg.
        const OTri next = Lprev(Sym(Lprev(lg)));
        SetApex(lg, lr);
        Bond(Lnext(lg), below);
        below = Lprev(lg);
        ll = ul;
        lg = next;
        ul = Org(lg);
      }
    }

    if (a_axis == 1) {
      // Back to the extremes along x, which the enclosing merge expects.
      for (OTri g = CwGhost(a_farLeft); LessXY(Dest(g), Dest(a_farLeft)); g = CwGhost(g)) {
        a_farLeft = g;
      }
      while (LessXY(Org(a_farRight), Dest(a_farRight))) a_farRight = CwGhost(a_farRight);
    }
    return true;
  }

  bool Recurse(Ref a_first, long a_n, int a_axis, OTri& a_farLeft, OTri& a_farRight) {
    if (a_n == 2) return MakeEdge(a_first, a_first + 1, a_farLeft, a_farRight);
    if (a_n == 3) return MakeThree(a_first, a_first + 1, a_first + 2, a_farLeft, a_farRight);
    const long divider = a_n / 2;
    OTri innerLeft{}, innerRight{};
    if (!Recurse(a_first, divider, 1 - a_axis, a_farLeft, innerLeft)) return false;
    if (!Recurse(a_first + static_cast<Ref>(divider), a_n - divider, 1 - a_axis, innerRight,
                 a_farRight)) {
      return false;
    }
    return MergeHulls(a_farLeft, innerLeft, innerRight, a_farRight, a_axis);
  }

  // Frees every ghost; the real hull triangles then face the dummy
  // triangle, whose first reference is set to one of them.
  void RemoveGhosts(OTri a_start) {
    OTri g = a_start;
    do {
      const OTri next = CwGhost(g);
      const OTri inside = Sym(g);
      if (Apex(inside)) {
        T[inside.t].adj[inside.o] = 0;
        T[0].adj[0] = Encode(inside);
      }
      T[g.t].v[0] = T[g.t].v[1] = T[g.t].v[2] = 0;
      g = next;
    } while (!(g == a_start));
  }

  const TriContext& m_ctx;
  const TriVertex* V;
  TriRec* T;
  Ref m_capacity;
  Ref m_used = 1;  // record 0 is the dummy triangle
};

// The dummy triangle: all three neighbour references to itself, no vertices.
void triDummyInit(TriRec* a_tris) { a_tris[0] = TriRec{{0, 0, 0}, {0, 0, 0}}; }

// Sorts and deduplicates the vertices at positions 1 .. vertexCount of the
// vertex pool, triangulates them into a triangle pool of exactly the records
// needed, and hands the live triangles to a_deliver. False when nothing is
// delivered: fewer than two distinct points, or no memory.
template <typename Deliver>
bool triDivConqDelaunay(TriContext& a_ctx, Deliver&& a_deliver) {
  TriVertex* vertices = FirstBlockItems<TriVertex>(a_ctx.vertices);
  TriVertex* first = vertices + 1;
  long n = a_ctx.vertexCount;
  VertexSort(first, n);
  long kept = 0;
  for (long i = 0; i < n; ++i) {
    if (kept == 0 || first[i].x != first[kept - 1].x || first[i].y != first[kept - 1].y) {
      if (kept != i) first[kept] = first[i];
      ++kept;
    }
  }
  n = kept;
  const long divider = n / 2;
  if (divider == 0) return false;
  if (n - divider >= 2) {
    if (divider >= 2) AlternateAxes(first, divider, 1);
    AlternateAxes(first + divider, n - divider, 1);
  }

  const long records = 2 * n - 1;  // 2n - 2 and the dummy
  if (records > kMaxTriangleRecords ||
      !triPoolInit(a_ctx.triangles, sizeof(TriRec), kItemsPerBlock, records, alignof(TriRec))) {
    TR_LOG(2, kMemoryText);
    return false;
  }
  TriRec* tris = FirstBlockItems<TriRec>(a_ctx.triangles);
  triDummyInit(tris);
  DivConq dc(a_ctx, vertices, tris, static_cast<Ref>(records));
  if (!dc.Run(n)) {
    TR_LOG(2, kMemoryText);
    triPoolRelease(a_ctx.triangles);
    return false;
  }
  a_deliver(vertices, tris, dc.Used());
  return true;
}

}  // namespace

bool trTriangulate(TrTriangulator& a_source) {
  TriContext ctx;
  InitConstants(ctx);
  try {
    const long n = std::max(0, a_source.PointCount());
    // Position 0 is the sentinel that stands for no vertex.
    if (!triPoolInit(ctx.vertices, sizeof(TriVertex), kItemsPerBlock,
                     std::max(kItemsPerBlock, n + 1), alignof(TriVertex))) {
      TR_LOG(2, kUnableText);
      return false;
    }
    TriVertex* sentinel = static_cast<TriVertex*>(triPoolAlloc(ctx.vertices));
    *sentinel = TriVertex{0.0, 0.0, -1, 0};
    double largest = 0.0;
    for (long i = 0; i < n; ++i) {
      const Pt3d p = a_source.CurrentPointLocation();
      if (!(std::isfinite(p.x) && std::isfinite(p.y))) {
        TR_LOG(2, "Point " + std::to_string(i + 1) +
                      " has a coordinate that is not a finite number; it cannot be "
                      "triangulated.");
        TR_LOG(2, kUnableText);
        return false;
      }
      largest = std::max({largest, std::fabs(p.x), std::fabs(p.y)});
      auto* v = static_cast<TriVertex*>(triPoolAlloc(ctx.vertices));
      *v = TriVertex{p.x, p.y, a_source.CurrentPointId(), static_cast<int>(i + 1)};
      a_source.NextPoint();
    }
    if (largest > kScaleAbove || (largest > 0.0 && largest < kScaleBelow)) {
      int exponent = 0;
      std::frexp(largest, &exponent);
      for (TriVertex* v = sentinel + 1; v != sentinel + 1 + n; ++v) {
        v->x = std::ldexp(v->x, -exponent);
        v->y = std::ldexp(v->y, -exponent);
      }
    }
    ctx.vertexCount = n;

    if (n > 2) {
      triDivConqDelaunay(ctx, [&a_source](const TriVertex* a_v, const TriRec* a_t, Ref a_used) {
        a_source.BeginTriangles();
        for (Ref t = 1; t < a_used; ++t) {
          const Ref* v = a_t[t].v;
          if (v[0]) a_source.AddTriangle(a_v[v[1]].number, a_v[v[2]].number, a_v[v[0]].number);
        }
      });
    }
    triPoolRelease(ctx.triangles);
    triPoolRelease(ctx.vertices);
    a_source.EndTriangulation();
    return true;
  } catch (...) {
    TR_LOG(2, kUnableText);
    return false;
  }
}

}  // namespace uvo
