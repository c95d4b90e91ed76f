// The flexible-component move scope and the flexible path set it reads.
#include "assembly/JkAssemCtxMove.h"

#include <cmath>
#include <cstring>

#include "access/CdMatrix.h"
#include "access/CdXformGet.h"
#include "geom/GeomXform.h"
#include "pick/CdPickPath.h"

namespace JK::AssyCtx {

// Finds the transform the host has given a pick path and keeps it on the matrix stack for the life
// of a scope object. The constructor only looks it up in the shared static set, DoPush puts it on
// the stack, and the destructor takes one matrix off when enabled. An identity transform stands
// for nothing found and turns both push and pop into no-ops.
std::map<JsPickPath, JsFlexXform, JsPickPathLess> BinAttachedAssemOwnAtData::m_zFlexPathSet;

namespace {
// The entries of a path as bytes, its count clamped to the record.
size_t Bytes(const JsPickPath& p) {
  const int n = p.count < 0 ? 0 : (p.count > kJsPickPathMax ? kJsPickPathMax : p.count);
  return sizeof(int32_t) * static_cast<size_t>(n);
}

void SetIdentFlag(JsMat3* m) {
  bool ident = true;
  for (int r = 0; r < 3; ++r) {
    // For a rotation the diagonal is enough: with 1 in all three places no off-diagonal term can
    // remain.
    if (std::fabs(m->m[r][r] - 1.0) >= 1e-12) ident = false;
    if (std::fabs(m->m[r][3]) >= 1e-12) ident = false;
  }
  m->ident = ident ? 1 : 0;
}
}  // namespace

bool JsPickPathLess::operator()(const JsPickPath& a, const JsPickPath& b) const {
  if (a.count != b.count) return a.count < b.count;
  // Byte order, not numeric order: on a little-endian machine 256 sorts before 1. The map needs
  // only a consistent order.
  return std::memcmp(a.ent, b.ent, Bytes(a)) < 0;
}

bool JsPickPathSame(const JsPickPath& a, const JsPickPath& b) {
  return a.count == b.count && std::memcmp(a.ent, b.ent, Bytes(a)) == 0;
}

JkAssemCtxMove::JkAssemCtxMove(const JsPickPath& path, int exact, int enable) : enable_(enable), xform_(JgIdentMat3) {
  const auto& set = BinAttachedAssemOwnAtData::m_zFlexPathSet;
  if (path.count < 2 || path.ent[0] != -1 || set.empty()) return;
  if (exact) {
    auto it = set.find(path);
    if (it == set.end()) return;
    xform_ = it->second.b;
  } else {
    const JsFlexXform* found = nullptr;
    int foundCount = -1;
    for (const auto& [key, value] : set) {
      if (JsPickPathSame(key, path)) {
        found = &value;
        break;
      }
      // For path [-1, 4, 7, 9], key [-1, 4, 7] beats [-1, 4] in whichever order they come.
      if (key.count > foundCount && CdPickPathInclude(&path, &key) == 0) {
        found = &value;
        foundCount = key.count;
      }
    }
    if (!found) return;
    JsMat3 inverse = JgIdentMat3, current = JgIdentMat3, left{};
    CdXformGet(3, &inverse);
    CdXformGet(1, &current);
    JkMat3Mult(&inverse, &found->a, &left);
    JkMat3Mult(&left, &current, &xform_);
  }
  SetIdentFlag(&xform_);
}

JkAssemCtxMove::~JkAssemCtxMove() {
  if (enable_) Recover();
}

void JkAssemCtxMove::DoPush() {
  if (xform_.ident) return;
  CdPushMat(&xform_);
  ++pushCount_;
}

void JkAssemCtxMove::Recover() {
  // The count stops a pop without a matching DoPush, such as a second Recover.
  if (xform_.ident || pushCount_ <= 0) return;
  CdPopMat();
  --pushCount_;
}

}  // namespace JK::AssyCtx
