// The 3D sketch's registration of its numbered messages and the small
// handlers: names, parent and placement, attributes, times, limits, the
// owning feature, remap, network message, integrity check, name update,
// transform, unlink and the frozen flag.
#include "feature/CdFtr.h"
#include "sketch/CdProf3Msg.h"

#include <cstring>
#include <initializer_list>
#include <vector>

#include "access/CdAccessState.h"
#include "access/CdErr.h"
#include "access/CdObjClass.h"
#include "access/CdObjMsg.h"
#include "access/CdObjState.h"
#include "access/CdObjVar.h"
#include "access/JsObjGenAt.h"
#include "entity/CdPointMsg.h"
#include "sketch/CdProf3MsgInt.h"
#include "sketch/CdProf3Trav.h"
#include "sketch/CdSketchMsg.h"
#include "entity/CdTmat.h"
#include "common/DbCallbacks.h"
#include "pick/PickHooks.h"
#include "common/DbClasses.h"
#include "core/JkMem.h"
#include "core/JkTime.h"
#include "display/CdMatPush.h"
#include "feature/CdFixIdx.h"
#include "feature/CdObjGeneric.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "om/OmUndo.h"
#include "settings/DbPartSettings.h"

using namespace Halvern::Tarvo::Db::Prof3Int;
using namespace Halvern::Tarvo::Db::Prof3Msg;
namespace PointMsg = Halvern::Tarvo::Db::PointMsg;
namespace SketchMsg = Halvern::Tarvo::Db::SketchMsg;

namespace Halvern::Tarvo::Db::Prof3Msg {
// A function-local static: it is built at the first call, and every message file gets the same
// instance. The switches therefore belong to the process and not to one sketch, and they keep
// their values from one message to the next.
Prof3Module& Module3() {
  static Prof3Module m;
  return m;
}
}  // namespace Halvern::Tarvo::Db::Prof3Msg

namespace {

constexpr int kMsgClassName = 2458;     // "3D sketch"
constexpr uint8_t kHeadDeleted = 0x10;  // head flag value 16: marked deleted
constexpr const char* kExchangeFtr = "CdDxFtr";
constexpr int kFtrTplBytes = 32;

using SketchMsg::Arg;

int ClassName(JsObjHandle*, JsObjMsg* msg) { return PointMsg::ClassName(msg, kMsgClassName); }

// 24: the placement pushed.
int PushPlacement(JsObjHandle* h, JsObjMsg*) {
  CdMatPushMat(Rec3(h)->mat);
  return 0;
}

// 30: the (n + 1)-th member of the geometry group, or of the references
// when there is no geometry, gives its key point 0.
int KeyPoint(JsObjHandle* h, JsObjMsg* msg) {
  // arg1 is both input and output: it brings the zero-based member number and comes back as -1
  // when no point can be given. The status stays 0 in that case, so a caller has to look at the
  // number and not at the return value.
  auto* n = Arg<int>(msg->arg1);
  auto* p = Arg<double>(msg->arg2);
  if (!p) return DbErrLog(kDbErrNullArg, "3D sketch method 30");
  // Cleared before anything else, so the early returns hand back the origin and not whatever the
  // caller's buffer held. A null or negative number also ends here, with the number left as it
  // was.
  p[0] = p[1] = p[2] = 0.0;
  if (!n || *n < 0) return 0;
  const R* r = Rec3(h);
  const int group = OmBinGrpHasObj(Prof3Bin(), r->geomGrp)  ? r->geomGrp
                    : OmBinGrpHasObj(Prof3Bin(), r->refGrp) ? r->refGrp
                                                            : -1;
  // With neither group filled, number 0 is still answered, by the origin set above; a number such
  // as 2 is turned into -1.
  if (group < 1) {
    if (*n != 0) *n = -1;
    return 0;
  }
  std::vector<int> members;
  // With four members, number 3 gives the last one and number 4 gives -1. A member list that can't
  // be read is answered the same way.
  if (PointMsg::NonHeadMembers(group, &members) != 0 || *n >= static_cast<int>(members.size())) {
    *n = -1;
    return 0;
  }
  JsObjHandle m{members[static_cast<size_t>(*n)], nullptr, 0};
  if (CdObjPntCrit(&m, 0, p) != 0) *n = -1;
  return 0;
}

// 37: to the parent.
int ToParent(JsObjHandle* h, JsObjMsg* msg) { return Obj3(Rec3(h)->parent, msg); }

// 62: the six doubles of the limits.
int Limits(JsObjHandle* h, JsObjMsg* msg) {
  // A non-null arg1 selects writing, and arg2 is then not looked at. Reading copies the limits out
  // without touching the sketch.
  auto* in = Arg<const double>(msg->arg1);
  if (!in) {
    auto* out = Arg<double>(msg->arg2);
    if (!out) return DbErrLog(kDbErrNullArg, "3D sketch method 62");
    std::memcpy(out, Rec3(h)->lim, sizeof Rec3(h)->lim);
    return 0;
  }
  // The touch may move the record, so the address for the copy is taken from the handle again
  // afterwards.
  if (Touch3(h) != 0) return 1;
  std::memcpy(Rec3(h)->lim, in, sizeof Rec3(h)->lim);
  return 0;
}

// 66: 1 when the dimension group holds two or more members.
int HasDims(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = Arg<int>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "3D sketch method 66");
  int n = 0;
  // A group below 1 and a failed count both read as 0 and not as an error. A count of 1 gives 0, a
  // count of 2 gives 1.
  const int g = Rec3(h)->dimGrp;
  *out = g >= 1 && OmGrpCntIdx(g, &n) == 0 && n >= 2 ? 1 : 0;
  return 0;
}

