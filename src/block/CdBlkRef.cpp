// The block reference (class 198): creation, the placement by mode, the
// curves and profile a reference gives its sketch (nested entities renamed
// by the uid path), and the message handlers.
#include "block/CdBlkRef.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <cstring>
#include <vector>

#include "access/CdMatrix.h"
#include "access/CdObjMsg.h"
#include "access/CdObjState.h"
#include "access/CdObjVar.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "access/CdUid.h"
#include "access/CdXform.h"
#include "access/JkLblHash.h"
#include "access/JsObjGenAt.h"
#include "block/CdBlock2d.h"
#include "block/CdBlock2dFlex.h"
#include "block/CdBlockMsgInt.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkTime.h"
#include "disp/DispGlobals.h"
#include "disp/DispMatrix.h"
#include "disp/DispPick.h"
#include "disp/DispPubVars.h"
#include "disp/DispVisible.h"
#include "display/CdDispRndr.h"
#include "display/CdDispState.h"
#include "display/CdDispVisible.h"
#include "display/CdSetWireAt.h"
#include "feature/CdFixIdx.h"
#include "feature/CdObjGeneric.h"
#include "geom/GeomBox.h"
#include "geom/GeomKnots.h"
#include "geom/GeomTol.h"
#include "geom/GeomXform.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "pick/CdPickName.h"
#include "pick/CdPickPush.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"
#include "settings/CdClr.h"
#include "settings/CdPrt.h"
#include "sketch/CdProf.h"
#include "sketch/CdProfGetCrvs.h"
#include "sketch/CnsState.h"

namespace {

using Halvern::Tarvo::Db::ObjMsgFwdLinked;
using namespace Halvern::Tarvo::Db::BlockMsg;
using R = JsCdBlkRef;
template <int (*F)(JsObjHandle*, JsObjMsg*)>
constexpr JfOmMethodFn G = Halvern::Tarvo::Db::BlockMsg::Guarded<R, F>;
R* Rec(JsObjHandle* h) { return Halvern::Tarvo::Db::BlockMsg::Rec<R>(h); }
constexpr int kMsgClassName = 2005;  // "block reference"
constexpr int kBoxAll = 4;           // box option that counts blanked objects too
constexpr int kPickAnswer = 99999;   // a pick answer that leaves the decision to the reference
constexpr double kIdentTol = 1e-12;  // placement terms this close to the identity's are the identity
// Classes made pickable while a reference's block is picked.
constexpr int kPickThrough[] = {54, 58, 61, 63, 65, 70, 76, 119, 185};
constexpr int kClsFeature = 48;
constexpr uint8_t kGreyColor = 7;         // the colour of contents inside a greyed sketch
constexpr uint8_t kFirstStatusCode = 21;  // colour codes from here may show a constraint status

// The references whose curves are being gathered, outermost first: their
// uids (hashed into nested ids) and indices (a reference met again is
// placed in itself).
struct Gathering {
  JsUid uid;
  int idx;    // the reference
  int block;  // the block it places
};
std::vector<Gathering> gUidStack;
// References drawn inside each other.
int gDrawDepth = 0;

R* Checked(JsObjHandle* h) {
  return Halvern::Tarvo::Db::BlockMsg::Checked<R>(h, kCdBlkRefClass, "block reference: short record");
}
bool IsRef(JsObjHandle* h) {
  return h && h->idx >= 1 && OmBinObjClassIdx(ActiveBin(), h->idx) == kCdBlkRefClass && OmUpdHandle(h) == 0 &&
         h->obj->record && h->obj->size >= kCdBlkRefBytes;
}

// Whether the reference, or a reference to its block, is being gathered
// already (a block placed inside itself).
bool Gathered(int idx, int block) {
  for (const Gathering& g : gUidStack)
    if (g.idx == idx || g.block == block) return true;
  return false;
}

// Whether a sketch has no group that could hold curves (what gathering
// answers with error 34 and 1 before anything is tried).
bool NothingToGather(int sketch) {
  JsObjHandle sk{sketch, nullptr, 0};
  if (OmUpdHandle(&sk) != 0 || !sk.obj->record || sk.obj->size < static_cast<int>(sizeof(JsCdProf))) return true;
  const auto* p = static_cast<const JsCdProf*>(sk.obj->record);
  return p->geomGrp < 1 && p->refGrp < 1 && p->tacGrp < 1 && p->blkGrp < 1 && p->trcGrp < 1;
}
bool HasUid(const JsUid& u) {
  const bool unset = u.id0 == -1 && u.id1 == -1 && u.seq == -1;
  const bool zero = u.id0 == 0 && u.id1 == 0 && u.seq == 0;
  return !unset && !zero;
}

// The reference's uid on the stack while its curves are gathered.
class UidPush {
 public:
  UidPush(const JsUid& uid, int idx, int block) { gUidStack.push_back({uid, idx, block}); }
  ~UidPush() { gUidStack.pop_back(); }
  UidPush(const UidPush&) = delete;
  UidPush& operator=(const UidPush&) = delete;
};

bool IsIdentity(const JsMat3& m) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) {
      const double want = r == c ? 1.0 : 0.0;
      if (std::abs(m.m[r][c] - want) > kIdentTol) return false;
    }
  return true;
}

