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
#include "sheet/SheetPickPass.h"

using Halvern::Tarvo::Db::SheetPick::kHit;
using Halvern::Tarvo::Db::SheetPick::Pass;

namespace {

using R = JsDrawing;
constexpr int kTableTrav = 1;       // the pick record's class filter
constexpr int kTablePick = 2;       // its whole-object (pickable) table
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
  st = p.Views(r.viewGrp, kFiltAny, st);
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
  for (const auto& o : kOrder)
    if (p.NameStep(o.group, o.code, true, &st)) return st;
  return p.NameLeave(st);
}
