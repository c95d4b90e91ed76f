// The display's matrix stack and matrix operations.
#include "disp/DispMatrix.h"

#include <cstring>

#include "core/JkMatCore.h"
#include "core/JkMem.h"
#include "disp/DispInt.h"

namespace {

// Deep enough for nested assemblies and pick paths; a runaway push loop is
// refused instead of growing without end.
constexpr size_t kMaxDepth = 4096;

// Entries may be off by up to 1e-12, so a product that comes back to the identity with a little
// rounding can still get its ident flag.
bool IsIdentity(const JsMat3& m) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j)
      if (std::fabs(m.m[i][j] - (i == j ? 1.0 : 0.0)) > 1e-12) return false;
  return true;
}

// Saved block of diMatSave(void**): a tag, the depth, then the matrices.
struct SavedHead {
  uint32_t tag;
  uint32_t count;
};
// Written at the head of each saved block and checked by diMatRestore(const void*) before the
// count behind it is used.
constexpr uint32_t kSavedTag = 0x4D534156;  // "VASM"

}  // namespace

// Treats both matrices as having a fourth row 0 0 0 1. The result is built in r and written last,
// so out may be a or b.
void DiMatMul(const JsMat3& a, const JsMat3& b, JsMat3* out) {
  JsMat3 r{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) {
      // Only the last column takes a's translation, giving t = Ra * tb + ta: shifts of 1 and 2
      // along x combine to 3.
      double s = j == 3 ? a.m[i][3] : 0.0;
      for (int k = 0; k < 3; ++k) s += a.m[i][k] * b.m[k][j];
      r.m[i][j] = s;
    }
  }
  r.ident = IsIdentity(r) ? 1 : 0;
  *out = r;
}

