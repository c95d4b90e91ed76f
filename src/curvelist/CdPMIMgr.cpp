// The manufacturing-information manager (class 189): its creation with the
// standard views, the traversals and member lists by entity type, and its
// message handlers.
#include "curvelist/CdPMIMgr.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "access/CdAccessState.h"
#include "curvelist/CdPMIEnt.h"
#include "curvelist/CdPMIInt.h"
#include "curvelist/CdPMISlots.h"
#include "entity/CdPointMsg.h"
#include "sketch/CdProfMsg.h"
#include "common/DbFieldText.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "core/JkTime.h"
#include "disp/DispPubVars.h"
#include "disp/DispTypes.h"
#include "disp/DispView.h"
#include "display/CdDispRndr.h"
#include "feature/CdFixIdx.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "pick/CdPickName.h"
#include "settings/CdPrt.h"
#include "view/CdView.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PointMsg;

namespace {

using R = JsCdPMIMgr;
// Keeps the entities of a target in groups by type, together with its tool dimensions and view
// groups, and sends messages through them. CdPMIMgrCreate builds the standard views and their
// group first and adds the manager record last, undoing the views if a step fails. The traversals
// and Get calls accept a null manager, which Resolve replaces with the target's own through
// JgCdPMICalls.targMgr. The handlers registered by CdClass189Setup draw and pick through the same
// groups, stopping at the first non-zero answer. That early stop is how a pick result gets back to
// the sender.
constexpr int kMsgClassName = 2801;  // "Manufacturing information manager"
constexpr int kLblVersion = 2802;    // dump labels: "Version"
constexpr int kLblGroups = 2803;     // "Groups"
constexpr int kLblViews = 2804;      // "Views"
constexpr int kLblParent = 2798;     // "Parent"
constexpr int kLblFlags = 2800;      // "Flags"
// The position fixes the view's name message, kCdPMIMgrViewMsg0 plus the position, and the value
// is the standard kind stored in the view. Reordering the list without the messages would give
// views the wrong names.
constexpr int kViewKinds[kCdPMIMgrStdViews] = {7, 6, 2, 5, 0, 4, 1, 3};
constexpr int kStdMatKinds = 7;     // the display library's standard frames: kinds 0 to 6
constexpr int kViewVarKind = 66;    // a view's standard kind
constexpr int kViewVarShown = 157;  // a view's shown flag
constexpr int kInitViewKind = 7;
constexpr int kInitI72 = 20;
constexpr int kAnyClass = -1;

int NoService(const char* what) { return DbErrLog(kDbErrNoService, what); }
JsObjBin* Bin() { return ActiveBin(); }

// The entity groups by type bit, in traversal order.
struct TypeGroup {
  int bit;            // the type bit of the mask
  int32_t R::*field;  // the group
};
constexpr TypeGroup kTypeGroups[] = {{1, &R::grp1}, {2, &R::grp2},   {4, &R::grp4},
                                     {8, &R::grp8}, {16, &R::grp16}, {32, &R::grp32}};
// Symbols have no group bit of their own. Their entity type is 48, which is 16 and 32 together, so
// a mask with either bit also brings in the symbol group.
constexpr int kSymBits = 16 | 32;  // the bits that also choose the symbols

// The groups a type mask chooses, in order; mask -1 with toolsAlone the tool
// dimensions only.
std::vector<int> EntGroups(const R& r, int mask, bool toolsAlone) {
  std::vector<int> out;
  // This special mask has to be caught before the loop, because -1 has all bits set and would
  // otherwise choose every type group.
  if (toolsAlone && mask == kCdPMIMgrToolDims) {
    out.push_back(r.toolDims);
    return out;
  }
  // For a mask of 20 (4 and 16) the result is grp4, grp16 and then grpSym. Groups that do not
  // exist are listed too, as index -1.
  for (const TypeGroup& g : kTypeGroups) {
    if (mask & g.bit) out.push_back(r.*g.field);
  }
  if (mask & kSymBits) out.push_back(r.grpSym);
  return out;
}

// The fields a remap, the net message and the index check visit.
int32_t* Links(R* r, int i) {
  // One table serves three handlers, so a new group field has to be added here and counted in
  // kLinks, or it would be missed by remapping, the net message and the index check alike. The
  // parent is not in it.
  int32_t* const links[] = {&r->grp1,   &r->grp2,  &r->grp4,      &r->grp8,     &r->grp16,
                            &r->grpSym, &r->grp32, &r->moreViews, &r->stdViews, &r->toolDims};
  return links[i];
}
constexpr int kLinks = 10;

// A group that was never made (index below 1) counts as success, so callers can go through all
// groups without testing them.
int GroupMsg(int grp, JsObjMsg* msg) { return grp >= 1 ? OmDocGrpMsgIdx(JgOm, Bin(), grp, msg) : 0; }

// The manager named by mgr, or the target's when mgr names none; 1
// (reported) for another class.
int Resolve(JsObjHandle* mgr, JsObjHandle* out) {
  *out = JsObjHandle{-1, nullptr, 0};
  // A null handle and a handle without an index both mean the target's own manager.
  int idx = mgr ? mgr->idx : -1;
  if (idx < 1) {
    if (!JgCdPMICalls.targMgr) return NoService("the target's manufacturing-information manager");
    if (JgCdPMICalls.targMgr(&idx) != 0) return 1;
  }
  out->idx = idx;
  if (OmBinObjClassErr(Bin(), out, kCdPMIMgrClass) != 0) return 1;
  // The callers read the record straight from this handle, so a record shorter than the current
  // size is refused here.
  if (!out->obj || !out->obj->record || out->obj->size < kCdPMIMgrSize) {
    return DbErrLog(kDbErrBadArg, "manufacturing-information manager: short record");
  }
  return 0;
}

// The members of the groups, concatenated, into a JkMemAlloc array.
int ListGroups(const std::vector<int>& groups, int* count, int** array) {
  // The members are gathered in a vector first, so a group that cannot be read fails the call
  // before anything is allocated.
  std::vector<int> all, part;
  for (int g : groups) {
    if (NonHeadMembers(g, &part) != 0) return 1;
    all.insert(all.end(), part.begin(), part.end());
  }
  // Nothing to list is a success: the count and the array keep the 0 and null that GetList stored.
  if (all.empty()) return 0;
  int* out = nullptr;
  // The array passes to the caller, who has to release it; the manager keeps no pointer to it.
  if (JkMemAlloc(all.size() * sizeof(int), &out) != 0 || !out) return 1;
  std::memcpy(out, all.data(), all.size() * sizeof(int));
  *array = out;
  *count = static_cast<int>(all.size());
  return 0;
}

template <class F>
int Guard(const char* what, F f) {
  // Keeps exceptions, such as a failed vector allocation, from leaving the exported functions;
  // they are logged and become the result of DbErrCaught.
  try {
    return f();
  } catch (...) {
    return DbErrCaught(what);
  }
}

// The message to the source of every member of the groups; a member whose
// source cannot be read is passed over.
int TravSources(const std::vector<int>& groups, JsObjMsg* msg) {
  std::vector<int> members;
  for (int g : groups) {
    // A group's members are listed before any message goes out, so the loop runs over a list and
    // not over the live group.
    if (NonHeadMembers(g, &members) != 0) return 1;
    for (int m : members) {
      int32_t src = -1;
      // The entity is asked for its source through its variable, and the message goes to that
      // source, not to the entity.
      if (CdObjVarGetIdx(m, kCdPMIEntVarSource, &src) != 0 || src < 1) continue;
      if (int st = OmDocObjMsgIdx(JgOm, Bin(), src, msg)) return st;
    }
  }
  return 0;
}

// Deletes what a failed creation made: the views, then their group.
void Undo(const std::vector<int>& views, int head) {
  // The views go before the group that may already hold them. A head below 1 means there is no
  // group to delete.
  for (int v : views) {
    JsObjHandle vh{v, nullptr, 0};
    OmDocObjDel(JgOm, Bin(), &vh);
  }
  if (head >= 1) {
    JsObjHandle hh{head, nullptr, 0};
    OmDocObjDel(JgOm, Bin(), &hh);
  }
}

// The view record of standard view kind: the display's current view block
// with the kind's frame (kind 7 keeps the current frame) and the shown flag.
int ViewRecord(int kind, int16_t shown, JsDview3* rec) {
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  *rec = JsDview3{};
  // The active view number is checked against the 12 view blocks before it is used; with no
  // display or no valid number the record stays zeroed.
  if (pv && pv->activeViewParam >= 0 && pv->activeViewParam < 12) *rec = pv->viewParams[pv->activeViewParam];
  // Kinds 0 to 6 have a standard frame in the display library. Kind 7 is beyond them and skips
  // this step, so it keeps the frame copied from the current view.
  if (kind < kStdMatKinds) {
    JsMat3 m{};
    if (diGetStdVuMat(kind, &m) != 0) return 1;
    rec->code8 = m.ident;
    std::memcpy(rec->m, m.m, sizeof(rec->m));
  }
  // The flag is copied as two bytes into the start of the codes field, which does not require that
  // field to be of a 16-bit type.
  std::memcpy(rec->codes, &shown, sizeof(shown));
  return 0;
}

int Create(int* index) {
  R r{};
  r.version = JgCadVersion;
  // Zero is not the "none" value that new links are given, so the group links, which R{} zeroed,
  // are set to -1. stdViews is not among them, as it gets its real index further down.
  for (int32_t* f : {&r.grp1, &r.grp2, &r.grp4, &r.grp8, &r.grp16, &r.grpSym, &r.grp32, &r.toolDims, &r.moreViews})
    *f = -1;
  for (int32_t& v : r.i32) v = -1;
  for (int32_t& v : r.i48) v = -1;
  r.viewKind = kInitViewKind;
  r.i72 = kInitI72;
  r.tMod = JkTime();
  r.parent = -1;
  r.i88 = -1;
  r.onlyCurShown = r.b97 = r.pickRndr = 1;
  r.text[0] = 'A';
  int head = -1;
  // The head object is made first and then turned into a group. If the second step fails, Undo
  // gets an empty view list and deletes the head alone.
  if (OmDocHeadCreate(JgOm, Bin(), 0, 0, &head) != 0) return 1;
  std::vector<int> views;
  JsObjHandle hh{head, nullptr, 0};
  if (OmBinGrpCreate(Bin(), &hh) != 0) {
    Undo(views, head);
    return 1;
  }
  for (int i = 0; i < kCdPMIMgrStdViews; ++i) {
    const int kind = kViewKinds[i];
    // With onlyCurShown set to 1 above, only the view whose kind equals viewKind, 7, starts as
    // shown; the other kinds get 0.
    const int32_t shown = !r.onlyCurShown || kind == r.viewKind ? 1 : 0;
    JsDview3 rec{};
    int view = -1;
    const char* name = JkMsg(JkDbMsgID(), kCdPMIMgrViewMsg0 + i);
    // Each step runs only while st is 0, so the first failure skips the rest and reaches the
    // single clean-up below.
    int st = ViewRecord(kind, static_cast<int16_t>(shown), &rec);
    if (st == 0) st = CdViewCreate(name, &rec, &view);
    // Recorded as soon as it exists, before its variables are set and before it joins the group,
    // so that Undo also deletes a view whose later steps fail.
    if (st == 0 && view >= 1) views.push_back(view);
    if (st == 0) st = CdObjVarSetIdx(view, kViewVarKind, &kind);
    if (st == 0) st = CdObjVarSetIdx(view, kViewVarShown, &shown);
    if (st == 0) st = OmDocGrpIns(JgOm, Bin(), head, view, -2);
    if (st != 0) {
      Undo(views, head);
      return st;
    }
  }
  r.stdViews = head;
  JsObjHandle mh{};
  // The manager is added last, once its view group is complete. A failure here removes the views
  // and the group, and *index keeps the -1 set by the caller.
  if (int st = AddRecord(kCdPMIMgrClass, kCdPMIMgrRevision, &r, kCdPMIMgrSize, &mh)) {
    Undo(views, head);
    return st;
  }
  *index = mh.idx;
  return 0;
}

// ---- handlers ----

int ClassNameT(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClassName); }

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  CdPrtClass(msg, DumpLabel(kMsgClassName), h->idx);
  CdPrtInt(msg, DumpLabel(kLblVersion), r.version);
  CdPrtText(msg, DumpLabel(kMsgClassName), DbFieldText(r.text).c_str());
  CdPrtIdx(msg, DumpLabel(kLblParent), r.parent);
  CdPrtIdx3(msg, DumpLabel(kLblGroups), r.grp1, r.grp2);
  CdPrtIdx3(msg, DumpLabel(kLblGroups), r.grp4, r.grp8);
  CdPrtIdx3(msg, DumpLabel(kLblGroups), r.grp16, r.grp32);
  CdPrtIdx3(msg, DumpLabel(kLblGroups), r.grpSym, r.toolDims);
  CdPrtIdx3(msg, DumpLabel(kLblViews), r.stdViews, r.moreViews);
  CdPrtInt2(msg, DumpLabel(kLblViews), r.viewKind, r.i88);
  CdPrtInt2(msg, DumpLabel(kLblFlags), r.onlyCurShown, r.b97);
  CdPrtInt2(msg, DumpLabel(kLblFlags), r.pickRndr, r.b99);
  if (h->obj->lbl) CdPrtLbl(h->obj->lbl, msg);
  CdPrtNewLine(msg);
  return DumpInherited(h, msg);
}

