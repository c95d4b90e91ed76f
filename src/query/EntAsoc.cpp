// The walk that collects the entities of one kind below an entity. Chains of
// shells and loops are walked in loops, not by recursion along their links,
// so that a face with thousands of holes cannot exhaust the call stack.
#include "query/EntAsoc.h"

#include <vector>

#include "query/TtFilter.h"
#include "table/TopoErr.h"

namespace {

// The filter's record test for each kind the walk fetches; a null filter
// skips DELETED records only.
int FilterTest(JsTtfFilter* f, JsShape* r, int* skip) { return JkTtfTestShp(f, r, skip); }
int FilterTest(JsTtfFilter* f, JsShell* r, int* skip) { return JkTtfTestShl(f, r, skip); }
int FilterTest(JsTtfFilter* f, JsFace* r, int* skip) { return JkTtfTestFc(f, r, skip); }
int FilterTest(JsTtfFilter* f, JsLoop* r, int* skip) { return JkTtfTestLp(f, r, skip); }
int FilterTest(JsTtfFilter* f, JsPreEdge* r, int* skip) { return JkTtfTestPe(f, r, skip); }
int FilterTest(JsTtfFilter* f, JsEdge* r, int* skip) { return JkTtfTestEdg(f, r, skip); }

// The nesting depth a step into an inner shell or loop raises, kept so that
// the siblings of the chain are walked at the depth they were reached at.
class DepthKeep {
 public:
  explicit DepthKeep(JsTtfRelations* rel) : rel_(rel), depth_(rel ? rel->depth : -1) {}
  void Restore() const {
    if (rel_ && depth_ >= 0) rel_->depth = depth_;
  }

 private:
  JsTtfRelations* rel_;
  int depth_;
};

bool IsBelowShell(int to) { return to == JK_TT_SHELL || (to >= JK_TT_FACE && to <= JK_TT_VERTEX); }
bool IsLoopOrBelow(int to) { return to >= JK_TT_LOOP && to <= JK_TT_VERTEX; }
bool IsEdgeOrVertex(int to) { return to == JK_TT_EDGE || to == JK_TT_VERTEX; }

class Walk {
 public:
  Walk(JsApplTopTable* tt, int to, JsTtfFilter* filter, JsListObj* list)
      : tt_(tt), to_(to), filter_(filter), list_(list) {}

  int Visit(int kind, const JsXRef2& ref);
  int Child(int kind, void* parent, const JsXRef2& ref);

 private:
  // The members of a chain from first, fetched and tested in chain order; a
  // skipped member ends it, and without alongChain only first is taken. A
  // nesting deeper, or a chain longer, than the list: the alert given.
  template <class Rec, class NextFn>
  int Gather(JsListObj* recs, int first, int depth, bool alongChain, int deepErr, int longErr, NextFn next,
             std::vector<int>* chain) {
    const int limit = JkTtCount(recs);
    if (depth > limit) return TopoErrLog(deepErr, "JkTopTabGetAsoc2");
    for (int cur = first; cur >= 0;) {
      if (static_cast<int>(chain->size()) >= limit) return TopoErrLog(longErr, "JkTopTabGetAsoc2");
      Rec* rec = nullptr;
      int st = JkTtGetPtr(recs, cur, &rec);
      if (st != 0) return st;
      int skip = 0;
      if ((st = FilterTest(filter_, rec, &skip)) != 0) return st;
      if (skip) break;
      chain->push_back(cur);
      if (!alongChain) break;
      if ((st = next(filter_, rec, &cur)) != 0) return st;
    }
    return 0;
  }
  int Emit(int kind, const JsXRef2& ref);
  int ShellChain(const JsXRef2& ref, int depth);
  int LoopChain(const JsXRef2& ref, int depth);
  int Shape(const JsXRef2& ref);
  int Face(const JsXRef2& ref);
  int PreEdge(const JsXRef2& ref);
  int Edge(const JsXRef2& ref);

