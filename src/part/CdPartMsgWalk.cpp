// The part's walks by message: the pick-path traversal (message 86), the
// shell pass (87), the unit message (96), the shell traversal (70) and the
// topology-table merge traversal (78).
#include <cstdint>

#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "part/CdBrepOps.h"
#include "part/CdPartMsg.h"
#include "part/CdPartMsgInt.h"
#include "part/CdPartTrav.h"
#include "part/CdTtMerge.h"

using namespace Halvern::Tarvo::Db::PartMsg;

namespace {

constexpr uint8_t kNotRootLinked = 2;  // not_root of a part with a linked object
constexpr int kPreStop = 1;            // pre-order answer: the walk ends here
constexpr int kPreSkip = -1;           // pre-order answer: the contents are not visited
constexpr int kUnitAll = 1;            // message 96 sub-codes
constexpr int kUnitExtra = 2;

// Puts the path back to its length at the part's entry on every exit.
class PathScope {
 public:
  // The length is taken before the part adds its entry, so the destructor drops that entry and
  // whatever was appended after it.
  explicit PathScope(JsPickPath* p) : p_(p), count_(p->count) {}
  ~PathScope() { p_->count = count_; }
  PathScope(const PathScope&) = delete;
  PathScope& operator=(const PathScope&) = delete;

 private:
  JsPickPath* p_;
  int32_t count_;
};

// Walks depth first: pre sees the part, its components and extra object get the same message, then
// post sees the part. The walk record in arg1 is shared by the whole descent.
int PickTrav(JsObjHandle* h, JsObjMsg* msg) {
  auto* walk = reinterpret_cast<JsCdPartPickTrav*>(msg->arg1);
  if (!walk) return DbErrLog(kDbErrNullArg, "part message 86");
  Loaded l;
  if (Load(h, &l) != 0) return 1;
  // Copies, so a callback that changes the part does not alter the choices made further down.
  const JsCdPart p = *l.p();
  const JsCdPart s = *l.s();
  // Example: notRoot 2 with visitNotRoot set is still passed over when skipLinked is set, while
  // notRoot 1 is visited.
  if (p.notRoot != 0 && (!walk->visitNotRoot || (walk->skipLinked && p.notRoot == kNotRootLinked))) return 0;
  // One free entry is needed: a count of kJsPickPathMax - 1 still fits, kJsPickPathMax does not.
  if (walk->path.count < 0 || walk->path.count >= kJsPickPathMax)
    return DbErrLog(kDbErrBadArg, "part message 86: the pick path is full");
  PathScope pop(&walk->path);
  walk->path.ent[walk->path.count++] = l.part.idx;
  CfgScope cfg(msg, CfgFor(p, l.state.idx, s));
  const int pre = walk->pre ? walk->pre(walk, &l.part) : 0;
  // Answers other than 1 and -1 count as go on. A stop returns 1, the same value a failed load
  // gives, and post is not called.
  if (pre == kPreStop) return 1;
  if (walk->descend && pre != kPreSkip) {
    if (int st = PassComponents(l.state.idx, p, s, msg)) return st;
    if (int e = Pass(p.idxExtra, msg)) return e;
  }
  // Also reached after kPreSkip, with the part still last on the path, since pop runs only after
  // post has answered.
  return walk->post ? walk->post(walk, &l.part) : 0;
}

// The shells of the state's own brep come first; history and assembly follow only when arg1 is
// nonzero. The first nonzero answer ends the pass.
int ShellTrav(Loaded& l, const JsCdPart& p, const JsCdPart& s, JsObjMsg* msg) {
  if (s.idxBrep >= 1) {
    JsObjHandle brep{s.idxBrep, nullptr, 0};
    int shells = -1;
    if (CdBrepShells(&brep, &shells) != 0) return 1;
    if (int st = Pass(shells, msg)) return st;
  }
  if (!msg->arg1) return 0;
  if (int st = Pass(p.idxHist, msg)) return st;
  return PassAssy(l.state.idx, p, s, msg);
}

int UnitMsg(JsObjHandle* h, JsObjMsg* msg) {
  const auto sub = static_cast<int>(msg->arg1);
  // Other sub-codes are answered 0 before the part is loaded.
  if (sub != kUnitAll && sub != kUnitExtra) return 0;
  Loaded l;
  if (Load(h, &l) != 0) return 1;
  const JsCdPart p = *l.p();
  if (sub == kUnitExtra) return Pass(p.idxExtra, msg);
  if (int st = Pass(p.idxHist, msg)) return st;
  if (int st = CdPartTravDim(&l.part, msg)) return st;
  if (int st = CdPartTravReplay(&l.part, msg)) return st;
  return PassAll(msg, p.idxPmiMgr, p.idxExtra);
}

int ShellsMsg(JsObjHandle* h, JsObjMsg* msg) { return CdPartTravShells(h, msg); }

// The record gathers results over the descent: count adds up, while docName and brep keep the last
// merged brep.
int TtMergeTrav(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsCdPartTtMergeTrav*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "part message 78");
  Loaded l;
  if (Load(h, &l) != 0) return 1;
  const int brep = l.s()->idxBrep;
  if (brep >= 1) {
    JsObjHandle b{brep, nullptr, 0};
    if (CdTtMerge(&b, 1, 0, 0, 0, 0, 0) != 0) return 1;
    JkStrCpy(rec->docName, Bin() ? Bin()->name : "", sizeof rec->docName);
    rec->brep = brep;
    ++rec->count;
  }
  // The records are fetched again because the merge ran since the load.
  const JsCdPart* p = l.p();
  const JsCdPart* s = l.s();
  if (!p || !s) return 1;
  const JsCdPart pc = *p;
  const JsCdPart sc = *s;
  return PassComponents(l.state.idx, pc, sc, msg) != 0 ? 1 : 0;
}

}  // namespace

int CdPartPickTrav(JsObjHandle* h, JsObjMsg* msg) { return Guard<PickTrav>(h, msg, "part message 86"); }
// ShellTrav takes records already loaded, so WhileVisible adapts it to the handle and message
// form.
int CdPartShellTrav(JsObjHandle* h, JsObjMsg* msg) { return Guard<WhileVisible<ShellTrav>>(h, msg, "part message 87"); }
int CdPartUnitMsg(JsObjHandle* h, JsObjMsg* msg) { return Guard<UnitMsg>(h, msg, "part message 96"); }
int CdPartShellsMsg(JsObjHandle* h, JsObjMsg* msg) { return Guard<ShellsMsg>(h, msg, "part message 70"); }
int CdPartTtMergeTrav(JsObjHandle* h, JsObjMsg* msg) { return Guard<TtMergeTrav>(h, msg, "part message 78"); }