int Remap(JsObjHandle* h, JsObjMsg*) {
  // The record is fetched after Touch, so the links are rewritten in the record as it stands then.
  // The parent is mapped separately because Links does not hold it.
  if (Touch(h) != 0) return 1;
  R* r = Rec<R>(h);
  if (OmIdxMap(&r->parent) != 0) return 1;
  for (int i = 0; i < kLinks; ++i) {
    if (OmIdxMap(Links(r, i)) != 0) return 1;
  }
  return 0;
}

int NetMsg(JsObjHandle* h, JsObjMsg* msg) {
  // A copy is used, so the links are read from a stable record while other objects handle the
  // message. The parent is not sent the message.
  R r = *Rec<R>(h);
  for (int i = 0; i < kLinks; ++i) {
    const int idx = *Links(&r, i);
    if (idx >= 1 && OmNetMsgIdx(idx, msg) != 0) return 1;
  }
  return 0;
}

int IdxCheck(JsObjHandle* h, JsObjMsg*) {
  // Step -1 stands for the parent, and 0 to 9 for the links. The record is fetched again after the
  // handle is refreshed, so the store does not go through an old pointer.
  for (int i = -1; i < kLinks; ++i) {
    int v = i < 0 ? Rec<R>(h)->parent : *Links(Rec<R>(h), i);
    if (CdFixIdx(h, kAnyClass, &v) != 0) return 1;
    if (OmUpdHandle(h) != 0) return 1;
    *(i < 0 ? &Rec<R>(h)->parent : Links(Rec<R>(h), i)) = v;
  }
  return 0;
}