// The new id of a nested entity's curve: the stacked uids and the entity's
// hashed.
int NestedId(const JsUid& entity) {
  std::vector<JsUid> uids;
  uids.reserve(gUidStack.size() + 1);
  for (const Gathering& g : gUidStack) uids.push_back(g.uid);
  uids.push_back(entity);
  return NestedIdOfUids(uids);
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec(h);
  CdPrtClass(msg, JkMsg(JkDbMsgID(), kMsgClassName), h->idx);
  CdPrtName(msg, "name", OmNameGet(&r.name));
  const int uid[3] = {r.uid.id0, r.uid.id1, r.uid.seq};
  CdPrtVersion(msg, uid);
  CdPrtIdx(msg, "block", r.block);
  CdPrtIdx(msg, "parent", r.parent);
  CdPrtText(msg, "modified", JkTimeToAsc(r.modified));
  CdPrtText(msg, "created", JkTimeToAsc(r.stamp));
  CdPrtNewLine(msg);
  return OmDocObjMsgInh2(JgOm, h->obj->bin, h, msg);
}

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  R* r = Rec(h);
  if (OmNameMap(msg->arg1, &r->name) != 0 || OmUidMap(&r->uid) != 0) return 1;
  // A copy between two bins of one name (levels 1 and 2) keeps the block
  // it did not carry rather than zeroing it.
  JsObjBin* b1 = JgOm ? JgOm->bins[1] : nullptr;
  JsObjBin* b2 = JgOm ? JgOm->bins[2] : nullptr;
  const bool sameName = b1 && b2 && std::strcmp(OmNameGet(b1), OmNameGet(b2)) == 0;
  const int zero = JgOmIdxMapZero;
  if (sameName) JgOmIdxMapZero = 0;
  const int before = r->block;
  const int st = OmIdxMap(&r->block);
  JgOmIdxMapZero = zero;
  if (st != 0 || OmIdxMap(&r->parent) != 0) return 1;
  // A reference whose block stayed behind joins that block's references.
  if (Rec(h)->block == before && before >= 1 && RefRegisterAfterCopy(h) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

// Message 5: through the name field; on to the block only when the
// message asks for propagation (its flag byte).
int NetMsg(JsObjHandle* h, JsObjMsg* msg) {
  if (int st = NameNetMsg(&Rec(h)->name, msg)) return st;
  return msg->flag && Rec(h)->block >= 1 ? OmNetMsgIdx(Rec(h)->block, msg) : 0;
}

// Messages 16, 95, 96 go on to a live block.
int ToBlock(JsObjHandle* h, JsObjMsg* msg) {
  const int block = Rec(h)->block;
  return BlockLive(block) ? OmDocObjMsgIdx(JgOm, ActiveBin(), block, msg) : 0;
}

// Message 67: no answer for a construction reference or a dead block.
int HasGeom(JsObjHandle* h, JsObjMsg* msg) {
  if (auto* out = reinterpret_cast<int32_t*>(msg->arg2)) *out = 0;
  if (Rec(h)->construction) return 0;
  return ToBlock(h, msg);
}

int GetMat(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsMat3*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "block reference method 23");
  *out = Rec(h)->place;
  return 0;
}

int PushMat(JsObjHandle* h, JsObjMsg*) { return CdPushMat(&Rec(h)->place); }

