// The datum class (95): its registration and the handlers of its messages
// other than variables, configurations, drawing and picking: size, dump,
// remap, network, identifier, placement, name, owner, attributes, input
// data, take-over, feature, transform, unsuppress and blank state.
#include "annotobj/CdDtm.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "access/CdMatrix.h"
#include "access/CdObjLink.h"
#include "access/CdObjMat.h"
#include "access/CdObjState.h"
#include "access/CdXformGet.h"
#include "access/JsObjGenAt.h"
#include "annotobj/AnnotObjMsg.h"
#include "annotobj/CdDtmInt.h"
#include "common/DbMsg.h"
#include "curve/CdCurveState.h"
#include "disp/DispMatrix.h"
#include "entity/CdPointMsg.h"
#include "feature/CdObjGeneric.h"
#include "input/InData.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmUndo.h"
#include "settings/CdPrt.h"
#include "table/TopoInit.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::Dtm;
namespace PM = Halvern::Tarvo::Db::PointMsg;

int JgDtmAutoSize = 0;
int JgDtmColorful = 0;
char JgDragDtmName[32] = {};

namespace {

using R = JsCdDtm;

// Labels of the library's message file.
constexpr int kMsgClass = 222;
constexpr int kMsgName = 68;
constexpr int kMsgData = 139;
constexpr int kMsgOwner = 193;
constexpr int kMsgFtr = 31;
constexpr int kMsgTol = 38;
constexpr int kMsgVersion = 200;
constexpr int kMsgRebuilds = 1711;
constexpr int kMsgMarker = 2292;
constexpr int kMsgImage = 482;
constexpr int kMsgState0 = 1169;
constexpr int kMsgState1 = 2454;
constexpr int kMsgKeyItem = 2097;
constexpr int kMethodRenameNotice = 16;  // the rename notice sent to the input data
constexpr int kNameLimit = 256;          // each name of the notice
constexpr double kVersionScale = 100.0;

template <class T>
T* Arg(uintptr_t a) {
  return reinterpret_cast<T*>(a);
}

// The current frame, through the pattern matrix while a pattern instance
// is evaluated and the datum follows patterns.
int Placed(const R& r, JsMat3* out) {
  if (JgCdPtnIndex >= 1 && r.followsPtn) return diMultMat(&JgCdPtnMat, &r.mat, out);
  *out = r.mat;
  return 0;
}

int Size(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdDtm method 0");
  *size = CdDtmStoredSize(h->obj->revision);
  return 0;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec(h);
  char name[sizeof r.name + 1] = {};
  std::memcpy(name, r.name, sizeof r.name);
  CdPrtClass(msg, Label(kMsgClass), h->idx);
  char dataName[kNameLimit] = {};
  if (CdObjNotifyDataName(h, dataName) == 0 && dataName[0]) {
    char line[3 * kNameLimit];
    std::snprintf(line, sizeof line, "%s = %s [%s]\n", Label(kMsgName), name, dataName);
    CdPrtLine(msg, line);
  } else {
    CdPrtName(msg, Label(kMsgName), name);
  }
  PM::DumpUid(msg, r.uid);
  CdPrtIdx(msg, Label(kMsgData), r.data);
  CdPrtIdx(msg, Label(kMsgOwner), r.owner);
  CdPrtIdx(msg, Label(kMsgFtr), r.ftr);
  CdPrtValUnit(msg, Label(kMsgTol), r.tol);
  CdPrtVal(msg, Label(kMsgVersion), r.version / kVersionScale);
  CdPrtInt(msg, Label(kMsgRebuilds), r.rebuilds);
  CdPrtLayer(msg, r.layer);
  if (r.options & 1) CdPrtLine(msg, Label(kMsgMarker));
  CdPrtWireAt(msg, &r.at);
  CdPrtMat(msg, &r.mat);
  CdPrtLbl(h->obj->lbl, msg);
  CdPrtIdx(msg, Label(kMsgImage), r.image);
  CdPrtInt(msg, Label(kMsgState0), r.state & 1);
  CdPrtInt(msg, Label(kMsgState1), (r.state >> 1) & 1);
  CdPrtIdx(msg, Label(kMsgKeyItem), r.keyItem);
  CdPrtNewLine(msg);
  AnnotMsg::AnnotFwdInherited(h, msg);
  return 0;
}

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  R* r = Rec(h);
  for (int32_t* f : {&r->owner, &r->data, &r->ftr})
    if (OmIdxMap(f) != 0) return 1;
  for (int32_t* f : {&r->keyItem, &r->image})
    if (OmIdxMap1(f) != 0) return 1;
  if (OmUidMap(&r->uid) != 0) return 1;
  std::memset(r->aux, 0, sizeof r->aux);
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

int Net(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec(h);
  return AnnotMsg::AnnotNetLinks(msg, {r.data, r.keyItem});
}

int ClassName(JsObjHandle*, JsObjMsg* msg) { return PM::ClassName(msg, kMsgClass); }

// 23: the current frame into arg2.
int GetMat(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = Arg<JsMat3>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdDtm method 23");
  return Placed(*Rec(h), out);
}

// 24: the current frame pushed.
int PushMat(JsObjHandle* h, JsObjMsg*) { return CdPushMat(&Rec(h)->mat); }

// 30: point 0 clears the result (two words and a double); others end.
int CritPnt(JsObjHandle*, JsObjMsg* msg) {
  auto* n = Arg<int32_t>(msg->arg1);
  if (!n) return DbErrLog(kDbErrNullArg, "CdDtm method 30");
  if (*n != 0) {
    *n = -1;
    return 0;
  }
  if (auto* out = Arg<uint8_t>(msg->arg2)) std::memset(out, 0, 2 * sizeof(int32_t) + sizeof(double));
  return 0;
}

// 32: rename (arg1 the new name or null, arg2 the name slot).
int Rename(JsObjHandle* h, JsObjMsg* msg) {
  const char* name = Arg<const char>(msg->arg1);
  if (!name) {
    Rec(h)->name[sizeof(R::name) - 1] = 0;
    auto* slot = Arg<JsOmName>(msg->arg2);
    return slot && OmNameSet(slot, Rec(h)->name) != 0 ? 1 : 0;
  }
  if (Touch(h) != 0) return 1;
  if (Rec(h)->data > 0) {
    JsCdDtmRename notice{};
    std::snprintf(notice.oldName, sizeof notice.oldName, "%.*s", static_cast<int>(sizeof(R::name)), Rec(h)->name);
    std::snprintf(notice.newName, sizeof notice.newName, "%s", name);
    JsObjMsg m;
    JsObjMsgInit(&m, kMethodRenameNotice);
    m.arg1 = reinterpret_cast<uintptr_t>(&notice);
    if (OmNetMsgIdx(Rec(h)->data, &m) != 0) return 1;
    if (OmUpdHandle(h) != 0) return 1;
  }
  std::snprintf(Rec(h)->name, sizeof(R::name), "%s", name);
  return 0;
}

// 33: the owner and two zero words into arg2.
int Owner(JsObjHandle* h, JsObjMsg* msg) { return AnnotMsg::AnnotOwnerGet(msg, Rec(h)->owner, "CdDtm method 33"); }

// 35: the general attributes.
int GenAt(JsObjHandle* h, JsObjMsg* msg) {
  auto* g = Arg<JsObjGenAt>(msg->arg1);
  if (!g) return DbErrLog(kDbErrNullArg, "CdDtm method 35");
  if (g->dir == kJsObjGenAtRead) {
    const R& r = *Rec(h);
    g->wire = r.at;
    g->layer = r.layer;
    g->layer2 = r.layer2;
    g->attr[0] = r.suppressed;
    g->validWire = g->validLayer = g->validLayer2 = g->validAttr[0] = 1;
    return 0;
  }
  if (Touch(h) != 0) return 1;
  R* r = Rec(h);
  if (g->validWire) {
    r->at = g->wire;
    r->ownColor = g->wire.color != 0 ? 1 : 0;
  }
  if (g->validLayer) r->layer = g->layer;
  if (g->validLayer2) r->layer2 = g->layer2;
  if (g->validAttr[0]) r->suppressed = g->attr[0];
  return 0;
}

// 36: the owner from the handle of arg1.
int SetOwner(JsObjHandle* h, JsObjMsg* msg) {
  return AnnotMsg::AnnotOwnerSet(
      h, msg, [](JsObjHandle* o) { return &Rec(o)->owner; }, [](JsObjHandle* o) { return Touch(o); },
      "CdDtm method 36");
}

// The input-data link deleted (the change mark first); the field -1.
int DropData(JsObjHandle* h) {
  if (Touch(h) != 0) return 1;
  int32_t data = Rec(h)->data;
  if (data > 0 && OmDocNetDelIdx(JgOm, Bin(), &data, 0) != 0) return 1;
  if (OmUpdHandle(h) != 0) return 1;
  Rec(h)->data = -1;
  return 0;
}

// 38: the input data into arg2, or without an output its link deleted.
int Data(JsObjHandle* h, JsObjMsg* msg) {
  if (auto* out = Arg<JsObjHandle>(msg->arg2)) {
    *out = JsObjHandle{Rec(h)->data, nullptr, 0};
    return 0;
  }
  return Rec(h)->data > 0 ? DropData(h) : 0;
}

// 42: the input data and placement of another datum (arg1 its index) taken
// over and that datum deleted; without one the datum becomes plain.
int TakeOver(JsObjHandle* h, JsObjMsg* msg) {
  const auto* other = Arg<const int32_t>(msg->arg1);
  const int from = other ? *other : -1;
  if (DropData(h) != 0) return 1;
  if (from >= 1) {
    JsObjHandle o{from, nullptr, 0};
    JsObjHandle data{-1, nullptr, 0};
    JsMat3 mat = JgIdentMat3;
    if (CdObjGetData(&o, &data) != 0 || CdObjGetMat(from, &mat) != 0) return 1;
    if (OmUpdHandle(h) != 0) return 1;
    Rec(h)->data = data.idx;
    Rec(h)->mat = mat;
    if (OmDocObjDel(JgOm, Bin(), &o) != 0) return 1;
    if (OmUpdHandle(h) != 0) return 1;
  }
  const int owner = Rec(h)->owner;
  return owner >= 1 && CdObjLastMod(owner) != 0 ? 1 : 0;
}

// 52: the owner's last modification, when arg2 is empty.
int LastMod(JsObjHandle* h, JsObjMsg* msg) {
  if (msg->arg2 != 0) return 0;
  const int owner = Rec(h)->owner;
  return owner >= 1 ? CdObjLastMod(owner) : 0;
}

// 62: asked (arg1 empty), the origin as a degenerate box into arg2.
int Limits(JsObjHandle* h, JsObjMsg* msg) {
  if (msg->arg1 != 0) return 0;
  auto* box = Arg<double>(msg->arg2);
  if (!box) return DbErrLog(kDbErrNullArg, "CdDtm method 62");
  const JsMat3& m = Rec(h)->mat;
  for (int k = 0; k < 3; ++k) box[2 * k] = box[2 * k + 1] = m.m[k][3];
  return 0;
}

// 63: the feature into arg2.
int Feature(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = Arg<int32_t>(msg->arg2);
  if (!out) {
    DbErrLog(kDbErrNullArg, "CdDtm method 63");
    return kCdObjLblHasFtrIdxFailed;
  }
  if (Rec(h)->ftr >= 1) {
    *out = Rec(h)->ftr;
    return 0;
  }
  return CdObjLblHasFtrIdx(h, msg);
}

// 68: the feature from arg1.
int SetFeature(JsObjHandle* h, JsObjMsg* msg) {
  auto* ftr = Arg<const int32_t>(msg->arg1);
  if (!ftr) return DbErrLog(kDbErrNullArg, "CdDtm method 68");
  if (Rec(h)->ftr == *ftr) return 0;
  if (Touch(h) != 0) return 1;
  Rec(h)->ftr = *ftr;
  return 0;
}

// The datum becomes plain: no input data, the built frame the current one.
int MakePlain(JsObjHandle* h) {
  if (DropData(h) != 0) return 1;
  Rec(h)->built = Rec(h)->mat;
  return 0;
}

// 69: the current frame from arg1; unless arg2 (the keep word) is set the
// datum becomes plain.
int SetMat(JsObjHandle* h, JsObjMsg* msg) {
  auto* mat = Arg<const JsMat3>(msg->arg1);
  if (!mat) return DbErrLog(kDbErrNullArg, "CdDtm method 69");
  const JsMat3 to = *mat;
  if (Touch(h) != 0) return 1;
  Rec(h)->mat = to;
  return msg->arg2 != 0 ? 0 : MakePlain(h);
}

// 77: the transform of arg1 applied (arg2 the keep word); a frame turned
// left-handed by it gets its Z axis negated.
int Xform(JsObjHandle* h, JsObjMsg* msg) {
  if (AnnotMsg::AnnotXformBegin(h, msg) != 0) return 1;
  if (OmUpdHandle(h) != 0) return 1;
  const JsMat3 t = *Arg<const JsMat3>(msg->arg1);
  R* r = Rec(h);
  JsMat3 moved = r->mat;
  if (diMultMat(&t, &r->mat, &moved) != 0) return 1;
  if (JgCdPtnIndex >= 1 && r->followsPtn) {
    const JsMat3 first = moved;
    if (diMultMat(&JgCdPtnMat, &first, &moved) != 0) return 1;
  }
  double x[3] = {}, y[3] = {}, z[3] = {};
  CdXformGetAxis(&moved, 1, x);
  CdXformGetAxis(&moved, 2, y);
  CdXformGetAxis(&moved, 3, z);
  // The sign of Z . (X x Y) alone decides; no normalising is needed (and
  // parallel axes would divide by zero).
  const double c[3] = {x[1] * y[2] - x[2] * y[1], x[2] * y[0] - x[0] * y[2], x[0] * y[1] - x[1] * y[0]};
  if (z[0] * c[0] + z[1] * c[1] + z[2] * c[2] < 0.0) {
    for (int k = 0; k < 3; ++k) moved.m[k][2] = -moved.m[k][2];
    moved.ident = 0;
  }
  r->mat = moved;
  return msg->arg2 != 0 ? 0 : MakePlain(h);
}

// 80: unsuppress; the caller's counter (arg1) counts it.
int Unsuppress(JsObjHandle* h, JsObjMsg* msg) {
  if (!Rec(h)->suppressed) return 0;
  if (Touch(h) != 0) return 1;
  Rec(h)->suppressed = 0;
  if (auto* count = Arg<int32_t>(msg->arg1)) ++*count;
  return 0;
}

// 91: the blank state byte of arg1; a change between shown (0) and blanked
// (-1) with an undo step, any other as a plain change.
int SetBlank(JsObjHandle* h, JsObjMsg* msg) {
  auto* to = Arg<const int8_t>(msg->arg1);
  if (!to) return DbErrLog(kDbErrNullArg, "CdDtm method 91");
  const int8_t now = static_cast<int8_t>(Rec(h)->at.last);
  const int8_t next = *to;
  if (next == now) return 0;
  const bool undoable = (now == 0 && next == -1) || (now == -1 && next == 0);
  if (!undoable) {
    if (Touch(h) != 0) return 1;
    Rec(h)->at.last = static_cast<uint8_t>(next);
    return 0;
  }
  const bool undo = JgOm && JgOm->undoOn;
  if (undo && OmObjHQRBackup && OmObjHQRBackup(h, kUndoBlank) != 0) return 1;
  Rec(h)->at.last = static_cast<uint8_t>(next);
  if (OmObjMod(h) != 0) return 1;
  if (undo) OmDocXnAddOp(JgOm, Bin(), h->idx, kUndoBlank);
  return 0;
}

// 121: the marker flag: set from arg1, or read into arg2.
int Marker(JsObjHandle* h, JsObjMsg* msg) {
  if (auto* in = Arg<const int8_t>(msg->arg1)) {
    const uint8_t want = *in ? kCdDtmStateMarker : 0;
    if ((Rec(h)->state & kCdDtmStateMarker) == want) return 0;
    if (Touch(h) != 0) return 1;
    Rec(h)->state = static_cast<uint8_t>((Rec(h)->state & ~kCdDtmStateMarker) | want);
    return 0;
  }
  auto* out = Arg<int8_t>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdDtm method 121");
  *out = (Rec(h)->state & kCdDtmStateMarker) ? 1 : 0;
  return 0;
}

template <int (*F)(JsObjHandle*, JsObjMsg*)>
constexpr JfOmMethodFn G = PM::Guarded<R, F>;

}  // namespace

