// The table-level coincident-edge merge with the re-nesting of the shells it
// joins, and the closed flags of shell trees.
#include "sew/TabCoinEdgMrge.h"

#include <vector>

#include "sew/CoinEdgMerge.h"
#include "edit/EntDel.h"
#include "edit/ShlTreeMove.h"
#include "geom/GeomTol.h"
#include "query/EdgGeomUtil.h"
#include "query/ShellTree.h"
#include "table/ShellChain.h"
#include "table/TopoErr.h"
#include "table/TtUtil.h"

namespace {

// The shape's top-level chain: its first shell and those after it.
int TopChain(JsApplTopTable* tt, int shape, std::vector<int>* chain) {
  chain->clear();
  JsShape* shp = nullptr;
  const int st = JkTtGetPtr(tt->tbl_shape, shape, &shp);
  if (st != 0) return st;
  return ShlChainWalk(tt->tbl_shell, shp->shl_indx, "TTabCoinEdgMrge", [&](int idx, JsShell*) {
    chain->push_back(idx);
    return false;
  });
}

int At(const std::vector<int>& h, int i) { return i < static_cast<int>(h.size()) ? h[i] : -1; }

// Classifies every pair of the chain's shells (i before the end, j from s's
// position p on) and so nests those lying inside another. A pair whose
// classification moved the shell at i takes position i again; one that moved
// the shell at j takes j again. Each move takes a shell off the top-level
// chain, so the steps are bounded by the shell count.
int NestTopLevel(JsApplTopTable* tt, int shape, int s) {
  std::vector<int> h;
  int st = TopChain(tt, shape, &h);
  if (st != 0) return st;
  int p = 0;
  while (p < static_cast<int>(h.size()) && h[p] != s) ++p;
  const long long n = JkTtCount(tt->tbl_shell) + 1;
  const long long limit = 4 * n * n;
  long long steps = 0;
  for (int i = 0; i + 1 < static_cast<int>(h.size()); ++i) {
    for (int j = p; j < static_cast<int>(h.size()); ++j) {
      if (++steps > limit) return TopoErrLog(TOPO_ERR_SHELL_TREE, "TTabCoinEdgMrge");
      const int a = h[i], b = h[j];
      if (a == b) continue;
      int relation = 2;
      if ((st = JkShlClsfy(tt, a, b, &relation)) != 0) return st;
      if ((st = TopChain(tt, shape, &h)) != 0) return st;
      if (At(h, i) != a) {
        if (i >= static_cast<int>(h.size())) break;
        j = p - 1;  // position i again, j from p
      } else if (At(h, j) != b) {
        --j;
      }
    }
  }
  return 0;
}

struct MarkTask {
  int shell;
  bool tree;  // true: the shell, its siblings and their nested trees
};

int MarkOne(JsApplTopTable* tt, int shell) {
  int status = 0;
  const int closed = JkShlIsClsd(tt, shell, &status);
  if (status != 0) return status;
  JsShell* shl = nullptr;
  const int st = JkTtGetPtr(tt->tbl_shell, shell, &shl);
  if (st != 0) return st;
  shl->open_flag = closed ? 0 : 1;
  return 0;
}

}  // namespace

int TTabCoinEdgMrge(JsListObj* edges, JsApplTopTable* tt) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "TTabCoinEdgMrge");
  try {
    tq::OwnedList pairs, firsts;
    int unmatched = 0;
    double maxDev = 0.0;
    int st = JkCoinEdgMerge(tt, edges, JgTolPoint, 0, -1, &pairs.p, &unmatched, &maxDev);
    if (st != 0 || JkTtCount(pairs.p) == 0) return st;
    if ((st = ShellMerge(tt, pairs.p)) != 0) return st;
    if ((st = ttutil::IntListMk(8, 8, &firsts.p)) != 0) return st;
    for (int i = 0; i < JkTtCount(pairs.p); ++i) {
      JsXRef2 pair{};
      if ((st = JkListGet(pairs.p, i, &pair)) != 0) return st;
      if ((st = JkListSetUnique(firsts.p, &pair.a)) != 0) return st;
    }
    for (int k = 0; k < JkTtCount(firsts.p); ++k) {
      int32_t s = -1;
      if ((st = JkListGet(firsts.p, k, &s)) != 0) return st;
      if (s < 0) continue;
      int ref = -1, shape = -1, depth = -1, refDepth = -1;
      st = JkShlGetInfo(tt, s, &ref, &shape, &depth, &refDepth);
      if (st == JK_SHL_NOT_IN_TREE) continue;  // merged away
      if (st != 0) return st;
      if (depth != 0) continue;
      JsShell* shl = nullptr;
      if ((st = JkTtGetPtr(tt->tbl_shell, s, &shl)) != 0) return st;
      if (shl->shl_nxt < 0 && ref < 0) continue;  // alone at the top of its shape
      if ((st = NestTopLevel(tt, shape, s)) != 0) return st;
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("TTabCoinEdgMrge");
  }
}

int JkShpMarkClsd(JsApplTopTable* tt, int shape) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShpMarkClsd");
  JsShape* shp = nullptr;
  const int st = JkTtGetPtr(tt->tbl_shape, shape, &shp);
  if (st != 0) return st;
  return JkShlTreeMarkClsd(tt, shp->shl_indx);
}

int JkShlTreeMarkClsd(JsApplTopTable* tt, int shell) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlTreeMarkClsd");
  try {
    const int n = JkTtCount(tt->tbl_shell);
    std::vector<char> seen(static_cast<size_t>(n), 0);
    // The order of the recursive form: a shell, then each sibling with its
    // nested tree, then the shell's own nested tree.
    std::vector<MarkTask> stack{{shell, true}};
    while (!stack.empty()) {
      const MarkTask task = stack.back();
      stack.pop_back();
      if (task.shell < 0) continue;
      if (task.shell >= n) {
        JsShell* none = nullptr;
        const int st = JkTtGetPtr(tt->tbl_shell, task.shell, &none);
        return st != 0 ? st : 1;
      }
      if (seen[task.shell]) return TopoErrLog(TOPO_ERR_SHELL_TREE, "JkShlTreeMarkClsd");
      seen[task.shell] = 1;
      int st = MarkOne(tt, task.shell);
      if (st != 0) return st;
      if (!task.tree) continue;
      JsShell* shl = nullptr;
      if ((st = JkTtGetPtr(tt->tbl_shell, task.shell, &shl)) != 0) return st;
      std::vector<MarkTask> later;
      st = ShlChainWalk(tt->tbl_shell, shl->shl_nxt, "JkShlTreeMarkClsd", [&](int idx, JsShell* rec) {
        later.push_back({idx, false});
        later.push_back({rec->shl_in, true});
        return false;
      });
      if (st != 0) return st;
      later.push_back({shl->shl_in, true});
      stack.insert(stack.end(), later.rbegin(), later.rend());
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("JkShlTreeMarkClsd");
  }
}
