// The sheet's pick passes (messages 25 and 40; arg1 the pick record): the
// sheet goes on the pick path, then its own groups (a sheet without
// drawings) or its active drawing and net are offered in a fixed order
// under the record's class filter; a member's hit becomes the owner
// callback's answer for the sheet as the shared container pass decides.
#include "access/CdTarg.h"
#include "common/DbMsg.h"
#include "pick/CdPickName.h"
#include "sheet/CdDrawing.h"
#include "sheet/CdSheet.h"
#include "sheet/CdSheetMsg.h"
#include "sheet/SheetPickPass.h"

using Halvern::Tarvo::Db::SheetPick::Pass;

namespace {

using R = JsSheet;
constexpr int kTableTrav = 1;  // the pick record's class filter
// Filter codes of the groups.
constexpr int kFiltAny = 1;
constexpr int kFiltLayer = 67;
constexpr int kFiltGeom = 69;
constexpr int kFiltText = 76;
constexpr int kFiltDim = 77;
constexpr int kFiltHatch = 111;
constexpr int kFiltSym = 123;
constexpr int kFiltGrpObj = 126;
constexpr int kFiltTable = 144;

uint8_t* Filter(JsPickRec* rec) { return rec->classTables ? rec->classTables[kTableTrav] : nullptr; }

}  // namespace

int CdSheetPickMsg(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "sheet method 25");
  Pass p{h, msg, rec, YeDispPubVars::get(nullptr), Filter(rec)};
  if (!p.On(kCdSheetClass)) return 0;
  if (rec->skipActive && JgTargObj && JgTargObj->handle.idx == h->idx) return 0;
  const R r = *CdSheetRec(h, 0);
  p.Enter();
  if (r.activeDwg >= 1) {
    int st = p.Obj(r.activeDwg, kCdDrawingClass, 0);
    st = p.Obj(r.net, kFiltAny, st);
    return p.Leave(st);
  }
  int st = p.Group(r.geomGrp, kFiltGeom, 0);
  st = p.Group(r.textGrp, kFiltAny, st);
  st = p.Group(r.hatchGrp, kFiltHatch, st);
  st = p.Group(r.symGrp, kFiltSym, st);
  st = p.Obj(r.net, kFiltAny, st);
  st = p.Group(r.dimGrp, kFiltDim, st);
  st = p.Group(r.grpGrp, kFiltAny, st);
  st = p.Group(r.tblGrp, kFiltTable, st);
  st = p.Views(r.viewGrp, kFiltAny, st);
  return p.Leave(st);
}

int CdSheetPickNameMsg(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "sheet method 40");
  Pass p{h, msg, rec, YeDispPubVars::get(nullptr), Filter(rec)};
  const R r = *CdSheetRec(h, 0);
  if (!p.On(kCdSheetClass) || (r.active && rec->skipActive)) return 0;
  p.Enter();
  int st = CdPickNameChk(h, msg);
  struct Member {
    int idx, code;
    bool group;
  };
  const Member without[] = {{r.layerGrp, kFiltLayer, true}, {r.geomGrp, kFiltGeom, true}, {r.net, kFiltAny, false},
                            {r.textGrp, kFiltText, true},   {r.dimGrp, kFiltDim, true},   {r.symGrp, kFiltSym, true},
                            {r.grpGrp, kFiltGrpObj, true},  {r.tblGrp, kFiltTable, true}};
  const Member with[] = {
      {r.layerGrp, kFiltLayer, true}, {r.net, kFiltAny, false}, {r.activeDwg, kCdDrawingClass, false}};
  const Member* order = r.activeDwg >= 1 ? with : without;
  const int n = r.activeDwg >= 1 ? 3 : 8;
  for (int k = 0; k < n; ++k)
    if (p.NameStep(order[k].idx, order[k].code, order[k].group, &st)) return st;
  return p.NameLeave(st);
}
