// The display-data management of faces (message 101 by its codes, and the
// default branch by face index for the loops) and the registration of the
// face's display, pick and display-data messages.
#include <cstddef>
#include <cstring>

#include "access/CdDispIdx.h"
#include "feature/CdFixIdx.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"
#include "part/CdFaceDisp.h"
#include "part/CdFaceDispInt.h"
#include "part/CdFaceEdgeInt.h"
#include "part/CdFaceFacet.h"
#include "part/CdLoopInt.h"
#include "tess/CdTriVtx2.h"

using namespace Halvern::Tarvo::Db::FaceDisp;
using Halvern::Tarvo::Db::FaceEdge::ClassOfIdx;

namespace {

using R = JsCdFace;
constexpr int kKindDisp = 0;  // the placeholder kinds
constexpr int kKindVtx = 1;
constexpr uint32_t kFlagBackedUp = 1;  // object flags: bit 0 set and bit 1 clear skip the default branch
constexpr uint32_t kFlagChanged = 2;

// fn on the index word at offset at of the face's record, written back
// after (the record looked up again, a mark may move it).
template <class F>
int OnWord(JsObjHandle* h, size_t at, F fn) {
  if (OmUpdHandle(h) != 0) return 1;
  int v = 0;
  std::memcpy(&v, static_cast<char*>(h->obj->record) + at, sizeof(v));
  const int st = fn(&v);
  if (OmUpdHandle(h) != 0) return 1;
  std::memcpy(static_cast<char*>(h->obj->record) + at, &v, sizeof(v));
  return st;
}

void MarkProc(int index, int32_t mark) {
  JsObjHandle o{index, nullptr, 0};
  if (index >= 1 && OmUpdHandle(&o) == 0) o.obj->procIdx = mark;
}

constexpr size_t kDispAt[3] = {offsetof(R, idx_tri), offsetof(R, idx_vtx), offsetof(R, idx_disp)};

// The default branch: the vertex buffers removed, the display data zeroed,
// idx_disp mended and zeroed.
int ZeroDefault(JsObjHandle* h) {
  if (JgOmSkipAutoBackup && (h->obj->flags & kFlagBackedUp) && !(h->obj->flags & kFlagChanged)) return 0;
  // The zeroing removes the face's vertex buffers too.
  if (int st = CdFaceZeroFct(h, 0)) return st;
  if (int st = OnWord(h, offsetof(R, idx_disp), [&](int* v) { return CdFixIdx(h, kCdFixAnyClass, v); })) return st;
  int touched = 0;
  return OnWord(h, offsetof(R, idx_disp), [&](int* v) { return CdDispIdxZero(h, v, &touched); });
}

// Message 101: word 1 points to the code, or is null.
int ZeroDisp(JsObjHandle* h, JsObjMsg* msg) {
  const auto* codeP = reinterpret_cast<const int*>(msg->arg1);
  if (!codeP) return ZeroDefault(h);
  const R r = *Face(h);
  int touched = 0;
  int st = 0;
  switch (*codeP) {
    case kCdFaceDispVtxRefresh:
      if (ClassOfIdx(r.idx_vtx) != kCdClsTriVtx2) return 0;
      {
        JsObjHandle vtx{r.idx_vtx, nullptr, 0};
        return CdTriVtx2ZeroData(&vtx);
      }
    case kCdFaceDispMark:
    case kCdFaceDispMarkDelete:
      h->obj->procIdx = kCdFaceMarkNoSave;
      for (int idx : {r.idx_facets, r.idx_tri, r.idx_vtx, r.idx_disp}) MarkProc(idx, kCdFaceMarkNet);
      if (*codeP == kCdFaceDispMark) return 0;
      if ((st = CdFaceVBORemove(h))) return st;
      if ((st = OnWord(h, offsetof(R, idx_facets), [&](int* v) { return CdDispIdxPermDelete(h, v, &touched); })))
        return st;
      for (size_t at : kDispAt)
        if ((st = OnWord(h, at, [&](int* v) { return CdDispIdxDelete(h, v, &touched); }))) return st;
      return 0;
    case kCdFaceDispClear:
      if (r.idx_facets != -1) {
        R* w = Halvern::Tarvo::Db::Topo::Touch<R>(h);
        if (!w) return 1;
        w->idx_facets = -1;
      }
      for (size_t at : kDispAt)
        if ((st = OnWord(h, at, [&](int* v) { return CdDispIdxClear(h, v, &touched); }))) return st;
      return 0;
    case kCdFaceDispPlaceholders: {
      const int kinds[3] = {kKindDisp, kKindVtx, kKindDisp};
      for (int k = 0; k < 3; ++k)
        if ((st = OnWord(h, kDispAt[k], [&](int* v) { return CdDispPlaceholder(h, kinds[k], v); }))) return st;
      return 0;
    }
    case kCdFaceDispMarkNet:
      for (int idx : {r.idx_facets, r.idx_tri, r.idx_disp}) MarkProc(idx, kCdFaceMarkNetOut);
      if (ClassOfIdx(r.idx_vtx) != kCdClsTriVtx2) MarkProc(r.idx_vtx, kCdFaceMarkNetOut);
      return 0;
    default: return ZeroDefault(h);
  }
}

}  // namespace

int CdFaceZeroDispIdx(int index) {
  if (index < 1) return 0;
  try {
    JsObjHandle h{index, nullptr, 0};
    if (!Face(&h)) return 0;
    return ZeroDefault(&h);
  } catch (...) {
    return DbErrCaught("CdFaceZeroDispIdx");
  }
}

void CdFaceDispMsgSetup(int cls) {
  using Halvern::Tarvo::Db::FaceEdge::Guarded;
  CdFaceDispDrawSetup(cls);
  CdFacePickSetup(cls);
  OmMethodSet(cls, kOmMethodZeroDisp, Guarded<R, ZeroDisp>);
}
