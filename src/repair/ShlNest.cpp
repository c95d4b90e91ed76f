// Shell trees: the containment nesting of a shape's top-level chain and the
// filtered count of shapes and shells, both walked with bounds of their
// own so that a damaged chain ends with a status.
#include "repair/ShlNest.h"

#include <utility>
#include <vector>

#include "edit/ShlTreeMove.h"
#include "query/IdxListItr.h"
#include "table/TopoErr.h"

namespace {

// Relations JkShlClsfy answers for (a, b).
constexpr int kAInB = 0;
constexpr int kBInA = 1;

int NextOf(JsApplTopTable* tt, int shell, int* next) {
  JsShell* shl = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_shell, shell, &shl)) return st;
  *next = shl->shl_nxt;
  return 0;
}

// Counts the shells of the tree from first, depth first.
int CountTree(JsApplTopTable* tt, int first, int maxShells, JsTtfFilter* f, int* nShells) {
  // Each entry: a shell to visit and the filter depth to restore before it
  // (-1: none, the entry continues a chain at the current depth).
  struct Item {
    int shell;
    int depth;
  };
  const long limit = JkTtCount(tt->tbl_shell);
  long visited = 0;
  std::vector<Item> todo;
  if (first >= 0) todo.push_back({first, -1});
  while (!todo.empty()) {
    const Item it = todo.back();
    todo.pop_back();
    if (f && it.depth >= 0) f->shl.depth = it.depth;
    if (it.shell < 0) continue;
    if (++visited > limit) return TopoErrLog(TOPO_ERR_SHELL_TREE, "JkShpCntShls");
    JsShell* shl = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_shell, it.shell, &shl)) return st;
    int reject = 0;
    if (int st = JkTtfTestShl(f, shl, &reject)) return st;
    if (!reject && ++*nShells == maxShells && maxShells > 0) return 0;
    const int saved = f ? f->shl.depth : 0;
    int next = -1, inner = -1;
    JkTtfGetShlNxt(f, shl, &next);
    JkTtfGetShlIn(f, shl, &inner);
    // The next shell after the inner tree, at the depth saved here.
    todo.push_back({next, f ? saved : -1});
    if (inner >= 0) todo.push_back({inner, -1});
  }
  return 0;
}

}  // namespace

int ShapeClsfyShls(JsApplTopTable* tt, int shape) {
  const char* op = "ShapeClsfyShls";
  if (shape < 0) return 0;
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  try {
    JsShape* shp = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_shape, shape, &shp)) return st;
    const long n = JkTtCount(tt->tbl_shell);
    // Every classification either moves a shell out of the chain or steps
    // past a pair, so a sound chain ends within these steps.
    const long limit = (n + 1) * (n + 1) + 1;
    long steps = 0;
    int s = shp->shl_indx, p = -1;
    while (s >= 0) {
      int w = s, t = -1;
      if (int st = NextOf(tt, s, &t)) return st;
      bool moved = false;
      while (t >= 0) {
        if (++steps > limit) return TopoErrLog(TOPO_ERR_SHELL_CHAIN, op);
        int k = 2;
        if (int st = JkShlClsfy(tt, s, t, &k)) return st;
        if (k == kAInB) {
          moved = true;
          break;
        }
        if (k == kBInA) {
          if (int st = NextOf(tt, w, &t)) return st;
        } else {
          w = t;
          if (int st = NextOf(tt, t, &t)) return st;
        }
      }
      if (++steps > limit) return TopoErrLog(TOPO_ERR_SHELL_CHAIN, op);
      if (moved) {
        if (p >= 0) {
          if (int st = NextOf(tt, p, &s)) return st;
        } else {
          if (int st = JkTtGetPtr(tt->tbl_shape, shape, &shp)) return st;
          s = shp->shl_indx;
        }
      } else {
        p = s;
        if (int st = NextOf(tt, s, &s)) return st;
      }
    }
    return 0;
  } catch (...) {
    return TopoErrCaught(op);
  }
}

int JkShpCntShls(JsApplTopTable* tt, int shape, int maxShapes, int maxShells, JsTtfFilter* f, int* nShapes,
                 int* nShells) {
  const char* op = "JkShpCntShls";
  if (!nShapes && !nShells && !f) return 0;
  int localShapes = 0, localShells = 0;
  if (!nShapes) nShapes = &localShapes;
  if (!nShells) nShells = &localShells;
  *nShapes = 0;
  *nShells = 0;
  if (maxShapes == 0) return 0;
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  try {
    auto visit = [&](JsShape* shp) {
      ++*nShapes;
      if (maxShells == 0) return 0;
      return CountTree(tt, shp->shl_indx, maxShells, f, nShells);
    };
    auto full = [&] { return maxShells > 0 && *nShells >= maxShells; };
    if (shape >= 0) {
      JsShape* shp = nullptr;
      if (int st = JkTtGetPtr(tt->tbl_shape, shape, &shp)) return st;
      return visit(shp);
    }
    JsListItr itr{};
    if (JkListItrInit2(nullptr, 0, &itr) != 0) return 1;
    while (maxShapes < 0 || *nShapes < maxShapes) {
      JsShape* shp = nullptr;
      const int it = JkShpIdxListItr(tt, &itr, f, nullptr, &shp);
      if (it == kJkListItrEnd) break;
      if (it != 0) return it;
      if (int st = visit(shp)) return st;
      if (full()) break;
    }
    return 0;
  } catch (...) {
    return TopoErrCaught(op);
  }
}
