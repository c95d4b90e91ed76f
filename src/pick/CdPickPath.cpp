// Pick-path relations and the entity word behind a path.
#include "pick/CdPickPath.h"

#include <algorithm>
#include <cmath>

#include "access/CdAsmCtx.h"
#include "access/CdMatrix.h"
#include "access/CdPathAct.h"
#include "common/DbMsg.h"
#include "disp/DispMatrix.h"

namespace {

// Compares and edits pick paths and computes the transform between the spaces of two paths. The
// three comparisons bound both counts with Sound before SameWords reads any words, then differ in
// which counts they accept and how many leading words must match.
bool Sound(const JsPickPath* p) { return p && p->count >= 0 && p->count <= kJsPickPathMax; }

// 0 when a's first n words equal b's, else 1.
int SameWords(const JsPickPath* a, const JsPickPath* b, int n) {
  return std::equal(a->ent, a->ent + n, b->ent) ? 0 : 1;
}

}  // namespace

int CdPickPathCmp(const JsPickPath* a, const JsPickPath* b) {
  if (!Sound(a) || !Sound(b) || a->count != b->count) return 1;
  return SameWords(a, b, a->count);
}

int CdPickPathCmp1(const JsPickPath* a, const JsPickPath* b) {
  if (!Sound(a) || !Sound(b) || a->count != b->count) return 1;
  // The clamp keeps two empty paths from giving a length of -1; they compare equal. {-2, 5, 9} and
  // {-2, 5, 12} also answer 0.
  return SameWords(a, b, std::max(a->count - 1, 0));
}

int CdPickPathCmp2(const JsPickPath* a, const JsPickPath* b) {
  if (!Sound(a) || !Sound(b) || b->count != a->count - 1) return 1;
  return SameWords(a, b, b->count);
}

int CdPickPathInclude(const JsPickPath* path, const JsPickPath* prefix) {
  if (!path || !prefix) return DbErrLog(kDbErrNullArg, "CdPickPathInclude");
  const int n = prefix->count;
  if (n < 0 || n > kJsPickPathMax || path->count > kJsPickPathMax) return DbErrLog(kDbErrBadArg, "CdPickPathInclude");
  if (n > path->count) return 1;
  return SameWords(prefix, path, n);
}

int CdPickPathAppendEnt(JsPickPath* path, int entity) {
  if (!path || path->count < 2 || entity < 0 || path->count >= kJsPickPathMax - 1) return 1;
  const int at = path->count;
  // The word behind the path is saved before its place is taken. With {-2, 5} and 40 behind it,
  // appending 9 gives {-2, 5, 9}, count 3, and 40 behind that.
  const int32_t old = path->ent[at];
  path->ent[at] = entity;
  path->ent[at + 1] = old;
  ++path->count;
  return 0;
}

namespace {
constexpr double kIdentTol = 1e-12;

bool NearIdentity(const JsMat3& m) {
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(m.m[i][i] - 1.0) > kIdentTol || std::fabs(m.m[i][3]) > kIdentTol) return false;
  }
  return true;
}
}  // namespace

int CdPickRefToTrg(const JsPickPath* path, const JsPickPath* refPath, JsMat3* mat) {
  try {
    if (!path || !refPath || !mat) return DbErrLog(kDbErrNullArg, "CdPickRefToTrg");
    JK::AssyCtx::JkAssemCtxFork fork;
    if (CdPickPathUpdate(path->count, path->ent) != 0) return 1;
    JsMat3 a = JgIdentMat3;
    diMatGetAct(&a);
    // The first matrix is already copied, so the context can be reset; the second path is then
    // activated without what the first one left there.
    fork.reset();
    if (CdPickPathAct(refPath->count, refPath->ent) != 0) return 1;
    JsMat3 b = JgIdentMat3;
    diMatGetAct(&b);
    JsMat3 inv{};
    if (CdInvMat(&b, &inv) != 0) return 1;
    JsMat3 out{};
    // The product takes a point out of path's space with A and into refPath's with the inverse of
    // B. If A shifts x by 10 and B by 4, the result shifts it by 6.
    if (diMultMat(&inv, &a, &out) != 0) return 1;
    out.ident = NearIdentity(out) ? 1 : 0;
    *mat = out;
    return 0;
  } catch (...) {
    return DbErrCaught("CdPickRefToTrg");
  }
}
