// A sheet's activation and deactivation (message 34) and the upgrade of its
// older content: the sheet's settings made the library's current settings
// and stored back, the attribute objects re-created when missing, the
// styles reconciled with them, the content brought to the current level.
#include "sheet/CdSheetAct.h"

#include "sheet/CdTat.h"
#include "drawview/CdV3Names.h"
#include "annotobj/CdHatch.h"

#include <cstring>
#include <initializer_list>
#include <string>

#include "access/CdAccessState.h"
#include "access/CdTarg.h"
#include "annotobj/CdDimAt.h"
#include "annotobj/CdDimFixup.h"
#include "base/ApBase.h"
#include "common/DbClasses.h"
#include "common/DbDisplaySwitch.h"
#include "common/DbMsg.h"
#include "curve/CdCurveState.h"
#include "curve/CdGeom.h"
#include "dimeval/DimUnit.h"
#include "dimeval/JsDimAttr.h"
#include "display/CdDispAttr.h"
#include "display/CdGroupVbo.h"
#include "display/CdTargLimits.h"
#include "display/CdVuPnt.h"
#include "drawview/CdV3VuLim.h"
#include "drawview/CdV3at.h"
#include "drawview/CdView3ContentUpg.h"
#include "drawview/JsView3.h"
#include "access/CdPathAct.h"
#include "feature/CdDmat.h"
#include "geom/GeomTol.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "pick/CdLayer.h"
#include "pick/CdLyrList.h"
#include "pick/CdWiInput.h"
#include "settings/CdUnit.h"
#include "settings/YeDbVars.h"
#include "sheet/CdSheet.h"
#include "sheet/CdSheetQuery.h"
#include "sheet/CdSheetState.h"
#include "sheet/CdSheetStyle.h"
#include "sheet/CdSheetTrav.h"
#include "sheet/CdSymbol.h"
#include "sketch/CdPat.h"
#include "style/CdDftStd.h"
#include "style/CdStySheet.h"
#include "style/CdStyViewStd.h"
#include "style/JsStyAttr.h"
#include "tablesym/CdTable.h"
#include "view/CdV3Method.h"
#include "view/JsV3Attr.h"

namespace Ap = Halvern::Tarvo::Ap;

namespace {

using R = JsSheet;
// Moves the library's current settings to a sheet and back, and brings older sheet content up to
// date. CdSheetActivateMsg chooses Activate or Deactivate by the message word. Both carry data
// between the sheet record, its six attribute objects and the JgCd globals, with one AtObj entry
// for each object. Activate has to load the objects before it reconciles the styles, and outside a
// display pass it also runs the content upgrade. The upgrade climbs one level at a time and stores
// each level reached, so it can resume later.
constexpr uint8_t kEntryDeleted = 0x10;  // the entry's flag of a deleted object
constexpr int kClsDmat = 109, kClsTat = 110, kClsHtat = 122, kClsV3at = 143, kClsPat = 149, kClsTbat = 167;
constexpr int kClsTable = 144;

// Filled by GetTat and copied back at the end of Deactivate. There is one copy for all sheets, so
// it holds the state from before the latest load.
JsCdTextAt gTextAtKept{};  // the text attributes current before the last activation

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }
R* Rec(JsObjHandle* h) { return CdSheetRec(h, 0); }
int Touch(JsObjHandle* h) { return CdDocSheetTouch(JgOm, Bin(), 1, h); }

// Calls the host's function n if the host supplies one and does nothing otherwise. The result is
// dropped, so a host function cannot stop a switch.
void App(int n) {
  if (auto* f = Ap::Base::instance()->functionAs<int()>(n)) f();
}
void App(int n, int arg) {
  if (auto* f = Ap::Base::instance()->functionAs<int(int)>(n)) f(arg);
}

// --- the attribute objects ---------------------------------------------------

// The six attribute objects of a sheet in their order: the field, the
// class, the make, the read into and the write from the current record.
struct AtObj {
  // A pointer to member, so Load can put the index of a newly made object into the right field
  // without a branch for each class.
  int32_t R::*field;
  int cls;
  int (*make)(const char* name, int32_t* index);
  int (*get)(JsObjHandle* h);
  int (*set)(JsObjHandle* h);
};

