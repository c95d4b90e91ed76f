// The 2D sketch's group traversals: one message to every member of its
// groups in a fixed order, callback walks over them, and the queries of its
// points and dimensions built on those walks.
#include "sketch/CdProfTrav.h"

#include <cstring>

#include "access/CdObjName.h"
#include "access/CdTarg.h"
#include "access/CdObjTag.h"
#include "access/CdObjVar.h"
#include "annot/CdDim.h"
#include "curve/CdPoint2.h"
#include "sketch/CdProf.h"
#include "sketch/CdProfInt.h"
#include "sketch/CdRdTxt.h"
#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "feature/CdEq.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "sketch/CnsState.h"

using namespace Halvern::Tarvo::Db::ProfInt;

namespace {

constexpr int kStrAttr = 71;  // the string attribute naming a point
constexpr const char* kAutoOrigin = "auto_origin";
constexpr int kVarDimModified = 181;  // a dimension's modified word
constexpr int kNameCap = 32;

// The groups of a sketch, read before a walk (a member's handler may move
// the record).
int Walk(int group, JsObjMsg* msg) { return group >= 1 ? OmDocGrpMsgIdx(JgOm, ProfBin(), group, msg) : 0; }
// The same rule as in Walk: a group below 1 does not exist and answers 0, so the walks that follow
// still run.
int WalkNet(int group, JsObjMsg* msg) { return group >= 1 ? OmNetMsgIdx(group, msg) : 0; }

// References walked with construction geometry skipped while the sketch is
// not the active one.
int WalkRefs(const JsCdProf& r, JsObjMsg* msg) {
  if (r.active != 0) return Walk(r.refGrp, msg);
  JgSkipConstructGeom = 1;
  // The status is held back so that the global flag is cleared also when a member stops the walk;
  // left at 1 it would stay in force for later walks.
  const int st = Walk(r.refGrp, msg);
  JgSkipConstructGeom = 0;
  return st;
}

// Runs f over a copy of the sketch's record; 1 on a wrong class (reported).
template <class F>
int WithRec(JsObjHandle* sketch, F&& f) {
  // The status of f is passed on as it is, so a caller cannot tell the 1 of a wrong class from a 1
  // that a member returned.
  JsCdProf r{};
  if (ProfRead(sketch, &r) != 0) return 1;
  return f(r);
}

// The order inside the braces is the order of the walk. With {0, 12} the first group is skipped
// and group 12 gets the message; a non-zero status from one group keeps the later ones from being
// visited.
int FirstOf(std::initializer_list<int> groups, JsObjMsg* msg) {
  for (int g : groups) {
    const int st = Walk(g, msg);
    if (st != 0) return st;
  }
  return 0;
}

// ---- callbacks ------------------------------------------------------------

int OriginCb(JsObjHandle* h, JsObjMsg* msg) {
  // In these callbacks 0 lets the walk go on and 1 ends it; members of another class are passed
  // over with 0.
  if (!h || !h->obj || h->obj->classId != kCdPoint2Class) return 0;
  if (OmObjHasString(h, kStrAttr, kAutoOrigin) != 1) return 0;
  *reinterpret_cast<int*>(msg->arg1) = h->idx;
  return 1;
}

// arg1 holds the context pointer given to CdProfTravCb, here the caller's int. It is written only
// on a match, so the caller must preset it.
int AddToVarCb(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || h->obj->classId != kCdDimClass) return 0;
  if (CdDimIsAddToVar(h) == 0) return 0;
  *reinterpret_cast<int*>(msg->arg1) = 1;
  return 1;
}

int ModifiedCb(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || h->obj->classId != kCdDimClass) return 0;
  int32_t v = 0;
  if (CdObjVarGet(h, kVarDimModified, &v) != 0 || v == 0) return 0;
  *reinterpret_cast<int*>(msg->arg1) = 1;
  return 1;
}