void CdDtmClassSetup() {
  OmReviseSet(kCls, CdDtmRevise, kCdDtmRevision, kCdDtmSize);
  OmMethodSet(kCls, kOmMethodSize, Size);
  const struct {
    int method;
    JfOmMethodFn fn;
  } kMethods[] = {
      {kOmMethodDump, G<Dump>},
      {kOmMethodRemap, G<Remap>},
      {kOmMethodNetMsg, G<Net>},
      {kOmMethodDisp, G<DtmDraw>},
      {kOmMethodDispPass3, G<DtmDraw>},
      {kOmMethodDispMode, G<DtmDraw>},
      {kOmMethodDispEdges, G<DtmDraw>},
      {kOmMethodClassName, ClassName},
      {kOmMethodUid, G<PM::Uid<R>>},
      {kOmMethodGetMat, G<GetMat>},
      {kOmMethodUpdPath, G<PushMat>},
      {kOmMethodPick, G<DtmPick>},
      {kOmMethodVar, G<DtmVar>},
      {kOmMethodSnap, G<DtmClosest>},
      {kOmMethodSnapMid, G<DtmClosest>},
      {kOmMethodCritPnt, G<CritPnt>},
      {kOmMethodName, G<Rename>},
      {kOmMethodParent, G<Owner>},
      {kOmMethodGenAt, G<GenAt>},
      {kOmMethodSetParent, G<SetOwner>},
      {kOmMethodData, G<Data>},
      {kOmMethodFindName, G<DtmPickName>},
      {kOmMethodSetMatIdx, G<TakeOver>},
      {kOmMethodLblMatch, CdObjLblMatchLog},
      {kOmMethodLastMod, G<LastMod>},
      {kOmMethodLimits, G<Limits>},
      {kOmMethodFeature, G<Feature>},
      {kOmMethodSetFeature, G<SetFeature>},
      {kOmMethodSetMat, G<SetMat>},
      {kOmMethodGrpName, CdObjNameMatch},
      {kOmMethodBox, G<DtmBox>},
      {kOmMethodIsPlane, CdObjAnswerYes},
      {kOmMethodXform, G<Xform>},
      {kOmMethodUnblank, G<Unsuppress>},
      {kOmMethodSetMode, G<SetBlank>},
      {kOmMethodOption, G<Marker>},
      {kOmMethodSuppState, G<DtmSuppState>},
      {kOmMethodCfgRequest, G<DtmCfgRequest>},
  };
  for (const auto& m : kMethods) OmMethodSet(kCls, m.method, m.fn);
}
