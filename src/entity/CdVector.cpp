// The vector object (class 71): create, draw, pick and the common messages.
#include "entity/CdVector.h"

#include <cstring>

#include "access/CdMatrix.h"
#include "access/CdTarg.h"
#include "entity/CdPointMsg.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "disp/DispGlobals.h"
#include "disp/DispMatrix.h"
#include "disp/DispPubVars.h"
#include "disp/DispSetup.h"
#include "disp/DispVisible.h"
#include "display/CdDispVisible.h"
#include "display/CdDispAttr.h"
#include "display/CdSetWireAt.h"
#include "feature/CdObjGeneric.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "pick/CdPickObjOrFtr.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PointMsg;

namespace {

using R = JsCdVec;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kMsgClassName = 240;  // "Vector"
constexpr int kPickTable = 2;       // the pick record's table of pickable classes
constexpr int kTmpDrawMode = 3;     // the display's drawing mode of temporary objects

// The label follows with the labels of the feature code.
int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  if (OmIdxMap(&Rec<R>(h)->net) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

// The origin in the current unit, the direction as stored, the network
// and the wire attribute, then whatever the parent class shows.
int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  CdPrtClass(msg, DumpLabel(kMsgClassName), h->idx);
  CdPrtPnt3Unit(msg, r.origin, DumpLabel(144));
  CdPrtPnt3(msg, r.vec, DumpLabel(288));
  CdPrtIdx(msg, DumpLabel(139), r.net);
  CdPrtWireAt(msg, &r.at);
  CdPrtNewLine(msg);
  return DumpInherited(h, msg);
}

int Forward(JsObjHandle* h, JsObjMsg* msg) { return OmNetMsgIdx(Rec<R>(h)->net, msg); }

int ClassNameV(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClassName); }

// The arrow from the origin to its end, as floats.
DiArrowRec Arrow(const R& r) {
  DiArrowRec a{};
  a.one = 1;
  a.size = r.arrowSize;
  for (int k = 0; k < 3; ++k) {
    a.tail[k] = static_cast<float>(r.origin[k]);
    a.tip[k] = static_cast<float>(r.origin[k] + r.vec[k]);
  }
  return a;
}

// A temporary vector is drawn in the target's placement with the temporary
// point attribute and the display's temporary drawing mode, which is put
// back afterwards; any other with its own wire attribute.
int Draw(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);  // the record may move while the message travels
  if (!diDispIsVisible(static_cast<int8_t>(r.at.last))) return 0;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return DbErrLog(kDbErrInternal, "CdVec method 6: no display");
  const int32_t savedMode = pv->entityDrawMode;
  DiArrowRec a = Arrow(r);
  if (r.temporary) {
    if (JgTargObj) diMatSetAct(&JgTargObj->mat);
    ++JgCdModActMat;
    pv->entityDrawMode = kTmpDrawMode;
    a.flags = JgCdTmpPntAt.flag;
    std::memcpy(a.rgb, JgCdTmpPntAt.rgb, sizeof(a.rgb));
    a.style = JgCdTmpPntAt.style;
  } else {
    if (CdSetWireAt) CdSetWireAt(&r.at, -1);
    a.flags = 1;
  }
  if (pv->fn.arrow) pv->fn.arrow(JgVBOID_Arrow_Standard, &a);
  const int st = ObjMsgFwdLinked(h, msg);
  if (r.temporary) {
    diFlushLog();
    pv->entityDrawMode = savedMode;
  }
  return st;
}

// The pick drawing: a hidden vector is picked only while blanked objects
// may be, and only while vectors are pickable; the vector goes on the pick
// path, its arrow is drawn in pick mode with the object's index, and a hit
// offers the object to the pick. The path is popped on every way out.
int Pick(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdVec method 25");
  const R r = *Rec<R>(h);
  if (static_cast<int8_t>(r.at.last) < 0 && !JgPickBlanked) return 0;
  const uint8_t* pickable = rec->classTables ? rec->classTables[kPickTable] : nullptr;
  if (!pickable || !pickable[kCdVecClass]) return 0;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  PickPathEntry entry(rec, h->idx, pv->pickCount[0], pv->pickCount[1]);
  if (!entry.ok()) return 1;
  DiArrowRec a = Arrow(r);
  a.flags = 1;
  int st = 0;
  if (pv->fn.arrow && pv->fn.arrow(h->idx, &a) != 0) {
    int answer = 0;
    st = CdPickObjOrFtr(h, msg, rec, &answer, nullptr);
    if (st == 0) st = answer;
  }
  return st;
}

// With an out handle: the network index. Without: the network is deleted.
int Data(JsObjHandle* h, JsObjMsg* msg) {
  if (auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2)) {
    *out = JsObjHandle{Rec<R>(h)->net, nullptr, 0};
    return 0;
  }
  if (Rec<R>(h)->net <= 0) return 0;
  if (Touch(h) != 0) return 1;
  return OmDocNetDelIdx(JgOm, ActiveBin(), &Rec<R>(h)->net, 0);
}

}  // namespace

int CdVecCreate(uint8_t temporary, const double origin[3], const double vec[3], int32_t net, const JsWireAt* at,
                uint8_t arrowSize, int* index) {
  if (!origin || !vec || !index) return DbErrLog(kDbErrNullArg, "CdVecCreate");
  R r{};
  std::memcpy(r.origin, origin, sizeof(r.origin));
  std::memcpy(r.vec, vec, sizeof(r.vec));
  r.net = net;
  r.at = at ? *at : JgCdWireAt;
  r.temporary = temporary;
  r.arrowSize = arrowSize;
  return AddRecord(kCdVecClass, kCdVecRevision, &r, kSize, index);
}

void CdVecClassSetup() {
  constexpr int c = kCdVecClass;
  OmReviseSet(c, nullptr, kCdVecRevision, kSize);
  OmMethodSet(c, kOmMethodSize, FixedSize<kSize>);
  OmMethodSet(c, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<R, Forward>);
  OmMethodSet(c, kOmMethodDisp, Guarded<R, Draw>);
  OmMethodSet(c, kOmMethodDispPass3, Guarded<R, Draw>);
  OmMethodSet(c, kOmMethodClassName, ClassNameV);
  OmMethodSet(c, kOmMethodPick, Guarded<R, Pick>);
  OmMethodSet(c, kOmMethodGenAt, Guarded<R, WireAttributes<R>>);
  OmMethodSet(c, kOmMethodData, Guarded<R, Data>);
  OmMethodSet(c, kOmMethodSetMode, Guarded<R, SetMode<R>>);
}
