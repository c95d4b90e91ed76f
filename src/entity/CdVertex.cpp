// The vertex object (class 47): create, read, reset, its stored form and its
// handlers.
#include "entity/CdVertex.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "entity/CdPointMsg.h"
#include "entity/CdVertexEdge.h"
#include "common/DbMsg.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "access/CdIo.h"
#include "access/CdXform.h"
#include "feature/CdFixIdx.h"
#include "feature/CdObjCommon.h"
#include "feature/CdObjGeneric.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmEncode.h"
#include "om/OmIdxList.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "settings/CdPrt.h"
#include "table/TopTable.h"
#include "table/TtUtil.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PointMsg;

namespace {

using R = JsCdVertex;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kListKind = 253;
constexpr int kListEntries = 3;
constexpr int kMsgClassName = 15;  // "Vertex"
constexpr int kMsgPoint = 7;
constexpr int kMsgTol = 38;
constexpr int kMsgEdgeList = 100;
constexpr double kTolUnset = -1.0;
constexpr int kXformDone = 1;  // scratch word: moved in this traversal

// The label follows with the labels of the feature code.
int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  if (OmIdxMap(&Rec<R>(h)->edgeList) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

// Method 14: the edge-list index repaired when it names nothing live.
int IdxCheck(JsObjHandle* h, JsObjMsg*) {
  CdFixIdx(h, kCdFixAnyClass, &Rec<R>(h)->edgeList);
  return 0;
}

int Forward(JsObjHandle* h, JsObjMsg* msg) { return OmNetMsgIdx(Rec<R>(h)->edgeList, msg); }

int ClassNameV(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClassName); }

// The tolerance and point in the current unit, the edge-list object and,
// one level deeper, the edge objects it holds. The caller's depth is put
// back before the parent class shows its part, so that what follows is not
// indented by this vertex.
int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  CdPrtClass(msg, DumpLabel(kMsgClassName), h->idx);
  CdPrtValUnit(msg, DumpLabel(kMsgTol), r.tol);
  CdPrtPnt3Unit(msg, r.p, DumpLabel(kMsgPoint));
  FILE* f = DumpFile(msg);
  OmIndent(msg);
  std::fprintf(f, "%s = %d \n", DumpLabel(kMsgEdgeList), r.edgeList);
  const uint8_t depth = msg->depth;
  if (msg->depth > 0) --msg->depth;  // the manager indents more as the depth falls
  JsObjHandle list{r.edgeList, nullptr, 0};
  if (r.edgeList >= 1 && OmUpdHandle(&list) == 0) {
    for (int k = 0; k < r.edgeCount; ++k) {
      int32_t e = -1;
      if (OmBinIdxListGet(ActiveBin(), &list, k + 1, &e) != 0) break;
      OmIndent(msg);
      std::fprintf(f, "= %d\n", e);
    }
  }
  msg->depth = depth;
  std::fprintf(f, "\n\n");
  return DumpInherited(h, msg);
}

// The list goes first, then the vertex; the first failure is the answer.
int Delete(JsObjHandle* h, JsObjMsg*) {
  const int list = Rec<R>(h)->edgeList;
  const int st = list >= 1 ? OmDocObjDelIdx(JgOm, ActiveBin(), list) : 0;
  const int st2 = OmDocObjDel(JgOm, ActiveBin(), h);
  return st != 0 ? st : st2;
}

// Without a value to set, argument 2 receives {-1, table index}; with one,
// the table index is the second word of argument 2.
int TtRef(JsObjHandle* h, JsObjMsg* msg) {
  auto* ref = reinterpret_cast<int32_t*>(msg->arg2);
  if (!ref) return DbErrLog(kDbErrNullArg, "CdVertex method 44");
  if (msg->arg1 == 0) {
    ref[0] = -1;
    ref[1] = Rec<R>(h)->tableIdx;
    return 0;
  }
  Rec<R>(h)->tableIdx = ref[1];
  return 0;
}

// A vertex reached again through another edge of the same traversal is not
// moved twice. A scaling matrix makes a known tolerance unknown.
int Xform(JsObjHandle* h, JsObjMsg* msg) {
  auto* mat = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!mat) return DbErrLog(kDbErrNullArg, "CdVertex method 77");
  if (h->obj->tabEntry == kXformDone) return 0;
  if (Touch(h) != 0) return 1;
  const int st = ObjMsgFwdLinked(h, msg);
  if (st != 0) return st;
  if (OmUpdHandle(h) != 0) return 1;
  R* r = Rec<R>(h);
  CdXformPnt(mat, r->p);
  h->obj->tabEntry = kXformDone;
  if (r->tol >= 0.0 && CdMatIsScaled(mat)) r->tol = kTolUnset;
  return 0;
}

// The vertex record of an object of class 47 in the active bin; null (the
// class check reports) for any other.
R* Vertex(JsObjHandle* h) {
  if (OmBinObjClassErr(ActiveBin(), h, kCdVertexClass) != 0) return nullptr;
  if (!h->obj || !h->obj->record || h->obj->size < kSize) return nullptr;
  return Rec<R>(h);
}

}  // namespace

