// The nesting walks of the table checks over shell and loop trees. Every walk
// marks what it has seen, so a damaged (cyclic) tree ends instead of looping,
// and nesting deeper than any sound table holds ends with a status.
#include "table/check/TtChkNest.h"

#include "core/JkMem.h"
#include "table/check/PuErr.h"

namespace {

// Nesting deeper than this is taken for a damaged table: the walks recurse
// once per level.
constexpr int kMaxNestDepth = 4096;

// One flag per record of a list, cleared at creation.
class Marks {
 public:
  explicit Marks(int n) : n_(n > 0 ? n : 0) {
    if (n_ > 0 && JkMemAlloc(static_cast<size_t>(n_), &flags_) == 0) JkMemZero(flags_, static_cast<size_t>(n_));
  }
  ~Marks() { JkMemFree(&flags_); }
  Marks(const Marks&) = delete;
  Marks& operator=(const Marks&) = delete;
  bool ok() const { return n_ == 0 || flags_ != nullptr; }
  // Marks i; false when it was marked already. Indices outside the list
  // count as met (they are never walked into).
  bool Mark(int i) {
    if (i < 0 || i >= n_ || flags_[i]) return false;
    flags_[i] = 1;
    return true;
  }

 private:
  int n_;
  char* flags_ = nullptr;
};

// The link fields of the two trees.
struct ShellLinks {
  using Rec = JsShell;
  static constexpr int kCode = 513;
  static int& Next(JsShell* r) { return r->shl_nxt; }
  static int& In(JsShell* r) { return r->shl_in; }
};
struct LoopLinks {
  using Rec = JsLoop;
  static constexpr int kCode = 320;
  static int& Next(JsLoop* r) { return r->lp_nxt; }
  static int& In(JsLoop* r) { return r->lp_in; }
};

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
    if (depth > kMaxNestDepth) return 1;
    Rec* rec = Read(idx);
    if (!rec) return 0;
    int st = FollowIn(rec, depth);
    if (st != 0) return st;
    for (Rec* cur = rec; Links::Next(cur) >= 0;) {
      const int nx = Links::Next(cur);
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
    if (in < 0) return 0;
    if (!marks_.Mark(in)) return Found(in, &Links::In(rec), rec);
    return Trace(in, depth + 1);
  }

  int Found(int idx, int* link, Rec* holder) {
    PuErrSet(3, Links::kCode, tt_, idx);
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
  if (!tt) return 1;
  NestWalk<Links> walk(tt, list, repair);
  if (!walk.ok()) return 1;
  walk.Start(start);
  return walk.Trace(start, 0);
}

// What a visitor of TreeWalk answers for a record.
enum class Visit { kGo, kSkip, kStop };

// Every record reached from root through the next and nested links, each
// once, a record before its nested tree; kSkip leaves out the record's
// nested tree and the rest of its chain. 1 when a record cannot be read or
// the nesting is too deep.
template <class Links, class Fn>
int TreeWalk(JsListObj* list, int root, Marks* marks, Fn&& visit, bool* stopped, int depth) {
  if (depth > kMaxNestDepth) return 1;
  for (int cur = root; cur >= 0 && !*stopped;) {
    if (!marks->Mark(cur)) return 0;
    typename Links::Rec* rec = nullptr;
    if (cur >= JkTtCount(list) || JkTtGetPtr(list, cur, &rec) != 0) return 1;
    const Visit v = visit(cur, rec);
    if (v == Visit::kStop) {
      *stopped = true;
      return 0;
    }
    if (v == Visit::kSkip) return 0;
    if (Links::In(rec) >= 0) {
      const int st = TreeWalk<Links>(list, Links::In(rec), marks, visit, stopped, depth + 1);
      if (st != 0) return st;
    }
    cur = Links::Next(rec);
  }
  return 0;
}

}  // namespace

int JkShlChkNest(JsApplTopTable* tt, int s0, int repair) {
  return ChkNest<ShellLinks>(tt, tt ? tt->tbl_shell : nullptr, s0, repair);
}

int JkLoopChkNest(JsApplTopTable* tt, int l0, int repair) {
  return ChkNest<LoopLinks>(tt, tt ? tt->tbl_loop : nullptr, l0, repair);
}

int JkLoopIsReachable(JsListObj* loops, int from, int target, int* found) {
  if (!found) return 1;
  *found = 0;
  Marks marks(JkTtCount(loops));
  if (!marks.ok()) return 1;
  bool stopped = false;
  const int st = TreeWalk<LoopLinks>(
      loops, from, &marks, [&](int idx, JsLoop*) { return idx == target ? Visit::kStop : Visit::kGo; }, &stopped,
      0);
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
  Marks shells(JkTtCount(tt->tbl_shell));
  Marks loops(JkTtCount(tt->tbl_loop));
  if (!shells.ok() || !loops.ok()) return 1;
  auto loopUses = [&](int, JsLoop* lp) {
    if (lp->mod == JK_TT_DELETED) return Visit::kSkip;
    for (int p = 0; p < JkTtCount(lp->list_uvcv); ++p) {
      JsPreEdge* pe = nullptr;
      JsEdge* e = nullptr;
      if (JkTtGetPtr(lp->list_uvcv, p, &pe) != 0 || pe->mod == JK_TT_DELETED || pe->edg_indx < 0) continue;
      if (JkTtGetPtr(tt->tbl_edge, pe->edg_indx, &e) != 0 || e->mod == JK_TT_DELETED) continue;
      if (e->vertices[0] == vtx || e->vertices[1] == vtx) return Visit::kStop;
    }
    return Visit::kGo;
  };
  int st = 0;
  bool stopped = false;
  const int walked = TreeWalk<ShellLinks>(tt->tbl_shell, shp->shl_indx, &shells, [&](int s, JsShell* shl) {
    if (shl->mod == JK_TT_DELETED) return Visit::kSkip;
    for (int f = 0; f < JkTtCount(shl->list_face); ++f) {
      JsFace* fc = nullptr;
      if ((st = JkTtGetPtr(shl->list_face, f, &fc)) != 0) return Visit::kStop;
      if (JkFaceGetMod(fc) == JK_TT_DELETED || fc->lp_indx < 0) continue;
      bool inFace = false;
      if ((st = TreeWalk<LoopLinks>(tt->tbl_loop, fc->lp_indx, &loops, loopUses, &inFace, 0)) != 0) {
        return Visit::kStop;
      }
      if (inFace) {
        *found = 1;
        if (shell) *shell = s;
        if (face) *face = f;
        return Visit::kStop;
      }
    }
    return Visit::kGo;
  }, &stopped, 0);
  return st != 0 ? st : walked;
}
