// The 2D point object (class 65): create it, upgrade older records, and
// answer its messages.
#include "curve/CdPoint2.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "access/CdTarg.h"
#include "curve/CdLineMsg.h"
#include "entity/CdPointMsg.h"
#include "common/DbMsg.h"
#include "curve/CdCurveState.h"
#include "core/JkMem.h"
#include "disp/DispPubVars.h"
#include "disp/DispVbo.h"
#include "disp/DispVisible.h"
#include "display/CdDispVisible.h"
#include "display/CdDispAttr.h"
#include "display/CdDispState.h"
#include "display/CdPointDisp.h"
#include "display/CdSetWireAt.h"
#include "feature/CdObjCommon.h"
#include "feature/CdObjGeneric.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmArray.h"
#include "om/OmUid.h"
#include "pick/CdLayer.h"
#include "pick/CdLyrFind.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PointMsg;

namespace {

using R = JsCdPoint2;
constexpr int kSizeRev0 = 24;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kMsgClassName = 159;  // "2D point"
constexpr int kVarNet = 251;
constexpr int kLblPoint = 7;   // "Point" of a dump line
constexpr int kNameText = 16;  // the string attribute read for the origin test
constexpr const char* kAutoOrigin = "auto_origin";

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  DumpHead<R>(h, msg, kMsgClassName);
  CdPrtLayer(msg, r.layer);
  CdPrtPnt2Unit(msg, r.p, DumpLabel(kLblPoint));
  CdPrtWireAt(msg, &r.at);
  CdPrtNewLine(msg);
  return ObjMsgFwdLinked(h, msg);
}

// Method 15: with a generator and no identifier yet the point takes the
// generator's (whose serial moves on); otherwise an out record gets the
// identifier; with neither it is cleared.
int Uid2(JsObjHandle* h, JsObjMsg* msg) {
  auto* source = reinterpret_cast<JsUid*>(msg->arg1);
  auto* out = reinterpret_cast<JsUid*>(msg->arg2);
  if (source && Rec<R>(h)->uid.seq < 1) {
    if (Touch(h) != 0) return 1;
    Rec<R>(h)->uid.id0 = source->id0;
    Rec<R>(h)->uid.seq = source->seq;
    ++source->seq;
    return 0;
  }
  if (out) {
    *out = Rec<R>(h)->uid;
    return 0;
  }
  if (source) return 0;
  if (Touch(h) != 0) return 1;
  Rec<R>(h)->uid = JsUid{};
  return 0;
}

bool IsAutoOrigin(JsObjHandle* h) {
  char text[kNameText] = {};
  int idx = h->idx;
  return OmDocObjInqString2(JgOm, ActiveBin(), &idx, kNameText, text) == 0 && std::strcmp(text, kAutoOrigin) == 0;
}

bool InFloatRange(double v) { return std::fabs(v) <= std::numeric_limits<float>::max(); }

// Method 25: the pick drawing of the marker. The sketch's automatic origin
// point is never picked by a window pick that checks the pick counters.
int Pick(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdPoint2 method 25");
  const R r = *Rec<R>(h);
  if (PickHidden(r.at.last)) return 0;
  const uint8_t* pickable = rec->classTables ? rec->classTables[LineMsg::kPickTable] : nullptr;
  if (!pickable || !pickable[kCdPoint2Class]) return 0;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return 0;
  const bool counters = rec->cntCheck && (pv->pickMode == 1 || pv->pickMode == 2);
  if (counters && IsAutoOrigin(h)) return 0;
  if (!InFloatRange(r.p[0]) || !InFloatRange(r.p[1])) return 0;
  const int c0 = pv->pickCount[0], c1 = pv->pickCount[1];
  PickPathEntry entry(rec, h->idx, c0, c1);
  if (!entry.ok()) return 1;
  const double p[3] = {r.p[0], r.p[1], 0.0};
  DiMarkerRec m = CdPointMarker3(p, r.at);
  m.flag = 1;
  for (int k = 0; k < 3; ++k) m.rgb[k] = JgActiveWireAt.rgb[k];
  bool hit = pv->fn.marker && pv->fn.marker(&m) != 0;
  if (!hit) hit = CounterHit(rec, pv, c0, c1);
  if (!hit) return 0;
  if (rec->wantPnt) {
    rec->pnt[0] = r.p[0];
    rec->pnt[1] = r.p[1];
    rec->pnt[2] = 0.0;
    rec->pntSet = 1;
    rec->mat = pv->curMat;
  }
  return rec->test ? rec->test(h, msg) : 0;
}