// Whether the component render applies to the active target.
int RenderActive(bool* active) {
  *active = CdDispRndrIsAct() != 0;
  return 0;
}

int Draw(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return 0;
  bool active = false;
  if (RenderActive(&active) != 0) return 1;
  // Tool dimensions draw only with the component render active, and before the type groups.
  if (active && !pv->pmiHide) {
    if (int st = GroupMsg(r.toolDims, msg)) return st;
  }
  // With the render inactive, the type groups are still drawn if the target is a plan and
  // pmiPlanOnly is clear; otherwise the handler ends here. pmiHide then suppresses them in either
  // case.
  if (!active && !(CdTargIsPlan() && !pv->pmiPlanOnly)) return 0;
  if (pv->pmiHide) return 0;
  for (int32_t g : {r.grp1, r.grp2, r.grp4, r.grp8, r.grp16, r.grpSym, r.grp32}) {
    if (int st = GroupMsg(g, msg)) return st;
  }
  return 0;
}

// A group's pick answer under the hit rule.
int GroupPick(JsObjHandle* h, JsObjMsg* msg, const JsPickRec* rec, const YeDispPubVars* pv, int grp) {
  // GroupMsg runs first and its answer is then judged: 99999 becomes the result of rec->test, or
  // stays 99999 in a counting window pick, and other values pass through unchanged.
  return PMI::HitRule(h, msg, rec, pv, GroupMsg(grp, msg));
}

