// The 2D sketch's registration of its numbered messages and the small
// handlers: names, parent and placement, attributes, times, limits, the
// owning feature, remap, network message, integrity check, name update and
// the temporary net.
#include "core/JkScope.h"
#include "feature/CdFtr.h"
#include "sketch/CdProfMsg.h"

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>

#include "access/CdAccessState.h"
#include "access/CdErr.h"
#include "access/CdObjClass.h"
#include "access/CdObjMat.h"
#include "access/CdObjMsg.h"
#include "access/CdObjState.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "access/CdVersion.h"
#include "access/JsObjGenAt.h"
#include "entity/CdPointMsg.h"
#include "sketch/CdProfMsgInt.h"
#include "sketch/CdProfTrav.h"
#include "sketch/CdSketchMsg.h"
#include "entity/CdTmat.h"
#include "common/DbCallbacks.h"
#include "curve/CurveHooks.h"
#include "pick/PickHooks.h"
#include "common/DbClasses.h"
#include "core/JkMem.h"
#include "core/JkTime.h"
#include "disp/DispInt.h"
#include "disp/DispMatrix.h"
#include "disp/DispPubVars.h"
#include "display/CdMatPush.h"
#include "feature/CdFixIdx.h"
#include "feature/CdObjGeneric.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "om/OmUndo.h"
#include "settings/DbPartSettings.h"
#include "sketch/CnsState.h"

const char* const JgSkFtr[] = {"FtBoss", "FtCut",     "FtHole",    "FtMrge", "FtSf",
                               "FtAll",  "SmdDimple", "SmdLouver", "FtRib"};
// Follows the array, nine with the entries above, so a new template name needs no second edit.
const int JgSkFtrCnt = static_cast<int>(sizeof JgSkFtr / sizeof JgSkFtr[0]);
int JgCdProfDimDisp = 0;
int YgCdPickSilOn = 0;
// Value-initialised, so each hook is null until its subsystem fills it in.
JsCdProfCalls JgCdProfCalls{};

namespace Halvern::Tarvo::Db::ProfMsg {

ProfModule& Module() {
  // Built at the first call and kept for the life of the program, so the message files share one
  // set of switches whatever order they are initialised in.
  static ProfModule m;
  return m;
}

int ToForward(JsObjHandle* h, JsObjMsg* msg) { return ObjMsgFwdLinked(h, msg); }

int MembersNotHeads(int group) {
  if (group < 1) return 0;
  int count = 0;
  int* members = nullptr;
  if (OmDocGrpList(JgOm, Bin(), group, &count, &members) != 0) return 0;
  // A member whose handle cannot be brought up to date is not counted. A group of one head and two
  // live lines gives 2. A list that cannot be read gives 0, the same answer as an empty group.
  int n = 0;
  for (int k = 0; k < count; ++k) {
    JsObjHandle m{members[k], nullptr, 0};
    if (OmUpdHandle(&m) == 0 && m.obj->classId != kClsGrpHead) ++n;
  }
  JkMemFree(&members);
  return n;
}

}  // namespace Halvern::Tarvo::Db::ProfMsg

using namespace Halvern::Tarvo::Db::ProfMsg;
namespace PointMsg = Halvern::Tarvo::Db::PointMsg;
namespace SketchMsg = Halvern::Tarvo::Db::SketchMsg;

