#pragma once
// Sequences of the topology table's life-cycle calls read from bytes, and the
// check of the shell chains after each call: the random-sequence test and
// the fuzz target (tests/fuzz/TopoFuzz.cpp) run the same calls the same way.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "edit/EntDel.h"
#include "table/TopTabLife.h"
#include "table/TopTable.h"

namespace ttlife {

// The bytes of a sequence, read in order; 0 once they are used up.
class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool done() const { return at_ >= size_; }
  uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
  // An index from -1 to n (one past the records, and a negative one).
  int index(int n) { return static_cast<int>(next() % static_cast<unsigned>(n + 2)) - 1; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// The shells of shape's chain in order; false when it runs past the shell
// count (a cycle) or names a shell that is not there.
inline bool Chain(JsApplTopTable* tt, int shape, std::vector<int>* shells) {
  shells->clear();
  JsShape* shp = nullptr;
  if (JkTtGetPtr(tt->tbl_shape, shape, &shp) != 0) return false;
  const int limit = JkTtCount(tt->tbl_shell);
  for (int cur = shp->shl_indx; cur >= 0;) {
    JsShell* shl = nullptr;
    if (static_cast<int>(shells->size()) >= limit || JkTtGetPtr(tt->tbl_shell, cur, &shl) != 0) return false;
    shells->push_back(cur);
    cur = shl->shl_nxt;
  }
  return true;
}

// "" when every shape's chain ends within the shell count and no shell sits
// in two chains; otherwise what is wrong.
inline std::string ChainFault(JsApplTopTable* tt) {
  std::vector<int> owner(static_cast<size_t>(JkTtCount(tt->tbl_shell)), -1);
  std::vector<int> shells;
  for (int s = 0; s < JkTtCount(tt->tbl_shape); ++s) {
    if (!Chain(tt, s, &shells)) return "shape " + std::to_string(s) + ": the chain does not end";
    for (int shl : shells) {
      int& o = owner[static_cast<size_t>(shl)];
      if (o >= 0) {
        return "shell " + std::to_string(shl) + " is in the chains of shapes " + std::to_string(o) + " and " +
               std::to_string(s);
      }
      o = s;
    }
  }
  return "";
}

// Runs the call the next bytes name, with indices that are valid and some
// that are not, and appends it to *calls. Its status, which may be a
// failure: the chains must be sound after any call.
inline int Step(JsApplTopTable* tt, Bytes& in, std::string* calls) {
  const int shapes = JkTtCount(tt->tbl_shape);
  const int shells = JkTtCount(tt->tbl_shell);
  int out = -1;
  switch (in.next() % 8) {
    case 0: *calls += " ShapeMk"; return JkShapeMk(tt, &out);
    case 1: {
      const int shape = in.index(shapes);
      *calls += " ShlMk(" + std::to_string(shape) + ")";
      return JkShlMk(tt, 3, 1 + in.next() % 4, shape, &out);
    }
    case 2:
    case 3: {
      const int shape = in.index(shapes);
      const int shell = in.index(shells);
      *calls += " AddToShp(" + std::to_string(shape) + "," + std::to_string(shell) + ")";
      return JkShlAddToShp(tt, shape, shell);
    }
    case 4: {
      const int shape = in.index(shapes - 1);
      *calls += " ShapeDel(" + std::to_string(shape) + ")";
      return JkShapeDel(tt, shape);
    }
    case 5: {
      // A shell that is still there: deleting a deleted one again is not a
      // life-cycle call.
      const int shell = in.index(shells - 1);
      JsShell* rec = nullptr;
      if (shell < 0 || JkTtGetPtr(tt->tbl_shell, shell, &rec) != 0 || rec->mod == JK_TT_DELETED) return 0;
      *calls += " ShlDel(" + std::to_string(shell) + ")";
      return JkShlDel(tt, shell);
    }
    case 6: {
      const int n = in.next() % 4;
      *calls += " Resiz(" + std::to_string(n) + ")";
      return JkTopTabResiz(n, n, 0, n, n, n, n, n, tt);
    }
    default: *calls += " FirstShp"; return JkFirstShp(tt, &out);
  }
}

}  // namespace ttlife