int MakeDmat(const char* name, int32_t* idx) { return CdDmatCreateGlobal(kCdDmatPlain, name, idx); }
int MakeTat(const char* name, int32_t* idx) { return CdTatMake(kCdSheetClass, name, idx); }
int MakeHtat(const char* name, int32_t* idx) { return CdHtatDefaultCreate(kCdSheetClass, name, idx); }
int MakeV3at(const char* name, int32_t* idx) { return CdV3atCreateDefault(name, idx); }
int MakePat(const char* name, int32_t* idx) { return CdPatCreateGlobal(kCdSheetClass, name, idx); }
int MakeTbat(const char* name, int32_t* idx) { return CdTbatMake(kCdSheetClass, name, idx); }

int GetDmat(JsObjHandle* h) { return CdDmatGet(h, &JgCdDimAttr); }
int GetTat(JsObjHandle* h) {
  // The copy has to come before CdTatGet, which fills JgCdTextAt with the sheet's values.
  gTextAtKept = JgCdTextAt;
  return CdTatGet(h, &JgCdTextAt);
}
int GetHtat(JsObjHandle* h) { return CdHtatGet(h, &JgCdHatAttr); }
int GetV3at(JsObjHandle* h) { return CdV3atGet(h, &JgCdV3Attr); }
int GetPat(JsObjHandle* h) { return CdPatGet(h, &JgCdPntAt); }
int GetTbat(JsObjHandle* h) { return CdTbatGet(h, &JgCdTblAt); }

int SetDmat(JsObjHandle* h) { return CdDmatSet(h, &JgCdDimAttr); }
int SetTat(JsObjHandle* h) { return CdTatSet(h, &JgCdTextAt); }
int SetHtat(JsObjHandle* h) { return CdHtatSet(h, &JgCdHatAttr); }
int SetV3at(JsObjHandle* h) { return CdV3atSet(h, &JgCdV3Attr); }
int SetPat(JsObjHandle* h) { return CdPatSet(h, &JgCdPntAt); }
int SetTbat(JsObjHandle* h) { return CdTbatSet(h, &JgCdTblAt); }

const AtObj kDmat{&R::dmat, kClsDmat, MakeDmat, GetDmat, SetDmat};
const AtObj kTat{&R::tat, kClsTat, MakeTat, GetTat, SetTat};
const AtObj kHtat{&R::htat, kClsHtat, MakeHtat, GetHtat, SetHtat};
const AtObj kV3at{&R::v3at, kClsV3at, MakeV3at, GetV3at, SetV3at};
const AtObj kPat{&R::pat, kClsPat, MakePat, GetPat, SetPat};
const AtObj kTbat{&R::tbat, kClsTbat, MakeTbat, GetTbat, SetTbat};

JsObjHandle AtHandle(JsObjHandle* sheet, const AtObj& a) { return JsObjHandle{Rec(sheet)->*a.field, nullptr, 0}; }

// The object of the field, made again when it names no live object of its
// class or a deleted one; then read into the current record.
int Load(JsObjHandle* sheet, const AtObj& a) {
  JsObjHandle o = AtHandle(sheet, a);
  // The order of the tests matters: the index is tested before any lookup, and o.obj is read only
  // after OmBinObjGet has succeeded. A field of -1, which an upgraded record can hold, fails the
  // first test and leads to a new object.
  const bool live = o.idx >= 1 && OmBinObjCheck(Bin(), &o, a.cls) == 0 && OmBinObjGet(Bin(), o.idx, &o) == 0 &&
                    (o.obj->flags & kEntryDeleted) == 0;
  if (!live) {
    // Copied into a string, so the name stays valid while make creates an object and Touch runs on
    // the sheet.
    const std::string name = OmNameGet(&Rec(sheet)->name);
    int32_t made = -1;
    if (a.make(name.c_str(), &made) != 0) return 1;
    if (Touch(sheet) != 0) return 1;
    // Written only after the touch and through a fresh Rec, so no record pointer is held across
    // make or Touch.
    Rec(sheet)->*a.field = made;
    o = JsObjHandle{made, nullptr, 0};
  }
  return a.get(&o);
}