int Pick(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdPMIMgr method 25");
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return 0;
  const R r = *Rec<R>(h);
  bool active = false;
  if (RenderActive(&active) != 0) return 1;
  // The entry is made before any group is asked, so the manager is on the pick path while its
  // members answer.
  PickPathEntry entry(rec, h->idx, pv->pickCount[0], pv->pickCount[1]);
  if (!entry.ok()) return 1;
  if (!active || !PMI::AdmitsEntities(rec)) return 0;
  if (int st = GroupPick(h, msg, rec, pv, r.toolDims)) return st;
  // pickRndr switches off picking of the type groups alone; the tool dimensions have already been
  // offered by then.
  if (!r.pickRndr) return 0;
  for (int32_t g : {r.grp1, r.grp2, r.grp4, r.grp8, r.grp16, r.grp32, r.grpSym}) {
    if (int st = GroupPick(h, msg, rec, pv, g)) return st;
  }
  return 0;
}

int PickName(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdPMIMgr method 40");
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return 0;
  const R r = *Rec<R>(h);
  PickPathEntry entry(rec, h->idx, pv->pickCount[0], pv->pickCount[1]);
  if (!entry.ok()) return 1;
  // The manager's own name is tried before its members. Unlike Pick, this search depends neither
  // on the component render nor on pickRndr.
  if (int st = CdPickNameChk(h, msg)) return st;
  if (!PMI::AdmitsEntities(rec)) return 0;
  for (int32_t g : {r.grp1, r.grp2, r.grp4, r.grp8, r.grp16, r.grp32, r.grpSym, r.toolDims}) {
    if (int st = GroupPick(h, msg, rec, pv, g)) return st;
  }
  return 0;
}