namespace {

constexpr int kMsgClassName = 157;      // "2D sketch"
constexpr int kLinkFieldCut = 6;        // the link string's field that a name update resets
constexpr int kVersionDimNames = 1344;  // dimensions take name updates from here on
constexpr int kHostUnlink = 139;        // the host is told a sketch was unlinked
constexpr const char* kExchangeFtr = "CdDxFtr";
constexpr int kFtrTplBytes = 32;  // a feature's template name

template <class T>
T* Arg(uintptr_t w) {
  // A message word carries an address as an integer. A word of 0 becomes a null pointer, which is
  // why the handlers test the result before they use it.
  return reinterpret_cast<T*>(w);
}

// 9: the class name.
int ClassName(JsObjHandle*, JsObjMsg* msg) { return PointMsg::ClassName(msg, kMsgClassName); }

// 23: the placement object's matrix.
int GetMat(JsObjHandle* h, JsObjMsg* msg) {
  auto* m = Arg<JsMat3>(msg->arg2);
  if (!m) return DbErrLog(kDbErrNullArg, "2D sketch method 23");
  return CdObjGetMat(SkRec(h)->mat, m);
}

// 24: the placement pushed.
int PushPlacement(JsObjHandle* h, JsObjMsg*) {
  CdMatPushMat(SkRec(h)->mat);
  return 0;
}

// 30: the (n + 1)-th member of the geometry group, or of the references
// when there is no geometry, gives its point.
int KeyPoint(JsObjHandle* h, JsObjMsg* msg) {
  // The counter is both input and answer: zero-based on entry, -1 on return when no point was
  // found. With three members, 0 to 2 ask for a point and 3 comes back as -1. These cases still
  // return 0, so the caller has to look at the counter; only a missing point buffer is an error.
  auto* n = Arg<int>(msg->arg1);
  auto* p = Arg<double>(msg->arg2);
  if (!p) return DbErrLog(kDbErrNullArg, "2D sketch method 30");
  p[0] = p[1] = p[2] = 0.0;
  if (!n) return 0;
  if (*n < 0) {
    *n = -1;
    return 0;
  }
  const R* r = SkRec(h);
  const int group = OmBinGrpHasObj(Bin(), r->geomGrp) ? r->geomGrp : r->refGrp;
  int count = 0;
  int* members = nullptr;
  if (group < 1 || OmDocGrpList(JgOm, Bin(), group, &count, &members) != 0 || *n >= count) {
    // The list may already be allocated when the counter proves too large, so this path frees it
    // as well.
    JkMemFree(&members);
    *n = -1;
    return 0;
  }
  JsObjHandle m{members[*n], nullptr, 0};
  // The wanted index was copied into the handle above, so the list can go before the point is
  // asked for.
  JkMemFree(&members);
  if (CdObjPntCrit(&m, 0, p) != 0) *n = -1;
  return 0;
}

// 37: to the parent.
int ToParent(JsObjHandle* h, JsObjMsg* msg) { return ToObj(SkRec(h)->parent, msg); }

// 42: a new placement. Storing the placement the sketch has changes nothing
// (deleting its net first would delete the one being kept).
int SetPlacement(JsObjHandle* h, JsObjMsg* msg) {
  auto* p = Arg<const int32_t>(msg->arg1);
  if (!p) return DbErrLog(kDbErrNullArg, "2D sketch method 42");
  const int32_t next = *p;
  if (next == SkRec(h)->mat) return 0;
  if (Touch(h) != 0) return 1;
  // The delete works on a local, not on the record's field, because the record may have moved by
  // the time it returns. The handle is brought up to date first, then the result is stored.
  int32_t field = SkRec(h)->mat;
  if (OmDocNetDelIdx(JgOm, Bin(), &field, 0) != 0) return 1;
  if (OmUpdHandle(h) != 0) return 1;
  SkRec(h)->mat = field;
  // The references are unlinked only when the new placement differs from what the delete left in
  // the field. If both are -1, for instance, they get no message.
  if (next != field) {
    JsObjMsg unlink;
    JsObjMsgInit(&unlink, kOmMethodUnlink);
    if (ToGrp(SkRec(h)->refGrp, &unlink) != 0) return 1;
    if (OmUpdHandle(h) != 0) return 1;
  }
  SkRec(h)->mat = next;
  if (SkRec(h)->parent >= 1) CdObjLastMod(SkRec(h)->parent);
  return 0;
}

// 59: the temporary net: an inactive one is forgotten, a live one zeroed
// along its members and deleted.
int DelTemp(JsObjHandle* h, JsObjMsg*) {
  const int32_t net = SkRec(h)->tmpNet;
  if (net < 1) return 0;
  // Here only the index is dropped, with no touch and no message, since there is no active net
  // left to clear.
  if (OmObjInactiveIdx(net)) {
    SkRec(h)->tmpNet = -1;
    return 0;
  }
  if (JgCdUndoIsActive) return 0;
  JsObjHandle netH{net, nullptr, 0};
  if (OmUpdHandle(&netH) != 0) return 1;
  const JkValueRestore<int32_t> undo(&JgOm->undoOn, JgOm->undoOn);
  // Cleared before the touch, so that for a net at revision 1 the touch, the zeroing and the
  // delete all run with undoOn at 0. The guard above holds the earlier value to put back on
  // leaving.
  if (netH.obj->revision == 1) JgOm->undoOn = 0;
  int st = Touch(h);
  if (st == 0) {
    // The members must be zeroed while the net still exists; after the delete the message could no
    // longer reach them.
    JsObjMsg zero;
    JsObjMsgInit(&zero, kOmMethodZeroDisp);
    st = OmDocNetMsg(JgOm, Bin(), &netH, &zero) != 0 ? 1 : 0;
  }
  if (st == 0 && OmUpdHandle(h) == 0) {
    int32_t field = SkRec(h)->tmpNet;
    st = OmDocNetDelIdx(JgOm, Bin(), &field, 0) != 0 ? 1 : 0;
    // Stored even when the delete failed, so the record holds whatever index the delete left.
    if (OmUpdHandle(h) == 0) SkRec(h)->tmpNet = field;
  }
  return st;
}

// 62: the limits.
int Limits(JsObjHandle* h, JsObjMsg* msg) {
  auto* in = Arg<const double>(msg->arg1);
  // A null word 1 makes this a query, otherwise the limits are set and word 2 is ignored. A query
  // fills six doubles, the last two with 0, while setting reads four, so the two buffers differ in
  // size.
  if (!in) {
    auto* out = Arg<double>(msg->arg2);
    if (!out) return DbErrLog(kDbErrNullArg, "2D sketch method 62");
    for (int k = 0; k < 4; ++k) out[k] = SkRec(h)->lim[k];
    out[4] = out[5] = 0.0;
    return 0;
  }
  if (Touch(h) != 0) return 1;
  for (int k = 0; k < 4; ++k) SkRec(h)->lim[k] = in[k];
  return 0;
}

// 66: how many of the two dimension groups hold a dimension.
int HasDims(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = Arg<int>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "2D sketch method 66");
  // The answer runs from 0 to 2 and counts groups, not dimensions: five dimensions in dimGrp and
  // none in dimGrp2 give 1.
  const R* r = SkRec(h);
  *out = (MembersNotHeads(r->dimGrp) >= 1 ? 1 : 0) + (MembersNotHeads(r->dimGrp2) >= 1 ? 1 : 0);
  return 0;
}

