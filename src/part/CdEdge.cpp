// The edge object (class 46): its stored form, the upgrade of older
// revisions and the registrar with the handlers of its record.
#include "part/CdEdge.h"

#include <cstring>
#include <iterator>
#include <vector>

#include "access/CdDispIdx.h"
#include "access/CdErr.h"
#include "access/CdObjMsg.h"
#include "access/CdXform.h"
#include "access/DbRevise.h"
#include "access/JsObjGenAt.h"
#include "common/DbFtrVersion.h"
#include "core/JkScope.h"
#include "entity/CdVertex.h"
#include "entity/CdVertexEdge.h"
#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "access/CdIo.h"
#include "disp/DispPick.h"
#include "disp/DispPubVars.h"
#include "feature/CdObjCommon.h"
#include "feature/CdObjGeneric.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmEncode.h"
#include "om/OmIdxList.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmUndo.h"
#include "part/CdEdgeDispInt.h"
#include "part/CdEdgeInt.h"
#include "part/CdEdgeQuery.h"
#include "part/CdEdgeTt.h"
#include "part/CdFaceEdgeInt.h"
#include "pick/CdPickRec.h"
#include "settings/CdPrt.h"
#include "table/TopTable.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::FaceEdge;
using Halvern::Tarvo::Db::EdgeQ::ListEntries;

int JgCdEdgeListChk = 0;

namespace {

using R = JsCdEdge;
constexpr int kMsgClassName = 14;                                     // "Edge"
constexpr int kMsgType = 51, kMsgTypeOther = 52, kMsgTypeFirst = 53;  // 53, 54, 55: standard, seam, degenerate
constexpr int kMsgNumber = 1150, kMsgTol = 38, kMsgGeom = 34, kMsgBrep = 140, kMsgDisp = 109;
constexpr int kMsgShade0 = 1086, kMsgShade1 = 1095, kMsgVertex = 1361, kMsgPedges = 50;
constexpr int kKindDisp = 0;
constexpr int kKindShade = 5;
constexpr uint8_t kColourDefault = 7;
constexpr uint8_t kHidden = 255;
constexpr int kUndoMode = -27;
constexpr int kFeatureVersionUpperName = kFtrV2000;
constexpr uint8_t kFlagNoCount = 4;     // object-manager flag 4: the coedge count is not kept
constexpr uint8_t kFlagProtected = 16;  // object-manager flag 16: the curve is not transformed
constexpr int32_t kXformDone = 1;       // scratch word of a transform pass: moved already
constexpr int kUndoModified = -3;
constexpr double kTolUnknown = -1.0;
constexpr double kBoxEmptyMin = 1e20;
constexpr double kBoxEmptyMax = -1e20;
constexpr int kBoxModeCurve = -6;
// Modes of method 101.
constexpr int kCleanPolyline = 1, kCleanMark = -1, kCleanMarkCurve = -5, kCleanClearAll = -2;
constexpr int kCleanPlaceholders = -3, kCleanDelete = -6, kCleanMarkNet = -7;
// Processing marks of method 101.
constexpr int32_t kMarkObj = -9456790, kMarkNet = -9456789, kMarkGeom = -9456791, kMarkKept = -9456792;
constexpr int32_t kMarkNetOut = -9456793;

uint8_t* Bytes(R* r) { return reinterpret_cast<uint8_t*>(r); }

// Method 0: the stored size of the object's revision.
int StoredSize(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdEdge method 0");
  *size = CdEdgeRevSize(h->obj->revision);
  return 0;
}

int ClassNameE(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClassName); }

// Method 1: one line per field, the coedges one level deeper, then the
// inherited handler.
int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  CdPrtClass(msg, Label(kMsgClassName), h->idx);
  CdPrtLayer(msg, r.layer);
  const int typeMsg = r.type >= 0 && r.type <= 2 ? kMsgTypeFirst + r.type : kMsgTypeOther;
  CdPrtText(msg, Label(kMsgType), Label(typeMsg));
  CdPrtInt(msg, Label(kMsgNumber), r.number);
  CdPrtValUnit(msg, Label(kMsgTol), r.tol);
  CdPrtLim1(msg, r.domain);
  CdPrtIdx(msg, Label(kMsgGeom), r.geom);
  CdPrtIdx(msg, Label(kMsgBrep), r.brep);
  CdPrtIdx(msg, Label(kMsgDisp), r.disp);
  CdPrtIdx(msg, Label(kMsgShade0), r.shade[0]);
  CdPrtIdx(msg, Label(kMsgShade1), r.shade[1]);
  FILE* f = DumpFile(msg);
  for (int k = 0; k < 2; ++k) {
    OmIndent(msg);
    std::fprintf(f, "%s %d = %d\n", Label(kMsgVertex), k + 1, r.vertex[k]);
  }
  CdPrtInt(msg, "exact", r.exact);
  CdPrtInt(msg, "continuity", r.cont);
  OmIndent(msg);
  std::fprintf(f, "%s = %d \n", Label(kMsgPedges), r.pedgeList);
  std::vector<int> entries;
  if (r.pedgeList >= 1 && ListEntries(r.pedgeList, &entries) == 0) {
    const uint8_t depth = msg->depth;
    if (msg->depth > 0) --msg->depth;
    for (int e : entries) {
      OmIndent(msg);
      std::fprintf(f, "= %d\n", e);
    }
    msg->depth = depth;
  }
  CdPrtWireAt(msg, &r.wire);
  if (const int* lbl = OmLblPtr(h)) CdPrtLbl(lbl, msg);
  std::fprintf(f, "\n");
  return OmDocObjMsgInh2(JgOm, h->obj->bin, h, msg);
}

