#pragma once
// Bounded walks of the nesting trees of a table: a shape's shells (shl_nxt,
// shl_in) and a face's loops (lp_nxt, lp_in). Every walk marks what it has
// seen, so a damaged (cyclic) tree ends instead of looping, and nesting
// deeper than any sound table holds ends with a status.
#include <cstddef>

#include "core/JkMem.h"
#include "table/TopTable.h"

namespace ttwalk {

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
  static int& Next(JsShell* r) { return r->shl_nxt; }
  static int& In(JsShell* r) { return r->shl_in; }
};
struct LoopLinks {
  using Rec = JsLoop;
  static int& Next(JsLoop* r) { return r->lp_nxt; }
  static int& In(JsLoop* r) { return r->lp_in; }
};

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

// Every live loop of the live faces of the shell tree from firstShell: a
// DELETED shell ends its chain, a DELETED loop its branch. visit(shell, face
// position, loop, loop record) answers kStop to end the walk. 1 when a record
// cannot be read, a work block cannot be made or the nesting is too deep.
template <class Fn>
int ShellTreeLoops(JsApplTopTable* tt, int firstShell, Fn&& visit) {
  Marks shells(JkTtCount(tt->tbl_shell));
  Marks loops(JkTtCount(tt->tbl_loop));
  if (!shells.ok() || !loops.ok()) return 1;
  int st = 0;
  bool stopped = false;
  const int walked = TreeWalk<ShellLinks>(
      tt->tbl_shell, firstShell, &shells,
      [&](int s, JsShell* shl) {
        if (shl->mod == JK_TT_DELETED) return Visit::kSkip;
        for (int f = 0; f < JkTtCount(shl->list_face); ++f) {
          JsFace* fc = nullptr;
          if ((st = JkTtGetPtr(shl->list_face, f, &fc)) != 0) return Visit::kStop;
          if (JkFaceGetMod(fc) == JK_TT_DELETED || fc->lp_indx < 0) continue;
          bool inner = false;
          st = TreeWalk<LoopLinks>(
              tt->tbl_loop, fc->lp_indx, &loops,
              [&](int l, JsLoop* lp) {
                if (lp->mod == JK_TT_DELETED) return Visit::kSkip;
                return visit(s, f, l, lp);
              },
              &inner, 0);
          if (st != 0 || inner) return Visit::kStop;
        }
        return Visit::kGo;
      },
      &stopped, 0);
  return st != 0 ? st : walked;
}

}  // namespace ttwalk