// Traversal context of method 67's walks: the answer found so far.
struct HasGeomCtx {
  int found = 0;  // 1 once a member counts as geometry
};

int AnswersOne(JsObjHandle* m, JsObjMsg* msg) {
  auto* ctx = reinterpret_cast<HasGeomCtx*>(msg->arg1);
  JsObjMsg ask;
  JsObjMsgInit(&ask, kOmMethodHasGeom);
  int yes = 0;
  ask.arg2 = reinterpret_cast<uintptr_t>(&yes);
  // A member that fails the question counts as a no and the walk goes on. The result travels
  // through the context, because WalkGrp drops the status; the -1 of a hit is therefore not taken
  // for a failure.
  if (OmDocObjMsg(JgOm, Bin(), m, &ask) == 0 && yes == 1) {
    ctx->found = 1;
    return -1;
  }
  return 0;
}

int ReadsVar9Zero(JsObjHandle* m, JsObjMsg* msg) {
  auto* ctx = reinterpret_cast<HasGeomCtx*>(msg->arg1);
  // Starts at -1 so that a value left unset is not mistaken for the 0 that counts as geometry.
  int v = -1;
  if (CdObjVarGet(m, 9, &v) == 0 && v == 0) {
    ctx->found = 1;
    return -1;
  }
  return 0;
}

// A walk over a group with a traversal callback.
int WalkGrp(int group, JfOmTravCb cb, void* ctx) {
  if (group < 1) return 0;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(ctx);
  m.arg2 = reinterpret_cast<uintptr_t>(cb);
  OmDocGrpMsgIdx(JgOm, Bin(), group, &m);
  return 0;
}