int SetMat(JsObjHandle* h, JsObjMsg* msg) {
  auto* m = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!m) return DbErrLog(kDbErrNullArg, "block reference method 69");
  if (Touch(h) != 0) return 1;
  Rec(h)->place = *m;
  return 0;
}

int CritPnt(JsObjHandle* h, JsObjMsg* msg) {
  auto* sub = reinterpret_cast<int32_t*>(msg->arg1);
  auto* point = reinterpret_cast<double*>(msg->arg2);
  if (!sub || !point) return DbErrLog(kDbErrNullArg, "block reference method 30");
  if (*sub != 0) {
    *sub = -1;
    return 0;
  }
  for (int k = 0; k < 3; ++k) point[k] = Rec(h)->place.m[k][3];
  return 0;
}

// Message 28: the reference's own point (its placement's origin) as the
// snapped key point, unless it is blanked or references cannot be picked;
// with the pick depth and the display's current view.
int Snap(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "block reference method 28");
  const R r = *Rec(h);
  if (static_cast<int8_t>(r.wire.last) < 0) return 0;
  if (!rec->classTables || !rec->classTables[2] || !rec->classTables[2][kCdBlkRefClass]) return 0;
  const double origin[3] = {r.place.m[0][3], r.place.m[1][3], r.place.m[2][3]};
  double best[3] = {};
  const int n = diInqClosestPoint(rec->devPnt, origin, 3, 0, 1, best);
  rec->snap[0] = static_cast<float>(n);
  rec->snap[1] = static_cast<float>(rec->path.count);
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (pv && pv->curView) rec->snapView = *pv->curView;
  return 0;
}

int Parent(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "block reference method 33");
  *out = JsObjHandle{Rec(h)->parent, nullptr, 0};
  return 0;
}

int SetParent(JsObjHandle* h, JsObjMsg* msg) {
  auto* p = reinterpret_cast<JsObjHandle*>(msg->arg1);
  if (!p) return DbErrLog(kDbErrNullArg, "block reference method 36");
  if (Rec(h)->parent == p->idx) return 0;
  if (Touch(h) != 0) return 1;
  Rec(h)->parent = p->idx;
  return 0;
}

// Message 35: colour (wire), override and the two style bytes (the further
// bytes 0 to 2), each where marked.
int Attr(JsObjHandle* h, JsObjMsg* msg) {
  auto* g = reinterpret_cast<JsObjGenAt*>(msg->arg1);
  if (!g) return DbErrLog(kDbErrNullArg, "block reference method 35");
  const R r = *Rec(h);
  if (g->dir != kJsObjGenAtWrite) {
    g->wire = r.wire;
    g->attr[0] = r.override;
    g->attr[1] = r.style[0];
    g->attr[2] = r.style[1];
    g->validWire = g->validAttr[0] = g->validAttr[1] = g->validAttr[2] = 1;
    return 0;
  }
  R w = r;
  if (g->validWire) w.wire.color = g->wire.color;
  if (g->validAttr[0]) w.override = g->attr[0];
  if (g->validAttr[1]) w.style[0] = g->attr[1];
  if (g->validAttr[2]) w.style[1] = g->attr[2];
  if (std::memcmp(&w, &r, sizeof r) == 0) return 0;
  if (Touch(h) != 0) return 1;
  R* to = Rec(h);
  to->wire.color = w.wire.color;
  to->override = w.override;
  to->style[0] = w.style[0];
  to->style[1] = w.style[1];
  return 0;
}

// Message 52: with no request a modification mark, else the later time.
int LastMod(JsObjHandle* h, JsObjMsg* msg) {
  if (auto* stamp = reinterpret_cast<uint32_t*>(msg->arg1)) {
    const auto own = static_cast<uint32_t>(Rec(h)->modified);
    if (own > *stamp) *stamp = own;
    return 0;
  }
  if (Touch(h) != 0) return 1;
  Rec(h)->modified = JkTime();
  const int parent = Rec(h)->parent;
  return parent >= 1 ? CdObjLastMod(parent) : 0;
}

// Message 64: the 2D summary: class, colour, the style bytes (in the layer
// bytes) and the translation.
int WireSum(JsObjHandle* h, JsObjMsg* msg) {
  auto* w = reinterpret_cast<JsObjWire*>(msg->arg2);
  if (!w) return DbErrLog(kDbErrNullArg, "block reference method 64");
  const R r = *Rec(h);
  w->cls = kCdBlkRefClass;
  w->at = r.wire;
  w->layer = r.style[0];
  w->layer2 = r.style[1];
  w->v[0] = r.place.m[0][3];
  w->v[1] = r.place.m[1][3];
  return 0;
}

