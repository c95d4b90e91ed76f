#pragma once
// Internal to the folder: the mesh block's record access, class tests and
// the display buffers a change of its members makes stale.
#include <cstdint>

#include "block/CdBlock.h"
#include "block/CdBlockMsgInt.h"
#include "block/YePin.h"
#include "core/JkMem.h"
#include "om/OmGrp.h"

namespace Halvern::Tarvo::Db::MeshBlock {

using BlockMsg::ActiveBin;
using BlockMsg::Touch;
using R = JsCdBlock;

inline R* Rec(JsObjHandle* h) { return BlockMsg::Rec<R>(h); }
// The record of a live block, else null (a wrong class logged by the
// object manager, a short record as a bad argument).
inline R* Checked(JsObjHandle* h) { return BlockMsg::Checked<R>(h, kCdBlockClass, "block: short record"); }
// The same without a log.
inline R* Quiet(JsObjHandle* h) {
  if (!h || h->idx < 1 || OmBinObjClassIdx(ActiveBin(), h->idx) != kCdBlockClass) return nullptr;
  if (OmUpdHandle(h) != 0 || !h->obj || !h->obj->record || h->obj->size < kCdBlockBytes) return nullptr;
  return Rec(h);
}

// A JkMemAlloc int array freed at scope exit.
struct IntList {
  int* p = nullptr;
  int n = 0;
  IntList() = default;
  IntList(const IntList&) = delete;
  IntList& operator=(const IntList&) = delete;
  ~IntList() { JkMemFree(&p); }
};

// The members of a group field (none for a field below 1).
inline int GroupList(int group, IntList* out) {
  if (group < 1) return 0;
  return OmDocGrpList(JgOm, ActiveBin(), group, &out->n, &out->p) != 0 ? 1 : 0;
}

// The class of object idx of the active bin (0 for none).
inline int ClassOf(int idx) { return idx >= 1 ? OmBinObjClassIdx(ActiveBin(), idx) : 0; }

// Drops the display buffers built from the block's members: the STL and
// pin-list buffers of a pin block (subclass 5), the group buffer of a
// polyline block (subclass 8).
void DropBuffers(JsObjHandle* block);

// The block's vertex arrays in single precision (CdBlockInqVtxFloat with
// tolerance 0; the points are the members', the two pointer arrays freed at
// scope exit).
struct VtxArrays {
  int n = 0;
  int* counts = nullptr;
  float** arrays = nullptr;
  VtxArrays() = default;
  VtxArrays(const VtxArrays&) = delete;
  VtxArrays& operator=(const VtxArrays&) = delete;
  ~VtxArrays() {
    JkMemFree(&counts);
    JkMemFree(&arrays);
  }
};
// Fills a; throws JK::JkException(JK::kYePinSrc, line) when it cannot.
void GetArrays(JsObjHandle* block, VtxArrays* a, int line);

// A pin object's half-edge count and its integer array, checked to hold
// 3 x count words.
struct StoredEdges {
  int count = 0;
  JsObjHandle array{-1, nullptr, 0};
};
// Reads pin object pinIdx; throws JK::JkException(JK::kYePinSrc, ...) for
// an index that names no pin, a count or array index it cannot read, or
// (arrayLine) an array that is no integer array of 3 x count words.
StoredEdges ReadPin(int pinIdx, int arrayLine);

// A pin's half-edges read straight from its integer array (the record
// pointer taken once, before a walk; w may be null when n is 0).
struct RawEdges {
  const int32_t* w;  // 3 x n words: next, twin, node
  int n;             // half-edges
  int EdgeCount() const { return n; }
  JK::Edge EdgeAt(int e) const {
    const int32_t* h = w + 3 * static_cast<long long>(e);
    return JK::Edge{h[0], h[1], h[2]};
  }
};

// The pin loader of the block operations: the block's mesh into *pin (the
// stored pin, or one built from its levels of detail or strips). 0; 1 for
// anything that fails or throws (pin as far as it got).
int LoadPin(JsObjHandle* block, JK::PIN* pin);

}  // namespace Halvern::Tarvo::Db::MeshBlock