// 1 when the points group has more than one member, or one whose string is
// not "auto_origin".
int PointsCount(int group) {
  // The count settles every case but a single member, and only then is its string worth reading. A
  // lone point with the string "auto_origin" gives 0, a lone "P1" gives 1, and two points give 1
  // whatever their strings.
  const int n = MembersNotHeads(group);
  if (n > 1) return 1;
  if (n == 0) return 0;
  int count = 0;
  int* members = nullptr;
  if (OmDocGrpList(JgOm, Bin(), group, &count, &members) != 0) return 0;
  int answer = 0;
  for (int k = 0; k < count; ++k) {
    JsObjHandle m{members[k], nullptr, 0};
    // The list still contains group heads, which the count above left out, so they are skipped
    // here too.
    if (OmUpdHandle(&m) != 0 || m.obj->classId == kClsGrpHead) continue;
    char text[64] = {};
    int idx = members[k];
    // A string that cannot be read counts as not being "auto_origin", so such a point is taken as
    // geometry.
    if (OmDocObjInqString2(JgOm, Bin(), &idx, sizeof text, text) != 0 || std::strcmp(text, "auto_origin") != 0)
      answer = 1;
  }
  JkMemFree(&members);
  return answer;
}

// 67: has geometry.
int HasGeom(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = Arg<int>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "2D sketch method 67");
  // A copy, so the group indices stay usable whatever the calls below do to the record behind the
  // handle.
  const R r = *SkRec(h);
  *out = 0;
  // Without the hook the trace group is passed over and the other groups decide.
  if (r.trcGrp >= 1 && JgDbDrawTableCalls.grpHasGeom && JgDbDrawTableCalls.grpHasGeom(r.trcGrp) == 1) {
    *out = 1;
    return 0;
  }
  if (MembersNotHeads(r.geomGrp) >= 1 || MembersNotHeads(r.tacGrp) >= 1 || MembersNotHeads(r.dtmGrp) >= 1 ||
      PointsCount(r.pntGrp)) {
    *out = 1;
    return 0;
  }
  HasGeomCtx ctx;
  WalkGrp(r.blkGrp, AnswersOne, &ctx);
  // The references are walked only when no block answered, as one hit is enough.
  if (!ctx.found) WalkGrp(r.refGrp, ReadsVar9Zero, &ctx);
  *out = ctx.found;
  return 0;
}

// 1 when index names a live feature.
bool LiveFeature(int index) {
  if (index < 1) return false;
  JsObjHandle f{index, nullptr, 0};
  // The right class is not enough: a feature with flag bit 0x10 set does not count as live.
  return OmBinObjCheck(Bin(), &f, kClsFeature) == 0 && f.obj && !(f.obj->flags & 0x10);
}

// 68: a new owning feature.
int SetFeature(JsObjHandle* h, JsObjMsg* msg) {
  auto* p = Arg<const int32_t>(msg->arg1);
  if (!p) return DbErrLog(kDbErrNullArg, "2D sketch method 68");
  const int32_t next = *p;
  const int32_t old = SkRec(h)->ftr;
  if (next == old) return 0;
  if (Touch(h) != 0) return 1;
  R* r = SkRec(h);
  // Set only when the sketch had a feature before. Going from 12 to 30 sets it, going from -1 to
  // 30 does not.
  if (old > 0) r->reowned = 1;
  r->ftr = next;
  // The move is already stored at this point; the error only reports it and the status stays 0. It
  // needs a live old feature and a real new one, so taking the sketch off its feature with -1 is
  // not reported.
  if (LiveFeature(old) && next >= 1) CdErrObjNames(kCdProfErrFtrMoved, h->idx, next);
  return 0;
}

// A placement object when the sketch has none (touching first).
int EnsurePlacement(JsObjHandle* h) {
  if (SkRec(h)->mat >= 1) return 0;
  JsObjHandle m{-1, nullptr, 0};
  if (CdTmatCreate2(&JgIdentMat3, -1, &m) != 0) return 1;
  // Creating the matrix object may move the sketch's record, so the handle is brought up to date
  // before the touch and the index is stored last.
  if (OmUpdHandle(h) != 0 || Touch(h) != 0) return 1;
  SkRec(h)->mat = m.idx;
  return 0;
}