// Writes the current record into the object the field names. Unlike Load it creates nothing when
// that object is missing; the setter's result is passed on.
int Store(JsObjHandle* sheet, const AtObj& a) {
  JsObjHandle o = AtHandle(sheet, a);
  return a.set(&o);
}

// --- styles --------------------------------------------------------------

struct Snapshot {
  // The member initialisers copy the globals when a Snapshot is constructed, so declaring one is
  // enough to take it.
  JsWireAt pnt = JgCdPntAt;
  JsCdTextAt text = JgCdTextAt;
  JsHatAtInfo hatch = JgCdHatAttr;
  JsCdTblAt table = JgCdTblAt;
  JsDimAttr dim = JgCdDimAttr;
  JsV3Attr view = JgCdV3Attr;
};

// Compares bytes, not values, so 0.0 and -0.0 count as different. For Reconcile that merely means
// one more Store.
template <class T>
bool Differs(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) != 0;
}

// Loads the sheet's styles over the current records and writes back the objects whose record
// changed through it. It relies on Load having run for all six, because the snapshot then stands
// for what the objects hold.
int Reconcile(JsObjHandle* sheet) {
  // Has to be taken before the style load and the view standard below change the globals; taken
  // after them, no difference would show and nothing would be stored.
  const Snapshot before;
  // The -1 replaces the numbers left from before, so a layer that the style load does not set
  // cannot keep an old one.
  JgCdPntLayer = JgCdWireLayer = JgCdHatLayer = JgCdTextLayer = -1;
  if (CdStyLoadFromSheet(sheet) != 0) return 1;
  const int8_t method = Rec(sheet)->projMethod;
  // A stored projection method of 0 means the sheet has none of its own, and CdV3ActMethodGet
  // supplies it. With 2 stored, JgDwgAutoType becomes 2.
  JgDwgAutoType = method != 0 ? method : CdV3ActMethodGet(1);
  CdV3ActGetLayoutViewSet(JgDwgAutoType, JgCdV3Method);
  CdV3AttrUdpByStdId(0, &JgCdV3Attr);
  // The wire attribute has no object of its own. It lives in the sheet record and is stored here
  // without a comparison.
  std::memcpy(Rec(sheet)->wire, &JgCdWireAt, sizeof(Rec(sheet)->wire));
  Rec(sheet)->wireKept = JgCdWireAt.last;
  const struct {
    bool changed;
    const AtObj* obj;
  } order[] = {{Differs(before.pnt, JgCdPntAt), &kPat},      {Differs(before.text, JgCdTextAt), &kTat},
               {Differs(before.table, JgCdTblAt), &kTbat},   {Differs(before.dim, JgCdDimAttr), &kDmat},
               {Differs(before.hatch, JgCdHatAttr), &kHtat}, {Differs(before.view, JgCdV3Attr), &kV3at}};
  // The first failing Store ends the loop; objects stored before it keep their new content.
  for (const auto& o : order)
    if (o.changed && Store(sheet, *o.obj) != 0) return 1;
  return 0;
}

// --- deactivation and activation -------------------------------------------

int Deactivate(JsObjHandle* h, JsObjMsg* msg) {
  // Display updates are unhooked before the state below changes; Activate sets the function again.
  OmDispUpdFn = nullptr;
  if (msg->arg5 == 0) Rec(h)->active = 0;
  // The ids are taken from the current units and then set again. Units multiplies JgCfLin.factor
  // by the scale, and that scaled factor belongs to the sheet being left.
  Rec(h)->unit = JgCfLin.id;
  Rec(h)->massUnit = JgCfMass.id;
  CdCfSetLin(Rec(h)->unit);
  CdCfSetMass(Rec(h)->massUnit);
  // Color, line type and width go back into the record; the member last is not written on leaving.
  Rec(h)->wire[0] = JgCdWireAt.color;
  Rec(h)->wire[1] = JgCdWireAt.lineType;
  Rec(h)->wire[2] = JgCdWireAt.width;
  // In a display pass neither the drawing nor the host's leave functions are called, and no style
  // or attribute object is written.
  if (!JgDisplayIsActive) {
    App(kCdAppSheetLeave2);
    App(kCdAppSheetLeave3);
    App(kCdAppSheetLeave1);
    CdStySaveToSheet(h, 0);
    CdWiPntActPickSet(nullptr);
    // The drawing gets the very message the sheet received, with the same arg1 and arg5. Its
    // result does not stop the switch.
    if (const int dwg = Rec(h)->activeDwg; dwg >= 1) OmDocObjMsgIdx(JgOm, Bin(), dwg, msg);
    App(kCdAppViewsModified, 0);
    for (const AtObj* a : {&kPat, &kTat, &kTbat, &kDmat, &kHtat, &kV3at})
      if (Store(h, *a) != 0) return 1;
  }
  App(kCdAppSheetDone);
  // Has to follow the Store loop: restored earlier, the former text attributes would be written
  // into this sheet's text object.
  JgCdTextAt = gTextAtKept;
  return 0;
}