// Method 2: the stored indices through the copy's map, then the label.
int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0 || OmUpdHandle(h) != 0) return 1;
  R* r = Rec<R>(h);
  for (int32_t* w :
       {&r->brep, &r->vertex[0], &r->vertex[1], &r->geom, &r->disp, &r->pedgeList, &r->shade[0], &r->shade[1]}) {
    if (OmIdxMap(w) != 0) return 1;
  }
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

// Method 5: the display object, both shading data and the coedge list.
int Net(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  for (int idx : {r.disp, r.shade[0], r.shade[1], r.pedgeList}) {
    if (idx < 1) continue;
    if (int st = OmNetMsgIdx(idx, msg)) return st;
  }
  return 0;
}

// Method 22: the display object, both shading data, the coedge list, then
// the edge; the first failure is the answer. Each goes with its net, once,
// as the net message reaches them (what a copy of the edge's net made, its
// deletion frees): a damaged record naming one object twice, the edge
// itself, or an object with a net of its own (one naming the edge back
// included) still leaves nothing behind.
int Delete(JsObjHandle* h, JsObjMsg*) {
  const R r = *Rec<R>(h);
  const int self = h->idx;
  const int fields[] = {r.disp, r.shade[0], r.shade[1], r.pedgeList};
  if (int st = CdDelFieldNets(self, fields, std::size(fields))) return st;
  // A field whose net named the edge back has taken it already.
  return OmUpdHandle_Bin(Bin(), h) != 0 ? 0 : OmDocObjDel(JgOm, Bin(), h);
}

// One object error and alert 617 with the edge's index.
void CountErr(JsObjHandle* h) {
  ++JgOmObjError;
  CdErrInt(kDbErrEdgePedgeCount, h->idx);
}

// The coedge list checked against the stored count: repaired (the live
// coedges kept in their order, the count set) outside the corruption-only
// check, only reported inside it.
int PedgeCheck(JsObjHandle* h) {
  const R r = *Rec<R>(h);
  std::vector<int> entries;
  const bool noCount = (h->obj->flags & kFlagNoCount) != 0;
  if (JgDbCorruptionCheck) {
    if (ListEntries(r.pedgeList, &entries) != 0) {
      CountErr(h);
      return 0;
    }
    int live = 0;
    for (int e : entries) live += ClassOfIdx(e) == kCdClsCoedge ? 1 : 0;
    if (!noCount && live != r.pedgeCount) CountErr(h);
    return 0;
  }
  if (ListEntries(r.pedgeList, &entries) != 0) return 1;
  std::vector<int> live;
  for (int e : entries)
    if (ClassOfIdx(e) == kCdClsCoedge) live.push_back(e);
  if (noCount) {
    // Only entries of another class go.
    if (live.size() == entries.size()) return 0;
  } else if (static_cast<int>(live.size()) == r.pedgeCount && live.size() == entries.size()) {
    return 0;
  }
  JsObjHandle list{r.pedgeList, nullptr, 0};
  if (OmDocObjTouch(JgOm, Bin(), &list) != 0 || OmIdxListRemAll(&list) != 0) return 1;
  for (size_t k = 0; k < live.size(); ++k) {
    if (OmIdxListSet(&list, live[k], static_cast<int>(k) + 1, 2) != 0) return 1;
  }
  const bool countWrong = static_cast<int>(live.size()) != r.pedgeCount;
  if (!noCount && countWrong) {
    if (Touch(h) != 0 || OmUpdHandle(h) != 0) return 1;
    Rec<R>(h)->pedgeCount = static_cast<int16_t>(live.size());
  }
  if (noCount || countWrong) CountErr(h);
  return 0;
}