// 69: the message to the placement, made first when missing.
int ToPlacement(JsObjHandle* h, JsObjMsg* msg) {
  if (EnsurePlacement(h) != 0) return 1;
  return ToObj(SkRec(h)->mat, msg);
}

// 72: a matrix by mode.
int MatByMode(JsObjHandle* h, JsObjMsg* msg) {
  auto* mode = Arg<const int>(msg->arg1);
  auto* out = Arg<JsMat3>(msg->arg2);
  if (!mode || !out) return DbErrLog(kDbErrNullArg, "2D sketch method 72");
  YeDispPubVars* dv = YeDispPubVars::get(nullptr);
  switch (*mode) {
    case 0: return CdObjGetMat(SkRec(h)->mat, out);
    case 1: *out = dv->curMat; return 0;
    case 2: {
      // Stands in for the target's matrix when there is no target, so mode 2 then combines the
      // identity with the current matrix.
      JsMat3 targ = JgIdentMat3;
      const int t = CdTargIdx();
      if (t >= 1 && CdObjGetMat(t, &targ) != 0) return 1;
      return diMultMat(&targ, &dv->curMat, out) != 0 ? 1 : 0;
    }
    default: *out = JgIdentMat3; return 0;
  }
}

// 77: the transform reaches the forward object and the placement (made when
// missing); the members stay.
int Xform(JsObjHandle* h, JsObjMsg* msg) {
  if (EnsurePlacement(h) != 0) return 1;
  // The forward object comes first: if it fails, the placement has not been transformed yet.
  const int st = ToForward(h, msg);
  if (st != 0) return st;
  if (OmUpdHandle(h) != 0) return 1;
  return ToObj(SkRec(h)->mat, msg);
}

// 89: the placement handed over.
int TakePlacement(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = Arg<int32_t>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "2D sketch method 89");
  *out = SkRec(h)->mat;
  // With nothing to hand over the sketch is not touched, so a query on a sketch without a
  // placement leaves it unmodified.
  if (*out < 0) return 0;
  if (Touch(h) != 0) return 1;
  // The matrix object is not deleted. The sketch merely lets go of it, and the index in word 2 is
  // now the caller's to keep or delete.
  SkRec(h)->mat = -1;
  return 0;
}

// 95: unlink.
int Unlink(JsObjHandle* h, JsObjMsg* msg) {
  if (OmDocObjChkAndTouch(JgOm, Bin(), h, kCdProfClass) != 0) return 1;
  SkRec(h)->editLock = 0;
  int st = ToObj(SkRec(h)->mat, msg);
  if (st == 0 && OmUpdHandle(h) == 0) st = ToGrp(SkRec(h)->refGrp, msg);
  if (st != 0) return st;
  if (OmUpdHandle(h) != 0) return 1;
  // The link string is deleted only after the placement and the references took the message, and
  // its field is written back through a refreshed handle.
  int32_t field = SkRec(h)->linkStr;
  if (OmDocNetDelIdx(JgOm, Bin(), &field, 0) != 0) return 1;
  if (OmUpdHandle(h) != 0) return 1;
  SkRec(h)->linkStr = field;
  // Comes last, so the host hears of the unlink only once each step before it has succeeded.
  CallHost(kHostUnlink, h);
  return 0;
}

// 96: clear display, passed to the dimensions when word 1 is 1.
int ClearDisp(JsObjHandle* h, JsObjMsg* msg) {
  auto* w = Arg<const int32_t>(msg->arg1);
  if (w && *w == 1) return CdProfTravDim(h, msg);
  return 0;
}

// 119: the placement index.
int PlacementIdx(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = Arg<int32_t>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "2D sketch method 119");
  *out = SkRec(h)->mat;
  return 0;
}