// Message 73: the block's box under the placement.
int Box(JsObjHandle* h, JsObjMsg* msg) {
  auto* box = reinterpret_cast<double*>(msg->arg1);
  if (!box) return DbErrLog(kDbErrNullArg, "block reference method 73");
  const auto* option = reinterpret_cast<const int32_t*>(msg->arg5);
  const R r = *Rec(h);
  if (static_cast<int8_t>(r.wire.last) < 0 && !(option && *option == kBoxAll)) return 0;
  if (!BlockLive(r.block)) return 0;
  double own[6];
  JkBndBoxInit(3, own);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodBox);
  m.arg1 = reinterpret_cast<uintptr_t>(own);
  if (int st = OmDocObjMsgIdx(JgOm, ActiveBin(), r.block, &m)) return st;
  if (own[0] > own[1]) return 0;
  // The block's contents lie in its plane: an empty z is z 0.
  if (own[5] < own[4]) own[4] = own[5] = 0.0;
  CdXformBox(&r.place, own);
  return JkBndBoxMrg2(3, box, own);
}

// Message 77: a flexible block moves its contents; otherwise the placement.
int Xform(JsObjHandle* h, JsObjMsg* msg) {
  auto* m = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!m) return DbErrLog(kDbErrNullArg, "block reference method 77");
  if (Touch(h) != 0) return 1;
  const int block = Rec(h)->block;
  if (CdBlock2dIsFlexible(block)) return OmDocObjMsgIdx(JgOm, ActiveBin(), block, msg);
  JsMat3 placed{};
  diMultMat(m, &Rec(h)->place, &placed);
  Rec(h)->place = placed;
  Rec(h)->modified = JkTime();
  return 0;
}

int Unanswered(int32_t* code) {
  *code = 0;
  return 0;
}

// Message 27: the variables of the table; any other number is cleared.
int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  void* value = reinterpret_cast<void*>(msg->arg2);
  if (!code) return DbErrLog(kDbErrNullArg, "block reference method 27");
  const bool read = *code < 0;
  const int number = read ? -*code : *code;
  uint8_t R::*byte = nullptr;
  int32_t R::*word = nullptr;
  switch (number) {
    case kCdBlkRefVarConstr: byte = &R::construction; break;
    case kCdBlkRefVarState: byte = &R::state; break;
    case kCdBlkRefVarOverride: byte = &R::override; break;
    case kCdBlkRefVarStamp: word = &R::stamp; break;
    case kCdBlkRefVarBlock: word = &R::block; break;
    case kCdBlkRefVarModified:
      if (!read) return Unanswered(code);
      word = &R::modified;
      break;
    case kCdBlkRefVarColor: break;
    default: return Unanswered(code);
  }
  if (!value) return DbErrLog(kDbErrNullArg, "block reference method 27");
  auto* b = static_cast<uint8_t*>(value);
  auto* w = static_cast<int32_t*>(value);
  if (read) {
    if (number == kCdBlkRefVarColor)
      *b = Rec(h)->wire.color;
    else if (byte)
      *b = Rec(h)->*byte;
    else
      *w = Rec(h)->*word;
    return 0;
  }
  // Only the override is left untouched when it does not change.
  if (number == kCdBlkRefVarOverride && Rec(h)->override == *b) return 0;
  if (Touch(h) != 0) return 1;
  R* r = Rec(h);
  if (number == kCdBlkRefVarColor)
    r->wire.color = *b;
  else if (byte)
    r->*byte = *b;
  else
    r->*word = *w;
  if (number == kCdBlkRefVarBlock) r->modified = JkTime();
  return 0;
}

// A draw message's mode (its flag byte) from which the contents keep the
// attributes in force.
constexpr uint8_t kDrawModeKeep = 2;

// 1 when idx is one of the active target's path entries.
bool OnTargetPath(int idx) {
  if (!JgTargObj) return false;
  const int n = std::min<int>(JgTargObj->pathCount, static_cast<int>(std::size(JgTargObj->path)));
  for (int i = 0; i < n; ++i)
    if (JgTargObj->path[i] == idx) return true;
  return false;
}