// Method 14: the model indices, the display indices outside the
// corruption-only check, then the coedge list while the list check is on.
int IdxCheck(JsObjHandle* h, JsObjMsg*) {
  static constexpr IdxRule kModel[] = {{offsetof(R, brep), kCdClsBrep},
                                       {offsetof(R, geom), kCdFixAnyClass},
                                       {offsetof(R, vertex), kCdClsVertex},
                                       {offsetof(R, vertex) + 4, kCdClsVertex},
                                       {offsetof(R, pedgeList), kCdClsIdxList}};
  if (FixModelIdx(h, kModel) != 0) return 1;
  if (!JgDbCorruptionCheck) {
    if (FixDispIdx(h, &Rec<R>(h)->disp, {kCdClsPntStream3}) != 0) return 1;
    if (FixDispIdx(h, &Rec<R>(h)->shade[0], {kCdClsShadeData}) != 0) return 1;
    if (FixDispIdx(h, &Rec<R>(h)->shade[1], {kCdClsShadeData}) != 0) return 1;
  }
  if (JgCdEdgeListChk != kCdEdgeListChkOn && !JgDbCorruptionCheck) return 0;
  const int list = Rec<R>(h)->pedgeList;
  if (list < 1 || OmObjInactiveIdx(list)) return 0;
  return PedgeCheck(h);
}

// Method 27: a negative number reads, a positive one writes; a number the
// edge does not have is cleared.
int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  auto* data = reinterpret_cast<int32_t*>(msg->arg2);
  if (!code || !data) return DbErrLog(kDbErrNullArg, "CdEdge method 27");
  const bool read = *code < 0;
  const int n = read ? -*code : *code;
  R* r = Rec<R>(h);
  switch (n) {
    case kCdEdgeVarBrep:
      if (read) {
        *data = r->brep;
      } else if (*data != r->brep) {
        if (Touch(h) != 0 || OmUpdHandle(h) != 0) return 1;
        Rec<R>(h)->brep = *data;
      }
      return 0;
    case kCdEdgeVarGeom:
      if (read) {
        *data = r->geom;
        return 0;
      }
      if (Touch(h) != 0 || OmUpdHandle(h) != 0) return 1;
      Rec<R>(h)->geom = *data;
      return 0;
    case kCdEdgeVarDisp:
      if (read) {
        data[0] = 3;
        data[1] = r->disp;
        data[2] = r->shade[0];
        data[3] = r->shade[1];
        return 0;
      }
      if (data[1] > 0) {
        if (Touch(h) != 0 || OmUpdHandle(h) != 0) return 1;
      }
      Rec<R>(h)->disp = data[1];
      Rec<R>(h)->shade[0] = data[2];
      Rec<R>(h)->shade[1] = data[3];
      return 0;
    case kCdEdgeVarType:
      if (read) {
        *reinterpret_cast<int8_t*>(data) = r->type;
        return 0;
      }
      break;
    default: break;
  }
  *code = 0;
  return 0;
}

// Method 32: with a name buffer in word 2, "E" and the edge number from
// feature version 2000 on, "e" before.
int Name(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsOmName*>(msg->arg2);
  if (!out) return 0;
  char text[24];
  std::snprintf(text, sizeof(text), FtrFrom(kFeatureVersionUpperName) ? "E%d" : "e%d", Rec<R>(h)->number);
  return OmNameSet(out, static_cast<const char*>(text));
}

// Method 35: a read gives the wire attribute and the layer; a write takes
// the whole attribute, the colour alone and the layer, each when given.
int GenAt(JsObjHandle* h, JsObjMsg* msg) {
  auto* g = reinterpret_cast<JsObjGenAt*>(msg->arg1);
  if (!g) return DbErrLog(kDbErrNullArg, "CdEdge method 35");
  if (g->dir == kJsObjGenAtRead) {
    g->wire = Rec<R>(h)->wire;
    g->layer = Rec<R>(h)->layer;
    g->validWire = g->validLayer = 1;
    return 0;
  }
  if (OmObjTouchNoAutoBackup(h) != 0 || OmUpdHandle(h) != 0) return 1;
  R* r = Rec<R>(h);
  if (g->validWire && !g->colorOnly) r->wire = g->wire;
  if (g->validWire && g->colorOnly) r->wire.color = g->wire.color;
  if (g->validLayer) r->layer = g->layer;
  return 0;
}

// Method 37: the brep as a handle in word 2.
int BrepOf(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdEdge method 37");
  *out = JsObjHandle{Rec<R>(h)->brep, nullptr, 0};
  return 0;
}

// Method 44: without a value word 2 receives {-1, table index}; with one
// (word 1 non-zero) the table index is the second word of word 2.
int TtRef(JsObjHandle* h, JsObjMsg* msg) {
  auto* ref = reinterpret_cast<int32_t*>(msg->arg2);
  if (!ref) return DbErrLog(kDbErrNullArg, "CdEdge method 44");
  if (msg->arg1 == 0) {
    ref[0] = -1;
    ref[1] = Rec<R>(h)->tableIdx;
    return 0;
  }
  Rec<R>(h)->tableIdx = ref[1];
  return 0;
}

