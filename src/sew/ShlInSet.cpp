// The nesting of a set of shells after sewing.
#include "sew/ShlInSet.h"

#include <algorithm>
#include <set>
#include <vector>

#include "common/DbFtrVersion.h"
#include "core/JkGlobals.h"
#include "geom/GeomTol.h"
#include "query/EntLists.h"
#include "query/ShellClsfy.h"
#include "query/ShellTree.h"
#include "table/TopoErr.h"
#include "table/TtUtil.h"

namespace {

constexpr int kUnset = -1;  // state: not classified
constexpr int kOuter = 0;   // holds another candidate
constexpr int kInner = 1;   // lies in another candidate

// Answers of JkShlInShlChk(a, b).
constexpr int kBInA = 1;
constexpr int kAInB = 0;

bool Open(const JsShell* s) { return s->open_flag == 1; }

// Shells read before: the shell list does not grow here.
using ttutil::ShellAt;

void Touch(JsShell* s) {
  if (s->mod == JK_TT_UN_MODIFIED) s->mod = JK_TT_MODIFIED;
}

// Whether box a lies within box b grown by JgTolPoint on every axis.
bool BoxWithin(const double* a, const double* b) {
  for (int k = 0; k < 3; ++k) {
    if (a[2 * k] < b[2 * k] - JgTolPoint || a[2 * k + 1] > b[2 * k + 1] + JgTolPoint) return false;
  }
  return true;
}

// ShlVtxsInShl with a status: 0 with *in, or the failing status.
int VtxsInShl(JsApplTopTable* tt, const JsShell* s, int t, bool* in) {
  *in = true;
  std::set<int> done;
  for (int f = 0; f < JkTtCount(s->list_face); ++f) {
    JsFace* fc = nullptr;
    if (int st = JkTtGetPtr(s->list_face, f, &fc)) return st;
    if (JkFaceGetMod(fc) == JK_TT_DELETED || fc->lp_indx < 0) continue;
    JsListObj* vtxs = nullptr;
    if (int st = JkListMk(0, static_cast<int>(sizeof(int32_t)), 8, 8, 0, &vtxs)) return st;
    int st = JkLoopGetVtx(tt, fc->lp_indx, &vtxs);
    // A keyed list: its values (the vertex indices) in key order.
    std::vector<int> ids;
    void* arr = nullptr;
    if (st == 0 && JkTtCount(vtxs) > 0) st = JkListGetArray(vtxs, &arr);
    for (int i = 0; st == 0 && arr && i < JkTtCount(vtxs); ++i) ids.push_back(static_cast<const int32_t*>(arr)[i]);
    JkListDel(&vtxs);
    if (st != 0) return st;
    for (int v : ids) {
      if (!done.insert(v).second) continue;
      JsVertex* vx = nullptr;
      if ((st = JkTtGetPtr(tt->tbl_vrtx, v, &vx)) != 0) return st;
      const double p[3] = {vx->pnt.x, vx->pnt.y, vx->pnt.z};
      int code = 0;
      if ((st = JkPt3ShlClsfy(p, tt, t, &code)) != 0) return st;
      if (code == -1) {
        *in = false;
        return 0;
      }
    }
  }
  return 0;
}

// Whether inner is accepted as lying in outer.
int Accept(JsApplTopTable* tt, const JsShell* inner, int outer, const JsShell* outerRec, bool* ok) {
  *ok = BoxWithin(inner->box, outerRec->box);
  if (*ok) return 0;
  return VtxsInShl(tt, inner, outer, ok);
}

}  // namespace

bool ShlVtxsInShl(JsApplTopTable* tt, const JsShell* s, int t) {
  if (!tt || !s) return false;
  try {
    bool in = false;
    return VtxsInShl(tt, s, t, &in) == 0 && in;
  } catch (...) {
    TopoErrCaught("ShlVtxsInShl");
    return false;
  }
}