// The depth of references being drawn, restored on every exit.
class DrawDepth {
 public:
  DrawDepth() { ++gDrawDepth; }
  ~DrawDepth() { --gDrawDepth; }
  DrawDepth(const DrawDepth&) = delete;
  DrawDepth& operator=(const DrawDepth&) = delete;
};
// The placement on the display's matrix stack for a scope. The push's
// answer is the freeze counter's, not a failure: the pop always follows.
class MatScope {
 public:
  explicit MatScope(const JsMat3* m) { CdPushMat(m); }
  ~MatScope() { CdPopMat(); }
  MatScope(const MatScope&) = delete;
  MatScope& operator=(const MatScope&) = delete;
};

// The attributes a reference imposes on its block's contents and the state
// byte its block's draw sees, for a scope: the override pushed and popped,
// the display lock of a construction reference raised and lowered.
class ContentsLook {
 public:
  // outermost: the reference is not drawn inside another one; offTarget:
  // the outermost reference around lies off the target's path, the only
  // case in which the block's own draw sees the reference's state byte.
  ContentsLook(const R& r, bool impose, bool outermost, bool offTarget)
      : saved_(BlockDrawState()), pv_(YeDispPubVars::get(nullptr)), overrideWord_(pv_ ? pv_->overrideWord : 0) {
    BlockDrawState().enclosingState = offTarget ? r.state : 0;
    BlockDrawState().offTarget = offTarget;
    JsWireAt look = r.wire;
    bool push = false;
    if (impose) {
      uint8_t status = 0, base = 0;
      if (outermost && CdWireAtOverrideCount() > 0 && !JgCdErefDisp && JgDispSketchGrey) {
        // A greyed sketch around: the contents grey too, and the display's
        // own override gives way for the call.
        look.color = kGreyColor;
        push = true;
        if (pv_) pv_->overrideWord = 0;
      } else if (r.wire.color >= kFirstStatusCode && JgC2ColorCode && CdClrStatusLookup(r.wire.color) &&
                 diDecodeClr2in1(r.wire.color, &status, &base) == 0 && status != 0) {
        look.color = status;
        push = true;
      }
      push = push || (r.override && !r.construction);
    }
    if (push) {
      CdWireAtOverride(&look, 0);
      ++BlockDrawState().refOverride;
      pushed_ = true;
    }
    if (r.construction && r.state == 0) {
      CdDispLockCount(1);
      locked_ = true;
    }
  }
  ~ContentsLook() {
    if (locked_) CdDispLockCount(0);
    if (pushed_) CdWireAtOverride(nullptr, 0);
    if (pv_) pv_->overrideWord = overrideWord_;
    BlockDrawState() = saved_;
  }
  ContentsLook(const ContentsLook&) = delete;
  ContentsLook& operator=(const ContentsLook&) = delete;

 private:
  JsBlockDrawState saved_;
  YeDispPubVars* pv_;
  int32_t overrideWord_;
  bool pushed_ = false;
  bool locked_ = false;
};

// Messages 6, 115, 116, 117: the block drawn under the placement with the
// reference's wire attributes: imposed on the contents unless an outer
// reference imposes its own, the state byte is set, or constraint status
// colours show in a flexible block.
int Draw(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec(h);
  if (diDispSkip(h, static_cast<int8_t>(r.wire.last))) return 0;
  if (!BlockLive(r.block)) return 0;
  if (r.construction && JgSkipConstructGeom) return 0;
  // A block placed inside itself stops here.
  if (gDrawDepth >= kCdBlkRefDrawDepthMax) return 0;
  DrawDepth depth;
  MatScope mat(&r.place);
  if (int st = ObjMsgFwdLinked(h, msg)) return st;
  CdSetWireAt(&r.wire, r.style[0]);
  const bool outermost = gDrawDepth == 1;
  const bool offTarget = outermost ? !OnTargetPath(h->idx) : BlockDrawState().offTarget;
  // The attributes in force stay while the display's own override holds
  // outside an object's draw, or while a flexible block shows status colours.
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  const bool keep =
      (JgDisplayingThisIdx < 1 && pv && pv->overrideWord > 0) || (JgC2ColorCode && CdBlock2dIsFlexible(r.block));
  const bool impose = !keep && BlockDrawState().refOverride == 0 && r.state == 0 && msg->flag < kDrawModeKeep;
  ContentsLook look(r, impose, outermost, offTarget);
  return OmDocObjMsgIdx(JgOm, ActiveBin(), r.block, msg);
}