// Method 47: the label from the edge's faces.
int LabelMake(JsObjHandle* h, JsObjMsg*) { return Halvern::Tarvo::Db::EdgeQ::LabelFromFaces(h); }

// Method 50: the curve object into the int of word 2.
int GeomIdx(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<int32_t*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdEdge method 50");
  *out = Rec<R>(h)->geom;
  return 0;
}

// Methods 29, 75, 84 and 85: the curve object answers.
int ToGeom(JsObjHandle* h, JsObjMsg* msg) {
  const int geom = Rec<R>(h)->geom;
  if (geom < 1) return 0;
  return OmDocObjMsgIdx(JgOm, Bin(), geom, msg);
}

// Method 70: layer and display state from the two bytes of word 1; marked
// changed only when one differs.
int LayerMode(JsObjHandle* h, JsObjMsg* msg) {
  const auto* b = reinterpret_cast<const uint8_t*>(msg->arg1);
  if (!b) return DbErrLog(kDbErrNullArg, "CdEdge method 70");
  if (Rec<R>(h)->layer == b[0] && Rec<R>(h)->wire.last == b[1]) return 0;
  if (Touch(h) != 0 || OmUpdHandle(h) != 0) return 1;
  Rec<R>(h)->layer = b[0];
  Rec<R>(h)->wire.last = b[1];
  return 0;
}

// Method 91: the display state of the byte in word 1. Showing a hidden edge
// or hiding a shown one goes with an undo step; any other change is only
// marked without automatic backup.
int SetMode(JsObjHandle* h, JsObjMsg* msg) {
  const auto* mode = reinterpret_cast<const uint8_t*>(msg->arg1);
  if (!mode) return DbErrLog(kDbErrNullArg, "CdEdge method 91");
  const uint8_t was = Rec<R>(h)->wire.last;
  const uint8_t m = *mode;
  if (m == was) return 0;
  const bool undoable = (was == kHidden && m == 0) || (was == 0 && m == kHidden);
  if (undoable) {
    if (Touch(h) != 0) return 1;
    OmDocXnAddOp(JgOm, Bin(), h->idx, kUndoMode);
  } else if (OmObjTouchNoAutoBackup(h) != 0) {
    return 1;
  }
  if (OmUpdHandle(h) != 0) return 1;
  Rec<R>(h)->wire.last = m;
  return 0;
}

// The word at offset at of the record, run through fn (which may mark the
// edge and so move its record) and written back; fn's status.
template <class Fn>
int OnWord(JsObjHandle* h, size_t at, Fn fn) {
  if (OmUpdHandle(h) != 0) return 1;
  int32_t v = 0;
  std::memcpy(&v, static_cast<char*>(h->obj->record) + at, sizeof(v));
  const int st = fn(&v);
  if (OmUpdHandle(h) != 0) return 1;
  std::memcpy(static_cast<char*>(h->obj->record) + at, &v, sizeof(v));
  return st;
}

constexpr size_t kDispAt[3] = {offsetof(R, disp), offsetof(R, shade), offsetof(R, shade) + sizeof(int32_t)};

// The message to the object at index when its class answers it; 0 when it
// does not.
int ToAnswering(int index, JsObjMsg* msg) {
  if (index < 1 || !OmObjValidMethodIdx(index, static_cast<int>(msg->method))) return 0;
  return OmDocObjMsgIdx(JgOm, Bin(), index, msg);
}

// Method 30: point 0 the start vertex, 1 the end vertex, 2 the middle of
// the two; above 2 the counter becomes -1. An arc answers through its curve.
int Point(JsObjHandle* h, JsObjMsg* msg) {
  auto* counter = reinterpret_cast<int*>(msg->arg1);
  auto* point = reinterpret_cast<double*>(msg->arg2);
  if (!counter || !point) return DbErrLog(kDbErrNullArg, "CdEdge method 30");
  const R r = *Rec<R>(h);
  if (ClassOfIdx(r.geom) == kCdClsArc3) {
    CdEdgeDomainPublish(r.domain);
    return OmDocObjMsgIdx(JgOm, Bin(), r.geom, msg);
  }
  if (*counter < 0 || *counter > 2) {
    *counter = -1;
    return 0;
  }
  double p[2][3];
  CdVertexPnt(r.vertex[0], p[0]);
  CdVertexPnt(r.vertex[1], p[1]);
  for (int k = 0; k < 3; ++k) point[k] = *counter == 2 ? 0.5 * (p[0][k] + p[1][k]) : p[*counter][k];
  return 0;
}