// Makes the sheet's linear unit current. With an active drawing the message then goes on to it and
// the sheet's own scale is not applied here; without one the sheet's scale is used.
int Units(JsObjHandle* h, JsObjMsg* msg) {
  // A unit that is refused is replaced by 0 in the record too, so the next activation does not try
  // it again. Only a refusal of 0 as well is a failure.
  if (CdCfSetLin(Rec(h)->unit) != 0) {
    Rec(h)->unit = 0;
    if (CdCfSetLin(0) != 0) return 1;
  }
  if (const int dwg = Rec(h)->activeDwg; dwg >= 1) return OmDocObjMsgIdx(JgOm, Bin(), dwg, msg) != 0 ? 1 : 0;
  const double scale = Rec(h)->scale;
  // dmUnitSet takes the factor and the scale separately, so it must run before the multiplication.
  // With a factor of 25.4 and a scale of 0.5 it gets those two numbers, and JgCfLin.factor then
  // becomes 12.7.
  dmUnitSet(JgCfLin.id, JgCfLin.factor, JgCfLin.name, scale);
  JgCfLin.factor *= scale;
  return 0;
}

int Activate(JsObjHandle* h, JsObjMsg* msg) {
  // 1. The display update, the flag and the switches.
  OmDispUpdFn = CdGroupVboUpdate;
  R* r = Rec(h);
  r->active = 1;
  JgCdLnUseLim = r->useLim;
  JgCdConstruct = r->construct;
  // 2. Grid, pick point, tolerance, wire attribute.
  CdDblGlobalSet(r->gridSpc);
  // The grid origin has two coordinates; the pick point takes 0 as its third.
  const double pick[3] = {r->gridOrg[0], r->gridOrg[1], 0.0};
  CdWiPntActPickSet(pick);
  JgTolPoint = r->tol;
  std::memcpy(&JgCdWireAt, r->wire, sizeof(JgCdWireAt));
  // 3. The attribute objects.
  for (const AtObj* a : {&kDmat, &kTat, &kHtat, &kV3at, &kPat, &kTbat})
    if (Load(h, *a) != 0) return 1;
  // 4. The styles.
  if (JgCdSheetStyleUpd != 0 && Reconcile(h) != 0) return 1;
  // 5, 6. The units with the scale.
  if (Units(h, msg) != 0) return 1;
  // 7. Mass unit, layer, the target word, the view limits.
  if (CdCfSetMass(Rec(h)->massUnit) != 0) return 1;
  JgCdLayer = Rec(h)->layerNum;
  // Without a document or a target object the target word simply keeps its value.
  if (JgOm && JgTargObj) YeDbPriVars::get(JgOm).dwgTargWord = JgTargObj->pathCount;
  CdV3VuLimReset();
  // 8. Outside a display pass: layers, view point, the host, the upgrade.
  if (!JgDisplayIsActive) {
    CdTargLyrClean();
    CdVuPntSet(nullptr);
    App(kCdAppViewsModified, CdSheetV3IsMod(h));
    App(kCdAppSheetActive);
    App(kCdAppSheetDone);
    // Returns nothing, so an upgrade that stops halfway does not fail the activation. By this
    // point the sheet's settings are already current.
    CdSheetContentUpgrade(h);
  }
  // 9. The layer table.
  JsObjHandle root{h->idx, nullptr, 0};
  CdObjLayerTable(&root);
  return 0;
}

// --- content upgrade -------------------------------------------------------