// Inverts by cofactors over the determinant rather than by transposing, so scaled or sheared
// matrices work too. A refused matrix returns 1 and leaves out untouched; out may be a itself.
int DiMatInv(const JsMat3& a, JsMat3* out) {
  const double(*m)[4] = a.m;
  const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                     m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                     m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  if (!std::isfinite(det) || std::fabs(det) < 1e-300) return 1;
  JsMat3 r{};
  r.m[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det;
  r.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
  r.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
  r.m[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / det;
  r.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
  r.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
  r.m[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det;
  r.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
  r.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
  // The inverse's translation is -(inverse R) * t, so the nine entries above must be set first.
  // With scale 2 and t = (6, 0, 0) the entries are 0.5 and the translation is -3.
  for (int i = 0; i < 3; ++i) r.m[i][3] = -(r.m[i][0] * m[0][3] + r.m[i][1] * m[1][3] + r.m[i][2] * m[2][3]);
  r.ident = IsIdentity(r) ? 1 : 0;
  *out = r;
  return 0;
}

void DiMatApply(const JsMat3& m, const double in[3], double out[3]) {
  // The local result lets in and out be the same array; writing out directly would spoil
  // coordinates still to be read.
  double r[3];
  for (int i = 0; i < 3; ++i) r[i] = m.m[i][0] * in[0] + m.m[i][1] * in[1] + m.m[i][2] * in[2] + m.m[i][3];
  out[0] = r[0];
  out[1] = r[1];
  out[2] = r[2];
}

// Directions leave out the translation. The length is not restored, so a scaled matrix scales the
// direction as well.
void DiMatApplyDir(const JsMat3& m, const double in[3], double out[3]) {
  double r[3];
  for (int i = 0; i < 3; ++i) r[i] = m.m[i][0] * in[0] + m.m[i][1] * in[1] + m.m[i][2] * in[2];
  out[0] = r[0];
  out[1] = r[1];
  out[2] = r[2];
}

bool DiFinite(const double* v, int n) {
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(v[i])) return false;
  return true;
}

// Every change below keeps at least the base matrix on the stack.
const JsMat3& DiTop() { return DiSt().stack.back(); }

// The top is held in two further places, the recording state and the public variables. Each change
// of the stack has to end with this call, or they would keep the previous matrix.
void DiSyncMatrix() {
  const JsMat3& top = DiTop();
  GlRecStateGet()->matrix = top;
  YeDispPubVars::get(nullptr)->curMat = top;
}

static bool MatFinite(const JsMat3& m) { return DiFinite(&m.m[0][0], 12); }

int diMatSetAct(const JsMat3* m) {
  return DiGuard("diMatSetAct", [&] {
    if (!m) {
      DiErrLog(kDispErrNullArg, "diMatSetAct");
      return Rec("diMatSetAct").done(1);
    }
    if (!MatFinite(*m)) {
      DiErrLog(kDispErrNotFinite, "diMatSetAct");
      return Rec("diMatSetAct").done(1);
    }
    // Only the top entry changes, so a later pop still returns to the matrix below. The caller's
    // ident flag is stored as given, not worked out again.
    DiSt().stack.back() = *m;
    DiSyncMatrix();
    return Rec("diMatSetAct").done(0);
  });
}

int diMatGetAct(JsMat3* out) {
  return DiGuard("diMatGetAct", [&] {
    if (!out) {
      DiErrLog(kDispErrNullArg, "diMatGetAct");
      return 1;
    }
    *out = DiSt().stack.back();
    return 0;
  });
}

int diMatZero() {
  return DiGuard("diMatZero", [&] {
    // One identity stays behind as the base that DiTop() relies on. Stacks put aside by
    // diMatSave() are kept.
    DiSt().stack.assign(1, JgIdentMat3);
    DiSyncMatrix();
    return Rec("diMatZero").done(0);
  });
}

int diMatPush(const JsMat3* m) {
  return DiGuard("diMatPush", [&] {
    if (!m) {
      DiErrLog(kDispErrNullArg, "diMatPush");
      return Rec("diMatPush").done(1);
    }
    if (!MatFinite(*m)) {
      DiErrLog(kDispErrNotFinite, "diMatPush");
      return Rec("diMatPush").done(1);
    }
    auto& s = DiSt().stack;
    // The size counts the base matrix, so 4096 pushes fit and the next one is refused with the
    // stack unchanged.
    if (s.size() > kMaxDepth) {
      DiErrLog(kDispErrStackFull, "diMatPush", static_cast<int>(kMaxDepth));
      return Rec("diMatPush").done(1);
    }
    JsMat3 next;
    // Each entry holds the full product down to the base, so readers need only the top and a pop
    // needs no inverse.
    DiMatMul(s.back(), *m, &next);
    s.push_back(next);
    DiSyncMatrix();
    // The depth recorded is the number of pushes in force: size less the base, 0 when only the
    // base is left.
    return Rec("diMatPush").i(static_cast<int>(s.size()) - 1).done(0);
  });
}

int diMatPop() {
  return DiGuard("diMatPop", [&] {
    auto& s = DiSt().stack;
    // A size of 1 is the base alone, which must stay, so this counts as an empty stack.
    if (s.size() < 2) {
      DiErrLog(kDispErrStackEmpty, "diMatPop");
      return Rec("diMatPop").i(0).done(1);
    }
    s.pop_back();
    DiSyncMatrix();
    return Rec("diMatPop").i(static_cast<int>(s.size()) - 1).done(0);
  });
}

int diMatSave() {
  return DiGuard("diMatSave", [&] {
    // Saves nest: each call adds a copy, and diMatRestore() takes them back last first. The
    // current stack stays in use.
    DiSt().saved.push_back(DiSt().stack);
    return Rec("diMatSave").i(static_cast<int>(DiSt().saved.size())).done(0);
  });
}

int diMatSave(void** state) {
  return DiGuard("diMatSave", [&] {
    if (!state) {
      DiErrLog(kDispErrNullArg, "diMatSave");
      return Rec("diMatSave").done(1);
    }
    const auto& s = DiSt().stack;
    // Block layout: the head, then the matrices from base to top without a gap. diMatRestore(const
    // void*) reads the same layout, so both must change together.
    const size_t bytes = sizeof(SavedHead) + s.size() * sizeof(JsMat3);
    void* block = nullptr;
    if (JkMemAlloc(bytes, &block) != 0) return Rec("diMatSave").done(1);  // logged by the core memory
    SavedHead head{kSavedTag, static_cast<uint32_t>(s.size())};
    std::memcpy(block, &head, sizeof head);
    std::memcpy(static_cast<char*>(block) + sizeof head, s.data(), s.size() * sizeof(JsMat3));
    *state = block;
    return Rec("diMatSave").i(static_cast<int>(s.size())).done(0);
  });
}

int diMatRestore() {
  return DiGuard("diMatRestore", [&] {
    auto& saved = DiSt().saved;
    if (saved.empty()) {
      DiErrLog(kDispErrNoSave, "diMatRestore");
      return Rec("diMatRestore").done(1);
    }
    // The whole stack is replaced, so pushes and pops made since the save are undone together.
    DiSt().stack = saved.back();
    saved.pop_back();
    DiSyncMatrix();
    return Rec("diMatRestore").done(0);
  });
}

int DspSetMat() {
  return DiGuard("DspSetMat", [&] {
    DiSyncMatrix();
    return Rec("DspSetMat").done(0);
  });
}

int diMatRestore(const void* state) {
  return DiGuard("diMatRestore", [&] {
    SavedHead head{};
    if (state) std::memcpy(&head, state, sizeof head);
    // A null state leaves the head zeroed and is refused here. The count must include the base and
    // may reach 4097, the largest stack diMatPush can build.
    if (!state || head.tag != kSavedTag || head.count < 1 || head.count > kMaxDepth + 1) {
      DiErrLog(kDispErrNoSave, "diMatRestore");
      return Rec("diMatRestore").done(1);
    }
    // The new stack is complete before it replaces the old one. The block is only read: it stays
    // the caller's and can be restored again.
    std::vector<JsMat3> s(head.count);
    std::memcpy(s.data(), static_cast<const char*>(state) + sizeof head, head.count * sizeof(JsMat3));
    DiSt().stack = std::move(s);
    DiSyncMatrix();
    return Rec("diMatRestore").done(0);
  });
}

int diMultMat(const JsMat3* a, const JsMat3* b, JsMat3* out) {
  if (!a || !b || !out) return DiErrLog(kDispErrNullArg, "diMultMat");
  DiMatMul(*a, *b, out);
  return 0;
}

int diMultMat(const JsMat3* a, JsMat3* m) {
  if (!a || !m) return DiErrLog(kDispErrNullArg, "diMultMat");
  const JsMat3 b = *m;
  return diMultMat(a, &b, m);
}

// Compares the first cols columns: 4 takes in the translation, 3 stops at the rotation part. The
// tolerance is absolute, and the ident flags are not compared.
static int Differ(const JsMat3* a, const JsMat3* b, int cols) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < cols; ++j)
      if (std::fabs(a->m[i][j] - b->m[i][j]) > 1e-12) return 1;
  return 0;
}