// The pick filter's switches a pick through the block turns, put back on
// every exit.
class PickSwitches {
 public:
  explicit PickSwitches(JsPickRec* rec) : rec_(rec) {
    uint8_t* admit = Table(2);
    uint8_t* second = Table(1);
    if (admit)
      for (int c : kPickThrough) Set(admit, c, 1);
    if (second) {
      if (second[kCdBlkRefClass]) Set(second, kCdBlkRefClass, 0);
      Set(second, kClsFeature, 0);
    }
  }
  ~PickSwitches() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) *it->at = it->was;
  }
  PickSwitches(const PickSwitches&) = delete;
  PickSwitches& operator=(const PickSwitches&) = delete;

 private:
  uint8_t* Table(int k) const { return rec_->classTables ? rec_->classTables[k] : nullptr; }
  void Set(uint8_t* table, int cls, uint8_t on) {
    saved_.push_back({&table[cls], table[cls]});
    table[cls] = on;
  }
  struct Saved {
    uint8_t* at;
    uint8_t was;
  };
  JsPickRec* rec_;
  std::vector<Saved> saved_;
};

// Message 25: the block picked under the placement; the reference is the
// hit when the block leaves it the decision or the counters moved alike.
int Pick(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "block reference method 25");
  const R r = *Rec(h);
  const auto blank = static_cast<int8_t>(r.wire.last);
  if (blank < 0 && (JgCdErefDisp || (blank != -2 && !JgPickBlanked))) return 0;
  if (!BlockLive(r.block)) return 0;
  if (!rec->classTables || !rec->classTables[2] || !rec->classTables[2][kCdBlkRefClass]) return 0;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  const int c0 = pv ? pv->pickCount[0] : 0, c1 = pv ? pv->pickCount[1] : 0;
  JcPickPathEntry entry(rec, h->idx, c0, c1);
  if (!entry.ok()) return 1;
  int st = 0;
  {
    PickSwitches switches(rec);
    MatScope mat(&r.place);
    st = OmDocObjMsgIdx(JgOm, ActiveBin(), r.block, msg);
  }
  bool hit = st == kPickAnswer;
  if (!hit && pv && rec->cntCheck && (pv->pickMode == 1 || pv->pickMode == 2)) {
    const int d0 = pv->pickCount[0] - c0, d1 = pv->pickCount[1] - c1;
    hit = d0 > 0 && d0 == d1;
  }
  if (!hit) return st;
  if (!rec->test) return 0;
  int saved = 0;
  OmBinObjLock(ActiveBin(), h, &saved);
  const int answer = rec->test(h, msg);
  OmBinObjUnLock(ActiveBin(), h, &saved);
  return answer;
}

int PickName(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "block reference method 40");
  JcPickPathEntry entry(rec, h->idx, 0, 0);
  if (!entry.ok()) return 1;
  return CdPickNameChk(h, msg);
}

int IdxCheck(JsObjHandle* h, JsObjMsg*) {
  int32_t block = Rec(h)->block;
  if (CdFixIdx(h, kCdClsBlock2d, &block) != 0) return 1;
  if (OmUpdHandle(h) != 0) return 1;
  if (block == Rec(h)->block) return 0;
  if (Touch(h) != 0) return 1;
  Rec(h)->block = block;
  return 0;
}

// Appends n entries to the caller's array (grown); 1 when it cannot grow,
// the caller's array untouched.
int Append(JsCdCrvRec* add, int n, int* count, JsCdCrvRec** curves) {
  const int have = *count;
  JsCdCrvRec* grown = nullptr;
  if (JkMemAlloc(sizeof(JsCdCrvRec) * static_cast<size_t>(have + n), &grown) != 0) return 1;
  if (have > 0) std::memcpy(static_cast<void*>(grown), *curves, sizeof(JsCdCrvRec) * static_cast<size_t>(have));
  std::memcpy(static_cast<void*>(grown + have), add, sizeof(JsCdCrvRec) * static_cast<size_t>(n));
  JkMemFree(curves);
  *curves = grown;
  *count = have + n;
  return 0;
}

}  // namespace