// 2: remap after a copy or merge.
int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  // Fetched after the touch, which may have moved the record. An index field added to the record
  // needs a place in one of the lists below, or after a copy it would keep the number it had in
  // the source.
  R* r = SkRec(h);
  OmNameMap(msg->arg4, &r->name);
  for (int32_t* f : {&r->parent, &r->ftr, &r->mat, &r->refGrp, &r->dtmGrp}) OmIdxMap(f);
  OmIdxMap1(&r->pntGrp);
  for (int32_t* f : {&r->geomGrp, &r->tmpNet, &r->dimGrp}) OmIdxMap(f);
  OmIdxMap1(&r->dimGrp2);
  for (int32_t* f :
       {&r->cnsGrp, &r->txtGrp, &r->hatGrp, &r->notes, &r->echo, &r->eqn, &r->replayGrp, &r->trcGrp, &r->dmat})
    OmIdxMap(f);
  OmUidMap(&r->uid);
  OmIdxMap(&r->pat);
  for (int32_t* f : {&r->bgObj, &r->var134, &r->symGrp, &r->tacGrp, &r->linkStr, &r->keyItem, &r->blkGrp, &r->blkGrp2})
    OmIdxMap1(f);
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

// 5: the network message along every object the sketch holds; through the
// name field only to a root of that name (a sketch's name need not be one).
int NetMsg(JsObjHandle* h, JsObjMsg* msg) {
  const char* name = OmNameGet(&SkRec(h)->name);
  if (name[0] && OmRootGetIdx(name) >= 1 && OmNameMsg(&SkRec(h)->name, msg) != 0) return 1;
  // The loop runs on a copy because a message may change or move the record while the remaining
  // indices are still needed.
  const R r = *SkRec(h);
  // The parent and the feature are not in this list, so the message goes down to what the sketch
  // holds and not up to its owners. The first non-zero status ends the walk.
  for (int32_t f : {r.eqn,     r.mat,    r.refGrp, r.dtmGrp, r.pntGrp,  r.tacGrp,  r.geomGrp,   r.tmpNet, r.dimGrp,
                    r.dimGrp2, r.cnsGrp, r.txtGrp, r.hatGrp, r.dmat,    r.notes,   r.replayGrp, r.echo,   r.trcGrp,
                    r.pat,     r.var134, r.bgObj,  r.symGrp, r.linkStr, r.keyItem, r.blkGrp,    r.blkGrp2}) {
    if (f < 1) continue;
    const int st = OmNetMsgIdx(f, msg);
    if (st != 0) return st;
  }
  return 0;
}

// 14: the integrity check of the stored indices.
int IdxCheck(JsObjHandle* h, JsObjMsg*) {
  struct Fix {
    int32_t JsCdProf::*field;  // the stored index
    int expected;              // what it must name
  };
  static const Fix kIdx[] = {{&R::mat, kCdFixAnyClass},   {&R::eqn, kClsEqnSet},       {&R::ftr, kCdFixAnyClass},
                             {&R::dmat, kClsDimAttr},     {&R::echo, kCdFixAnyClass},  {&R::linkStr, kCdFixAnyClass},
                             {&R::notes, kCdFixAnyClass}, {&R::keyItem, kCdClsKeyItem}};
  static int32_t JsCdProf::*const kGrp[] = {&R::refGrp,  &R::dtmGrp, &R::geomGrp, &R::tmpNet, &R::dimGrp,
                                            &R::dimGrp2, &R::cnsGrp, &R::txtGrp,  &R::hatGrp, &R::replayGrp,
                                            &R::trcGrp,  &R::pntGrp, &R::tacGrp,  &R::blkGrp, &R::blkGrp2};
  for (const Fix& f : kIdx) {
    // The fix works on a local that may come back changed. The handle is then brought up to date
    // before the value is stored, as the record may have moved in between.
    int v = SkRec(h)->*f.field;
    if (CdFixIdx(h, f.expected, &v) != 0) return 1;
    if (OmUpdHandle(h) != 0) return 1;
    SkRec(h)->*f.field = v;
  }
  for (int32_t JsCdProf::*g : kGrp) {
    int v = SkRec(h)->*g;
    if (CdFixGrp(h, &v) != 0) return 1;
    if (OmUpdHandle(h) != 0) return 1;
    SkRec(h)->*g = v;
  }
  // With the corruption check on, the work ends after the index fixes: no edit lock is set and a
  // temporary net stays in the record.
  if (JgDbCorruptionCheck) return 0;
  if (LiveFeature(SkRec(h)->ftr)) {
    // The template of the owning feature: an exchange feature locks the
    // sketch.
    char tpl[kFtrTplBytes + 1] = {};
    JsObjHandle f{SkRec(h)->ftr, nullptr, 0};
    // Only the seven characters of the prefix are compared, so "CdDxFtr" and "CdDxFtr2" both lock
    // the sketch. The buffer is one byte longer than a template name and zeroed, so a name of full
    // length still ends in 0.
    if (CdFtrInqTpl(&f, tpl) == 0 && std::strncmp(tpl, kExchangeFtr, std::strlen(kExchangeFtr)) == 0) {
      if (OmUpdHandle(h) != 0) return 1;
      SkRec(h)->editLock = 1;
      CdErrClassAndIdx(kCdProfErrXchgFtr, h);
    }
  }
  if (OmUpdHandle(h) != 0) return 1;
  if (SkRec(h)->tmpNet >= 1) {
    // The net is forgotten, not deleted. The event is counted and reported as an object error, yet
    // the check still returns 0.
    SkRec(h)->tmpNet = -1;
    h->obj->cache0 = h->obj->cache1 = 0;
    h->obj->flags |= 0x03;
    ++JgDbObjErrCount;
    ++JgOmObjError;
    CdErrClassAndIdx(kCdProfErrTmpNet, h);
  }
  return 0;
}