using Trav = int (*)(JsObjHandle*, JsObjMsg*);

// Runs cb over the objects of a traversal by putting its address into arg2 of a fresh message.
// Only a positive result counts as failure, so 0 and -1 both let the pass go on. A null callback
// is reported with the text in what.
int Walk(JsObjHandle* sheet, Trav trav, JfOmTravCb cb, const char* what) {
  if (!cb) return DbErrLog(kDbErrNoService, what);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg2 = reinterpret_cast<uintptr_t>(cb);
  JsObjHandle s{sheet->idx, nullptr, 0};
  return trav(&s, &m) > 0 ? 1 : 0;
}

// The sheet's own drawing-view group.
int OwnViews(JsObjHandle* sheet, JsObjMsg* msg) {
  // A sheet without a view group has nothing to convert, which counts as success.
  const int32_t group = Rec(sheet)->viewGrp;
  return group >= 1 ? OmDocGrpMsgIdx(JgOm, Bin(), group, msg) : 0;
}
// The sheet's net.
int NetOf(JsObjHandle* sheet, JsObjMsg* msg) { return OmDocNetMsg(JgOm, Bin(), sheet, msg); }

// Takes the class from the object when the handle is resolved and looks it up by index otherwise,
// so the callbacks below work with either kind of handle.
int Cls(JsObjHandle* h) { return h && h->obj ? h->obj->classId : OmBinObjClassIdx(Bin(), h ? h->idx : -1); }

// For an object of another class the callback returns 0, so the walk passes over it instead of
// failing.
int DimStr(JsObjHandle* h, JsObjMsg*) { return Cls(h) == kCdClsDim ? CdDimStrConvert(h, 0) : 0; }
int SymName(JsObjHandle* h, JsObjMsg* msg) { return CdSymbolBlockToName(h, msg); }
int TblOld(JsObjHandle* h, JsObjMsg*) { return Cls(h) == kClsTable ? CdTableUpgOldAttr(h) : 0; }
int TblHilite(JsObjHandle* h, JsObjMsg*) { return Cls(h) == kClsTable ? CdTableUpgHilite(h) : 0; }
int TblBom(JsObjHandle* h, JsObjMsg*) { return Cls(h) == kClsTable ? CdTableUpgBom(h) : 0; }
int Geom(JsObjHandle* h, JsObjMsg* msg) { return CdGeomUpdateCb(h, reinterpret_cast<void*>(msg->arg1)); }

// One pass: the traversals of its level, in order, each with its callback.
// Level 12: the pattern scale of a hatch of an older sheet.
int HatchScale(JsObjHandle* h, JsObjMsg*) { return CdHatchSpacingFix(h); }

struct Step {
  Trav trav;
  JfOmTravCb cb;
  const char* what;
};