// Methods 28, 90, 92 and 102: the key point nearest the cursor of the pick
// record (word 1) among the two vertex points and, for a straight edge and
// methods 28 and 102, their middle; its number and the pick depth go into
// the record with the display's current view. An arc answers through its
// curve.
int Snap(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdEdge snap");
  const R r = *Rec<R>(h);
  const int geomCls = ClassOfIdx(r.geom);
  if (geomCls == kCdClsArc3) {
    CdEdgeDomainPublish(r.domain);
    return OmDocObjMsgIdx(JgOm, Bin(), r.geom, msg);
  }
  double pts[9];
  CdVertexPnt(r.vertex[0], pts);
  CdVertexPnt(r.vertex[1], pts + 3);
  for (int k = 0; k < 3; ++k) pts[6 + k] = 0.5 * (pts[k] + pts[3 + k]);
  const bool straight = geomCls == kCdClsLine3 || geomCls == kCdClsLine3F;
  const bool withMid = straight && msg->method != kOmMethodSnapEnd && msg->method != kOmMethodSnapEnd2;
  double best[3] = {};
  const int n = diInqClosestPoint(rec->devPnt, pts, 3, 0, withMid ? 3 : 2, best);
  rec->snap[0] = static_cast<float>(n);
  rec->snap[1] = static_cast<float>(rec->path.count);
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (pv && pv->curView) rec->snapView = *pv->curView;
  return 0;
}

// Method 41: the length of the edge's curve, as the curve object answers it
// (word 2 a JsObjNumRec), with the result kind set to a length; nothing
// written without a curve that answers.
int Length(JsObjHandle* h, JsObjMsg* msg) {
  auto* num = reinterpret_cast<JsObjNumRec*>(msg->arg2);
  if (!num) return DbErrLog(kDbErrNullArg, "CdEdge method 41");
  const int geom = Rec<R>(h)->geom;
  if (geom < 1 || !OmObjValidMethodIdx(geom, kOmMethodNum)) return 0;
  if (int st = OmDocObjMsgIdx(JgOm, Bin(), geom, msg)) return st;
  num->kind = kJsObjNumLength;
  return 0;
}

// Method 62: the box asked (word 1 null) starts empty and the curve merges
// its extent into it (method 73, mode -6).
int Limits(JsObjHandle* h, JsObjMsg* msg) {
  if (msg->arg1) return 0;
  auto* box = reinterpret_cast<double*>(msg->arg2);
  if (!box) return DbErrLog(kDbErrNullArg, "CdEdge method 62");
  for (int k = 0; k < 3; ++k) {
    box[2 * k] = kBoxEmptyMin;
    box[2 * k + 1] = kBoxEmptyMax;
  }
  const int geom = Rec<R>(h)->geom;
  if (geom < 1) return 0;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodBox);
  int mode = kBoxModeCurve;
  m.arg1 = reinterpret_cast<uintptr_t>(box);  // the box to merge into: word 1, as every box answer reads it
  m.arg5 = reinterpret_cast<uintptr_t>(&mode);
  return OmDocObjMsgIdx(JgOm, Bin(), geom, &m);
}

// Method 77: marked changed, then the request to the attached object, the
// curve (once per pass, not when it is protected), the display object and
// both vertices, each that answers it; a scaling matrix makes a known
// tolerance unknown.
int Xform(JsObjHandle* h, JsObjMsg* msg) {
  auto* mat = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!mat) return DbErrLog(kDbErrNullArg, "CdEdge method 77");
  if (Touch(h) != 0) return 1;
  if (int st = ObjMsgFwdLinked(h, msg)) return st;
  if (OmUpdHandle(h) != 0) return 1;
  const R r = *Rec<R>(h);
  JsObjHandle g{r.geom, nullptr, 0};
  if (r.geom >= 1 && OmUpdHandle(&g) == 0 && g.obj->tabEntry != kXformDone && (g.obj->flags & kFlagProtected) == 0) {
    if (int st = ToAnswering(r.geom, msg)) return st;
    if (OmUpdHandle(&g) == 0) g.obj->tabEntry = kXformDone;
  }
  if (r.disp >= 1) {
    if (ClassOfIdx(r.disp) == kCdClsNullDisp && JgOm->undoOn) OmDocXnAddOp(JgOm, Bin(), r.disp, kUndoModified);
    if (int st = ToAnswering(r.disp, msg)) return st;
  }
  for (int v : r.vertex) {
    if (int st = ToAnswering(v, msg)) return st;
  }
  if (OmUpdHandle(h) != 0) return 1;
  if (Rec<R>(h)->tol >= 0.0 && CdMatIsScaled(mat)) Rec<R>(h)->tol = kTolUnknown;
  return 0;
}