int diMatCmp(const JsMat3* a, const JsMat3* b) {
  // Two null pointers compare as the same (0), one null as different (1).
  if (!a || !b) return a != b;
  return Differ(a, b, 4);
}

int diMatCmpRot(const JsMat3* a, const JsMat3* b) {
  if (!a || !b) return a != b;
  return Differ(a, b, 3);
}

int diMatrixEqual(const JsMat3* a, const JsMat3* b) {
  // A null is never equal here, not even to another null, so this is not the plain opposite of
  // diMatCmp.
  if (!a || !b) return 0;
  return Differ(a, b, 4) ? 0 : 1;
}

int diRotMat(JsMat3* m, const double origin[3], const double axis[3], double angle) {
  if (!m || !axis) return DiErrLog(kDispErrNullArg, "diRotMat");
  // A null origin means an axis through (0, 0, 0).
  const double o[3] = {origin ? origin[0] : 0, origin ? origin[1] : 0, origin ? origin[2] : 0};
  const double len = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
  // A non-finite origin would leave m all NaN; it is refused like the axis.
  JsMat3 r;
  if (!std::isfinite(len) || len < 1e-300 || !std::isfinite(angle) || !DiFinite(o, 3) ||
      JkMatMkXform(axis, o, angle, &r) != 0) {
    return DiErrLog(kDispErrNotFinite, "diRotMat");
  }
  // The rotation multiplies from the left, so it acts after what m already does. On the refusals
  // above m keeps its value.
  const JsMat3 old = *m;
  DiMatMul(r, old, m);
  return 0;
}

int diScaleMat(JsMat3* m, double s) {
  if (!m) return DiErrLog(kDispErrNullArg, "diScaleMat");
  if (!std::isfinite(s)) return DiErrLog(kDispErrNotFinite, "diScaleMat");
  // The translation column is left alone, so the scale acts before the shift: with s = 2, no
  // rotation and a shift of 5, x = 1 goes to 7, not 12.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m->m[i][j] *= s;
  m->ident = IsIdentity(*m) ? 1 : 0;
  return 0;
}

// Only records the switch; no matrix or normal is changed here.
int diNormalize(int on) { return Rec("diNormalize").i(on).done(0); }