// Runs the steps of one level and stops at the first that fails. A level without a case returns 0
// and is then stored like a finished pass, so raising kCdSheetLevel calls for a case here first.
int Pass(JsObjHandle* sheet, int level) {
  auto run = [&](std::initializer_list<Step> steps) {
    for (const Step& s : steps)
      if (Walk(sheet, s.trav, s.cb, s.what) != 0) return 1;
    return 0;
  };
  switch (level) {
    // Levels 1 and 7 run the same conversion: a sheet at level 0 goes through it twice, a sheet at
    // level 3 once, when level 7 comes.
    case 1:
    case 7: return run({{CdSheetTravDim, CdDatDimContentUpg1, "sheet content upgrade: datum dimensions"}});
    case 2: return run({{OwnViews, CdView3ConvOldPoints, "sheet content upgrade: view points"}});
    case 3: return run({{CdSheetTravDim, DimStr, "sheet content upgrade: dimension texts"}});
    case 4: return run({{CdSheetTravSym, SymName, "sheet content upgrade: block symbols"}});
    case 5: return run({{CdSheetTravDim, CdV3UpgDimPntOwner, "sheet content upgrade: 3D point owners"}});
    case 6: return run({{CdSheetTravDim, CdDimVerAng, "sheet content upgrade: angular dimensions"}});
    case 8:
      // Steps run in the order listed, so the tables are done before the dimensions are visited.
      return run({{CdSheetTravTbl, TblOld, "sheet content upgrade: table settings"},
                  {CdSheetTravDim, CdDimContentUpg8, "sheet content upgrade: dimensions of old table settings"}});
    case 9: return run({{CdSheetTravDim, CdDimVerAngUpd, "sheet content upgrade: angular values"}});
    case 10: return run({{CdSheetTravView, CdV3UpgDtlPolyCopy, "sheet content upgrade: detail boundaries"}});
    case 11: return run({{CdSheetTravDim, CdDimContentUpg11, "sheet content upgrade: dimension nets"}});
    case 12: return run({{NetOf, HatchScale, "sheet content upgrade: hatch scales"}});
    case 13: return run({{CdSheetTravView, CdView3HideOldGeom, "sheet content upgrade: old view geometry"}});
    case 14: return run({{CdSheetTravAllView, CdView3ContentUpg14, "sheet content upgrade: view line types"}});
    case 15: return run({{CdSheetTravAllTbl, TblHilite, "sheet content upgrade: table highlights"}});
    case 16: return run({{CdSheetTravAllGeom, Geom, "sheet content upgrade: curves"}});
    case 17:
      return run({{CdSheetTravAllDim, CdDimContentUpg17, "sheet content upgrade: centre marks"},
                  {CdSheetTravAllViewDim, CdDimContentUpg17, "sheet content upgrade: centre marks of the views"}});
    case 18:
      return run({{CdSheetTravAllDim, CdDimContentUpg18, "sheet content upgrade: table dimensions"},
                  {CdSheetTravAllViewDim, CdDimContentUpg18, "sheet content upgrade: table dimensions of the views"},
                  {CdSheetTravAllTbl, TblBom, "sheet content upgrade: bills of materials"}});
    default: return 0;
  }
}

}  // namespace

int CdSheetActivateMsg(JsObjHandle* sheet, JsObjMsg* msg) {
  if (!sheet || !msg) return DbErrLog(kDbErrNullArg, "sheet method 34");
  JsObjBin* bin = Bin();
  if (!bin) return DbErrLog(kDbErrBadArg, "sheet method 34: no active bin");
  // Puts the change counter back on each return below, so a switch of sheets does not by itself
  // show as a change of the bin.
  struct Keep {
    JsObjBin* bin;
    int32_t modified;
    ~Keep() { bin->modified = modified; }
  } keep{bin, bin->modified};
  if (!CdSheetRec(sheet, 1)) return 1;
  if (!JgDisplayIsActive && Touch(sheet) != 0) return 1;
  const auto* word = reinterpret_cast<const int32_t*>(msg->arg1);
  // A missing arg1 activates, just as a word of 0 does.
  return word && *word != 0 ? Deactivate(sheet, msg) : Activate(sheet, msg);
}

void CdSheetContentUpgrade(JsObjHandle* sheet) {
  if (!sheet || !JgOm || !Bin()) return;
  JsObjDoc* doc = JgOm;
  JsObjBin* bin = Bin();
  // Declared outside the try block, so the undo switch and the counter come back after an early
  // return and after a caught exception alike.
  struct Keep {
    JsObjDoc* doc;
    JsObjBin* bin;
    int32_t undoOn, modified;
    ~Keep() {
      doc->undoOn = undoOn;
      bin->modified = modified;
    }
  } keep{doc, bin, doc->undoOn, bin->modified};
  try {
    if (!CdSheetRec(sheet, 0) || Rec(sheet)->level >= kCdSheetLevel) return;
    // Undo recording is turned on for the passes, except in the document's first bin or during a
    // file operation; there the switch stays as it was.
    if (bin != doc->bins[0] && !JgOmFileOpActive) doc->undoOn = 1;
    if (Touch(sheet) != 0) return;
    // A sheet at level 9 runs passes 10 to 18. If 12 fails, 11 stays stored and the next
    // activation begins with 12.
    for (int level = Rec(sheet)->level + 1; level <= kCdSheetLevel; ++level) {
      if (Pass(sheet, level) != 0) return;
      if (Touch(sheet) != 0) return;
      Rec(sheet)->level = static_cast<uint8_t>(level);
    }
  } catch (...) {
    DbErrCaught("CdSheetContentUpgrade");
  }
}
