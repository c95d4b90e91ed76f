// The nesting walks of the table checks over shell and loop trees. Every walk
// marks what it has seen, so a damaged (cyclic) tree ends instead of looping,
// and nesting deeper than any sound table holds ends with a status.
#include "table/TopoErr.h"
#include "table/check/TtChkNest.h"

#include "table/NestWalk.h"
#include "table/check/PuErr.h"

namespace {

using ttwalk::LoopLinks;
using ttwalk::Marks;
using ttwalk::ShellLinks;
using ttwalk::TreeWalk;
using ttwalk::Visit;

// Codes of a shell and a loop met twice.
template <class Links>
constexpr int kNestCode = 0;
template <>
constexpr int kNestCode<ShellLinks> = 513;
template <>
constexpr int kNestCode<LoopLinks> = 320;

// The check walk: a record's nested tree, then its sibling chain, each
// sibling's nested tree in turn. A record met again is reported; with repair
// the link to it is cut.
template <class Links>
class NestWalk {
 public:
  using Rec = typename Links::Rec;
  NestWalk(JsApplTopTable* tt, JsListObj* list, int repair)
      : tt_(tt), list_(list), repair_(repair), marks_(JkTtCount(list)) {}
  bool ok() const { return marks_.ok(); }
  void Start(int i) { marks_.Mark(i); }

  int Trace(int idx, int depth) {
    if (depth > ttwalk::kMaxNestDepth) return 1;
    Rec* rec = Read(idx);
    if (!rec) return 0;
    int st = FollowIn(rec, depth);
    if (st != 0) return st;
    for (Rec* cur = rec; Links::Next(cur) >= 0;) {
      const int nx = Links::Next(cur);
      if (nx >= JkTtCount(list_)) return 0;  // names no record: the branch ends
      if (!marks_.Mark(nx)) return Found(nx, &Links::Next(cur), cur);
      Rec* sib = Read(nx);
      if (!sib) return 0;
      if ((st = FollowIn(sib, depth)) != 0) return st;
      cur = sib;
    }
    return 0;
  }

 private:
  Rec* Read(int idx) {
    Rec* rec = nullptr;
    if (idx < 0 || idx >= JkTtCount(list_) || JkTtGetPtr(list_, idx, &rec) != 0) return nullptr;
    return rec->mod == JK_TT_DELETED ? nullptr : rec;
  }

  int FollowIn(Rec* rec, int depth) {
    const int in = Links::In(rec);
    if (in < 0 || in >= JkTtCount(list_)) return 0;
    if (!marks_.Mark(in)) return Found(in, &Links::In(rec), rec);
    return Trace(in, depth + 1);
  }

  int Found(int idx, int* link, Rec* holder) {
    PuErrSet(3, kNestCode<Links>, tt_, idx);
    if (!repair_) return 1;
    *link = -1;
    JkTtTouch(holder);
    return 0;
  }

  JsApplTopTable* tt_;
  JsListObj* list_;
  int repair_;
  Marks marks_;
};

template <class Links>
int ChkNest(JsApplTopTable* tt, JsListObj* list, int start, int repair) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "the nesting check of shells or loops");
  NestWalk<Links> walk(tt, list, repair);
  if (!walk.ok()) return 1;
  walk.Start(start);
  return walk.Trace(start, 0);
}

}  // namespace

int JkShlChkNest(JsApplTopTable* tt, int s0, int repair) {
  return ChkNest<ShellLinks>(tt, tt ? tt->tbl_shell : nullptr, s0, repair);
}

int JkLoopChkNest(JsApplTopTable* tt, int l0, int repair) {
  return ChkNest<LoopLinks>(tt, tt ? tt->tbl_loop : nullptr, l0, repair);
}

int JkLoopIsReachable(JsListObj* loops, int from, int target, int* found) {
  if (!found) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkLoopIsReachable");
  *found = 0;
  Marks marks(JkTtCount(loops));
  if (!marks.ok()) return 1;
  bool stopped = false;
  const int st = TreeWalk<LoopLinks>(
      loops, from, &marks, [&](int idx, JsLoop*) { return idx == target ? Visit::kStop : Visit::kGo; }, &stopped, 0);
  *found = stopped ? 1 : 0;
  return st;
}

int JkShapeHasVtx(JsApplTopTable* tt, int shape, int vtx, int* shell, int* face, int* found) {
  if (shell) *shell = -1;
  if (face) *face = -1;
  if (found) *found = 0;
  JsShape* shp = nullptr;
  if (!tt || !found || JkTtGetPtr(tt->tbl_shape, shape, &shp) != 0) return 1;
  if (shp->mod == JK_TT_DELETED) return 0;
  return ttwalk::ShellTreeLoops(tt, shp->shl_indx, [&](int s, int f, int, JsLoop* lp) {
    for (int p = 0; p < JkTtCount(lp->list_uvcv); ++p) {
      JsPreEdge* pe = nullptr;
      JsEdge* e = nullptr;
      if (JkTtGetPtr(lp->list_uvcv, p, &pe) != 0 || pe->mod == JK_TT_DELETED || pe->edg_indx < 0) continue;
      if (JkTtGetPtr(tt->tbl_edge, pe->edg_indx, &e) != 0 || e->mod == JK_TT_DELETED) continue;
      if (e->vertices[0] == vtx || e->vertices[1] == vtx) {
        *found = 1;
        if (shell) *shell = s;
        if (face) *face = f;
        return Visit::kStop;
      }
    }
    return Visit::kGo;
  });
}