// 67: has geometry.
int ReadsVar9Zero(JsObjHandle* m, JsObjMsg* msg) {
  int32_t v = -1;
  // Run for each reference during the walk started by HasGeom, whose result word arrives in arg1.
  // A member whose variable can't be read is passed over.
  if (CdObjVarGet(m, 9, &v) == 0 && v == 0) {
    *reinterpret_cast<int*>(msg->arg1) = 1;
    // Non-zero only to stop the walk: one hit settles the answer, so the remaining references need
    // not be asked.
    return -1;
  }
  return 0;
}
int HasGeom(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = Arg<int>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "3D sketch method 67");
  // A copy, since the calls below go out to other objects and may move the record.
  const R r = *Rec3(h);
  *out = 0;
  std::vector<int> geom, pnts;
  if (PointMsg::NonHeadMembers(r.geomGrp, &geom) != 0 || PointMsg::NonHeadMembers(r.pntGrp, &pnts) != 0) return 1;
  // Any geometry decides at once, and so do two or more points. A single point needs the name test
  // below.
  if (!geom.empty() || pnts.size() > 1) {
    *out = 1;
    return 0;
  }
  if (pnts.size() == 1) {
    char text[64] = {};
    int idx = pnts[0];
    // A lone point named auto_origin does not count as geometry. If its name can't be read, it
    // does count.
    if (OmDocObjInqString2(JgOm, Prof3Bin(), &idx, sizeof text, text) != 0 || std::strcmp(text, "auto_origin") != 0) {
      *out = 1;
      return 0;
    }
  }
  // Reached only with no geometry and at most the automatic origin point. The status of the walk
  // is dropped on purpose: -1 means a reference was found, and the answer is already in the
  // caller's word.
  if (r.refGrp >= 1) {
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    m.arg1 = reinterpret_cast<uintptr_t>(out);
    m.arg2 = reinterpret_cast<uintptr_t>(&ReadsVar9Zero);
    Grp3(r.refGrp, &m);
  }
  return 0;
}

// 1 when index names a feature whose head is not marked deleted.
bool LiveFeature(int index) {
  if (index < 1) return false;
  JsObjHandle f{index, nullptr, 0};
  return OmBinObjCheck(Prof3Bin(), &f, kCdClsFeature) == 0 && f.obj && !(f.obj->flags & kHeadDeleted);
}

