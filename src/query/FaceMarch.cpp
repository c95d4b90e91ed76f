// The face march over a shell, walked with an explicit stack so that long
// chains of faces cannot exhaust the call stack and a cyclic loop chain ends.
#include "query/FaceMarch.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "core/JkGlobals.h"
#include "geom/GeomTol.h"
#include "query/EdgEval.h"
#include "query/VtxTol.h"
#include "table/TopoErr.h"

namespace {

// The place reached in one loop. Step leaves as soon as a new frame is pushed, and these fields
// let it resume later at the same pre-edge and the next pre-image.
struct Frame {
  int loop;
  int stage;  // 0 the pre-edges, 1 the sibling next, 2 the inner loop next, 3 done
  int pe;     // next pre-edge position
  int img;    // next pre-image of that pre-edge's edge
};

// Face collects a face and pushes its first loop, Step crosses edges from the loop on top and
// calls Face for each neighbour, and Run repeats this until the stack is empty. Init must come
// first, since it fills the sets that stop the march.
class March {
 public:
  March(JsApplTopTable* tt, JsListObj* bnd, JsShell* shell, JsListObj* faces)
      : tt_(tt), bnd_(bnd), shell_(shell), faces_(faces) {}

  int Init() {
    // Entries are read and written as int32_t, so a list with another element size is refused
    // before any access. The boundary list gets the same check but answers with a different
    // status.
    if (!faces_ || faces_->elemSize != static_cast<int32_t>(sizeof(int32_t))) return JK_MARCH_LIST_FAILED;
    for (int i = 0; i < faces_->count; ++i) {
      int32_t f = -1;
      if (JkListGet(faces_, i, &f) != 0) return JK_MARCH_LIST_FAILED;
      // Faces already listed count as visited, so the march does not pass through them. A start
      // face that is already in the list gives 0 and adds nothing.
      collected_.insert(f);
    }
    if (bnd_) {
      if (bnd_->elemSize != static_cast<int32_t>(sizeof(int32_t))) return JkListSizeError();
      for (int i = 0; i < bnd_->count; ++i) {
        int32_t e = -1;
        if (int st = JkListGet(bnd_, i, &e)) return st;
        bndEdges_.insert(e);
      }
    }
    return 0;
  }

  int Face(int face) {
    if (collected_.count(face)) return 0;
    JsFace* fc = nullptr;
    if (int st = JkTtGetPtr(shell_->list_face, face, &fc)) return st;
    if (fc->mod == JK_TT_DELETED) return 0;
    const int32_t v = face;
    if (JkListSet(faces_, faces_->count, &v) != 0) return JK_MARCH_LIST_FAILED;
    // Marked before its loops are marched, so a path that leads back to this face stops at the
    // first test. A face with lp_indx -1 is collected but pushes nothing.
    collected_.insert(face);
    PushLoop(fc->lp_indx);
    return 0;
  }

  // A loop already being marched further down the stack is not marched
  // again: a loop chain that leads back to itself ends there.
  void PushLoop(int loop) {
    if (loop < 0 || active_.count(loop)) return;
    active_.insert(loop);
    stack_.push_back({loop, 0, 0, 0});
  }

  void Pop() {
    // active_ mirrors the loops on the stack, so the two must change together. A loop left in it
    // after its frame is gone could not be pushed again.
    active_.erase(stack_.back().loop);
    stack_.pop_back();
  }

  int Run() {
    while (!stack_.empty()) {
      // The newest frame is the one advanced, which makes the march depth first.
      const size_t depth = stack_.size();
      if (int st = Step(depth - 1)) return st;
    }
    return 0;
  }