int LastMod(JsObjHandle* h, JsObjMsg* msg) {
  // A non-zero arg1 reads the stored time into arg2; zero stamps the record with the current time.
  if (msg->arg1) {
    auto* out = reinterpret_cast<int32_t*>(msg->arg2);
    if (!out) return DbErrLog(kDbErrNullArg, "CdPMIMgr method 52");
    *out = Rec<R>(h)->tMod;
    return 0;
  }
  if (Touch(h) != 0) return 1;
  Rec<R>(h)->tMod = JkTime();
  return 0;
}

// Messages 73 and 96: every entity, then the tool dimensions.
int AllEnts(JsObjHandle* h, JsObjMsg* msg) {
  // The type mask does not reach the tool dimensions, so they need a second pass. It is skipped
  // when the first returns non-zero, which is then the answer.
  if (int st = CdPMIMgrTravEnts(h, kCdPMIMgrAllTypes, msg)) return st;
  return CdPMIMgrTravToolsDims(h, msg);
}

template <class T>
int SetField(JsObjHandle* h, T R::*field, T v) {
  // An unchanged value returns before Touch, so setting the same value again does not mark the
  // manager as changed.
  if (Rec<R>(h)->*field == v) return 0;
  if (Touch(h) != 0) return 1;
  Rec<R>(h)->*field = v;
  return 0;
}