int JkShlInSet(JsApplTopTable* tt, JsListObj* shells) {
  if (!tt || !shells) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlInSet");
  try {
    // 1. Candidates K and the rest R, in list order.
    std::vector<int> listed;
    for (int i = 0; i < JkTtCount(shells); ++i) {
      int32_t s = -1;
      JsShell* rec = nullptr;
      if (JkListGet(shells, i, &s) != 0 || JkTtGetPtr(tt->tbl_shell, s, &rec) != 0) continue;
      if (rec->mod == JK_TT_DELETED || std::find(listed.begin(), listed.end(), s) != listed.end()) continue;
      listed.push_back(s);
    }
    auto rec = [tt](int s) { return ShellAt(tt, s); };
    std::vector<int> k, r;
    for (int s : listed) {
      const JsShell* sh = rec(s);
      bool cand = !Open(sh) && sh->mod != JK_TT_UN_MODIFIED;
      if (!Open(sh) && sh->mod == JK_TT_UN_MODIFIED && sh->shl_in < 0) {
        for (int o : listed) cand = cand || (o != s && rec(o)->shl_in == s);
      }
      (cand ? k : r).push_back(s);
    }
    if (k.size() < 2) return 0;
    // 3. The tests, every pair once; nothing is written until all are done.
    const int n = static_cast<int>(k.size());
    std::vector<int> state(static_cast<size_t>(n), kUnset), outer(static_cast<size_t>(n), -1);
    const bool layers = FtrFrom(kFtrV2000);
    for (int i = 0; i < n; ++i) {
      if (state[i] == kInner) continue;
      for (int j = i + 1; j < n; ++j) {
        if (state[j] == kInner || state[i] == kInner) continue;
        const JsShell* si = rec(k[i]);
        const JsShell* sj = rec(k[j]);
        if (layers && si->layer >= 0 && sj->layer >= 0 && si->layer != sj->layer) continue;
        int res = 2;
        if (int st = JkShlInShlChk(tt, k[i], k[j], &res)) return st;
        si = rec(k[i]);
        sj = rec(k[j]);
        bool ok = false;
        if (res == kBInA && state[j] != kOuter) {
          if (int st = Accept(tt, sj, k[i], si, &ok)) return st;
          if (ok) {
            state[i] = kOuter;
            state[j] = kInner;
            outer[j] = i;
          }
        } else if (res == kAInB && state[i] != kOuter) {
          if (int st = Accept(tt, si, k[j], sj, &ok)) return st;
          if (ok) {
            state[i] = kInner;
            state[j] = kOuter;
            outer[i] = j;
          }
        }
      }
    }
    // 5. The head and its shape, and the shape's former chain, found before
    // any link is written.
    int headPos = -1;
    for (int i = 0; i < n && headPos < 0; ++i)
      if (state[i] != kInner) headPos = i;
    int shape = -1;
    if (int st = JkShlGtShape(tt, k[headPos], &shape)) return st;
    JsShape* shp = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_shape, shape, &shp)) return st;
    std::vector<int> former;
    for (int s = shp->shl_indx; s >= 0 && static_cast<int>(former.size()) <= JkTtCount(tt->tbl_shell);) {
      JsShell* sh = nullptr;
      if (int st = JkTtGetPtr(tt->tbl_shell, s, &sh)) return st;
      if (sh->mod != JK_TT_DELETED && std::find(listed.begin(), listed.end(), s) == listed.end()) former.push_back(s);
      s = sh->shl_nxt;
    }
    // 4. Relink the candidates.
    for (int i = 0; i < n; ++i) {
      JsShell* sh = rec(k[i]);
      Touch(sh);
      sh->shl_in = -1;
      sh->shl_nxt = -1;
      if (state[i] == kOuter) {
        for (int m = 0; m < n && sh->shl_in < 0; ++m)
          if (outer[m] == i) sh->shl_in = k[m];
      }
      for (int m = i + 1; m < n && sh->shl_nxt < 0; ++m) {
        const bool next = state[i] == kInner ? (state[m] == kInner && outer[m] == outer[i]) : state[m] != kInner;
        if (next) sh->shl_nxt = k[m];
      }
    }
    // 5-6. The head leads the shape; the rest of the list, then the shape's
    // former shells not listed, follow its chain.
    shp->shl_indx = k[headPos];
    if (shp->mod == JK_TT_UN_MODIFIED) shp->mod = JK_TT_MODIFIED;
    int last = k[headPos];
    for (int guard = 0; rec(last)->shl_nxt >= 0 && guard < n; ++guard) last = rec(last)->shl_nxt;
    std::vector<int> tail = r;
    tail.insert(tail.end(), former.begin(), former.end());
    for (int s : tail) {
      rec(last)->shl_nxt = s;
      JsShell* sh = rec(s);
      sh->shl_nxt = -1;
      Touch(sh);
      last = s;
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("JkShlInSet");
  }
}