 private:
  // Advances the frame at position i until it pushes a new frame or ends.
  int Step(size_t i) {
    JsLoop* lp = nullptr;
    // Frames are reached by index throughout, because a push may move the vector's storage and
    // leave a reference dangling.
    if (int st = JkTtGetPtr(tt_->tbl_loop, stack_[i].loop, &lp)) return st;
    if (stack_[i].stage == 0) {
      // Such a loop is dropped at once, without following its sibling or inner loop.
      if (lp->mod == JK_TT_DELETED || !lp->list_uvcv) {
        Pop();
        return 0;
      }
      const int loop = stack_[i].loop;
      while (stack_[i].pe < lp->list_uvcv->count) {
        JsPreEdge* pe = nullptr;
        if (int st = JkTtGetPtr(lp->list_uvcv, stack_[i].pe, &pe)) return st;
        JsEdge* e = nullptr;
        bool cross = pe->mod != JK_TT_DELETED && !bndEdges_.count(pe->edg_indx);
        if (cross) {
          if (int st = JkTtGetPtr(tt_->tbl_edge, pe->edg_indx, &e)) return st;
          cross = e->mod != JK_TT_DELETED && !(e->type == JK_EDG_DEGEN && JgFtrVersion >= 1460);
        }
        // The length is measured only before the first pre-image, not again when the frame resumes
        // partway through the list. A test that fails counts as not tiny, so the edge is still
        // crossed.
        if (cross && JgFtrVersion >= 2100 && stack_[i].img == 0) {
          int tiny = 0;
          if (TtEdgIsTinyClsd(tt_, pe->edg_indx, &tiny) == 0 && tiny) cross = false;
          if (int st = JkTtGetPtr(tt_->tbl_edge, pe->edg_indx, &e)) return st;
        }
        while (cross && stack_[i].img < JkTtCount(e->list_img)) {
          JsXRef2* r = nullptr;
          if (int st = JkTtGetPtr(e->list_img, stack_[i].img, &r)) return st;
          // Advanced before Face can push a frame, so that the resumed frame goes on with the next
          // pre-image instead of handling this one twice.
          ++stack_[i].img;
          // The list can also name the loop being marched, and that pre-image leads to no
          // neighbour.
          if (r->a == loop) continue;
          JsLoop* other = nullptr;
          if (int st = JkTtGetPtr(tt_->tbl_loop, r->a, &other)) return st;
          const size_t before = stack_.size();
          if (int st = Face(other->face_indx.b)) return st;
          // A grown stack means a new face has to be marched first. If the face was already
          // collected, is deleted or has no loops, the size is unchanged and the scan continues
          // here.
          if (stack_.size() != before) return 0;
          if (int st = JkTtGetPtr(tt_->tbl_edge, pe->edg_indx, &e)) return st;
        }
        ++stack_[i].pe;
        stack_[i].img = 0;
      }
      stack_[i].stage = 1;
    }
    if (stack_[i].stage == 1) {
      // The stage moves on before the push, so a resumed frame does not repeat it. A loop with
      // lp_nxt 7 and lp_in 9 has 7 marched to its end, then 9, and is then popped.
      stack_[i].stage = 2;
      const size_t before = stack_.size();
      PushLoop(lp->lp_nxt);
      if (stack_.size() != before) return 0;
    }
    if (stack_[i].stage == 2) {
      stack_[i].stage = 3;
      const size_t before = stack_.size();
      PushLoop(lp->lp_in);
      if (stack_.size() != before) return 0;
    }
    Pop();
    return 0;
  }

  JsApplTopTable* tt_;
  JsListObj* bnd_;
  JsShell* shell_;
  JsListObj* faces_;
  std::unordered_set<int> collected_;
  std::unordered_set<int> bndEdges_;
  std::unordered_set<int> active_;
  std::vector<Frame> stack_;
};

}  // namespace

int TtFaceMrchToBnd(JsApplTopTable* tt, JsListObj* bndEdges, JsShell* shell, int face, JsListObj* faces) {
  try {
    if (!tt || !shell) return TopoErrLog(TOPO_ERR_BAD_ARG, "TtFaceMrchToBnd");
    March m(tt, bndEdges, shell, faces);
    if (int st = m.Init()) return st;
    if (int st = m.Face(face)) return st;
    return m.Run();
  } catch (...) {
    return TopoErrCaught("TtFaceMrchToBnd");
  }
}

int TtLoopMrchToBnd(JsApplTopTable* tt, JsListObj* bndEdges, JsShell* shell, int loop, JsListObj* faces) {
  try {
    if (!tt || !shell) return TopoErrLog(TOPO_ERR_BAD_ARG, "TtLoopMrchToBnd");
    March m(tt, bndEdges, shell, faces);
    if (int st = m.Init()) return st;
    // Pushing a loop does not collect the face it belongs to. That face is appended only if the
    // march comes back to it across an edge from a neighbour.
    m.PushLoop(loop);
    return m.Run();
  } catch (...) {
    return TopoErrCaught("TtLoopMrchToBnd");
  }
}

int TtEdgIsTinyClsd(JsApplTopTable* tt, int edge, int* flag) {
  try {
    if (!flag || !tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "TtEdgIsTinyClsd");
    *flag = 0;
    JsEdge* e = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
    // An edge between two different vertices is never tiny, so its length is not computed.
    if (e->vertices[0] != e->vertices[1]) return 0;
    const int vtx = e->vertices[0];
    // With a point tolerance of 0.001 and a vertex tolerance of 0.01, a closed edge of length
    // 0.005 sets the flag. One of exactly 0.01 does not, as the comparison is strict.
    const double tol = std::max(JgTolPoint, JkVtxGetTol(tt, vtx));
    double len = 0.0;
    if (int st = JkEdgInqLen(tt, edge, &len)) return st;
    *flag = tol > len ? 1 : 0;
    return 0;
  } catch (...) {
    return TopoErrCaught("TtEdgIsTinyClsd");
  }
}