int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (!code) return DbErrLog(kDbErrNullArg, "CdPMIMgr method 27");
  // A negative code reads and a positive one sets; n is the variable number in both cases.
  const bool read = *code < 0;
  const int n = read ? -*code : *code;
  void* arg = reinterpret_cast<void*>(msg->arg2);
  struct Word {
    int var;            // the variable number
    int32_t R::*field;  // its word
    bool settable;      // a set is taken
  };
  static constexpr Word kWords[] = {{kCdPMIMgrVarViewKind, &R::viewKind, true},
                                    {kCdPMIMgrVarMoreViews, &R::moreViews, false},
                                    {kCdPMIMgrVarI88, &R::i88, true},
                                    {kCdPMIMgrVarTime, &R::tMod, false},
                                    {kCdPMIMgrVarToolDims, &R::toolDims, true}};
  struct Byte {
    int var;            // the variable number
    uint8_t R::*field;  // its byte
  };
  static constexpr Byte kBytes[] = {{kCdPMIMgrVarB99, &R::b99}, {kCdPMIMgrVarPickRndr, &R::pickRndr}};
  // Whether the variable is known is settled before the argument is checked, so an unknown number
  // gets code 0 and a result of 0 even with a null argument, while a known one with a null
  // argument is an error.
  const bool known = n == kCdPMIMgrVarText ||
                     std::any_of(std::begin(kWords), std::end(kWords), [n](const Word& w) { return w.var == n; }) ||
                     std::any_of(std::begin(kBytes), std::end(kBytes), [n](const Byte& b) { return b.var == n; });
  if (!known) {
    *code = 0;
    return 0;
  }
  if (!arg) return DbErrLog(kDbErrNullArg, "CdPMIMgr method 27");
  for (const Word& w : kWords) {
    if (w.var != n) continue;
    if (read) {
      *static_cast<int32_t*>(arg) = Rec<R>(h)->*w.field;
      return 0;
    }
    // The view group and the time can be read here but not set; the time changes through LastMod.
    if (!w.settable) return DbErrLog(kDbErrBadArg, "CdPMIMgr method 27: a read-only variable");
    return SetField(h, w.field, *static_cast<const int32_t*>(arg));
  }
  for (const Byte& b : kBytes) {
    if (b.var != n) continue;
    if (read) {
      *static_cast<uint8_t*>(arg) = Rec<R>(h)->*b.field;
      return 0;
    }
    const uint8_t v = *static_cast<const uint8_t*>(arg);
    if (Rec<R>(h)->*b.field == v) return 0;
    if (Touch(h) != 0) return 1;
    Rec<R>(h)->*b.field = v;
    // A real change of pickRndr also clears b99. Setting the value it already has returns earlier
    // and leaves b99 as it was.
    if (n == kCdPMIMgrVarPickRndr) Rec<R>(h)->b99 = 0;
    return 0;
  }
  // Variable 248, the text.
  if (read) {
    // The whole field is copied, so the caller's buffer must hold sizeof(R::text) bytes. The last
    // one is forced to NUL, which ends the text even if the field is full.
    char* out = static_cast<char*>(arg);
    std::memcpy(out, Rec<R>(h)->text, sizeof(R::text));
    out[sizeof(R::text) - 1] = 0;
    return 0;
  }
  const char* in = static_cast<const char*>(arg);
  // Zeroed first, so the bytes after the text are the same for equal texts. The comparison and the
  // copy cover the whole field, and nothing of a longer old text is left behind.
  char next[sizeof(R::text)] = {};
  JkStrCpy(next, in, sizeof(next));  // a longer text is cut at the limit
  if (std::memcmp(next, Rec<R>(h)->text, sizeof(next)) == 0) return 0;
  if (Touch(h) != 0) return 1;
  std::memcpy(Rec<R>(h)->text, next, sizeof(next));
  return 0;
}

}  // namespace

int CdPMIMgrCreate(int* index) {
  if (!index) return DbErrLog(kDbErrNullArg, "CdPMIMgrCreate");
  *index = -1;
  return Guard("CdPMIMgrCreate", [&] { return Create(index); });
}

int CdPMIMgrTravEnts(JsObjHandle* mgr, int mask, JsObjMsg* msg) {
  return Guard("CdPMIMgrTravEnts", [&] {
    JsObjHandle h{};
    if (Resolve(mgr, &h) != 0) return 1;
    // The group list is built from the record before the first message, so a handler that changes
    // the manager does not disturb the loop. The special tool-dimension mask is switched off here
    // and counts as ordinary bits.
    for (int g : EntGroups(*Rec<R>(&h), mask, false)) {
      if (int st = GroupMsg(g, msg)) return st;
    }
    return 0;
  });
}

int CdPMIMgrTravToolsDims(JsObjHandle* mgr, JsObjMsg* msg) {
  return Guard("CdPMIMgrTravToolsDims", [&] {
    JsObjHandle h{};
    if (Resolve(mgr, &h) != 0) return 1;
    return GroupMsg(Rec<R>(&h)->toolDims, msg);
  });
}

int CdPMIMgrTravDims(JsObjHandle* mgr, JsObjMsg* msg) {
  return Guard("CdPMIMgrTravDims", [&] {
    JsObjHandle h{};
    if (Resolve(mgr, &h) != 0) return 1;
    const R r = *Rec<R>(&h);
    // The symbol group is left out and has its own call. The message reaches the dimensions
    // themselves, whereas CdPMIMgrTravEnts sends it to the entities.
    return TravSources({r.grp1, r.grp2, r.grp4, r.grp8, r.grp16, r.grp32, r.toolDims}, msg);
  });
}

int CdPMIMgrTravSyms(JsObjHandle* mgr, JsObjMsg* msg) {
  return Guard("CdPMIMgrTravSyms", [&] {
    JsObjHandle h{};
    if (Resolve(mgr, &h) != 0) return 1;
    return TravSources({Rec<R>(&h)->grpSym}, msg);
  });
}