// 68: a new owning feature.
int SetFeature(JsObjHandle* h, JsObjMsg* msg) {
  auto* p = Arg<const int32_t>(msg->arg1);
  if (!p) return DbErrLog(kDbErrNullArg, "3D sketch method 68");
  const int32_t next = *p;
  const int32_t old = Rec3(h)->ftr;
  // Naming the present owner again ends here, before the touch, so the sketch is left untouched.
  if (next == old) return 0;
  if (Touch3(h) != 0) return 1;
  R* r = Rec3(h);
  // Set only when a real owner is replaced: going from 12 to 15 sets it, going from -1 to 15 is a
  // first assignment and does not.
  if (old > 0) r->reowned = 1;
  r->ftr = next;
  // Reported after the record holds the new owner. An index below 1 or a feature marked deleted is
  // stored just the same, but without the message.
  if (LiveFeature(next)) CdErrObjNames(kCdProf3ErrFtrMoved, h->idx, next);
  return 0;
}

// 77: the placement object made (identity) when missing, then the transform
// to the forward index and to the placement; the members stay.
int Xform(JsObjHandle* h, JsObjMsg* msg) {
  if (Rec3(h)->mat < 1) {
    JsObjHandle m{-1, nullptr, 0};
    if (CdTmatCreate2(&JgIdentMat3, -1, &m) != 0) return 1;
    // Creating an object may move the sketch's record, so the handle is refreshed and touched
    // before the new index is written through it.
    if (OmUpdHandle(h) != 0 || Touch3(h) != 0) return 1;
    Rec3(h)->mat = m.idx;
  }
  // The forward-linked objects go first; if one of them fails, the placement is not transformed.
  const int st = Halvern::Tarvo::Db::ObjMsgFwdLinked(h, msg);
  if (st != 0) return st;
  // The message above may have moved the record, so the handle is refreshed before the placement
  // index is read.
  if (OmUpdHandle(h) != 0) return 1;
  return Obj3(Rec3(h)->mat, msg);
}

// 95: unlink: the placement and the references told, then the net deleted
// and its field cleared (0), so no deleted net stays named.
int Unlink(JsObjHandle* h, JsObjMsg* msg) {
  int st = Obj3(Rec3(h)->mat, msg);
  // Should this refresh fail, the references are skipped with the status still 0; the refresh
  // after the status test is what then turns a lasting failure into 1.
  if (st == 0 && OmUpdHandle(h) == 0) st = Grp3(Rec3(h)->refGrp, msg);
  if (st != 0) return st;
  if (OmUpdHandle(h) != 0) return 1;
  // The deletion works on a local copy of the index. The record's own field is written only after
  // the deletion has succeeded and the handle is up to date again.
  int32_t net = Rec3(h)->net;
  if (net < 1) return 0;
  if (OmDocNetDelIdx(JgOm, Prof3Bin(), &net, 0) != 0) return 1;
  if (OmUpdHandle(h) != 0 || Touch3(h) != 0) return 1;
  Rec3(h)->net = 0;
  return 0;
}

// 96: clear display, passed to the dimensions when word 1 is 1.
int ClearDisp(JsObjHandle* h, JsObjMsg* msg) {
  auto* w = Arg<const int32_t>(msg->arg1);
  if (w && *w == 1) return Grp3(Rec3(h)->dimGrp, msg);
  return 0;
}