// The link string's text with its sixth comma-separated field (between the
// fifth and the sixth comma) made "0"; the text unchanged when it has fewer
// than six fields.
std::string CutLinkField(const std::string& text) {
  size_t start = 0;
  // Five rounds step past five commas, which leaves start at the sixth field: "a,b,c,d,e,f,g"
  // becomes "a,b,c,d,e,0,g". The field must be closed by a comma of its own, so "a,b,c,d,e,f"
  // comes back unchanged.
  for (int k = 1; k < kLinkFieldCut; ++k) {
    start = text.find(',', start);
    if (start == std::string::npos) return text;
    ++start;
  }
  const size_t end = text.find(',', start);
  if (end == std::string::npos) return text;
  return text.substr(0, start) + "0" + text.substr(end);
}

// 16: the name update, only when the record's flag is set.
int UpdName(JsObjHandle* h, JsObjMsg* msg) {
  if (!msg->flag) return 0;
  const R r = *SkRec(h);
  int st = ToObj(r.eqn, msg);
  if (st == 0) st = ToGrp(r.refGrp, msg);
  if (st == 0 && r.linkStr >= 1) {
    // Word 1 is read before and after the link string gets the message; a difference is the sign
    // that the message changed something there, and only then is the sixth field reset. Without a
    // word 1 both values are 0 and the string is left alone.
    const int32_t before = msg->arg1 ? *Arg<const int32_t>(msg->arg1) : 0;
    st = ToObj(r.linkStr, msg);
    const int32_t after = msg->arg1 ? *Arg<const int32_t>(msg->arg1) : 0;
    if (st == 0 && before != after) {
      char* inPlace = nullptr;
      if (OmBinStringInqStringPtr(Bin(), r.linkStr, &inPlace) == 0 && inPlace) {
        // Copied because the pointer leads into the bin's own storage, which the change below may
        // replace.
        const std::string text = inPlace;
        const std::string cut = CutLinkField(text);
        if (cut != text && OmDocStringMod(JgOm, Bin(), r.linkStr, cut.c_str()) != 0) st = 1;
      }
    }
  }
  if (st == 0) st = ToGrp(r.blkGrp, msg);
  // At version 1343 the dimensions get no name update, at 1344 they do.
  if (st == 0 && !CdVersionLessThan(kVersionDimNames)) {
    st = ToGrp(r.dimGrp, msg);
    if (st == 0) st = ToGrp(r.dimGrp2, msg);
  }
  if (st != 0) return st;
  // The inherited handling runs last, and only when each part before it returned 0.
  return OmDocObjMsgInh(JgOm, Bin(), h, msg);
}

using Fn = int (*)(JsObjHandle*, JsObjMsg*);

}  // namespace

