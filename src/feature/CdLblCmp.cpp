// Comparing topological labels.
#include "feature/CdLblCmp.h"

#include <algorithm>
#include <vector>

#include "common/DbMsg.h"
#include "feature/CdLblSame.h"
#include "feature/CdLblWords.h"
#include "om/OmLbl.h"

namespace {

const int* Past(const int* l) { return l && *l == kCdLblLeadMarker ? l + 1 : l; }

bool Empty(const int* l) { return !l || *l == 0; }

// Words of [p, end) equal to words of [q, qend).
bool SameWords(const int* p, const int* pe, const int* q, const int* qe) {
  return pe - p == qe - q && std::equal(p, pe, q);
}

// The generation of the part at p as its words, [g, ge); false when none.
bool Gen(const int* p, const int** g, const int** ge) {
  const int at = CdLblGenPos(p);
  if (at < 0) return false;
  *g = p + at;
  *ge = **g == kLblUid ? *g + 4 : *g + 1;
  return true;
}

// Past the one-word markers that do not change what a part names.
const int* Inner(const int* p) {
  for (int i = 0; i <= kLblMaxDepth && (*p == kLblSkip || *p == kLblParent); ++i) ++p;
  return p;
}

// Whether the parts at p and q hold the same words (past skip and parent
// words); false for a malformed part.
bool EqualParts(const int* p, const int* q) {
  p = Inner(p);
  q = Inner(q);
  const int* pe = CdLblPartEnd(p);
  const int* qe = CdLblPartEnd(q);
  return pe && qe && SameWords(p, pe, q, qe);
}

// The score of two first parts that are not equal word for word. Each
// step compares words only, so the score takes time linear in the labels.
int PartScore(const int* a, const int* b) {
  a = Inner(a);
  b = Inner(b);
  const int* ae = CdLblPartEnd(a);
  const int* be = CdLblPartEnd(b);
  if (!ae || !be) return kLblCmpNoMatch;
  if (SameWords(a, ae, b, be)) return kLblCmpEqual;
  if (!LblTypeMatch(*a, *b)) return kLblCmpNoMatch;
  // A face made from another is like its parent, and like its siblings.
  if (IsFaceType3(*a) && EqualParts(a + 1, b)) return kLblCmpSameFtr;
  if (IsFaceType3(*b) && EqualParts(a, b + 1)) return kLblCmpSameFtr;
  if (IsFaceType3(*a) && *a == *b) {
    if (!EqualParts(a + 1, b + 1)) return kLblCmpNoMatch;
    const int ap = CdLblEnd(a + 1), bp = CdLblEnd(b + 1);
    return a[1 + ap] == b[1 + bp] ? kLblCmpSamePlace : kLblCmpSameFtr;
  }
  if (*a == kLblEdge && *b == kLblEdge) {
    // One face in common is a likeness.
    const int* af[2] = {a + 1, nullptr};
    const int* bf[2] = {b + 1, nullptr};
    af[1] = *af[0] == kLblNone ? af[0] + 1 : CdLblPartEnd(af[0]);
    bf[1] = *bf[0] == kLblNone ? bf[0] + 1 : CdLblPartEnd(bf[0]);
    for (const int* x : af)
      for (const int* y : bf)
        if (*x != kLblNone && *y != kLblNone && EqualParts(x, y)) return kLblCmpSameFtr;
    return kLblCmpNoMatch;
  }
  const int *ag, *age, *bg, *bge;
  if (!Gen(a, &ag, &age) || !Gen(b, &bg, &bge)) return kLblCmpNoMatch;
  if (*ag == kLblNone || !SameWords(ag, age, bg, bge)) return kLblCmpNoMatch;
  if (*a != *b) return kLblCmpSameFtr;
  const int* ap = CdLblPosCodePtr(a);
  const int* bp = CdLblPosCodePtr(b);
  return ap && bp && *ap == *bp ? kLblCmpSamePlace : kLblCmpSameFtr;
}

}  // namespace

int CdLblCmp(int mode, const int* a, const int* b, int* diff) {
  if (diff) *diff = -1;
  a = Past(a);
  b = Past(b);
  if (Empty(a) || Empty(b)) {
    if (diff) *diff = 0;
    return kLblCmpNoMatch;
  }
  int i = 0;
  while (a[i] != 0 && a[i] == b[i]) ++i;
  if (a[i] == b[i]) return kLblCmpEqual;
  if (diff) *diff = i;
  if (mode == 0) return kLblCmpNoMatch;
  const int s = PartScore(a, b);
  // Equal first parts with different tails (component words after a part
  // made from a pick path) are one entity in different places.
  return s == kLblCmpEqual ? kLblCmpSamePlace : s;
}

int CdObjLblLexCmp(const int* a, const int* b) {
  a = Past(a);
  b = Past(b);
  if (Empty(a) || Empty(b)) return Empty(a) == Empty(b) ? 0 : (Empty(a) ? -1 : 1);
  const int c = OmLblCmp(a, b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int CdLblSameEdge(const int* a, const int* b, int* same) {
  if (!a || !b || !same) return DbErrLog(kDbErrNullArg, "CdLblSameEdge");
  *same = 0;
  a = Past(a);
  b = Past(b);
  if (*a != kLblEdge || *b != kLblEdge || !CdLblPartEnd(a) || !CdLblPartEnd(b)) return 0;
  if (CdLblCmp(0, a, b, nullptr) == kLblCmpEqual) {
    *same = 1;
    return 0;
  }
  // The same faces in the other order, with the positions swapped with them.
  auto sides = [](const int* l, std::vector<int>* f1, std::vector<int>* f2, int pos[2]) {
    const int* p = l + 1;
    for (std::vector<int>* f : {f1, f2}) {
      const int* e = *p == kLblNone ? p + 1 : CdLblPartEnd(p);
      f->assign(p, e);
      p = e;
    }
    pos[0] = p[0];
    pos[1] = p[1];
  };
  std::vector<int> a1, a2, b1, b2;
  int ap[2], bp[2];
  sides(a, &a1, &a2, ap);
  sides(b, &b1, &b2, bp);
  *same = a1 == b2 && a2 == b1 && ap[0] == bp[1] && ap[1] == bp[0] ? 1 : 0;
  return 0;
}