  JsApplTopTable* tt_;
  int to_;
  JsTtfFilter* filter_;
  JsListObj* list_;
};

int Walk::Emit(int kind, const JsXRef2& ref) {
  if (kind != to_ || !list_) return 0;
  const int es = list_->elemSize;
  if (IsEdgeOrVertex(kind) && list_->kind == 0) {
    // A keyed list holds each entity under its own index; -1 is no entity.
    if (ref.b < 0) return 0;
    if (es == 4) return JkListIns(list_, ref.b, &ref.b);
    if (es == 8) return JkListIns(list_, ref.b, &ref);
    return JkListSizeError();
  }
  if (IsEdgeOrVertex(kind) && es == 4) return JkListSet(list_, list_->count, &ref.b);
  if (es == 8) return JkListSet(list_, list_->count, &ref);
  return JkListSizeError();
}

// A chain visited from its first member: members are fetched and tested in
// chain order (a skipped member ends the chain, as nothing after it is
// reached), then handled last first: what is nested in each, then the
// member itself. This is the order of a walk that visits the rest of the
// chain before the member's own entities.
int Walk::ShellChain(const JsXRef2& ref, int depth) {
  std::vector<int> chain;
  const int st0 = Gather<JsShell>(tt_->tbl_shell, ref.b, depth, IsBelowShell(to_), TOPO_ERR_SHELL_TREE,
                                  TOPO_ERR_SHELL_CHAIN, JkTtfGetShlNxt, &chain);
  if (st0 != 0) return st0;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    JsShell* shl = nullptr;
    int st = JkTtGetPtr(tt_->tbl_shell, *it, &shl);
    if (st != 0) return st;
    if (IsBelowShell(to_)) {
      const DepthKeep kept(filter_ ? &filter_->shl : nullptr);
      int in = -1;
      if ((st = JkTtfGetShlIn(filter_, shl, &in)) != 0) return st;
      if (in >= 0) {
        if ((st = ShellChain({ref.a, in}, depth + 1)) != 0) return st;
        kept.Restore();
      }
      if ((st = JkTtGetPtr(tt_->tbl_shell, *it, &shl)) != 0) return st;
    }
    if (to_ == JK_TT_SHELL) {
      if ((st = Emit(JK_TT_SHELL, {ref.a, *it})) != 0) return st;
    } else if (IsBelowShell(to_)) {
      const int n = JkTtCount(shl->list_face);
      for (int f = 0; f < n; ++f) {
        // Each step may grow the result list, never the shell list.
        if ((st = Child(JK_TT_FACE, shl, {*it, f})) != 0) return st;
      }
    }
  }
  return 0;
}

int Walk::LoopChain(const JsXRef2& ref, int depth) {
  std::vector<int> chain;
  const int st0 = Gather<JsLoop>(tt_->tbl_loop, ref.b, depth, IsLoopOrBelow(to_), TOPO_ERR_LOOP_TREE,
                                 TOPO_ERR_LOOP_TREE, JkTtfGetLpNxt, &chain);
  if (st0 != 0) return st0;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    JsLoop* lp = nullptr;
    int st = JkTtGetPtr(tt_->tbl_loop, *it, &lp);
    if (st != 0) return st;
    if (!IsLoopOrBelow(to_)) continue;
    const DepthKeep kept(filter_ ? &filter_->lp : nullptr);
    int in = -1;
    if ((st = JkTtfGetLpIn(filter_, lp, &in)) != 0) return st;
    if (in >= 0) {
      if ((st = LoopChain({ref.a, in}, depth + 1)) != 0) return st;
      kept.Restore();
    }
    if (to_ == JK_TT_LOOP) {
      if ((st = Emit(JK_TT_LOOP, {ref.a, *it})) != 0) return st;
      continue;
    }
    if ((st = JkTtGetPtr(tt_->tbl_loop, *it, &lp)) != 0) return st;
    const int n = JkTtCount(lp->list_uvcv);
    for (int p = 0; p < n; ++p) {
      if ((st = Child(JK_TT_PEDGE, lp, {*it, p})) != 0) return st;
    }
  }
  return 0;
}

int Walk::Shape(const JsXRef2& ref) {
  JsShape* shp = nullptr;
  int st = JkTtGetPtr(tt_->tbl_shape, ref.b, &shp);
  if (st != 0) return st;
  int skip = 0;
  if ((st = FilterTest(filter_, shp, &skip)) != 0 || skip) return st;
  const int first = shp->shl_indx;
  if (first >= 0 && IsBelowShell(to_) && (st = ShellChain({ref.a, first}, 0)) != 0) return st;
  return Emit(JK_TT_SHAPE, ref);
}

int Walk::Face(const JsXRef2& ref) {
  JsShell* shl = nullptr;
  int st = JkTtGetPtr(tt_->tbl_shell, ref.a, &shl);
  if (st != 0) return st;
  int skip = 0;
  if ((st = FilterTest(filter_, shl, &skip)) != 0 || skip) return st;
  return Child(JK_TT_FACE, shl, ref);
}