// found is needed beside the walk's status, because a match and a failure both end the walk with a
// non-zero one. name is borrowed and must outlive the walk.
struct NameQuery {
  const char* name;
  int found;
};
int NameCb(JsObjHandle* h, JsObjMsg* msg) {
  auto* q = reinterpret_cast<NameQuery*>(msg->arg1);
  if (!h || !h->obj || h->obj->classId != kCdDimClass) return 0;
  JsOmName n{};
  if (CdObjGetName(h, &n) != 0) return 0;
  char text[kNameCap + 1] = {};
  // Copies at most 32 characters into a zero-filled buffer of 33, so the text is terminated.
  // q->name is not cut in the same way.
  std::strncpy(text, OmNameGet(&n), kNameCap);
  if (JkStrcmp(text, q->name) != 0) return 0;
  q->found = 1;
  return 1;
}

int DelTagCb(JsObjHandle* h, JsObjMsg*) { return CdObjDelTagCb(h); }

}  // namespace

int CdProfTravGeom(JsObjHandle* sketch, JsObjMsg* msg) {
  return WithRec(sketch, [&](const JsCdProf& r) {
    const int st = Walk(r.geomGrp, msg);
    return st != 0 ? st : WalkRefs(r, msg);
  });
}

int CdProfTravPnt(int index, JsObjMsg* msg) {
  JsObjHandle h{index, nullptr, 0};
  return WithRec(&h, [&](const JsCdProf& r) {
    const int st = Walk(r.pntGrp, msg);
    return st != 0 ? st : WalkRefs(r, msg);
  });
}

// Both groups go along their nets, and JgSkipConstructGeom is left alone here, unlike in
// CdProfTravPnt.
int CdProfTravPntNet(int index, JsObjMsg* msg) {
  JsObjHandle h{index, nullptr, 0};
  return WithRec(&h, [&](const JsCdProf& r) {
    const int st = WalkNet(r.pntGrp, msg);
    return st != 0 ? st : WalkNet(r.refGrp, msg);
  });
}

int CdProfTravRef(JsObjHandle* sketch, JsObjMsg* msg) {
  return WithRec(sketch, [&](const JsCdProf& r) { return Walk(r.refGrp, msg); });
}

int CdProfTravDtm(JsObjHandle* sketch, JsObjMsg* msg) {
  return WithRec(sketch, [&](const JsCdProf& r) { return FirstOf({r.pntGrp, r.dtmGrp}, msg); });
}

int CdProfTravEq(JsObjHandle* sketch, JsObjMsg* msg) {
  return WithRec(sketch, [&](const JsCdProf& r) {
    JsObjHandle set{r.eqn, nullptr, 0};
    return CdEqnsTravEq(&set, msg);
  });
}

int CdProfChnPick(JsObjHandle* sketch, JsObjMsg* msg) {
  if (CdProfTravGeom(sketch, msg) != 0) return 1;
  // CdProfTravDtm also covers the points group, so here both points and datums get the message
  // only when the target is a sketch.
  if (CdTargIsProf() && CdProfTravDtm(sketch, msg) != 0) return 1;
  return 0;
}

int CdProfTravDim(JsObjHandle* sketch, JsObjMsg* msg) {
  // Any non-zero status becomes 1, a callback's stop on a match included, so the queries below
  // take their answer from the context.
  return WithRec(sketch, [&](const JsCdProf& r) { return FirstOf({r.dimGrp, r.dimGrp2}, msg) != 0 ? 1 : 0; });
}

int CdProfTravCons(JsObjHandle* sketch, JsObjMsg* msg) {
  return WithRec(sketch, [&](const JsCdProf& r) { return Walk(r.cnsGrp, msg); });
}

int CdProfTravText(JsObjHandle* sketch, JsObjMsg* msg) {
  return WithRec(sketch, [&](const JsCdProf& r) { return Walk(r.txtGrp, msg); });
}

int CdProfTravRdTxt(JsObjHandle* sketch, JsObjMsg* msg) {
  return WithRec(sketch, [&](const JsCdProf& r) { return Walk(r.tacGrp, msg); });
}

int CdProfTravHat(JsObjHandle* sketch, JsObjMsg* msg) {
  return WithRec(sketch, [&](const JsCdProf& r) { return Walk(r.hatGrp, msg); });
}

int CdProfTravSym(JsObjHandle* sketch, JsObjMsg* msg) {
  return WithRec(sketch, [&](const JsCdProf& r) { return Walk(r.symGrp, msg); });
}