int JgLblMapOverride = 0;

JsBlockDrawState& Halvern::Tarvo::Db::BlockMsg::BlockDrawState() {
  static JsBlockDrawState state;
  return state;
}

int32_t Halvern::Tarvo::Db::BlockMsg::NestedIdOfUids(const std::vector<JsUid>& uids) {
  std::vector<int32_t> words;
  words.reserve(3 * uids.size());
  for (const JsUid& u : uids) words.insert(words.end(), {u.id0, u.id1, u.seq});
  uint32_t h1 = 0, h2 = 0;
  JkLblHash(static_cast<int>(words.size()), words.data(), &h1, &h2);
  return CdBlkRefNestedId(static_cast<int32_t>(h1));
}

int32_t CdBlkRefNestedId(int64_t h) {
  constexpr int64_t kMax = 2147483647;
  int64_t mag = h < 0 ? -h : h;
  if (mag + kCdBlkRefIdBase > kMax) mag %= kMax - kCdBlkRefIdBase + 1;
  return static_cast<int32_t>(-(mag + kCdBlkRefIdBase));
}

int CdBlkRefCreate(const char* name, int blockIndex, const JsMat3* matrix, JsObjHandle* handle) {
  if (!handle) return DbErrLog(kDbErrNullArg, "CdBlkRefCreate");
  *handle = JsObjHandle{-1, nullptr, 0};
  if (blockIndex < 1) return DbErrLog(kDbErrBadArg, "CdBlkRefCreate: no block");
  try {
    R r{};
    if (OmNameCreate(JgOm, ActiveBin(), &r.name, name ? name : "") != 0) return 1;
    r.block = blockIndex;
    r.parent = -1;
    r.place = matrix ? *matrix : JgIdentMat3;
    r.wire = JgCdWireAt;
    r.override = 1;
    r.modified = r.stamp = JkTime();
    JsOmAddHead head{};
    head.record = &r;
    head.reqIdx = -1;
    head.size = kCdBlkRefBytes;
    head.classWord = OmClassWord(kCdBlkRefClass, kCdBlkRefRev);
    if (OmDocObjAdd(JgOm, ActiveBin(), &head, handle) != 0) {
      OmNameDel(&r.name);
      *handle = JsObjHandle{-1, nullptr, 0};
      return 1;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdBlkRefCreate");
  }
}

int CdBlkRefProfIdx(JsObjHandle* handle, int* profileIndex) {
  if (!profileIndex) return DbErrLog(kDbErrNullArg, "CdBlkRefProfIdx");
  *profileIndex = -1;
  try {
    if (!Checked(handle)) return 1;
    const int block = Rec(handle)->block;
    if (block >= 1 && OmObjInactiveIdx(block) != 0) return 0;
    JsObjHandle b{block, nullptr, 0};
    int32_t sketch = -1;
    if (CdObjVarGet(&b, kCdBlock2dVarSketch, &sketch) != 0) return 1;
    *profileIndex = sketch;
    return 0;
  } catch (...) {
    return DbErrCaught("CdBlkRefProfIdx");
  }
}

int CdBlkRefGetCrvNum(JsObjHandle* handle, int* count) {
  if (!count) return DbErrLog(kDbErrNullArg, "CdBlkRefGetCrvNum");
  *count = 0;
  try {
    if (!Checked(handle)) return 1;
    const R r = *Rec(handle);
    if (r.construction) return 0;
    if (Gathered(handle->idx, r.block)) return 0;
    const int sketch = BlockSketch(r.block);
    if (sketch < 1 || NothingToGather(sketch)) return 0;
    JsObjHandle sk{sketch, nullptr, 0};
    UidPush push(r.uid, handle->idx, r.block);
    int n = 0;
    if (CdProfGetCurves(&sk, 0, &n, nullptr) != 0) return 1;
    *count = n;
    return 0;
  } catch (...) {
    return DbErrCaught("CdBlkRefGetCrvNum");
  }
}

int CdBlkRefGetCrvs(JsObjHandle* handle, int, int, int toSketch, int includeBlanked, int* count, JsCdCrvRec** curves) {
  if (!count || !curves) return DbErrLog(kDbErrNullArg, "CdBlkRefGetCrvs");
  try {
    if (!IsRef(handle)) return 0;
    const R r = *Rec(handle);
    if (!includeBlanked && static_cast<int8_t>(r.wire.last) == kCdBlkRefBlanked) return 0;
    if (r.construction) return 0;
    // A reference placed (at any depth) in its own block adds nothing more.
    if (Gathered(handle->idx, r.block)) return 0;
    const int sketch = BlockSketch(r.block);
    if (sketch < 1 || NothingToGather(sketch)) return 0;
    UidPush push(r.uid, handle->idx, r.block);
    JsObjHandle sk{sketch, nullptr, 0};
    const int mode = includeBlanked ? 1 : 0;
    // Counted first: a sketch whose groups hold no curve gives none, while
    // any failure of the gathering is one.
    int n = 0;
    if (CdProfGetCurves(&sk, mode, &n, nullptr) != 0) return 1;
    if (n < 1) return 0;
    JsCdCrvRec* own = nullptr;
    if (CdProfGetCurves(&sk, mode, &n, &own) != 0 || n < 1 || !own) {
      CdProfCrvsFree(&n, &own);
      return 1;
    }
    if (JgLblMapOverride != 2) {
      for (int i = 0; i < n; ++i) {
        if (own[i].object < 0) continue;
        JsUid uid{};
        if (CdObjUidIdx(own[i].object, &uid) != 0 || !HasUid(uid)) continue;
        own[i].object = NestedId(uid);
      }
    }
    if (toSketch && r.place.ident == 0 && !IsIdentity(r.place)) {
      double m4[16];
      JkMat3ToMatrix(&r.place, m4);
      for (int i = 0; i < n; ++i) {
        if (!own[i].curve) continue;
        if (JkCrvXform(own[i].curve, m4) != 0 || Cnvrt3dTo2d_IP(own[i].curve) != 0) {
          CdProfCrvsFree(&n, &own);
          return 1;
        }
      }
    }
    if (!*curves) {
      *curves = own;
      *count = n;
      return 0;
    }
    if (Append(own, n, count, curves) != 0) {
      CdProfCrvsFree(&n, &own);
      return 1;
    }
    JkMemFree(&own);
    return 0;
  } catch (...) {
    return DbErrCaught("CdBlkRefGetCrvs");
  }
}

void CdBlkRefClassSetup() {
  constexpr int c = kCdBlkRefClass;
  OmReviseSet(c, Revise<R>, kCdBlkRefRev, kCdBlkRefBytes);
  OmMethodSet(c, kOmMethodSize, StoredSize<R>);
  const struct {
    int method;
    JfOmMethodFn fn;
  } rows[] = {
      {kOmMethodDump, G<Dump>},
      {kOmMethodRemap, G<Remap>},
      {kOmMethodNetMsg, G<NetMsg>},
      {kOmMethodDisp, G<Draw>},
      {kOmMethodDispPass3, G<Draw>},
      {kOmMethodDispMode, G<Draw>},
      {kOmMethodDispEdges, G<Draw>},
      {kOmMethodClassName, G<ClassName<kMsgClassName>>},
      {kOmMethodIdxCheck, G<IdxCheck>},
      {kOmMethodUid, G<Uid<R>>},
      {kOmMethodUpdName, G<ToBlock>},
      {kOmMethodUnlink, G<ToBlock>},
      {kOmMethodClearDisp, G<ToBlock>},
      {kOmMethodGetMat, G<GetMat>},
      {kOmMethodUpdPath, G<PushMat>},
      {kOmMethodPick, G<Pick>},
      {kOmMethodVar, G<Var>},
      {kOmMethodCritPnt, G<CritPnt>},
      {kOmMethodParent, G<Parent>},
      {kOmMethodSetParent, G<SetParent>},
      {kOmMethodGenAt, G<Attr>},
      {kOmMethodFindName, G<PickName>},
      {kOmMethodLastMod, G<LastMod>},
      {kOmMethodHasGeom, G<HasGeom>},
      {kOmMethodSetMat, G<SetMat>},
      {kOmMethodBox, G<Box>},
      {kOmMethodXform, G<Xform>},
      {kOmMethodWire, G<WireSum>},
      {kOmMethodSnap, G<Snap>},
      {kOmMethodName, G<RefNameMsg>},
      {kCdBlkRefMethodExplode, G<RefExplodeMsg>},
  };
  for (const auto& row : rows) OmMethodSet(c, row.method, row.fn);
}