// The processing mark of the object at index, when there is one.
void MarkProc(int index, int32_t mark) {
  JsObjHandle o{index, nullptr, 0};
  if (index >= 1 && OmUpdHandle(&o) == 0) o.obj->procIdx = mark;
}

// Method 101: the display data managed by the mode of word 1 (none: the
// default branch); every branch ends with the label deleted, not recorded
// for undo.
int Cleanup(JsObjHandle* h, JsObjMsg* msg) {
  const auto* modeP = reinterpret_cast<const int*>(msg->arg1);
  const bool hasMode = modeP != nullptr;
  const int mode = hasMode ? *modeP : 0;
  int st = 0;
  if (!hasMode || (mode != kCleanClearAll && mode != kCleanPlaceholders)) {
    if (FixDispIdx(h, &Rec<R>(h)->disp, {kCdClsPntStream3}) != 0) return 1;
    if (FixDispIdx(h, &Rec<R>(h)->shade[0], {kCdClsShadeData}) != 0) return 1;
    if (FixDispIdx(h, &Rec<R>(h)->shade[1], {kCdClsShadeData}) != 0) return 1;
  }
  int touched = 0;
  auto clear = [&](size_t at) { return OnWord(h, at, [&](int* v) { return CdDispIdxClear(h, v, &touched); }); };
  auto clearPolyline = [&]() { return ClassOfIdx(Rec<R>(h)->disp) == kCdClsPntStream3 ? clear(kDispAt[0]) : 0; };
  const R r = *Rec<R>(h);
  if (hasMode && mode == kCleanPolyline) {
    st = clearPolyline();
  } else if (hasMode && (mode == kCleanMark || mode == kCleanMarkCurve)) {
    const int32_t before = h->obj->procIdx;
    h->obj->procIdx = kMarkObj;
    for (int idx : {r.disp, r.shade[0], r.shade[1]}) MarkProc(idx, kMarkNet);
    if (mode == kCleanMarkCurve && before != kMarkKept) {
      int same = 0;
      st = CdEdgeCrvMatchesPedge(h, &same);
      if (st == 0 && same) MarkProc(r.geom, kMarkGeom);
    }
  } else if (hasMode && mode == kCleanClearAll) {
    for (size_t at : kDispAt)
      if (st == 0) st = clear(at);
  } else if (hasMode && mode == kCleanPlaceholders) {
    for (size_t at : kDispAt)
      if (st == 0) st = OnWord(h, at, [&](int* v) { return CdDispPlaceholder(h, kKindDisp, v); });
  } else if (hasMode && mode == kCleanDelete) {
    for (size_t at : kDispAt)
      if (st == 0) st = OnWord(h, at, [&](int* v) { return CdDispIdxDelete(h, v, &touched); });
  } else if (hasMode && mode == kCleanMarkNet) {
    for (int idx : {r.disp, r.shade[0], r.shade[1]}) MarkProc(idx, kMarkNetOut);
  } else if (!(JgOmSkipAutoBackup && (h->obj->flags & 1) && !(h->obj->flags & 2))) {
    st = clearPolyline();
    if (st == 0) st = clear(kDispAt[1]);
    if (st == 0) st = clear(kDispAt[2]);
  }
  const JkValueSet<int32_t> undo(&JgOm->undoOn, 0);
  if (OmUpdHandle(h) == 0) OmLblDel(h);
  return st;
}

// Method 20: the edge read into a table edge (CdEdgeGet),
// its database index entry (or none), the record appended to the table's
// edges and the entry to the context's map; the position kept in the
// object. 1 on any failure: before the record reaches the table nothing
// stays (its pairs freed, its database entry taken back); a map entry that
// cannot be appended leaves the record in the table.
int TtAdd(JsObjHandle* h, JsObjMsg* msg) {
  auto* ctx = reinterpret_cast<JsTtBrepCtx*>(msg->arg1);
  if (!ctx || !ctx->tt) return DbErrLog(kDbErrNullArg, "CdEdge method 20");
  JsApplTopTable* tt = ctx->tt;
  if (!tt->tbl_edge || !ctx->ents || (!ctx->modified && !tt->list_idxs)) {
    return DbErrLog(kDbErrNullArg, "CdEdge method 20: the table has no lists");
  }
  JsEdge e{};
  if (CdEdgeGet(h, &e) != 0) {
    JkListDel(&e.list_img);
    return 1;
  }
  struct Pairs {
    JsEdge* e;
    ~Pairs() {
      if (e) JkListDel(&e->list_img);
    }
  } own{&e};
  const int dbCount = tt->list_idxs ? tt->list_idxs->count : 0;
  if (ctx->modified) {
    e.db_idx = -1;
    e.db_idx2 = 1;
  } else {
    const JsDbIdx rec{1, ctx->dbEntry > 0 ? ctx->dbEntry : -1, h->idx};
    if (JkListSet(tt->list_idxs, dbCount, &rec) != 0) return 1;
    e.db_idx = dbCount;
  }
  const int pos = tt->tbl_edge->count;
  if (JkListSet(tt->tbl_edge, pos, &e) != 0) {
    if (!ctx->modified) JkListDelElem(tt->list_idxs, dbCount, dbCount);
    return 1;
  }
  own.e = nullptr;  // the table holds the pairs now
  const JsTtBrepEnt ent{kCdEdgeClass, pos, -1, h->idx};
  if (JkListSet(ctx->ents, ctx->ents->count, &ent) != 0) return 1;
  if (OmUpdHandle_Fast(h) != 0) return 1;
  h->obj->tabEntry = pos;
  Rec<R>(h)->tableIdx = pos;
  return 0;
}

