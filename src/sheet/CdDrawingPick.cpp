// The drawing's pick passes (messages 25 and 40; arg1 the pick record): the
// drawing goes on the pick path, its groups are offered in a fixed order
// under the record's class filter (its traversal table), and a member's hit
// (99999) becomes the owner callback's answer for the drawing unless the
// record asks for the hit at once or the pick counters decide.
#include "access/CdObjLink.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "access/CdVersion.h"
#include "common/DbMsg.h"
#include "disp/DispPubVars.h"
#include "drawview/CdView3Glob.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMsg.h"
#include "pick/CdPickName.h"
#include "pick/CdPickPush.h"
#include "pick/CdPickRec.h"
#include "sheet/CdDrawing.h"
#include "sheet/CdDrawingMsg.h"

namespace {

using R = JsDrawing;
constexpr int kHit = 99999;
constexpr int kTableTrav = 1;  // the pick record's class filter
constexpr int kTablePick = 2;  // its whole-object (pickable) table
constexpr int kVersionViewPass2 = 1800;
constexpr int kVarSketchGrp = 244;  // a drawing's or view's group of sketches
// Filter codes of the groups.
constexpr int kFiltAny = 1;
constexpr int kFiltGeom = 69;
constexpr int kFiltSketch = 70;
constexpr int kFiltText = 76;
constexpr int kFiltDim = 77;
constexpr int kFiltHatch = 111;
constexpr int kFiltSym = 123;
constexpr int kFiltGrp2d = 126;
constexpr int kFiltTable = 144;
constexpr int kFiltBorder = 170;
constexpr int kFiltBlock = 171;
constexpr int kViewClass = 87;

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

// One pass of a drawing over a pick record.
struct Pass {
  JsObjHandle* h;
  JsObjMsg* msg;
  JsPickRec* rec;
  YeDispPubVars* dv;
  uint8_t* filt;
  bool atOnce = false;  // the record's return-at-once word when the pass began
  bool pushed = false;
  int c0 = 0, c1 = 0;  // the pick counters at the push

  bool On(int code) const { return filt && filt[code] != 0; }
  bool CountDecides() const { return rec->cntCheck && (dv->pickMode == 1 || dv->pickMode == 2); }

  void Push() {
    c0 = dv->pickCount[0];
    c1 = dv->pickCount[1];
    pushed = CdPickPathPut(rec, h->idx, c0, c1, false);
  }
  void Pop() {
    if (pushed) CdPickPathTake(rec);
    pushed = false;
  }
  // The start of every pass: the return-at-once word read and cleared, the
  // drawing pushed unless the word or the no-push byte says otherwise.
  void Enter() {
    atOnce = rec->retAtOnce != 0;
    rec->retAtOnce = 0;
    if (!atOnce && !rec->noPush)
      Push();
    else
      rec->noPush = 0;
  }
  // A member's hit becomes the owner callback's answer.
  int Rule(int st) {
    if (st == kHit && !atOnce && !CountDecides()) return rec->test ? rec->test(h, msg) : 0;
    return st;
  }
  int Group(int group, int code, int st) {
    if (st != 0 || !On(code) || group < 1) return st;
    return Rule(OmDocGrpMsgIdx(JgOm, Bin(), group, msg));
  }
  int Obj(int idx, int code, int st) {
    if (st != 0 || !On(code) || idx < 1) return st;
    return Rule(OmDocObjMsgIdx(JgOm, Bin(), idx, msg));
  }
  // The end of a pass: without the at-once word, a pass the counters
  // decide is the drawing's own hit; the drawing comes off the path.
  int Leave(int st) {
    if (atOnce) return st;
    if (st == 0 && CountDecides()) {
      const int d0 = dv->pickCount[0] - c0, d1 = dv->pickCount[1] - c1;
      if (d0 > 0 && d0 == d1 && rec->test) st = rec->test(h, msg);
    }
    Pop();
    return st;
  }
};

int SketchTarget(Pass& p) {
  p.filt[kFiltBorder] = p.filt[kFiltBlock] = 1;
  const R r = *CdDrawingRec(p.h, 0);
  p.Push();
  int st = p.Group(r.borderGrp, kFiltBorder, 0);
  st = p.Group(r.blockGrp, kFiltBlock, st);
  p.Pop();
  if (st != 0) return st;
  // The target sketch's parent decides whether its sketch is reached here.
  JsObjHandle sketch{JgTargObj ? JgTargObj->handle.idx : -1, nullptr, 0};
  JsObjHandle parent{-1, nullptr, 0};
  if (sketch.idx < 1 || CdObjGetPar(&sketch, &parent) != 0 || parent.idx < 1) return 0;
  int32_t sketches = -1;
  int in = 0;
  JsObjHandle ph{parent.idx, nullptr, 0};
  if (CdObjVarGet(&ph, kVarSketchGrp, &sketches) != 0 || sketches < 1) return 0;
  if (OmObjInGrp(&sketch, sketches, &in) != 0 || !in) return 0;
  p.Push();
  const uint8_t* whole = p.rec->classTables ? p.rec->classTables[kTablePick] : nullptr;
  if (whole && whole[kFiltSketch]) p.rec->ftrDepth = p.rec->path.count;
  const int cls = OmBinObjClassIdx(Bin(), parent.idx);
  if (cls == kViewClass)
    st = p.Group(parent.idx, kFiltSketch, 0);
  else if (cls == kCdDrawingClass)
    st = p.Obj(sketch.idx, kFiltGeom, 0);
  return p.Leave(st);
}

}  // namespace

