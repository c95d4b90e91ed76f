// Visiting the connected faces of a shell (a stack walk from feature version
// 2300, the depth-first walk of older documents below it), the neighbours of
// one face, and the attempt record of the face extension.
#include "query/FaceAdj.h"

#include <set>
#include <vector>

#include "common/DbFtrVersion.h"
#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "table/NestWalk.h"
#include "table/TopoErr.h"
#include "table/TtEntLists.h"
#include "table/TtUtil.h"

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
    const int st = ttwalk::TreeWalk<ttwalk::LoopLinks>(
        w.tt->tbl_loop, fc->lp_indx, &loops,
        [&](int, JsLoop* lp) {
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
        },
        &stopped, 0);
    if (st != 0 || failed) return 1;
  }
  return 0;
}

// The older documents' walk, depth first as a recursion over faces and loops
// would go, on an explicit stack: a loop frame walks its pre-edges and, on
// reaching a new face, hands over to that face's loops before it goes on;
// then its inner loops, then its next sibling.
struct LoopFrame {
  int loop;
  int p = 0;      // the pre-edge being walked
  int k = 0;      // the next pre-image of its edge
  int phase = 0;  // 0 pre-edges, 1 inner loops, 2 next sibling, 3 done
};

// The face step: a DELETED face or one without loops fails; else its first
// loop is walked.
int LegacyFace(Walk& w, int shell, int f, std::vector<LoopFrame>* stack) {
  JsFace* fc = nullptr;
  if (JkFaceGet(w.tt, shell, f, nullptr, &fc) != 0 || !fc) return 1;
  if (JkFaceGetMod(fc) == JK_TT_DELETED || fc->lp_indx < 0) return 1;
  stack->push_back({fc->lp_indx});
  return 0;
}

// Walks the top frame until it hands over or ends: 0 to go on, 1 on failure.
int LegacyStep(Walk& w, std::vector<LoopFrame>* stack) {
  LoopFrame& fr = stack->back();
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(w.tt->tbl_loop, fr.loop, &lp) != 0) return 1;
  if (fr.phase == 0 && fr.p == 0 && fr.k == 0) {
    if (lp->mod == JK_TT_DELETED) {
      stack->pop_back();
      return 0;
    }
    JsShell* shl = nullptr;
    JsFace* own = nullptr;
    if (JkFaceGet(w.tt, lp->face_indx.a, lp->face_indx.b, &shl, &own) != 0 || !own) return 1;
    if (shl->mod == JK_TT_DELETED || JkFaceGetMod(own) == JK_TT_DELETED) {
      stack->pop_back();
      return 0;
    }
    if (!lp->list_uvcv) return 1;
  }
  const int l = fr.loop;
  for (; fr.phase == 0 && fr.p < lp->list_uvcv->count; ++fr.p, fr.k = 0) {
    JsPreEdge* pe = nullptr;
    JsEdge* e = nullptr;
    if (JkTtGetPtr(lp->list_uvcv, fr.p, &pe) != 0) return 1;
    if (pe->mod == JK_TT_DELETED || pe->edg_indx == -1) continue;
    if (JkTtGetPtr(w.tt->tbl_edge, pe->edg_indx, &e) != 0) return 1;
    if ((e->type != JK_EDG_STD && e->type != JK_EDG_SEAM) || JkTtCount(e->list_img) < 2) continue;
    while (fr.k < e->list_img->count) {
      JsXRef2 ref{};
      JsLoop* l2 = nullptr;
      if (JkListGet(e->list_img, fr.k++, &ref) != 0) return 1;
      if (ref.a == l) continue;
      if (JkTtGetPtr(w.tt->tbl_loop, ref.a, &l2) != 0) return 1;
      if (l2->mod == JK_TT_DELETED) continue;
      const int f = l2->face_indx.b;
      JsFace* fc = nullptr;
      if (JkFaceGet(w.tt, lp->face_indx.a, f, nullptr, &fc) != 0 || !fc) return 1;
      if (JkFaceGetMod(fc) == JK_TT_DELETED || f >= w.nFaces || w.visited[f]) continue;
      w.visited[f] = 1;
      if (w.faces) w.faces[(*w.count)++] = f;
      // fr is not used past the push, which may move it.
      return LegacyFace(w, l2->face_indx.a, f, stack);
    }
  }
  if (fr.phase == 0) fr.phase = 1;
  // The inner loops, then the next sibling.
  while (fr.phase == 1 || fr.phase == 2) {
    const int next = fr.phase == 1 ? lp->lp_in : lp->lp_nxt;
    ++fr.phase;
    if (next >= 0) {
      stack->push_back({next});
      return 0;
    }
  }
  stack->pop_back();
  return 0;
}

