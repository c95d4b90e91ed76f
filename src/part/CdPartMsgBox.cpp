// The part's time stamps and bounding boxes: the modification question and
// notice (messages 51, 52), the two marks (55, 58), the cached box (62),
// the box traversal (73), the content box (109) and the geometry pass
// (120).
#include <cstring>

#include "common/DbMsg.h"
#include "core/JkTime.h"
#include "geom/GeomBox.h"
#include "om/OmMethods.h"
#include "part/CdPartMsg.h"
#include "part/CdPartMsgInt.h"

using namespace Halvern::Tarvo::Db::PartMsg;

// Answers the object manager's questions about when a part last changed and what space it fills.
// Each entry point goes through Run, which loads the part and its state and hands both to one
// handler. Stamps and cached box work together: a change notice renews timeModified and empties
// the state's box, so a later plain message 62 collects the box again through message 73. Message
// 51 compares timeModified with the marks, so setting a mark pushes timeModified below it.
int JgCdPartNoticeOff = 0;

namespace {

constexpr int kBoxWords = 6;
constexpr int kBoxTrusted = 7;   // the stored box is trusted from this data level
constexpr int kKindContent = 2;  // message 62: the caller asks for the full content

// Only the x pair is compared: an emptied box has x min 1e20 above x max -1e20 and fails, while a
// flat box with equal x values passes.
bool BoxValid(const double* b) { return b[0] <= b[1]; }
void BoxInvalid(double* b) { JkBndBoxInit(3, b); }

// The handler F on the part and state the object h gives.
template <int (*F)(Loaded&, JsObjMsg*)>
int OnLoaded(JsObjHandle* h, JsObjMsg* msg) {
  Loaded l;
  // A failed load ends here, so the handlers use l.p() and l.s() without a null check of their
  // own.
  if (Load(h, &l) != 0) return 1;
  return F(l, msg);
}
template <int (*F)(Loaded&, JsObjMsg*)>
int Run(JsObjHandle* h, JsObjMsg* msg, const char* op) {
  return Guard<OnLoaded<F>>(h, msg, op);
}

int IsModified(Loaded& l, JsObjMsg* msg) {
  auto* out = reinterpret_cast<int32_t*>(msg->arg1);
  if (!out) return DbErrLog(kDbErrNullArg, "part message 51");
  const JsCdPart* p = l.p();
  // Equal stamps count as modified: timeModified 500 against a mark of 500 gives 1, against 501
  // gives 0. modBits counts only in the flagged form.
  if (msg->flag)
    *out = (p->timeModified >= p->timeMark2 || p->modBits != 0) ? 1 : 0;
  else
    *out = p->timeModified >= p->timeMark1 ? 1 : 0;
  return 0;
}

// A change notice: the part stamped and counted, the state's box made
// invalid; both marked changed first.
int Notice(Loaded& l) {
  if (JgCdPartNoticeOff) return 0;
  if (!Touch(&l.part)) return 1;
  if (!l.stateIsPart() && !Touch(&l.state)) return 1;
  JsCdPart* p = l.p();
  const int now = JkTime();
  p->timeModified = now;
  // Mark 2 must end up older than the change: with now 500, a mark of 500 becomes 499, while 480
  // stays.
  if (p->timeMark2 >= now) p->timeMark2 = now - 1;
  ++p->nChanges;
  BoxInvalid(l.s()->box);
  return 0;
}

int Modified(Loaded& l, JsObjMsg* msg) {
  CfgScope cfg(msg, CfgFor(*l.p(), l.state.idx, *l.s()));
  auto* value = reinterpret_cast<int32_t*>(msg->arg1);
  if (!value) return Notice(l);
  const JsCdPart* p = l.p();
  if (!msg->flag) {
    *value = p->timeModified;
    return 0;
  }
  // The word carries a running maximum through the component groups: a caller's 300 becomes 450 at
  // a part stamped 450, and an older part leaves it alone.
  if (p->timeModified > *value) *value = p->timeModified;
  const JsCdPart p2 = *l.p();
  return PassComponents(l.state.idx, p2, *l.s(), msg);
}

// The query form of messages 55 and 58: the stamp into the word arg1 names.
int Answer(JsObjMsg* msg, int32_t stamp, const char* op) {
  auto* out = reinterpret_cast<int32_t*>(msg->arg1);
  if (!out) return DbErrLog(kDbErrNullArg, op);
  *out = stamp;
  return 0;
}

int Mark2(Loaded& l, JsObjMsg* msg) {
  if (msg->flag) return Answer(msg, l.p()->timeMark2, "part message 55");
  JsCdPart* p = Touch(&l.part);
  if (!p) return 1;
  p->timeMark2 = JkTime();
  // A change in the same second as the mark would still read as modified, since message 51 accepts
  // equality; 500 therefore becomes 499. modBits is not cleared here.
  if (p->timeModified >= p->timeMark2) p->timeModified = p->timeMark2 - 1;
  return 0;
}

int Mark1(Loaded& l, JsObjMsg* msg) {
  if (msg->flag) return Answer(msg, l.p()->timeMark1, "part message 58");
  JsCdPart* p = Touch(&l.part);
  if (!p) return 1;
  p->timeMark1 = JkTime();
  if (p->timeModified >= p->timeMark1) p->timeModified = p->timeMark1 - 1;
  // Mark 2 is lowered only when it is not already older: with mark 1 at 500, 500 becomes 499 and
  // 450 stays.
  if (p->timeMark2 >= p->timeMark1) p->timeMark2 = p->timeMark1 - 1;
  return 0;
}

// Message 73 with an empty box sent to the state: the box collected.
int Collect(Loaded& l, double* box) {
  // The receivers only grow the box, so it has to start empty.
  BoxInvalid(box);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodBox);
  m.arg1 = reinterpret_cast<uintptr_t>(box);
  return CdPartTravAll(&l.state, &m);
}