void CdProfMsgSetup() {
  constexpr int c = kCdProfClass;
  struct Entry {
    int method;  // the message number
    Fn fn;       // its handler
  };
  // One handler may serve several numbers, as Draw does for four. The handlers of this file use
  // the record without checking it, so they belong under Guarded, which first makes sure of a live
  // sketch with a whole record.
  const Entry kTable[] = {
      {kOmMethodDump, Guarded<Dump>},
      {kOmMethodRemap, Guarded<Remap>},
      {kOmMethodNetMsg, Guarded<NetMsg>},
      {kOmMethodDisp, Guarded<Draw>},
      {kOmMethodDispPass3, Guarded<Draw>},
      {kOmMethodDispMode, Guarded<Draw>},
      {kOmMethodDispEdges, Guarded<Draw>},
      {kOmMethodClassName, Guarded<ClassName>},
      {kOmMethodIdxCheck, Guarded<IdxCheck>},
      {kOmMethodUpdName, Guarded<UpdName>},
      {kOmMethodGetMat, Guarded<GetMat>},
      {kOmMethodUpdPath, Guarded<PushPlacement>},
      {kOmMethodPick, Guarded<PickDraw>},
      {kOmMethodVar, Guarded<Variable>},
      {kOmMethodCritPnt, Guarded<KeyPoint>},
      {kOmMethodName, Guarded<SketchMsg::DefaultName<R, Touch>>},
      {kOmMethodParent, Guarded<SketchMsg::Parent<R>>},
      {kOmMethodActive, Guarded<Activation>},
      {kOmMethodGenAt, Guarded<SketchMsg::GenAt<R, &R::dispState, Touch>>},
      {kOmMethodSetParent, Guarded<SketchMsg::SetParent<R, Touch>>},
      {kOmMethodBrep, Guarded<ToParent>},
      {kOmMethodFindName, Guarded<PickName>},
      {kOmMethodSetMatIdx, Guarded<SetPlacement>},
      {kOmMethodLblMatch, Guarded<LabelMatch>},
      {kOmMethodIsMod, Guarded<SketchMsg::IsModified<R>>},
      {kOmMethodLastMod, Guarded<SketchMsg::LastMod<R, Touch>>},
      {kOmMethodDim, CdObjDimIs2},
      {kOmMethodGrpName, CdObjNameMatch},
      {kOmMethodIsPlane, CdObjAnswerYes},
      {kOmMethodSetMode, CdObjModeSet},
      {kOmMethodLastRegen, Guarded<SketchMsg::Stamp<R, false, Touch>>},
      {kOmMethodStartMod, Guarded<SketchMsg::Stamp<R, true, Touch>>},
      {kOmMethodDelTemp, Guarded<DelTemp>},
      {kOmMethodLimits, Guarded<Limits>},
      {kOmMethodFeature, Guarded<SketchMsg::Feature<R>>},
      {kOmMethodHasHistDims, Guarded<HasDims>},
      {kOmMethodHasGeom, Guarded<HasGeom>},
      {kOmMethodSetFeature, Guarded<SetFeature>},
      {kOmMethodSetMat, Guarded<ToPlacement>},
      {kOmMethodPartMatrix, Guarded<MatByMode>},
      {kOmMethodBox, Guarded<Box>},
      {kOmMethodXform, Guarded<Xform>},
      {kOmMethodUnblank, Guarded<SketchMsg::Unsuppress<R, Touch>>},
      {kOmMethodSuppress, Guarded<SketchMsg::Suppress<R, Touch>>},
      {kOmMethodLockEdit, Guarded<SketchMsg::EditLock<R, Touch>>},
      {kOmMethodDetachMat, Guarded<TakePlacement>},
      {kOmMethodUnlink, Guarded<Unlink>},
      {kOmMethodClearDisp, Guarded<ClearDisp>},
      {kOmMethodGetMatIdx, Guarded<PlacementIdx>},
      {kOmMethodFrozen, Guarded<SketchMsg::Frozen<R, Touch>>},
      {kOmMethodSuppState, Guarded<SuppState>},
      {kOmMethodCfgRequest, Guarded<CfgRequest>},
  };
  for (const Entry& e : kTable) OmMethodSet(c, e.method, e.fn);
}
