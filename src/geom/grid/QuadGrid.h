#pragma once
// Quad grid index: a structured base grid whose cells (or points) can be
// split into four equal children in the i-j plane, stored as a flat integer
// tree so that it can be written to and read from files unchanged.
//
// Positions are fine lattice units: with maximum level M a base cell is 2^M
// units wide; (fi, fj) is a cell's lower corner and k its 0-based layer.

#include <memory>  // the record is held by pointer
#include <vector>  // the tree is returned by reference

namespace uvo {

class QuadGrid {
 public:
  // Leaf values besides ids (0 or more).
  static constexpr int kEmpty = 2147483647;       // nothing here
  static constexpr int kUnassigned = 2147483646;  // a cell without an id yet

  // kind 0: cell index; 1: node index.
  explicit QuadGrid(int kind = 0);
  QuadGrid(const QuadGrid& other);
  QuadGrid& operator=(const QuadGrid& other);
  ~QuadGrid();

  void SetMaxLevel(int m);
  // numK 0 is taken as 1; every base entry becomes the empty mark.
  void Init(int numI, int numJ, int numK, int numbering);
  bool IsEmpty() const;

  int GetKind() const;
  int GetNumI() const;
  int GetNumJ() const;
  int GetNumK() const;
  int GetFineI() const;
  int GetFineJ() const;
  int GetNumbering() const;
  int GetMaxLevel() const;
  int GetBaseCount() const;
  const std::vector<int>& GetTree() const;
  void SetTree(const std::vector<int>& tree);

  int CellSize(int level) const;
  int LevelForSize(int n) const;

  int LevelAt(int fi, int fj, int k) const;
  int CellSizeAt(int fi, int fj, int k) const;
  bool HasCell(int fi, int fj, int k) const;
  int IdAt(int fi, int fj, int k) const;
  int IdAtLevel(int fi, int fj, int k, int level) const;
  int ChildSlot(int fi, int fj, int k) const;
  bool InLattice(int fi, int fj, int k) const;

  void Refine(int fi, int fj, int k, int level);
  void SetId(int fi, int fj, int k, int id);
  void ClearCell(int fi, int fj, int k);
  void ClearIds();

  bool Locate(int id, int& fi, int& fj, int& k) const;
  bool LevelOfId(int id, int& level) const;
  bool Siblings(int cellId, int ids[4]) const;
  void Neighbors(int cellId, int ids[12]) const;

  // Node index only.
  int NodeLevel(int fi, int fj) const;
  void SetNode(int fi, int fj, int k, int id);
  int NodeIdAt(int fi, int fj, int k) const;

  // Position in the tree of the leaf covering a lattice position (-1 outside),
  // with its level.
  int LeafPosition(int fi, int fj, int k, int* level = nullptr) const;

 private:
  struct Record;
  std::unique_ptr<Record> d;
};

// Visits every leaf: base cells in position order, depth first in child-slot
// order within each. Re-reads the tree at each step, so splits made while it
// runs are followed.
class QuadGridIterator {
 public:
  // basePosition -1: all base cells.
  QuadGridIterator(const QuadGrid& index, int basePosition = -1);
  bool Next(int& fi, int& fj, int& k, int& level);
  bool Next(int& fi, int& fj, int& k, int& level, int& basePosition);

 private:
  struct Frame {
    int pos;
    int fi;
    int fj;
    int level;
  };
  const QuadGrid& m_index;
  int m_base;      // next base position to start
  int m_lastBase;  // one past the last base position
  int m_curBase = -1;
  std::vector<Frame> m_stack;
};

}  // namespace uvo
