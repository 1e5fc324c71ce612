#include "geom/grid/QuadGrid.h"

#include <algorithm>

#include "geom/grid/GridQuery.h"

namespace uvo {

struct QuadGrid::Record {
  int kind = 0;
  int numI = 0;
  int numJ = 0;
  int numK = 0;
  int numbering = 0;
  int maxLevel = 0;
  int fineI = 0;
  int fineJ = 0;
  std::vector<int> tree;
  mutable std::vector<int> idMap;
  int baseCount = 0;

  int Scale() const { return 1 << maxLevel; }
  bool IsHeader(std::size_t p) const {
    return p >= static_cast<std::size_t>(baseCount) && (p - baseCount) % 5 == 0;
  }
  int Slot(int di, int dj) const { return numbering == 1 ? di + 2 * dj : 2 * di + dj; }
  void SlotOffsets(int slot, int& di, int& dj) const {
    if (numbering == 1) {
      di = slot % 2;
      dj = slot / 2;
    } else {
      di = slot / 2;
      dj = slot % 2;
    }
  }
  void BuildIdMap() const {
    int largest = -1;
    for (std::size_t p = 0; p < tree.size(); ++p) {
      const int v = tree[p];
      if (IsHeader(p) || v < 0 || v == kEmpty || v == kUnassigned) continue;
      if (v > largest) largest = v;
    }
    idMap.assign(static_cast<std::size_t>(largest + 1), -1);
    for (std::size_t p = 0; p < tree.size(); ++p) {
      const int v = tree[p];
      if (IsHeader(p) || v < 0 || v == kEmpty || v == kUnassigned) continue;
      idMap[static_cast<std::size_t>(v)] = static_cast<int>(p);
    }
  }
};

QuadGrid::QuadGrid(int kind) : d(std::make_unique<Record>()) { d->kind = kind; }
QuadGrid::QuadGrid(const QuadGrid& other) : d(std::make_unique<Record>(*other.d)) {}
QuadGrid& QuadGrid::operator=(const QuadGrid& other) {
  if (this != &other) *d = *other.d;
  return *this;
}
QuadGrid::~QuadGrid() = default;

void QuadGrid::SetMaxLevel(int m) {
  // Levels past 30 would overflow the lattice of an int.
  d->maxLevel = m < 0 ? 0 : (m > 30 ? 30 : m);
  const long long s = 1LL << d->maxLevel;
  d->fineI = static_cast<int>(d->numI * s);
  d->fineJ = static_cast<int>(d->numJ * s);
}

void QuadGrid::Init(int numI, int numJ, int numK, int numbering) {
  d->numI = numI;
  d->numJ = numJ;
  d->numK = numK == 0 ? 1 : numK;
  d->numbering = numbering;
  d->fineI = numI * d->Scale();
  d->fineJ = numJ * d->Scale();
  d->baseCount = d->numI * d->numJ * d->numK;
  d->tree.assign(static_cast<std::size_t>(d->baseCount > 0 ? d->baseCount : 0), kEmpty);
  d->idMap.clear();
}

bool QuadGrid::IsEmpty() const { return d->numI == 0 || d->numJ == 0 || d->numK == 0; }

int QuadGrid::GetKind() const { return d->kind; }
int QuadGrid::GetNumI() const { return d->numI; }
int QuadGrid::GetNumJ() const { return d->numJ; }
int QuadGrid::GetNumK() const { return d->numK; }
int QuadGrid::GetFineI() const { return d->fineI; }
int QuadGrid::GetFineJ() const { return d->fineJ; }
int QuadGrid::GetNumbering() const { return d->numbering; }
int QuadGrid::GetMaxLevel() const { return d->maxLevel; }
int QuadGrid::GetBaseCount() const { return d->baseCount; }
const std::vector<int>& QuadGrid::GetTree() const { return d->tree; }

void QuadGrid::SetTree(const std::vector<int>& tree) {
  d->tree = tree;
  d->idMap.clear();
}

int QuadGrid::CellSize(int level) const { return 1 << (d->maxLevel - level); }

int QuadGrid::LevelForSize(int n) const {
  for (int l = d->maxLevel; l >= 0; --l) {
    if (CellSize(l) >= n) return l;
  }
  return 0;
}

bool QuadGrid::InLattice(int fi, int fj, int k) const {
  return fi >= 0 && fi < d->fineI && fj >= 0 && fj < d->fineJ && k >= 0 && k < d->numK;
}

int QuadGrid::LeafPosition(int fi, int fj, int k, int* level) const {
  if (!InLattice(fi, fj, k)) return -1;
  const int s = d->Scale();
  int pos = d->numbering == 1 ? fi / s + d->numI * (d->numJ * k + fj / s)
                              : fj / s + d->numJ * (d->numI * k + fi / s);
  if (d->numbering != 0 && d->numbering != 1) return -1;
  const int n = static_cast<int>(d->tree.size());
  int lvl = 0;
  int size = s;
  while (pos >= 0 && pos < n && d->tree[static_cast<std::size_t>(pos)] < 0) {
    const int half = size / 2;
    if (half == 0) return -1;  // deeper than the maximum level
    const int child0 = -d->tree[static_cast<std::size_t>(pos)];
    pos = child0 + d->Slot((fi % size) / half, (fj % size) / half);
    size = half;
    ++lvl;
  }
  if (pos < 0 || pos >= n) return -1;
  if (level) *level = lvl;
  return pos;
}

int QuadGrid::LevelAt(int fi, int fj, int k) const {
  int level = 0;
  return LeafPosition(fi, fj, k, &level) < 0 ? 0 : level;
}

int QuadGrid::CellSizeAt(int fi, int fj, int k) const { return CellSize(LevelAt(fi, fj, k)); }

bool QuadGrid::HasCell(int fi, int fj, int k) const {
  const int pos = LeafPosition(fi, fj, k);
  return pos >= 0 && d->tree[static_cast<std::size_t>(pos)] != kEmpty;
}

int QuadGrid::IdAt(int fi, int fj, int k) const {
  const int pos = LeafPosition(fi, fj, k);
  if (pos < 0) return -1;
  const int v = d->tree[static_cast<std::size_t>(pos)];
  return (v == kEmpty || v == kUnassigned) ? -1 : v;
}

int QuadGrid::IdAtLevel(int fi, int fj, int k, int level) const {
  int lvl = 0;
  const int pos = LeafPosition(fi, fj, k, &lvl);
  if (pos < 0 || lvl < level) return -1;
  const int v = d->tree[static_cast<std::size_t>(pos)];
  return (v == kEmpty || v == kUnassigned) ? -1 : v;
}

int QuadGrid::ChildSlot(int fi, int fj, int k) const {
  int level = 0;
  if (LeafPosition(fi, fj, k, &level) < 0 || level == 0) return 0;
  const int half = CellSize(level);
  return d->Slot((fi % (2 * half)) / half, (fj % (2 * half)) / half);
}

void QuadGrid::Refine(int fi, int fj, int k, int level) {
  if (!InLattice(fi, fj, k)) return;
  if (level > d->maxLevel) level = d->maxLevel;
  int lvl = 0;
  int pos = LeafPosition(fi, fj, k, &lvl);
  if (pos < 0) return;
  bool changed = false;
  while (lvl < level) {
    const int value = d->tree[static_cast<std::size_t>(pos)];
    const int block = static_cast<int>(d->tree.size());
    d->tree.push_back(-pos);
    if (d->kind == 1) {
      d->tree.push_back(value);
      d->tree.insert(d->tree.end(), 3, kEmpty);
    } else {
      d->tree.insert(d->tree.end(), 4, value);
    }
    d->tree[static_cast<std::size_t>(pos)] = ~block;
    changed = true;
    ++lvl;
    const int half = CellSize(lvl);
    pos = block + 1 + d->Slot((fi % (2 * half)) / half, (fj % (2 * half)) / half);
  }
  if (changed) d->idMap.clear();
}

void QuadGrid::SetId(int fi, int fj, int k, int id) {
  const int pos = LeafPosition(fi, fj, k);
  if (pos < 0) return;
  d->tree[static_cast<std::size_t>(pos)] = id;
  d->idMap.clear();
}

void QuadGrid::ClearCell(int fi, int fj, int k) { SetId(fi, fj, k, kEmpty); }

void QuadGrid::ClearIds() {
  for (std::size_t p = 0; p < d->tree.size(); ++p) {
    if (!d->IsHeader(p) && d->tree[p] >= 0) d->tree[p] = kUnassigned;
  }
  d->idMap.clear();
}

bool QuadGrid::Locate(int id, int& fi, int& fj, int& k) const {
  if (id < 0 || id == kEmpty || id == kUnassigned) return false;
  if (d->idMap.empty()) d->BuildIdMap();
  if (static_cast<std::size_t>(id) >= d->idMap.size()) return false;
  int pos = d->idMap[static_cast<std::size_t>(id)];
  if (pos < 0) return false;
  std::vector<int> slots;
  while (pos >= d->baseCount) {
    const int off = pos - d->baseCount;
    slots.push_back(off % 5 - 1);
    const int header = d->baseCount + (off / 5) * 5;
    pos = -d->tree[static_cast<std::size_t>(header)];
    if (pos < 0 || static_cast<std::size_t>(pos) >= d->tree.size()) return false;
  }
  int bi = 0, bj = 0, bk = 0;
  gqIndexToIjk(pos + 1, bi, bj, bk, d->numI, d->numJ, d->numbering);
  const int s = d->Scale();
  fi = (bi - 1) * s;
  fj = (bj - 1) * s;
  k = bk - 1;
  int level = 0;
  for (auto it = slots.rbegin(); it != slots.rend(); ++it) {
    ++level;
    int di = 0, dj = 0;
    d->SlotOffsets(*it, di, dj);
    fi += CellSize(level) * di;
    fj += CellSize(level) * dj;
  }
  return true;
}

bool QuadGrid::LevelOfId(int id, int& level) const {
  int fi, fj, k;
  if (!Locate(id, fi, fj, k)) return false;
  level = LevelAt(fi, fj, k);
  return true;
}

bool QuadGrid::Siblings(int cellId, int ids[4]) const {
  int fi, fj, k;
  if (!Locate(cellId, fi, fj, k)) return false;
  const int level = LevelAt(fi, fj, k);
  if (level == 0) return false;
  const int e = CellSize(level);
  const int pi = fi - fi % (2 * e);
  const int pj = fj - fj % (2 * e);
  int found[4];
  for (int slot = 0; slot < 4; ++slot) {
    int di = 0, dj = 0;
    d->SlotOffsets(slot, di, dj);
    const int ci = pi + e * di;
    const int cj = pj + e * dj;
    if (LevelAt(ci, cj, k) != level || !HasCell(ci, cj, k)) return false;
    found[slot] = IdAt(ci, cj, k);
  }
  for (int slot = 0; slot < 4; ++slot) ids[slot] = found[slot];
  return true;
}

void QuadGrid::Neighbors(int cellId, int ids[12]) const {
  int fi, fj, k;
  if (!Locate(cellId, fi, fj, k)) {
    for (int n = 0; n < 12; ++n) ids[n] = -1;
    return;
  }
  const int s = CellSizeAt(fi, fj, k);
  const int h = s / 2;
  const int probes[12][2] = {{fi - 1, fj - 1}, {fi, fj - 1},     {fi + h, fj - 1}, {fi + s, fj - 1},
                             {fi + s, fj},     {fi + s, fj + h}, {fi + s, fj + s}, {fi + h, fj + s},
                             {fi, fj + s},     {fi - 1, fj + s}, {fi - 1, fj + h}, {fi - 1, fj}};
  for (int n = 0; n < 12; ++n) ids[n] = IdAt(probes[n][0], probes[n][1], k);
}

int QuadGrid::NodeLevel(int fi, int fj) const {
  const int s = d->Scale();
  int a = fi % s;
  int b = fj % s;
  int level = d->maxLevel;
  while (level > 0 && a % 2 == 0 && b % 2 == 0) {
    a /= 2;
    b /= 2;
    --level;
  }
  return level;
}

void QuadGrid::SetNode(int fi, int fj, int k, int id) {
  if (IsEmpty()) return;
  Refine(fi, fj, k, NodeLevel(fi, fj));
  SetId(fi, fj, k, id);
}

int QuadGrid::NodeIdAt(int fi, int fj, int k) const {
  if (IsEmpty()) return -1;
  return IdAtLevel(fi, fj, k, NodeLevel(fi, fj));
}

QuadGridIterator::QuadGridIterator(const QuadGrid& index, int basePosition)
    : m_index(index),
      m_base(basePosition < 0 ? 0 : basePosition),
      m_lastBase(basePosition < 0 ? index.GetBaseCount()
                                  : std::min(basePosition + 1, index.GetBaseCount())) {}

bool QuadGridIterator::Next(int& fi, int& fj, int& k, int& level) {
  int base = 0;
  return Next(fi, fj, k, level, base);
}

bool QuadGridIterator::Next(int& fi, int& fj, int& k, int& level, int& basePosition) {
  const std::vector<int>& tree = m_index.GetTree();
  const int numbering = m_index.GetNumbering();
  for (;;) {
    if (m_stack.empty()) {
      if (m_base >= m_lastBase) return false;
      int bi = 0, bj = 0, bk = 0;
      gqIndexToIjk(m_base + 1, bi, bj, bk, m_index.GetNumI(), m_index.GetNumJ(), numbering);
      const int s = m_index.CellSize(0);
      m_stack.push_back(Frame{m_base, (bi - 1) * s, (bj - 1) * s, 0});
      m_curBase = m_base;
      ++m_base;
    }
    const Frame f = m_stack.back();
    m_stack.pop_back();
    if (f.pos < 0 || static_cast<std::size_t>(f.pos) >= tree.size()) continue;
    const int v = tree[static_cast<std::size_t>(f.pos)];
    if (v < 0 && f.level < m_index.GetMaxLevel()) {
      const int child0 = -v;
      const int half = m_index.CellSize(f.level + 1);
      for (int slot = 3; slot >= 0; --slot) {
        const int di = numbering == 1 ? slot % 2 : slot / 2;
        const int dj = numbering == 1 ? slot / 2 : slot % 2;
        m_stack.push_back(Frame{child0 + slot, f.fi + half * di, f.fj + half * dj, f.level + 1});
      }
      continue;
    }
    if (v < 0) continue;  // deeper than the maximum level: not a leaf we can address
    int bi = 0, bj = 0, bk = 0;
    gqIndexToIjk(m_curBase + 1, bi, bj, bk, m_index.GetNumI(), m_index.GetNumJ(), numbering);
    fi = f.fi;
    fj = f.fj;
    k = bk - 1;
    level = f.level;
    basePosition = m_curBase;
    return true;
  }
}

}  // namespace uvo