int Walk::PreEdge(const JsXRef2& ref) {
  JsLoop* lp = nullptr;
  int st = JkTtGetPtr(tt_->tbl_loop, ref.a, &lp);
  if (st != 0) return st;
  int skip = 0;
  if ((st = FilterTest(filter_, lp, &skip)) != 0 || skip) return st;
  return Child(JK_TT_PEDGE, lp, ref);
}

int Walk::Edge(const JsXRef2& ref) {
  JsEdge* edg = nullptr;
  int st = JkTtGetPtr(tt_->tbl_edge, ref.b, &edg);
  if (st != 0) return st;
  int skip = 0;
  if ((st = FilterTest(filter_, edg, &skip)) != 0 || skip) return st;
  if (to_ == JK_TT_VERTEX) {
    const int v0 = edg->vertices[0], v1 = edg->vertices[1];
    if ((st = Emit(JK_TT_VERTEX, {-1, v0})) != 0) return st;
    return Emit(JK_TT_VERTEX, {-1, v1});
  }
  return Emit(JK_TT_EDGE, ref);
}

int Walk::Child(int kind, void* parent, const JsXRef2& ref) {
  int st = 0, skip = 0;
  if (kind == JK_TT_FACE) {
    JsFace* fc = nullptr;
    if ((st = JkTtGetPtr(static_cast<JsShell*>(parent)->list_face, ref.b, &fc)) != 0) return st;
    if ((st = FilterTest(filter_, fc, &skip)) != 0 || skip) return st;
    const int loop = fc->lp_indx;
    if (IsLoopOrBelow(to_) && loop >= 0 && (st = LoopChain({-1, loop}, 0)) != 0) return st;
  } else if (kind == JK_TT_PEDGE) {
    JsPreEdge* pe = nullptr;
    if ((st = JkTtGetPtr(static_cast<JsLoop*>(parent)->list_uvcv, ref.b, &pe)) != 0) return st;
    if ((st = FilterTest(filter_, pe, &skip)) != 0 || skip) return st;
    if (IsEdgeOrVertex(to_) && (st = Edge({-1, pe->edg_indx})) != 0) return st;
  } else {
    return TopoErrLog(TOPO_ERR_BAD_ARG, "JkTopTabGetAsocTest");
  }
  if (kind != to_ || !list_) return 0;
  if (list_->elemSize != 8) return JkListSizeError();
  return JkListSet(list_, list_->count, &ref);
}

int Walk::Visit(int kind, const JsXRef2& ref) {
  switch (kind) {
    case JK_TT_SHAPE: return Shape(ref);
    case JK_TT_SHELL: return ShellChain(ref, 0);
    case JK_TT_FACE: return Face(ref);
    case JK_TT_LOOP: return LoopChain(ref, 0);
    case JK_TT_PEDGE: return PreEdge(ref);
    case JK_TT_EDGE: return Edge(ref);
    case JK_TT_VERTEX: return Emit(JK_TT_VERTEX, ref);
    default: return TopoErrLog(TOPO_ERR_BAD_ARG, "JkTopTabGetAsoc2");
  }
}

}  // namespace

int JkTopTabGetAsoc(JsApplTopTable* tt, int fromKind, const JsXRef2* ref, int toKind, JsListObj* list) {
  return JkTopTabGetAsoc2(tt, fromKind, ref, toKind, nullptr, list);
}

int JkTopTabGetAsoc2(JsApplTopTable* tt, int fromKind, const JsXRef2* ref, int toKind, JsTtfFilter* filter,
                     JsListObj* list) {
  if (!tt || !ref) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkTopTabGetAsoc2");
  try {
    return Walk(tt, toKind, filter, list).Visit(fromKind, *ref);
  } catch (...) {
    return TopoErrCaught("JkTopTabGetAsoc2");
  }
}

int JkTopTabGetAsocTest(JsApplTopTable* tt, int kind, void* parent, const JsXRef2* ref, int toKind, JsTtfFilter* filter,
                        JsListObj* list) {
  if (!tt || !parent || !ref) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkTopTabGetAsocTest");
  try {
    return Walk(tt, toKind, filter, list).Child(kind, parent, *ref);
  } catch (...) {
    return TopoErrCaught("JkTopTabGetAsocTest");
  }
}
