// The drawing, picking and walks of animations (class 163): the drawing
// passes while the animation is active, the rename pass, the pick and
// pick-name traversals, the component walk, and the pick counting of its
// parameters, keys and values.
#include <cstdint>

#include "access/CdAsmCtx.h"
#include "annot/CdDim.h"
#include "assembly/CdAlignDisp.h"
#include "assembly/CdAnimInt.h"
#include "assembly/CdAssyHnd.h"
#include "assembly/CdCfgInt.h"
#include "assembly/CdCompLink.h"
#include "common/DbMsg.h"
#include "disp/DispClip.h"
#include "disp/DispPubVars.h"
#include "om/OmHandle.h"
#include "om/OmArray.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "part/CdPartMsg.h"
#include "pick/CdPickPush.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickTravUtil.h"
#include "settings/YeDbVars.h"

int JgCdAnimCurParam = -1;

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::Anim;
using Halvern::Tarvo::Db::Cfg::ActiveBin;

namespace {

using R = JsCdAnimRec;
constexpr int kPickTable = 2;  // the pick record's table of pickable classes
constexpr int kPreStop = 1;    // the walk's pre-order answer that ends it
constexpr int kPreSkip = -1;   // the one that skips the contents

R* Stored(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }

int ClassOf(int idx) { return idx >= 1 ? OmBinObjClassIdx(ActiveBin(), idx) : -1; }

// The assembly group with the part's assembly-owned attributes loaded.
int AssyPass(const R& r, JsObjMsg* msg) {
  JK::AssyCtx::JkAssemblyCtxLoadAssemOwnAtAuto own(ActiveBin(), r.part);
  return GroupMsg(r.assy, msg);
}

// The alignment the current animation parameter drives (directly or as
// the feature of its dimension), -1 none.
int DrivenAlign() {
  if (JgCdAnimCurParam < 1) return -1;
  JsObjHandle p{JgCdAnimCurParam, nullptr, 0};
  const JsCdAnimParamRec* pr = ParamRec(&p);
  if (!pr) return -1;
  int obj = pr->object;
  if (ClassOf(obj) == kCdClsDim) {
    JsObjHandle d{obj, nullptr, 0};
    int ftr = -1;
    if (CdDimInqFtr(&d, &ftr, nullptr) != 0) return -1;
    obj = ftr;
  }
  return ClassOf(obj) == kCdClsAlign ? obj : -1;
}

int Draw(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Stored(h);
  if (!r.active) return 0;
  if (const int st = AssyPass(r, msg); st != 0) return st;
  if (DynSection::isEnabled() && !YeDbPubVars::get(nullptr).dynSect.comps.empty()) {
    diClipSetBuff(0);
    diClipPln(0);
  }
  for (int group : {r.params, r.keys, r.lights, r.wire, r.temp, r.annot, r.dims})
    if (const int st = GroupMsg(group, msg); st != 0) return st;
  if (r.anchor >= 1 && ClassOf(r.anchor) != kOmClassNull)
    if (const int st = OmDocObjMsgIdx(JgOm, ActiveBin(), r.anchor, msg); st != 0) return st;
  if (const int align = DrivenAlign(); align >= 1) {
    JsObjHandle a{align, nullptr, 0};
    return CdAlignDraw(&a, 0, msg);
  }
  return 0;
}

// Message 16: with the rename request's inherited pass set, the keys, the
// parameters and the assembly group get it.
int Rename(JsObjHandle* h, JsObjMsg* msg) {
  const auto* req = reinterpret_cast<const JsCdCompRename*>(msg->arg1);
  if (!req || !req->passInherited) return 0;
  const R r = *Stored(h);
  for (int group : {r.keys, r.params, r.assy})
    if (const int st = GroupMsg(group, msg); st != 0) return st;
  return 0;
}

// The display counters of the pick path entry.
JcPickPathEntry Enter(JsPickRec* rec, int idx) {
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  return JcPickPathEntry(rec, idx, pv ? pv->pickCount[0] : 0, pv ? pv->pickCount[1] : 0);
}

int Pick(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdAnim method 25");
  const R r = *Stored(h);
  const JcPickPathEntry entry = Enter(rec, h->idx);
  if (!entry.ok()) return 1;
  int st = 0;
  if (CdPickTravUtil(h, msg, r.keys, kCdClsAnimKey, &st) != 0) return 1;
  if (CdPickTravUtil(h, msg, r.params, kCdClsAnimParam, &st) != 0) return 1;
  if (st != 0) return st;
  if ((st = AssyPass(r, msg)) != 0) return st;
  for (int group : {r.dims, r.wire, r.lights, r.annot})
    if ((st = GroupMsg(group, msg)) != 0) return st;
  return 0;
}

// Whether the pick record has the hits it asked for.
bool Enough(const JsPickRec& rec) { return rec.wantCount > 0 && rec.hitCount >= rec.wantCount; }

int Display2(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdAnim method 40");
  const R r = *Stored(h);
  if (r.active && rec->skipTargLen) return 0;
  const JcPickPathEntry entry = Enter(rec, h->idx);
  if (!entry.ok()) return 1;
  for (int group : {r.layers, r.views, r.dims, r.assy, r.wire, r.temp, r.annot, r.lights}) {
    if (Enough(*rec)) return 0;
    const int st = group == r.assy ? AssyPass(r, msg) : GroupMsg(group, msg);
    if (st != 0) return st;
  }
  return 0;
}

// Message 86: the part's walk record; an older walk with a callback in
// word 2 reads nothing of an animation (0).
int Visit(JsObjHandle* h, JsObjMsg* msg) {
  if (msg->arg2) return 0;
  auto* walk = reinterpret_cast<JsCdPartPickTrav*>(msg->arg1);
  if (!walk) return DbErrLog(kDbErrNullArg, "CdAnim method 86");
  if (walk->path.count < 0 || walk->path.count >= kJsPickPathMax)
    return DbErrLog(kDbErrBadArg, "CdAnim method 86: the pick path is full");
  const R r = *Stored(h);
  const int32_t count = walk->path.count;
  walk->path.ent[walk->path.count++] = h->idx;
  int st = 0;
  const int pre = walk->pre ? walk->pre(walk, h) : 0;
  if (pre == kPreStop)
    st = 1;
  else if (walk->descend && pre != kPreSkip)
    st = AssyPass(r, msg);
  if (st == 0 && walk->post) st = walk->post(walk, h);
  walk->path.count = count;
  return st;
}

template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  return Assy::GuardedRun(h, msg, kCdAnimSize, "CdAnim handler", F);
}

}  // namespace

namespace Halvern::Tarvo::Db::Anim {

int PickCount(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = msg ? reinterpret_cast<JsPickRec*>(msg->arg1) : nullptr;
  if (!h || !h->obj || !rec) return DbErrLog(kDbErrNullArg, "animation pick counting");
  const uint8_t* pickable = rec->classTables ? rec->classTables[kPickTable] : nullptr;
  if (!pickable || !pickable[h->obj->classId]) return 0;
  const JcPickPathEntry entry = Enter(rec, h->idx);
  return entry.ok() ? 0 : 1;
}

void AnimDispSetup() {
  constexpr int c = kCdAnimClass;
  for (int m : {kOmMethodDisp, kOmMethodDispFaces, kOmMethodDispPass3, kOmMethodDispMode, kOmMethodDispEdges})
    OmMethodSet(c, m, Guarded<Draw>);
  OmMethodSet(c, kOmMethodUpdName, Guarded<Rename>);
  OmMethodSet(c, kOmMethodPick, Guarded<Pick>);
  OmMethodSet(c, kOmMethodFindName, Guarded<Display2>);
  OmMethodSet(c, kOmMethodVisit, Guarded<Visit>);
}

}  // namespace Halvern::Tarvo::Db::Anim