// 2: remap after a copy or merge.
int Remap(JsObjHandle* h, JsObjMsg* msg) {
  // The touch has to come before the record pointer is taken, because that one pointer serves all
  // the mapping below.
  if (Touch3(h) != 0) return 1;
  R* r = Rec3(h);
  OmNameMap(msg->arg4, &r->name);
  // An index field missing from both lists would go on naming the object's number from before the
  // copy or merge, so a new field that holds an index belongs in one of them.
  for (int32_t* f : {&r->parent, &r->ftr, &r->plnGrp, &r->pat, &r->dmat, &r->refGrp, &r->dtmGrp, &r->geomGrp,
                     &r->dimGrp, &r->cnsGrp, &r->notes, &r->holder, &r->companion, &r->mat})
    OmIdxMap(f);
  for (int32_t* f : {&r->pntGrp, &r->net, &r->keyItem}) OmIdxMap1(f);
  OmUidMap(&r->uid);
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

// 5: the network message along the objects the sketch holds.
int NetMsg(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec3(h);
  // These are the indices that Remap maps, less the parent and the owning feature: the message
  // runs to what the sketch holds, not up to its owners. The first non-zero status ends the run.
  for (int32_t f : {r.companion, r.plnGrp, r.refGrp, r.dtmGrp, r.pntGrp, r.geomGrp, r.dimGrp, r.cnsGrp, r.notes,
                    r.holder, r.pat, r.dmat, r.net, r.mat, r.keyItem}) {
    if (f < 1) continue;
    const int st = OmNetMsgIdx(f, msg);
    if (st != 0) return st;
  }
  return 0;
}

// 14: the integrity check of the stored indices; it reports, never fails.
int IdxCheck(JsObjHandle* h, JsObjMsg*) {
  struct Fix {
    int32_t JsCdProf3::*field;  // the stored index
    int expected;               // what it must name
  };
  static const Fix kIdx[] = {{&R::plnGrp, kCdFixAnyClass},
                             {&R::companion, kCdFixAnyClass},
                             {&R::ftr, kCdFixAnyClass},
                             {&R::holder, kCdFixAnyClass},
                             {&R::notes, kCdFixAnyClass}};
  static int32_t JsCdProf3::*const kGrp[] = {&R::refGrp, &R::dtmGrp, &R::geomGrp, &R::dimGrp, &R::cnsGrp, &R::pntGrp};
  static const Fix kTail[] = {{&R::net, kCdFixAnyClass}, {&R::dmat, kCdClsDmat}, {&R::keyItem, kCdClsKeyItem}};
  // Each index is checked in a local variable and written back only when the check succeeds and
  // the handle is fresh, as the check may move the record. If either fails, the field keeps its
  // value and the next field is still checked.
  auto fix = [h](const Fix& f) {
    int v = Rec3(h)->*f.field;
    if (CdFixIdx(h, f.expected, &v) == 0 && OmUpdHandle(h) == 0) Rec3(h)->*f.field = v;
  };
  for (const Fix& f : kIdx) fix(f);
  for (int32_t JsCdProf3::*g : kGrp) {
    int v = Rec3(h)->*g;
    if (CdFixGrp(h, &v) == 0 && OmUpdHandle(h) == 0) Rec3(h)->*g = v;
  }
  for (const Fix& f : kTail) fix(f);
  // During a corruption check the work ends with the indices; the feature test below, which can
  // set the edit lock, runs only outside it and only for a live owner.
  if (JgDbCorruptionCheck || OmUpdHandle(h) != 0 || !LiveFeature(Rec3(h)->ftr)) return 0;
  // One byte longer than the template text and zero-filled, so a text that takes all 32 bytes is
  // still terminated for the comparison.
  char tpl[kFtrTplBytes + 1] = {};
  JsObjHandle f{Rec3(h)->ftr, nullptr, 0};
  // Only the leading seven characters are compared, so a longer template name that begins with
  // CdDxFtr matches too.
  if (CdFtrInqTpl(&f, tpl) == 0 && std::strncmp(tpl, kExchangeFtr, std::strlen(kExchangeFtr)) == 0 &&
      OmUpdHandle(h) == 0) {
    Rec3(h)->editLock = 1;
    CdErrClassAndIdx(kCdProf3ErrXchgFtr, h);
  }
  return 0;
}

// 16: the name update, only when the record's flag is set: the companion,
// the references and the dimensions.
int UpdName(JsObjHandle* h, JsObjMsg* msg) {
  if (!msg->flag) return 0;
  // Taken once as a copy, so the three sends need no refresh of the handle between them. A failure
  // at the companion keeps the message from the references and the dimensions.
  const R r = *Rec3(h);
  int st = Obj3(r.companion, msg);
  if (st == 0) st = Grp3(r.refGrp, msg);
  if (st == 0) st = Grp3(r.dimGrp, msg);
  return st;
}

using Fn = int (*)(JsObjHandle*, JsObjMsg*);

}  // namespace