// Methods 28, 90, 92, 102: the point itself is the key point (number 0),
// at the current pick depth, with the display's current view.
int Snap(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdPoint2 snap");
  const R r = *Rec<R>(h);
  rec->pnt[0] = r.p[0];
  rec->pnt[1] = r.p[1];
  rec->pnt[2] = 0.0;
  rec->pntSet = 1;
  rec->snap[0] = 0.0f;
  rec->snap[1] = static_cast<float>(rec->path.count);
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (pv && pv->curView) rec->snapView = *pv->curView;
  return 0;
}

int StoredSize(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdPoint2 method 0");
  *size = h->obj->revision == 0 ? kSizeRev0 : kSize;
  return 0;
}

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  if (OmUidMap(&Rec<R>(h)->uid) != 0) return 1;
  if (OmIdxMap(&Rec<R>(h)->net) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

int NetMsg(JsObjHandle* h, JsObjMsg* msg) {
  const int net = Rec<R>(h)->net;
  return net >= 1 ? OmNetMsgIdx(net, msg) : 0;
}

int Draw(JsObjHandle* h, JsObjMsg* msg) {
  const R* r = Rec<R>(h);
  return CdPointDraw(h, msg, r->p, 2, &r->at, r->layer);
}

int ClassName2(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClassName); }

// Variable 251, the dependency net: writing deletes the point's present net
// and stores the new one. Storing the net the point already has changes
// nothing: deleting "the present net" first would delete the very net being
// stored and leave the point naming a deleted object.
int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  auto* value = reinterpret_cast<int32_t*>(msg->arg2);
  if (!code) return DbErrLog(kDbErrNullArg, "CdPoint2 method 27");
  if (*code != kVarNet && *code != -kVarNet) {
    *code = 0;
    return 0;
  }
  if (!value) return DbErrLog(kDbErrNullArg, "CdPoint2 method 27");
  if (*code == -kVarNet) {
    *value = Rec<R>(h)->net;
    return 0;
  }
  const int32_t net = *value;
  if (net == Rec<R>(h)->net) return 0;
  if (Touch(h) != 0) return 1;
  int32_t old = Rec<R>(h)->net;
  if (OmDocNetDelIdx(JgOm, ActiveBin(), &old, 0) != 0) return 1;
  // Deleting the net may have moved the record.
  if (OmUpdHandle(h) != 0) return 1;
  Rec<R>(h)->net = net;
  return 0;
}

int Attributes(JsObjHandle* h, JsObjMsg* msg) {
  auto* g = reinterpret_cast<JsObjGenAt*>(msg->arg1);
  if (!g) return DbErrLog(kDbErrNullArg, "CdPoint2 method 35");
  if (g->dir == kJsObjGenAtRead) {
    AttributesRead<R>(h, g);
    if (g->colorOnly) {
      g->wire.lineType = 0;
      g->wire.width = 1;
    }
    return 0;
  }
  if (Touch(h) != 0) return 1;
  R* r = Rec<R>(h);
  if (g->validWire && g->colorOnly) {
    // Only the colour changes, through the sketch colour rule.
    JsWireAt at = r->at;
    at.color = g->wire.color;
    CdClrEncodeForProf(&at, &r->at);
  }
  AttributesWrite(r, g);
  return 0;
}

// Adds the point to the vertex-buffer set argument 1 names, in the wire
// attribute it puts in force.
int VboAdd(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  if (diDispSkip(h, static_cast<int8_t>(r.at.last))) return 0;
  const int st = ObjMsgFwdLinked(h, msg);
  if (st != 0) return st;
  if (CdSetWireAt) CdSetWireAt(&r.at, r.layer);
  const double p[3] = {r.p[0], r.p[1], 0.0};
  DiMarkerRec m = CdPointMarker3(p, r.at);
  m.flag = JgActiveWireAt.flag;
  m.lineType = JgActiveWireAt.style;
  m.width = JgActiveWireAt.width;
  diVBOSet_AddPoint3(static_cast<int>(msg->arg1), &m);
  return 0;
}

}  // namespace