int CdProfTravBlk(JsObjHandle* sketch, JsObjMsg* msg) {
  return WithRec(sketch, [&](const JsCdProf& r) { return Walk(r.blkGrp, msg); });
}

int CdProfTravTrc(JsObjHandle* sketch, JsObjMsg* msg) {
  return WithRec(sketch, [&](const JsCdProf& r) { return Walk(r.trcGrp, msg); });
}

int CdProfTravTrcEdg(JsObjHandle* sketch, JsObjMsg* msg) {
  return WithRec(sketch, [&](const JsCdProf& r) { return WalkNet(r.trcGrp, msg); });
}

int CdProfTravDrag(JsObjHandle* sketch, JsObjMsg* msg) {
  return WithRec(sketch, [&](const JsCdProf& r) {
    // Points, references, hatches, symbols and traces take no part in this walk.
    return FirstOf({r.cnsGrp, r.geomGrp, r.dimGrp, r.dimGrp2, r.dtmGrp, r.tacGrp, r.blkGrp, r.txtGrp}, msg);
  });
}

int CdProfTravCb(JsObjHandle* sketch, JfCdProfTrav trav, JfOmTravCb cb, void* ctx) {
  if (!trav || !cb) return DbErrLog(kDbErrNullArg, "CdProfTravCb");
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(ctx);
  m.arg2 = reinterpret_cast<uintptr_t>(cb);
  return trav(sketch, &m);
}

int CdProfGetOriginPntIdx(JsObjHandle* sketch, int* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdProfGetOriginPntIdx");
  *out = -1;
  JsCdProf r{};
  if (ProfRead(sketch, &r) != 0) return 1;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(out);
  m.arg2 = reinterpret_cast<uintptr_t>(&OriginCb);
  // The status is dropped: the 1 of OriginCb means found, and without a match *out keeps the -1
  // set above.
  Walk(r.pntGrp, &m);
  return 0;
}

int CdProfDimAddToVar(JsObjHandle* sketch) {
  int found = 0;
  CdProfTravCb(sketch, CdProfTravDim, AddToVarCb, &found);
  // A failed walk is not told apart from no match: a wrong class gives 0 as well.
  return found;
}

int CdProfDimModified(JsObjHandle* sketch) {
  int found = 0;
  CdProfTravCb(sketch, CdProfTravDim, ModifiedCb, &found);
  return found;
}

int CdProfEqIsDim(JsObjHandle* sketch, const char* name) {
  if (!name) return DbErrLog(kDbErrNullArg, "CdProfEqIsDim"), -1;
  NameQuery q{name, 0};
  const int st = CdProfTravCb(sketch, CdProfTravDim, NameCb, &q);
  // Tested before st, since the match itself makes the walk return 1.
  if (q.found) return 1;
  return st != 0 ? -1 : 0;
}

int CdProfDelTagCb(JsObjHandle* sketch) {
  // Other classes are sorted out here, before ProfRead would report them as an error.
  if (!sketch || OmBinObjCheck(ProfBin(), sketch, kCdProfClass) != 0) return 0;
  JsCdProf r{};
  if (ProfRead(sketch, &r) != 0) return 0;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg2 = reinterpret_cast<uintptr_t>(&DelTagCb);
  // Neither status is looked at, so a failure among the datums does not keep the geometry from its
  // turn.
  Walk(r.dtmGrp, &m);
  Walk(r.geomGrp, &m);
  return 0;
}

int CdProfUpdateRdtext(JsObjHandle* sketch, int* curve) {
  JsCdProf r{};
  if (ProfRead(sketch, &r) != 0) return 1;
  if (r.tacGrp < 1) return 0;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  // CdRdTxtRegenFromCurve compares *curve with each text's related curve in both signs. With -57,
  // a text following curve 57 matches, has its related curve set to -1 and is laid out again
  // without one; texts on other curves return 0 unchanged.
  m.arg1 = reinterpret_cast<uintptr_t>(curve);
  m.arg2 = reinterpret_cast<uintptr_t>(&CdRdTxtRegenFromCurve);
  return OmNetMsgIdx(r.tacGrp, &m) != 0 ? 1 : 0;
}