// The fields of revisions 0 to 5 at their old places.
struct OldLayout {
  int count, type, exact, ext, cont, wire, layer, listed, shade0, number;
};
constexpr OldLayout kOld[6] = {
    {56, 58, 60, -1, 61, 62, -1, -1, -1, -1},  // 0
    {60, 62, 64, -1, 65, 66, -1, -1, -1, 56},  // 1
    {60, 62, 64, -1, 65, 66, 71, -1, -1, 56},  // 2
    {60, 62, 64, -1, 65, 66, 71, -1, -1, 56},  // 3
    {60, 62, 64, 65, 66, 67, 72, 71, -1, 56},  // 4
    {64, 66, 68, 69, 70, 71, 76, 75, 56, 60},  // 5
};

void MoveOld(int rev, const uint8_t* o, R* r) {
  const OldLayout& l = kOld[rev];
  std::memcpy(&r->pedgeCount, o + l.count, sizeof(int16_t));
  r->type = static_cast<int8_t>(o[l.type]);
  r->spare = 0;
  r->exact = o[l.exact];
  r->ext = l.ext >= 0 ? o[l.ext] : 0;
  r->cont = static_cast<int8_t>(o[l.cont]);
  std::memcpy(&r->wire, o + l.wire, sizeof(JsWireAt));
  r->layer = l.layer >= 0 ? o[l.layer] : 0;
  r->listed = l.listed >= 0 ? o[l.listed] : 0;
  int32_t w = -1;
  if (l.shade0 >= 0) std::memcpy(&w, o + l.shade0, sizeof(w));
  r->shade[0] = w;
  w = 0;
  if (l.number >= 0) std::memcpy(&w, o + l.number, sizeof(w));
  r->number = w;
  r->shade[1] = -1;
  std::memset(r->pad, 0, sizeof(r->pad));
}

// What every revision handled ends with: colour 0 becomes 7 and the display
// indices that name an object of the wrong class are rebuilt. An index that
// names nothing (-1) is kept.
void ReviseDisplay(JsOmObj* head, R* r) {
  if (r->wire.color == 0) r->wire.color = kColourDefault;
  if (r->disp >= 1) CdDispIdxRevise(head, kKindDisp, &r->disp);
  for (int32_t& s : r->shade)
    if (s >= 1) CdDispIdxRevise(head, kKindShade, &s);
}

}  // namespace

int CdEdgeRevSize(int rev) {
  if (rev <= 3) return kCdEdgeSizeRev3;
  if (rev <= 5) return kCdEdgeSizeRev5;
  return kCdEdgeSize;
}

int CdEdgeIo(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  if (outEnc) *outEnc = nullptr;
  if (!head) return DbErrLog(kDbErrNullArg, "CdEdgeIo");
  try {
    uint8_t version = 1;
    JsOmEncoder* e = nullptr;
    R* r = nullptr;
    if (OmEncodeInit(ctx, head, &version, 0, kCdEdgeSize, &e, &r) != 0) return 1;
    OmIoDouble(e, &r->domain[0]);
    OmIoDouble(e, &r->domain[1]);
    CdIoDistMm(e, &r->tol);
    for (int32_t* w : {&r->brep, &r->vertex[0], &r->vertex[1], &r->geom}) OmIoInt(e, w);
    CdIoDispIdx(e, head, kKindDisp, &r->disp);
    OmIoInt(e, &r->pedgeList);
    OmIoInt(e, &r->reserved);
    CdIoDispIdx(e, head, kKindShade, &r->shade[0]);
    CdIoDispIdx(e, head, kKindShade, &r->shade[1]);
    OmIoInt(e, &r->number);
    OmIoShort(e, &r->pedgeCount);
    uint8_t* b = Bytes(r);
    for (int at : {70, 71, 72, 73, 74, 80, 75, 76, 77, 78}) OmIoChar(e, &b[at]);
    OmIoLabel(e, head);
    return OmEncodeEnd(ctx, e, kCdEdgeSize, outRec, outSize, outEnc) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdEdgeIo");
  }
}