int CdVertexEdgeObjAdd(int* index) {
  if (!index) return DbErrLog(kDbErrNullArg, "CdVertexEdgeObjAdd");
  try {
    if (OmIdxListCreate(kListKind, kListEntries, index) != 0) return 1;
    const int list = *index;
    R r{};
    r.edgeList = list;
    r.tol = kTolUnset;
    if (AddRecord(kCdVertexClass, kCdVertexRevision, &r, kSize, index) != 0) {
      // The list would be nobody's.
      OmDocObjDelIdx(JgOm, ActiveBin(), list);
      *index = -1;
      return 1;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdVertexEdgeObjAdd");
  }
}

int CdVertexGet(JsObjHandle* h, JsVertex* vtx) {
  if (!h || !vtx) return DbErrLog(kDbErrNullArg, "CdVertexGet");
  try {
    const R* r = Vertex(h);
    if (!r) return 1;
    const R v = *r;
    vtx->pnt = JsPoint{v.p[0], v.p[1], v.p[2]};
    vtx->tol = v.tol;
    vtx->shape_indx = -1;
    JsListObj* edges = nullptr;
    if (ttutil::IntListMk(v.edgeCount, 2, &edges) != 0) return 1;
    JsObjHandle list{v.edgeList, nullptr, 0};
    for (int k = 0; k < v.edgeCount; ++k) {
      int32_t e = -1;
      int st = OmBinIdxListGet(ActiveBin(), &list, k + 1, &e);
      if (st == 0) st = JkListSet(edges, k, &e);
      if (st != 0) {
        JkListDel(&edges);
        return st;
      }
    }
    vtx->edges = edges;
    return 0;
  } catch (...) {
    return DbErrCaught("CdVertexGet");
  }
}

void CdVertexPnt(int index, double p[3]) {
  if (!p) {
    DbErrLog(kDbErrNullArg, "CdVertexPnt");
    return;
  }
  p[0] = p[1] = p[2] = 0.0;
  if (index < 1) return;
  JsObjHandle h{index, nullptr, 0};
  if (OmUpdHandle(&h) != 0 || !h.obj->record || h.obj->size < static_cast<int>(3 * sizeof(double))) return;
  std::memcpy(p, h.obj->record, 3 * sizeof(double));
}

int CdVertexGetEdges(int index, int* count, int** edges) {
  if (!count || !edges) return DbErrLog(kDbErrNullArg, "CdVertexGetEdges");
  *count = 0;
  *edges = nullptr;
  try {
    JsObjHandle h{index, nullptr, 0};
    if (int st = OmBinObjClassErr(ActiveBin(), &h, kCdVertexClass)) return st;
    if (!h.obj || !h.obj->record || h.obj->size < kSize) return 1;
    const R v = *Rec<R>(&h);
    const int n = v.edgeCount > 0 ? v.edgeCount : 0;
    int32_t* arr = nullptr;
    if (n > 0) {
      if (int st = JkMemAlloc(static_cast<size_t>(n) * sizeof(int32_t), reinterpret_cast<void**>(&arr))) return st;
    }
    // An array that cannot be filled from the list is not handed out.
    JsObjHandle list{v.edgeList, nullptr, 0};
    bool whole = n == 0 || OmUpdHandle(&list) == 0;
    for (int k = 0; whole && k < n; ++k) whole = OmBinIdxListGet(ActiveBin(), &list, k + 1, &arr[k]) == 0;
    if (!whole) {
      JkMemFree(reinterpret_cast<void**>(&arr));
      return 1;
    }
    *count = n;
    *edges = arr;
    return 0;
  } catch (...) {
    return DbErrCaught("CdVertexGetEdges");
  }
}

int CdVertexEdgeList(JsObjHandle* h, int* list) {
  if (!h || !list) return DbErrLog(kDbErrNullArg, "CdVertexEdgeList");
  *list = -1;
  const R* r = Vertex(h);
  if (!r) return 1;
  *list = r->edgeList;
  return 0;
}

int CdVertexEdgeResetParam(JsObjHandle* h) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdVertexEdgeResetParam");
  if (OmBinObjCheck(ActiveBin(), h, kCdVertexClass) != 0) return 0;
  if (!h->obj || !h->obj->record || h->obj->size < kSize || Rec<R>(h)->tol < 0.0) return 0;
  if (Touch(h) != 0) return 1;
  Rec<R>(h)->tol = kTolUnset;
  return 0;
}

int CdVertexIo(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  if (outEnc) *outEnc = nullptr;
  if (!head) return DbErrLog(kDbErrNullArg, "CdVertexIo");
  try {
    uint8_t version = 1;
    JsOmEncoder* e = nullptr;
    R* r = nullptr;
    if (OmEncodeInit(ctx, head, &version, 0, kSize, &e, &r) != 0) return 1;
    CdIoPnt3(e, r->p);
    CdIoDistMm(e, &r->tol);
    OmIoInt(e, &r->reserved);
    OmIoInt(e, &r->edgeList);
    OmIoShort(e, &r->edgeCount);
    return OmEncodeEnd(ctx, e, kSize, outRec, outSize, outEnc) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdVertexIo");
  }
}

void CdVertexClassSetup() {
  constexpr int c = kCdVertexClass;
  OmReviseSet(c, nullptr, kCdVertexRevision, kSize);
  OmIoSet(c, CdVertexIo);
  OmMethodSet(c, kOmMethodSize, FixedSize<kSize>);
  OmMethodSet(c, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(c, kOmMethodIdxCheck, Guarded<R, IdxCheck>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<R, Forward>);
  OmMethodSet(c, kOmMethodClassName, ClassNameV);
  OmMethodSet(c, kOmMethodTtAdd, Guarded<R, CdVertexTtAdd>);
  OmMethodSet(c, kOmMethodDelete, Guarded<R, Delete>);
  OmMethodSet(c, kOmMethodTtRef, Guarded<R, TtRef>);
  OmMethodSet(c, kOmMethodDim, CdObjDimAnswer3);
  OmMethodSet(c, kOmMethodXform, Guarded<R, Xform>);
}