int CdPMIMgrTravViews(JsObjHandle* mgr, int mask, JsObjMsg* msg) {
  return Guard("CdPMIMgrTravViews", [&] {
    JsObjHandle h{};
    if (Resolve(mgr, &h) != 0) return 1;
    const R r = *Rec<R>(&h);
    // The standard views come first, and a non-zero answer from them keeps the message from the
    // other group. A mask with neither bit sends nothing and returns 0.
    if (mask & kCdPMIMgrStdGroup) {
      if (int st = GroupMsg(r.stdViews, msg)) return st;
    }
    return mask & kCdPMIMgrMoreGroup ? GroupMsg(r.moreViews, msg) : 0;
  });
}

namespace {
// The Get operations: cleared outputs, the groups' members as one array.
template <class Groups>
int GetList(const char* what, JsObjHandle* mgr, int* count, int** array, Groups groups) {
  // The outputs are cleared before the manager is resolved, so a caller sees a count of 0 and a
  // null array after any later failure.
  if (!count || !array) return DbErrLog(kDbErrNullArg, what);
  *count = 0;
  *array = nullptr;
  return Guard(what, [&] {
    JsObjHandle h{};
    if (Resolve(mgr, &h) != 0) return 1;
    return ListGroups(groups(*Rec<R>(&h)), count, array);
  });
}
}  // namespace

int CdPMIMgrGetViews(JsObjHandle* mgr, int mask, int* count, int** array) {
  return GetList("CdPMIMgrGetViews", mgr, count, array, [mask](const R& r) {
    std::vector<int> g;
    if (mask & kCdPMIMgrStdGroup) g.push_back(r.stdViews);
    if (mask & kCdPMIMgrMoreGroup) g.push_back(r.moreViews);
    return g;
  });
}

int CdPMIMgrGetEnts(JsObjHandle* mgr, int mask, int* count, int** array) {
  // Passing true turns the special tool-dimension mask on: it lists the toolDims group alone,
  // where the same mask in CdPMIMgrTravEnts goes through the type groups.
  return GetList("CdPMIMgrGetEnts", mgr, count, array, [mask](const R& r) { return EntGroups(r, mask, true); });
}

namespace {
int Size(JsObjHandle*, int* size) {
  // The size is the same for every record, so the handle is not looked at.
  if (!size) return DbErrLog(kDbErrNullArg, "CdPMIMgr method 0");
  *size = kCdPMIMgrSize;
  return 0;
}
// No older revision exists.
int Revise(intptr_t, JsOmObj*) { return 0; }
}  // namespace

void CdClass189Setup() {
  constexpr int c = kCdPMIMgrClass;
  // Revision and size are registered together; a change of the record layout needs a new revision
  // and a Revise that converts old records, since the present one does nothing.
  OmReviseSet(c, Revise, kCdPMIMgrRevision, kCdPMIMgrSize);
  OmMethodSet(c, kOmMethodSize, Size);
  OmMethodSet(c, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<R, NetMsg>);
  // The five display messages share one handler, which passes the message on unchanged, so the
  // members can still tell the passes apart.
  for (int m : {kOmMethodDisp, kOmMethodDispFaces, kOmMethodDispPass3, kOmMethodDispMode, kOmMethodDispEdges}) {
    OmMethodSet(c, m, Guarded<R, Draw>);
  }
  OmMethodSet(c, kOmMethodClassName, ClassNameT);
  OmMethodSet(c, kOmMethodIdxCheck, Guarded<R, IdxCheck>);
  OmMethodSet(c, kOmMethodPick, Guarded<R, Pick>);
  OmMethodSet(c, kOmMethodVar, Guarded<R, Var>);
  OmMethodSet(c, kOmMethodParent, Guarded<R, PMI::Parent<R, &R::parent>>);
  OmMethodSet(c, kOmMethodSetParent, Guarded<R, PMI::SetParent<R, &R::parent>>);
  OmMethodSet(c, kOmMethodFindName, Guarded<R, PickName>);
  OmMethodSet(c, kOmMethodLastMod, Guarded<R, LastMod>);
  OmMethodSet(c, kOmMethodBox, Guarded<R, AllEnts>);
  OmMethodSet(c, kOmMethodClearDisp, Guarded<R, AllEnts>);
}