int CdEdgeRevise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdEdgeRevise");
  const int rev = head->revision;
  const int oldSize = CdEdgeRevSize(rev);
  if (!head->record || head->size < oldSize) return DbErrLog(kDbErrBadArg, "CdEdgeRevise: short record");
  try {
    if (rev >= 6) {
      R* r = static_cast<R*>(head->record);
      r->listed = 0;
      if (rev == 6) head->revision = kCdEdgeRevision;
      ReviseDisplay(head, r);
      return 0;
    }
    uint8_t old[kCdEdgeSize] = {};
    std::memcpy(old, head->record, static_cast<size_t>(oldSize));
    void* rec = nullptr;
    if (DbReviseBegin(head, oldSize, kCdEdgeSize, &rec) != 0) return 1;
    R* r = static_cast<R*>(rec);
    MoveOld(rev, old, r);
    ReviseDisplay(head, r);
    return DbReviseEnd(head, oldSize, rec, kCdEdgeSize, kCdEdgeRevision);
  } catch (...) {
    return DbErrCaught("CdEdgeRevise");
  }
}

void CdEdgeClassSetup() {
  constexpr int c = kCdEdgeClass;
  OmReviseSet(c, CdEdgeRevise, kCdEdgeRevision, kCdEdgeSize);
  OmIoSet(c, CdEdgeIo);
  OmMethodSet(c, kOmMethodSize, StoredSize);
  OmMethodSet(c, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<R, Net>);
  OmMethodSet(c, kOmMethodClassName, ClassNameE);
  OmMethodSet(c, kOmMethodIdxCheck, Guarded<R, IdxCheck>);
  OmMethodSet(c, kOmMethodTtAdd, Guarded<R, TtAdd>);
  OmMethodSet(c, kOmMethodDelete, Guarded<R, Delete>);
  OmMethodSet(c, kOmMethodVar, Guarded<R, Var>);
  OmMethodSet(c, kOmMethodName, Guarded<R, Name>);
  OmMethodSet(c, kOmMethodGenAt, Guarded<R, GenAt>);
  OmMethodSet(c, kOmMethodBrep, Guarded<R, BrepOf>);
  OmMethodSet(c, kOmMethodFindName, CdObjPickNameChk);
  OmMethodSet(c, kOmMethodTtRef, Guarded<R, TtRef>);
  OmMethodSet(c, kOmMethodLblMake, Guarded<R, LabelMake>);
  OmMethodSet(c, kOmMethodLblMatch, CdObjLblMatchLog);
  OmMethodSet(c, kOmMethodGeomIdx, Guarded<R, GeomIdx>);
  OmMethodSet(c, kOmMethodDim, CdObjDimAnswer3);
  for (int m : {kOmMethodRelease, kOmMethodIsLine, kOmMethodIsCircle, kOmMethodIsArc})
    OmMethodSet(c, m, Guarded<R, ToGeom>);
  OmMethodSet(c, kOmMethodShellTrav, Guarded<R, LayerMode>);
  OmMethodSet(c, kOmMethodSetMode, Guarded<R, SetMode>);
  OmMethodSet(c, kOmMethodCritPnt, Guarded<R, Point>);
  for (int m : {kOmMethodSnap, kOmMethodSnapEnd, kOmMethodSnapEnd2, kOmMethodSnapMid})
    OmMethodSet(c, m, Guarded<R, Snap>);
  OmMethodSet(c, kOmMethodLimits, Guarded<R, Limits>);
  OmMethodSet(c, kOmMethodNum, Guarded<R, Length>);
  OmMethodSet(c, kOmMethodXform, Guarded<R, Xform>);
  OmMethodSet(c, kOmMethodZeroDisp, Guarded<R, Cleanup>);
  for (int m : {kOmMethodDisp, kOmMethodDispEdges}) OmMethodSet(c, m, Guarded<R, Halvern::Tarvo::Db::EdgeDisp::Draw>);
  OmMethodSet(c, kOmMethodVboAdd, Guarded<R, Halvern::Tarvo::Db::EdgeDisp::VboAdd>);
  OmMethodSet(c, kOmMethodPick, Guarded<R, Halvern::Tarvo::Db::EdgeDisp::Pick>);
}

double JgCdEdgeDomain[2] = {0.0, 0.0};

void CdEdgeDomainPublish(const double domain[2]) {
  JgCdEdgeDomain[0] = domain[0];
  JgCdEdgeDomain[1] = domain[1];
}