int CdPoint2Create(const double xy[2], const JsWireAt* at, int* index) {
  if (!xy || !index) return DbErrLog(kDbErrNullArg, "CdPoint2Create");
  R r{};
  r.p[0] = xy[0];
  r.p[1] = xy[1];
  r.at = at ? *at : JgCdPntAt;
  if (at && r.at.lineType > 7) r.at.lineType = kTypeFallback;
  // A sheet's own layer for points (JgCdPntLayer) applies only when the
  // target has a layer object of that number.
  int layer = CdLayerActiveGet();
  if (CdTargIsSheet() && JgCdPntLayer >= 0) {
    JsObjHandle found{-1, nullptr, 0};
    if (CdLyrGetById(JgCdPntLayer, &found) == 0 && found.idx >= 1) layer = JgCdPntLayer;
  }
  r.layer = static_cast<uint8_t>(layer);
  r.net = -1;
  return AddRecord(kCdPoint2Class, kCdPoint2Revision, &r, kSize, index);
}

int CdPntToPntArr2(JsObjHandle* h, JsCdPntArr* arr) {
  if (!h || !arr) return DbErrLog(kDbErrNullArg, "CdPntToPntArr2");
  if (arr->dim != 2 && arr->dim != 3) return DbErrLog(kDbErrBadArg, "CdPntToPntArr2: dimension");
  if (OmBinObjCheck(ActiveBin(), h, kCdPoint2Class) != 0) {
    return DbErrLog(kDbErrBadArg, "CdPntToPntArr2: not a 2D point");
  }
  double* pts = nullptr;
  if (JkMemAlloc(static_cast<size_t>(arr->dim) * sizeof(double), &pts) != 0) return 1;
  pts[0] = Rec<R>(h)->p[0];
  pts[1] = Rec<R>(h)->p[1];
  if (arr->dim == 3) pts[2] = 0.0;
  arr->pts = pts;
  arr->count = 1;
  return 0;
}

int CdPoint2Revise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdPoint2Revise");
  const int rev = head->revision;
  if (rev >= kCdPoint2Revision) return 0;
  return Revise<R>(head, rev == 0 ? kSizeRev0 : kSize, kCdPoint2Revision, [rev](R& r) {
    if (rev == 0) OmUid(&r.uid);
    r.net = -1;
  });
}

void CdPoint2ClassSetup() {
  constexpr int c = kCdPoint2Class;
  OmReviseSet(c, CdPoint2Revise, kCdPoint2Revision, kSize);
  OmMethodSet(c, kOmMethodSize, StoredSize);
  OmMethodSet(c, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(c, kOmMethodPick, Guarded<R, Pick>);
  OmMethodSet(c, kOmMethodSnap, Guarded<R, Snap>);
  OmMethodSet(c, kOmMethodSnapEnd, Guarded<R, Snap>);
  OmMethodSet(c, kOmMethodSnapEnd2, Guarded<R, Snap>);
  OmMethodSet(c, kOmMethodSnapMid, Guarded<R, Snap>);
  OmMethodSet(c, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<R, NetMsg>);
  OmMethodSet(c, kOmMethodDisp, Guarded<R, Draw>);
  OmMethodSet(c, kOmMethodDispEdges, Guarded<R, Draw>);
  OmMethodSet(c, kOmMethodClassName, ClassName2);
  OmMethodSet(c, kOmMethodUid, Guarded<R, Uid2>);
  OmMethodSet(c, kOmMethodVar, Guarded<R, Var>);
  OmMethodSet(c, kOmMethodCritPnt, Guarded<R, CritPnt<R, 2>>);
  OmMethodSet(c, kOmMethodGenAt, Guarded<R, Attributes>);
  OmMethodSet(c, kOmMethodDim, CdObjDimAnswer2);
  OmMethodSet(c, kOmMethodWire, Guarded<R, WireSum<R, 2, kCdPoint2Class>>);
  OmMethodSet(c, kOmMethodXform, Guarded<R, Xform<R, 2>>);
  OmMethodSet(c, kOmMethodSetMode, Guarded<R, SetMode<R>>);
  OmMethodSet(c, kOmMethodVboAdd, Guarded<R, VboAdd>);
  OmMethodSet(c, kOmMethodFindName, CdObjPickNameChk);
  OmMethodSet(c, kOmMethodLblMatch, CdObjLblMatchLog);
  OmMethodSet(c, kOmMethodFeature, CdObjLblHasFtrIdx);
}
