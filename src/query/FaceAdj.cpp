// Visiting the connected faces of a shell: a stack walk from feature version
// 2300, the recursive walk of older documents below it.
#include "query/FaceAdj.h"

#include <vector>

#include "core/JkGlobals.h"
#include "table/NestWalk.h"
#include "table/TopoErr.h"

namespace {

struct Walk {
  JsApplTopTable* tt;
  int shell;
  int nFaces;
  int* visited;
  int* count;
  int* faces;
};

// Marks face f; false when it lies outside the shell.
bool Reach(Walk& w, int f) {
  if (f < 0 || f >= w.nFaces) return false;
  w.visited[f] = 1;
  if (w.faces) w.faces[*w.count] = f;
  return true;
}

// The stack walk: every pre-image of every edge of every loop of a face.
int StackWalk(Walk& w, int start) {
  std::vector<int> stack{start};
  ttwalk::Marks loops(JkTtCount(w.tt->tbl_loop));
  if (!loops.ok()) return 1;
  while (!stack.empty()) {
    const int f = stack.back();
    stack.pop_back();
    JsFace* fc = nullptr;
    if (JkFaceGet(w.tt, w.shell, f, nullptr, &fc) != 0 || !fc || JkFaceGetMod(fc) == JK_TT_DELETED) return 1;
    if (f < 0 || f >= w.nFaces || fc->lp_indx < 0) return 1;
    w.visited[f] = 1;
    bool stopped = false;
    int failed = 0;
    const int st = ttwalk::TreeWalk<ttwalk::LoopLinks>(w.tt->tbl_loop, fc->lp_indx, &loops, [&](int, JsLoop* lp) {
      bool anyLive = false;
      for (int p = 0; p < JkTtCount(lp->list_uvcv); ++p) {
        JsPreEdge* pe = nullptr;
        JsEdge* e = nullptr;
        if (JkTtGetPtr(lp->list_uvcv, p, &pe) != 0) {
          failed = 1;
          return ttwalk::Visit::kStop;
        }
        if (pe->mod == JK_TT_DELETED) continue;
        anyLive = true;
        if (JkTtGetPtr(w.tt->tbl_edge, pe->edg_indx, &e) != 0 || !e->list_img) {
          failed = 1;
          return ttwalk::Visit::kStop;
        }
        for (int k = 0; k < e->list_img->count; ++k) {
          JsXRef2 ref{};
          JsLoop* other = nullptr;
          if (JkListGet(e->list_img, k, &ref) != 0 || JkTtGetPtr(w.tt->tbl_loop, ref.a, &other) != 0 ||
              other->face_indx.a != w.shell) {
            failed = 1;
            return ttwalk::Visit::kStop;
          }
          const int g = other->face_indx.b;
          if (g >= 0 && g < w.nFaces && w.visited[g]) continue;
          if (!Reach(w, g)) {
            failed = 1;
            return ttwalk::Visit::kStop;
          }
          ++*w.count;
          stack.push_back(g);
        }
      }
      if (!anyLive) {
        failed = 1;
        return ttwalk::Visit::kStop;
      }
      return ttwalk::Visit::kGo;
    }, &stopped, 0);
    if (st != 0 || failed) return 1;
  }
  return 0;
}

// Depth of the recursive walk beyond which a table is taken as damaged.
constexpr int kMaxFaceDepth = 10000;

int LegacyFace(Walk& w, int shell, int f, int depth);

int LegacyLoop(Walk& w, int l, int depth) {
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(w.tt->tbl_loop, l, &lp) != 0) return 1;
  if (lp->mod == JK_TT_DELETED) return 0;
  JsShell* shl = nullptr;
  JsFace* own = nullptr;
  if (JkFaceGet(w.tt, lp->face_indx.a, lp->face_indx.b, &shl, &own) != 0 || !own) return 1;
  if (shl->mod == JK_TT_DELETED || JkFaceGetMod(own) == JK_TT_DELETED) return 0;
  if (!lp->list_uvcv) return 1;
  for (int p = 0; p < lp->list_uvcv->count; ++p) {
    JsPreEdge* pe = nullptr;
    JsEdge* e = nullptr;
    if (JkTtGetPtr(lp->list_uvcv, p, &pe) != 0) return 1;
    if (pe->mod == JK_TT_DELETED || pe->edg_indx == -1) continue;
    if (JkTtGetPtr(w.tt->tbl_edge, pe->edg_indx, &e) != 0) return 1;
    if ((e->type != JK_EDG_STD && e->type != JK_EDG_SEAM) || JkTtCount(e->list_img) < 2) continue;
    for (int k = 0; k < e->list_img->count; ++k) {
      JsXRef2 ref{};
      JsLoop* l2 = nullptr;
      if (JkListGet(e->list_img, k, &ref) != 0) return 1;
      if (ref.a == l) continue;
      if (JkTtGetPtr(w.tt->tbl_loop, ref.a, &l2) != 0) return 1;
      if (l2->mod == JK_TT_DELETED) continue;
      const int f = l2->face_indx.b;
      JsFace* fc = nullptr;
      if (JkFaceGet(w.tt, lp->face_indx.a, f, nullptr, &fc) != 0 || !fc) return 1;
      if (JkFaceGetMod(fc) == JK_TT_DELETED || f >= w.nFaces || w.visited[f]) continue;
      w.visited[f] = 1;
      if (w.faces) w.faces[(*w.count)++] = f;
      if (LegacyFace(w, l2->face_indx.a, f, depth + 1) != 0) return 1;
      if (JkTtGetPtr(w.tt->tbl_loop, l, &lp) != 0 || JkTtGetPtr(w.tt->tbl_edge, pe->edg_indx, &e) != 0) return 1;
    }
  }
  if (lp->lp_in >= 0 && LegacyLoop(w, lp->lp_in, depth + 1) != 0) return 1;
  return lp->lp_nxt >= 0 ? LegacyLoop(w, lp->lp_nxt, depth + 1) : 0;
}

int LegacyFace(Walk& w, int shell, int f, int depth) {
  if (depth > kMaxFaceDepth) return 1;
  JsFace* fc = nullptr;
  if (JkFaceGet(w.tt, shell, f, nullptr, &fc) != 0 || !fc) return 1;
  if (JkFaceGetMod(fc) == JK_TT_DELETED || fc->lp_indx < 0) return 1;
  return LegacyLoop(w, fc->lp_indx, depth);
}

}  // namespace

int JkFaceVstAdjFcs(JsApplTopTable* tt, int shell, int face, int* visited, int* count, int* faces) {
  if (!tt || !visited || !count) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFaceVstAdjFcs");
  JsShell* shl = nullptr;
  if (JkFaceGet(tt, shell, -1, &shl, nullptr) != 0 || !shl) return 1;
  Walk w{tt, shell, JkTtCount(shl->list_face), visited, count, faces};
  try {
    if (JgFtrVersion >= 2300) return StackWalk(w, face);
    // The start face is reached first: its neighbours must not list it.
    if (face >= 0 && face < w.nFaces) visited[face] = 1;
    return LegacyFace(w, shell, face, 0);
  } catch (...) {
    return TopoErrCaught("JkFaceVstAdjFcs");
  }
}