int CdDrawingPickMsg(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "drawing method 25");
  Pass p{h, msg, rec, YeDispPubVars::get(nullptr), rec->classTables ? rec->classTables[kTableTrav] : nullptr};
  if (!p.filt) return 0;
  if (CdTargIsProf()) return SketchTarget(p);
  const R r = *CdDrawingRec(h, 0);
  if (!r.active || !p.On(kCdDrawingClass)) return 0;
  p.Enter();
  int st = p.Group(r.geomGrp, kFiltGeom, 0);
  st = p.Group(r.textGrp, kFiltAny, st);
  st = p.Obj(r.extra, kFiltAny, st);
  st = p.Group(r.hatchGrp, kFiltHatch, st);
  st = p.Group(r.symGrp, kFiltSym, st);
  st = p.Group(r.dimGrp, kFiltDim, st);
  st = p.Group(r.grp2d, kFiltAny, st);
  st = p.Group(r.tblGrp, kFiltTable, st);
  st = p.Group(r.borderGrp, kFiltBorder, st);
  st = p.Group(r.blockGrp, kFiltBlock, st);
  st = p.Group(r.profGrp, kFiltGeom, st);
  CdViewGlobFlagSet(0);
  st = p.Group(r.viewGrp, kFiltAny, st);
  if (st == 0 && !rec->cntCheck && !rec->noViewPass2 && !MacQaVersionIsLessThan(kVersionViewPass2)) {
    CdViewGlobFlagSet(1);
    st = p.Group(r.viewGrp, kFiltAny, st);
    CdViewGlobFlagSet(0);
  }
  return p.Leave(st);
}

int CdDrawingPick2Msg(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "drawing method 40");
  Pass p{h, msg, rec, YeDispPubVars::get(nullptr), rec->classTables ? rec->classTables[kTableTrav] : nullptr};
  const R r = *CdDrawingRec(h, 0);
  if (!p.On(kCdDrawingClass) || (r.active && rec->skipActive)) return 0;
  p.Enter();
  int st = CdPickNameChk(h, msg);
  const struct {
    int group, code;
  } kOrder[] = {{r.geomGrp, kFiltGeom}, {r.textGrp, kFiltText}, {r.dimGrp, kFiltDim},    {r.symGrp, kFiltSym},
                {r.grp2d, kFiltGrp2d},  {r.tblGrp, kFiltTable}, {r.profGrp, kFiltSketch}};
  for (const auto& o : kOrder) {
    if (st != 0) break;
    if (!p.On(o.code) || o.group < 1) continue;
    st = OmDocGrpMsgIdx(JgOm, Bin(), o.group, msg);
    if (st != kHit) continue;
    if (p.atOnce) return kHit;
    if (p.CountDecides()) {
      p.Pop();
      return kHit;
    }
    st = rec->test ? rec->test(h, msg) : 0;
  }
  if (!p.atOnce) p.Pop();
  return st;
}