int LegacyWalk(Walk& w, int start) {
  std::vector<LoopFrame> stack;
  if (LegacyFace(w, w.shell, start, &stack) != 0) return 1;
  // Each loop of a sound table is entered once: more entries mean a loop
  // tree that leads back into itself.
  long entered = 1;
  const long limit = JkTtCount(w.tt->tbl_loop);
  while (!stack.empty()) {
    const size_t depth = stack.size();
    if (LegacyStep(w, &stack) != 0) return 1;
    if (stack.size() > depth && ++entered > limit) return 1;
  }
  return 0;
}

}  // namespace

int JkFaceVstAdjFcs(JsApplTopTable* tt, int shell, int face, int* visited, int* count, int* faces) {
  if (!tt || !visited || !count) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFaceVstAdjFcs");
  JsShell* shl = nullptr;
  if (JkFaceGet(tt, shell, -1, &shl, nullptr) != 0 || !shl) return 1;
  Walk w{tt, shell, JkTtCount(shl->list_face), visited, count, faces};
  try {
    if (FtrFrom(kFtrV2300)) return StackWalk(w, face);
    // The start face is reached first: its neighbours must not list it.
    if (face >= 0 && face < w.nFaces) visited[face] = 1;
    return LegacyWalk(w, face);
  } catch (...) {
    return TopoErrCaught("JkFaceVstAdjFcs");
  }
}

int JkFaceGetAdj(JsApplTopTable* tt, const JsXRef2* face, JsListObj** out, int* open) {
  const char* op = "JkFaceGetAdj";
  if (open) *open = 0;
  if (out) *out = nullptr;
  if (!tt || !face || !out) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsListObj* edges = nullptr;
  try {
    if (JkFaceGetEdges(tt, face->a, face->b, &edges) != 0) return 1;
    std::set<int> seen;
    int st = 0;
    for (int i = 0; st == 0 && i < JkTtCount(edges); ++i) {
      int idx = -1;
      JsEdge* e = nullptr;
      if ((st = JkListGet(edges, i, &idx)) != 0 || (st = JkTtGetPtr(tt->tbl_edge, idx, &e)) != 0) break;
      const JsEdge rec = *e;
      const int uses = JkTtCount(rec.list_img);
      if (open && uses == 1 && !(FtrFrom(kFtrV1710) && rec.type == JK_EDG_DEGEN)) ++*open;
      for (int k = 0; st == 0 && k < uses; ++k) {
        JsXRef2 img{};
        JsLoop* lp = nullptr;
        if ((st = JkListGet(rec.list_img, k, &img)) != 0 || (st = JkTtGetPtr(tt->tbl_loop, img.a, &lp)) != 0) break;
        if (lp->face_indx.b != face->b) seen.insert(lp->face_indx.b);
      }
    }
    JkListDel(&edges);
    if (st == 0) st = ttutil::IntListMk(5, 5, out);
    for (int f : seen) {
      if (st != 0) break;
      st = JkListSet(*out, (*out)->count, &f);
    }
    if (st != 0) {
      JkListDel(out);
      if (open) *open = 0;
      return 1;
    }
    return 0;
  } catch (...) {
    JkListDel(&edges);
    JkListDel(out);
    return DbErrCaught(op);
  }
}

void JkFcExtItrInit(JsFcExtItr* itr, int total) {
  if (!itr) return;
  *itr = JsFcExtItr{};
  itr->total = total;
  if (FtrFrom(kFtrV1400)) {
    itr->boundaryOnly = 1;
    itr->firstSteps = total / 2;
  }
}
