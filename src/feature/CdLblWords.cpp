// The layout of a topological label's parts and the walks over them.
#include "feature/CdLblWords.h"

namespace {

// Markers whose part is a generation, a position and a counter.
bool IsEntity(int w) {
  switch (w) {
    case kLblShell:
    case kLblFace:
    case kLblLoop:
    case kLblVertex:
    case kLblGeom:
    case kLblSketchGeom:
    case kLblPoint:
    case kLblFtrFace:
    case kLblBody: return true;
    default: return false;
  }
}

// Markers of one word whose label is the part after them.
bool IsWrapper(int w) { return w == kLblSkip || w == kLblLead || w == kLblParent; }

// Markers whose part is a parent part, a position and a counter.
bool HasParentPart(int w) { return w == kLblDerived || w == kLblMerged; }

// One past the generation at p: -16 and three non-zero words, or one word
// that is a feature index or kLblNone.
const int* GenEnd(const int* p) {
  if (*p == kLblUid) {
    for (int i = 1; i <= 3; ++i)
      if (p[i] == 0) return nullptr;
    return p + 4;
  }
  if (*p == kLblNone || *p > 0) return p + 1;
  return nullptr;
}

// Two non-zero words (a position and a counter) at p: one past them.
const int* TwoWords(const int* p) {
  if (!p || p[0] == 0 || p[1] == 0) return nullptr;
  return p + 2;
}

const int* PartEnd(const int* p, int depth) {
  if (!p || *p == 0 || depth > kLblMaxDepth) return nullptr;
  const int w = *p;
  if (IsWrapper(w)) return PartEnd(p + 1, depth + 1);
  if (IsEntity(w)) {
    const int* g = GenEnd(p + 1);
    return g ? TwoWords(g) : nullptr;
  }
  if (HasParentPart(w)) return TwoWords(PartEnd(p + 1, depth + 1));
  if (w == kLblEdge) {
    const int* q = p + 1;
    for (int side = 0; side < 2; ++side) {
      q = *q == kLblNone ? q + 1 : PartEnd(q, depth + 1);
      if (!q) return nullptr;
    }
    return TwoWords(q);
  }
  if (w == kLblCompound) {
    const int* q = GenEnd(p + 1);
    if (!q || *q < 1) return nullptr;
    const int n = *q++;
    for (int i = 0; i < n; ++i)
      if (q[i] == 0) return nullptr;
    return q + n;
  }
  return nullptr;
}

// The first part at or inside p that carries a generation, past wrappers
// and parent parts; null when none.
const int* GenPart(const int* p, int depth) {
  if (!p || *p == 0 || depth > kLblMaxDepth) return nullptr;
  if (IsWrapper(*p) || HasParentPart(*p)) return GenPart(p + 1, depth + 1);
  if (IsEntity(*p) || *p == kLblCompound) return p;
  return nullptr;
}

}  // namespace

const int* CdLblPartEnd(const int* p) { return PartEnd(p, 0); }

int CdLblEnd(const int* label) {
  const int* e = PartEnd(label, 0);
  return e ? static_cast<int>(e - label) : -1;
}

int IsValidLbl(const int* words) { return PartEnd(words, 0) ? 1 : 0; }

int IsFaceType(int word) {
  return word == kLblFace || word == kLblCompound || IsFaceType3(word) || word == kLblFtrFace;
}

int IsFaceType3(int word) { return HasParentPart(word) ? 1 : 0; }

int LblTypeMatch(int a, int b) { return a == b || (IsFaceType(a) && IsFaceType(b)) ? 1 : 0; }

int CdLblGetPar(const int* label) {
  if (!label) return -1;
  return (*label == kLblParent || HasParentPart(*label)) && PartEnd(label, 0) ? 1 : -1;
}

int CdLblGenPos(const int* label) {
  if (!PartEnd(label, 0)) return -1;
  const int* p = GenPart(label, 0);
  return p ? static_cast<int>(p + 1 - label) : -1;
}

const int* CdLblPosCodePtr(const int* label) {
  if (!label) return nullptr;
  const int* p = label;
  while (IsWrapper(*p)) ++p;
  const int* end = PartEnd(p, 0);
  if (!end) return nullptr;
  if (IsEntity(*p) || HasParentPart(*p)) return end - 2;
  return nullptr;
}

int* CdLblPosCodePtr(int* label) { return const_cast<int*>(CdLblPosCodePtr(static_cast<const int*>(label))); }

int CdLblPosCode(const int* label) {
  const int* p = CdLblPosCodePtr(label);
  return p ? *p : kLblNone;
}

int* CdLblCounterPtr(int* label) {
  int* p = CdLblPosCodePtr(label);
  return p ? p + 1 : nullptr;
}

int CdLblFtrUid(const int* label, int32_t uid[3]) {
  if (!uid) return -1;
  uid[0] = uid[1] = uid[2] = 0;
  const int* p = label;
  while (p && *p != 0) {
    const int* g = GenPart(p, 0);
    if (g && g[1] == kLblUid && PartEnd(g, 0)) {
      uid[0] = g[2];
      uid[1] = g[3];
      uid[2] = g[4];
      return 0;
    }
    const int* end = PartEnd(p, 0);
    if (!end) return -1;
    // An edge names its faces' features: look inside its parts too.
    if (*p == kLblEdge && p[1] != kLblNone) {
      if (CdLblFtrUid(p + 1, uid) == 0) return 0;
    }
    p = end;
  }
  return -1;
}

int CdLblHasUid(const int* label, const int32_t uid[3]) {
  if (!label || !uid) return 0;
  for (const int* p = label; *p != 0; ++p)
    if (p[0] == kLblUid && p[1] == uid[0] && p[1] != 0 && p[2] == uid[1] && p[2] != 0 && p[3] == uid[2]) return 1;
  return 0;
}