void CdProf3MsgSetup() {
  constexpr int c = kCdProf3Class;
  struct Entry {
    int method;  // the message number
    Fn fn;       // its handler
  };
  // Guarded3 is what lets the handlers above use Rec3 without a check, so a handler of this folder
  // must not be entered bare. The entries without a guard are shared functions for the dimension,
  // name match and mode messages. The four display messages share one handler.
  const Entry kTable[] = {
      {kOmMethodDump, Guarded3<Dump>},
      {kOmMethodRemap, Guarded3<Remap>},
      {kOmMethodNetMsg, Guarded3<NetMsg>},
      {kOmMethodDisp, Guarded3<Draw>},
      {kOmMethodDispPass3, Guarded3<Draw>},
      {kOmMethodDispMode, Guarded3<Draw>},
      {kOmMethodDispEdges, Guarded3<Draw>},
      {kOmMethodClassName, Guarded3<ClassName>},
      {kOmMethodIdxCheck, Guarded3<IdxCheck>},
      {kOmMethodUid, PointMsg::Guarded<R, PointMsg::Uid<R>>},
      {kOmMethodUpdName, Guarded3<UpdName>},
      {kOmMethodUpdPath, Guarded3<PushPlacement>},
      {kOmMethodPick, Guarded3<PickDraw>},
      {kOmMethodVar, Guarded3<Variable>},
      {kOmMethodCritPnt, Guarded3<KeyPoint>},
      {kOmMethodName, Guarded3<SketchMsg::DefaultName<R, Touch3>>},
      {kOmMethodParent, Guarded3<SketchMsg::Parent<R>>},
      {kOmMethodActive, Guarded3<Activation>},
      {kOmMethodGenAt, Guarded3<SketchMsg::GenAt<R, &R::dispMode, Touch3>>},
      {kOmMethodSetParent, Guarded3<SketchMsg::SetParent<R, Touch3>>},
      {kOmMethodBrep, Guarded3<ToParent>},
      {kOmMethodFindName, Guarded3<PickName>},
      {kOmMethodLblMatch, Guarded3<LabelMatch>},
      {kOmMethodIsMod, Guarded3<SketchMsg::IsModified<R>>},
      {kOmMethodLastMod, Guarded3<SketchMsg::LastMod<R, Touch3>>},
      {kOmMethodDim, CdObjDimIs3},
      {kOmMethodLastRegen, Guarded3<SketchMsg::Stamp<R, false, Touch3>>},
      {kOmMethodStartMod, Guarded3<SketchMsg::Stamp<R, true, Touch3>>},
      {kOmMethodLimits, Guarded3<Limits>},
      {kOmMethodFeature, Guarded3<SketchMsg::Feature<R>>},
      {kOmMethodHasHistDims, Guarded3<HasDims>},
      {kOmMethodHasGeom, Guarded3<HasGeom>},
      {kOmMethodSetFeature, Guarded3<SetFeature>},
      {kOmMethodGrpName, CdObjNameMatch},
      {kOmMethodBox, Guarded3<Box>},
      {kOmMethodXform, Guarded3<Xform>},
      {kOmMethodUnblank, Guarded3<SketchMsg::Unsuppress<R, Touch3>>},
      {kOmMethodSuppress, Guarded3<SketchMsg::Suppress<R, Touch3>>},
      {kOmMethodLockEdit, Guarded3<SketchMsg::EditLock<R, Touch3>>},
      {kOmMethodSetMode, CdObjModeSet},
      {kOmMethodUnlink, Guarded3<Unlink>},
      {kOmMethodClearDisp, Guarded3<ClearDisp>},
      {kOmMethodFrozen, Guarded3<SketchMsg::Frozen<R, CheckTouch3>>},
      {kOmMethodSuppState, Guarded3<SuppState>},
      {kOmMethodCfgRequest, Guarded3<CfgRequest>},
  };
  // The size message is registered apart from the table, with the record size built in as a
  // constant, the same one Prof3Rec measures a record against.
  OmMethodSet(c, kOmMethodSize, PointMsg::FixedSize<kSize>);
  for (const Entry& e : kTable) OmMethodSet(c, e.method, e.fn);
}