int BoxGet(Loaded& l, JsObjMsg* msg) {
  CfgScope cfg(msg, CfgFor(*l.p(), l.state.idx, *l.s()));
  const auto* given = reinterpret_cast<const double*>(msg->arg1);
  auto* out = reinterpret_cast<double*>(msg->arg2);
  const auto* kind = reinterpret_cast<const int32_t*>(msg->arg3);
  if (given) {
    double b[kBoxWords];
    // Copied before the touches, so the stored values are those given at the call. An invalid box
    // is stored too and makes the next plain request collect again.
    std::memcpy(b, given, sizeof b);
    if (!Touch(&l.part)) return 1;
    if (!l.stateIsPart() && !Touch(&l.state)) return 1;
    std::memcpy(l.s()->box, b, sizeof b);
    return 0;
  }
  if (!out) return DbErrLog(kDbErrNullArg, "part message 62");
  double b[kBoxWords];
  // A forced request neither reads nor renews the stored box, and out stays untouched when
  // collecting fails.
  if (msg->flag || (kind && *kind == kKindContent)) {
    if (int st = Collect(l, b)) return st;
    std::memcpy(out, b, sizeof b);
    return 0;
  }
  const JsCdPart* p = l.p();
  const JsCdPart* s = l.s();
  if (p->dataLevel >= kBoxTrusted && BoxValid(s->box)) {
    std::memcpy(out, s->box, sizeof b);
    return 0;
  }
  if (int st = Collect(l, b)) return st;
  // An empty result is answered but not stored, so asking for it does not mark the part changed.
  if (BoxValid(b)) {
    if (!Touch(&l.part)) return 1;
    if (!l.stateIsPart() && !Touch(&l.state)) return 1;
    std::memcpy(l.s()->box, b, sizeof b);
  }
  std::memcpy(out, b, sizeof b);
  return 0;
}

int TravAll(Loaded& l, JsObjMsg* msg) {
  if (!msg->arg1) return DbErrLog(kDbErrNullArg, "part message 73");
  CfgScope cfg(msg, CfgFor(*l.p(), l.state.idx, *l.s()));
  // Both records are copied before the first pass, so later passes use the index fields as they
  // were before any receiver ran.
  const JsCdPart p = *l.p();
  const JsCdPart s = *l.s();
  if (int st = PassAll(msg, s.idxBrep, p.idxAnno, p.idxHist, s.idxHistDims, s.idxHistObjs)) return st;
  if (int st = PassAssy(l.state.idx, p, s, msg)) return st;
  return PassAll(msg, p.idxPmiMgr, p.idxExtra, s.idxVisu, s.idxKernelPmi, p.idxGeom, p.idxNetLink);
}

int ContentBox(Loaded& l, JsObjMsg* msg) {
  auto* out = reinterpret_cast<double*>(msg->arg1);
  if (!out) return DbErrLog(kDbErrNullArg, "part message 109");
  CfgScope cfg(msg, CfgFor(*l.p(), l.state.idx, *l.s()));
  double b[kBoxWords];
  BoxInvalid(b);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodBox);
  m.arg1 = reinterpret_cast<uintptr_t>(b);
  // Taken after the scope above, so the private message carries the configuration of the state
  // walked.
  m.end = msg->end;
  const JsCdPart p = *l.p();
  const JsCdPart s = *l.s();
  if (int st = PassAll(&m, s.idxBrep, p.idxHist, s.idxHistObjs)) return st;
  if (int st = PassAssy(l.state.idx, p, s, &m)) return st;
  // Written only after both passes succeed; a part without content answers the empty box.
  std::memcpy(out, b, sizeof b);
  return 0;
}

int GeomPass(Loaded& l, JsObjMsg* msg) {
  CfgScope cfg(msg, CfgFor(*l.p(), l.state.idx, *l.s()));
  const JsCdPart p = *l.p();
  const JsCdPart s = *l.s();
  if (int st = PassAll(msg, s.idxBrep, p.idxHist, s.idxHistObjs)) return st;
  return PassAssy(l.state.idx, p, s, msg);
}

}  // namespace

int CdPartIsModified(JsObjHandle* h, JsObjMsg* msg) { return Run<IsModified>(h, msg, "part message 51"); }
int CdPartModified(JsObjHandle* h, JsObjMsg* msg) { return Run<Modified>(h, msg, "part message 52"); }
int CdPartMark2(JsObjHandle* h, JsObjMsg* msg) { return Run<Mark2>(h, msg, "part message 55"); }
int CdPartMark1(JsObjHandle* h, JsObjMsg* msg) { return Run<Mark1>(h, msg, "part message 58"); }
int CdPartBoxGet(JsObjHandle* h, JsObjMsg* msg) { return Run<BoxGet>(h, msg, "part message 62"); }
int CdPartTravAll(JsObjHandle* h, JsObjMsg* msg) { return Run<TravAll>(h, msg, "part message 73"); }
int CdPartContentBox(JsObjHandle* h, JsObjMsg* msg) { return Run<ContentBox>(h, msg, "part message 109"); }
int CdPartGeomPass(JsObjHandle* h, JsObjMsg* msg) { return Run<GeomPass>(h, msg, "part message 120"); }
