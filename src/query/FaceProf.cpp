// A face's blend method and its loop tree as profile loops.
#include "query/FaceProf.h"

#include <unordered_set>
#include <utility>
#include <vector>

#include "common/DbCallbacks.h"
#include "query/QueryHooks.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

// The face record caches the method: ft_indx of 0 or more is answered at once, a negative one
// sends the call on to the database inquiry.
int JkFcGtFlltFlg(JsApplTopTable* tt, const JsXRef2* face, int* method) {
  const char* op = "JkFcGtFlltFlg";
  if (!tt || !face || !method) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsFace* fc = nullptr;
  if (JkFaceGet(tt, face->a, face->b, nullptr, &fc) != 0) return 1;
  if (fc->ft_indx >= 0) {
    *method = fc->ft_indx;
    return 0;
  }
  JsDbIdx* rec = nullptr;
  if (JkTtGetPtr(tt->list_idxs, fc->db_idx, &rec) != 0) return 1;
  // Tested only after the cached answer, so a face whose method is already stored is answered even
  // with no hook set.
  if (!JkDbInqSrfFllt) return TopoErrLog(TOPO_ERR_NO_HOOK, op);
  int m = 0;
  if (JkDbInqSrfFllt(rec->idx, &m) != 0) return 1;
  // Reached only once the inquiry has succeeded, so a failure leaves ft_indx negative and the next
  // call asks again.
  fc->ft_indx = m;
  JkFaceMarkMod(fc, 0);
  *method = m;
  return 0;
}

int JkPFcSetFlltFlg(JsFace* face, int value) {
  if (!face) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPFcSetFlltFlg");
  // The value is not range-checked; a negative one makes the next JkFcGtFlltFlg ask the database
  // again.
  face->ft_indx = value;
  JkFaceMarkMod(face, 0);
  return 0;
}

int JkFcSetFlltFlg(JsApplTopTable* tt, const JsXRef2* face, int value) {
  if (!tt || !face) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFcSetFlltFlg");
  JsFace* fc = nullptr;
  if (int st = JkFaceGet(tt, face->a, face->b, nullptr, &fc)) return st;
  return JkPFcSetFlltFlg(fc, value);
}

namespace {

int ProfTree(JsApplTopTable* tt, const JsFace* fc, JsPrfLoop** out) {
  const char* op = "JkFaceToProf";
  // Each entry: the first loop of a sibling chain and the slot its node goes
  // in. An explicit stack keeps deep or damaged loop trees off the call stack.
  std::vector<std::pair<int, JsPrfLoop**>> todo;
  // One set serves the whole tree, so a loop reached once as a sibling and once as an inner loop
  // is caught too.
  std::unordered_set<int> seen;
  if (fc->lp_indx >= 0) todo.emplace_back(fc->lp_indx, out);
  while (!todo.empty()) {
    auto [loop, slot] = todo.back();
    todo.pop_back();
    for (int l = loop; l >= 0;) {
      if (!seen.insert(l).second) return TopoErrLog(TOPO_ERR_LOOP_TREE, op);
      JsLoop* lp = nullptr;
      if (JkTtGetPtr(tt->tbl_loop, l, &lp) != 0) return 1;
      const int next = lp->lp_nxt, in = lp->lp_in;
      int count = 0;
      void* node = nullptr;
      if (int st = JkLoopGetPEdgs(JK_LPPE_PROFILE, tt, l, &count, &node)) return st;
      JsPrfLoop* prf = static_cast<JsPrfLoop*>(node);
      // A loop that yields no node is left out together with its inner loops; slot does not move,
      // so the next sibling is linked in its place.
      if (prf) {
        prf->next = nullptr;
        prf->inner = nullptr;
        *slot = prf;
        slot = &prf->next;
        if (in >= 0) todo.emplace_back(in, &prf->inner);
      }
      l = next;
    }
  }
  return 0;
}

}  // namespace

int JkFaceToProf(JsApplTopTable* tt, int shell, int face, JsPrfLoop** out) {
  const char* op = "JkFaceToProf";
  if (!tt || !out) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  *out = nullptr;
  JsFace* fc = nullptr;
  if (JkFaceGet(tt, shell, face, nullptr, &fc) != 0) return 1;
  // The vector and the set can throw when memory runs out; the exception ends here as a status.
  try {
    return ProfTree(tt, fc, out);
  } catch (...) {
    return TopoErrCaught(op);
  }
}
