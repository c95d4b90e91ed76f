// The sheet object: creation with its attribute objects, layer and first
// drawing, the touch every write goes through, the attribute getters, the
// active layer, the grid and the echo.
#include "sheet/CdSheet.h"

#include <cstring>
#include <memory>

#include "access/UndoOffScope.h"
#include "base/ApBase.h"
#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "core/JkTime.h"
#include "curve/CdCop3.h"
#include "disp/DispPubVars.h"
#include "disp/DispView.h"
#include "display/CdDispGrid.h"
#include "display/CdDraw.h"
#include "display/CdObjDisp.h"
#include "drawview/CdV3at.h"
#include "feature/CdDmat.h"
#include "feature/CdFolder.h"
#include "access/CdAccessState.h"
#include "access/CdTarg.h"
#include "access/CdTargSet.h"
#include "core/JkMem.h"
#include "disp/DispSetup.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "sheet/CdTat.h"
#include "part/CdLayerNew.h"
#include "part/CdLyrVar.h"
#include "settings/CdUnit.h"
#include "settings/DbPartSettings.h"
#include "sheet/CdDrawing.h"
#include "sheet/CdDrawingData.h"
#include "style/CdDftStd.h"
#include "style/CdStyActStd.h"
#include "style/CdStySheet.h"
#include "style/CdStyViewStd.h"
#include "sheet/CdSheetState.h"
#include "sketch/CdPat.h"
#include "sketch/CnsState.h"
#include "view/JsV3Attr.h"

using Halvern::Tarvo::Db::UndoOffScope;
namespace Ap = Halvern::Tarvo::Ap;

namespace {

using R = JsSheet;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kAppGridOff = 107;  // int(): the host's grid redraw after the grid went off
constexpr int kDrawOpDraw = 1;    // the display's draw operation
constexpr int kDrawOpErase = 2;   // and its erase
constexpr const char* kFirstLayer = "Layer0000";

int gLastGridStyle = 0;  // the style CdSheetSetGrid and CdSheetTogGrid put aside

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

// The objects a failed creation made, deleted again when the sheet itself
// was not added.
struct Made {
  JsObjDoc* doc;
  JsObjBin* bin;
  JsOmName* name = nullptr;
  int objs[8] = {};
  int n = 0;
  bool kept = false;
  void Add(int idx) {
    if (idx >= 1 && n < 8) objs[n++] = idx;
  }
  ~Made() {
    if (kept) return;
    for (int k = n - 1; k >= 0; --k) OmDocObjDelIdx(doc, bin, objs[k]);
    if (name) OmNameDel(name);
  }
};

// One attribute object made for the sheet and listed as made: the
// creator's status.
int Attr(int (*fn)(int, const char*, int*), const char* name, int32_t* field, Made* made) {
  *field = -1;
  if (fn(kCdSheetClass, name, field) != 0) return 1;
  made->Add(*field);
  return 0;
}

int Create(const char* name, JsObjHandle* out) {
  JsObjDoc* doc = JgOm;
  JsObjBin* bin = Bin();
  if (!doc || !bin) return DbErrLog(kDbErrBadArg, "CdSheetCreate: no active bin");
  R r{};
  Made made{doc, bin};
  // 1. The name.
  if (OmNameCreate(doc, bin, &r.name, name) != 0) return 1;
  made.name = &r.name;
  // 2. The defaults of the words and switches.
  r.tol = JgCdInitTol;
  for (int32_t* w = &r.geomGrp; w <= &r.objIdx; ++w) *w = -1;
  r.eqnGrp = r.tblGrp = r.tenthGrp = r.obj888 = -1;
  std::memcpy(r.wire, &kCdSheetWire, sizeof(kCdSheetWire));
  r.tCreate = r.tMod = r.tVersion = JkTime();
  r.version = JgCadVersion;
  r.projMethod = 0;
  // 3. The attribute objects, in their order.
  if (CdDmatCreateGlobal(kCdDmatPlain, name, &r.dmat) != 0) return 1;
  made.Add(r.dmat);
  if (Attr(CdTatMake, name, &r.tat, &made) != 0) return 1;
  if (Attr(CdHtatDefaultCreate, name, &r.htat, &made) != 0) return 1;
  if (CdV3atCreateDefault(name, &r.v3at) != 0) return 1;
  made.Add(r.v3at);
  if (CdPatCreateGlobal(kCdSheetClass, name, &r.pat) != 0) return 1;
  made.Add(r.pat);
  if (Attr(CdTbatMake, name, &r.tbat, &made) != 0) return 1;
  // 4. The grid, the units, the construction switch.
  r.gridStyle = static_cast<uint8_t>(JgCdGridStyle);
  r.gridSpc = JgDwgGridSpc;
  r.unit = JgCdInitUnits;
  r.massUnit = JgCdInitMassUnits;
  r.construct = 0;
  // 5. The echo and the notes.
  if (OmDocNullCreate(doc, bin, 0, 0, &r.echo) != 0) return 1;
  made.Add(r.echo);
  if (OmDocNullCreate(doc, bin, 0, 0, &r.notes) != 0) return 1;
  made.Add(r.notes);
  // 6. The content level, the background, no drawings yet.
  r.level = kCdSheetLevel;
  if (JkDispBgGet(&r.bg) != 0) return 1;
  r.activeDwg = r.dwgFolder = -1;
  // 7. The object.
  JsOmAddHead head{};
  head.record = &r;
  head.reqIdx = -1;
  head.size = kSize;
  head.classWord = OmClassWord(static_cast<uint16_t>(kCdSheetClass), kCdSheetRevision);
  if (OmDocObjAdd(doc, bin, &head, out) != 0) return 1;
  made.kept = true;
  // 8. The first layer.
  JsLyrInfo info{};
  if (CdLayerInit(&info, kFirstLayer, 0) != 0) return 1;
  JsObjHandle layer{-1, nullptr, 0};
  if (CdLyrCreate(&info, &layer) != 0) return 1;
  R* rec = CdSheetRec(out, 1);
  if (!rec || OmDocGrpAddTo(doc, bin, out, &layer, &rec->layerGrp) != 0) return 1;
  // 9. The first drawing and the default standard.
  JsObjHandle dwg{-1, nullptr, 0};
  if (CdDrawingDefaultCreate(out, &dwg) != 0) return 1;
  if (CdStyDefStdActSet(1) != 0) return 1;
  // 10. The projection method and the view attributes of the standard, the
  // styles stored into the sheet.
  JgDwgAutoType = CdV3ActMethodGet(1);
  if (CdV3ActGetLayoutViewSet(JgDwgAutoType, JgCdV3Method) != 0) return 1;
  if (CdV3AttrUdpByStdId(0, &JgCdV3Attr) != 0) return 1;
  return CdStySaveToSheet(out, 1) != 0 ? 1 : 0;
}

// The members of the drawing folder (folders descended), their count.
int FolderCount(int folder, int* count) {
  *count = 0;
  if (folder < 1) return 0;
  JsOmList list{};
  const int st = CdFolderGrpList(folder, &list);
  *count = list.count;
  JkMemFree(&list.array);
  return st;
}

int DefaultCreate(JsObjHandle* sheet, JsObjHandle* out) {
  JsObjDoc* doc = JgOm;
  JsObjBin* bin = Bin();
  R* r = CdSheetRec(sheet, 1);
  if (!r) return 1;
  // 1. At most one object in the folder.
  int count = 0;
  if (FolderCount(r->dwgFolder, &count) != 0) return 1;
  if (count >= 2) return 1;
  // 2. The default drawing data and the drawing.
  auto data = std::make_unique<JsDrawingData>();
  if (CdDrawingDataGet(nullptr, data.get()) != 0) return 1;
  if (CdDrawingCreate(data.get(), out) != 0) return 1;
  // 3. Into the folder.
  if (CdDocSheetTouch(doc, bin, 1, sheet) != 0) return 1;
  r = CdSheetRec(sheet, 1);
  if (!r || OmDocGrpAddTo(doc, bin, sheet, out, &r->dwgFolder) != 0) return 1;
  // 4. The drawing takes its owner.
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodSetParent);
  JsObjHandle owner{sheet->idx, nullptr, 0};
  m.arg1 = reinterpret_cast<uintptr_t>(&owner);
  if (OmDocObjMsg(doc, bin, out, &m) != 0) return 1;
  // 5. The active drawing.
  if (CdDocSheetTouch(doc, bin, 1, sheet) != 0) return 1;
  r = CdSheetRec(sheet, 1);
  if (!r) return 1;
  r->activeDwg = out->idx;
  return 0;
}

template <int32_t R::*F>
int Get(JsObjHandle* sheet) {
  const R* r = sheet ? CdSheetRec(sheet, 1) : nullptr;
  if (!sheet) DbErrLog(kDbErrNullArg, "CdSheetGet");
  return r ? r->*F : kOmNoIdx;
}

// The active target when it is a sheet that can be activated, else null.
R* TargetSheet(JsObjHandle* out) {
  if (!CdTargIsSheet() || CdTargActivate() != 0) return nullptr;
  *out = JsObjHandle{JgTargObj->handle.idx, nullptr, 0};
  return CdSheetRec(out, 1);
}

}  // namespace

JsSheet* CdSheetRec(JsObjHandle* sheet, int report) {
  JsObjBin* bin = Bin();
  if (!sheet || !bin) return nullptr;
  const int wrong = report ? OmBinObjClassErr(bin, sheet, kCdSheetClass) : OmBinObjCheck(bin, sheet, kCdSheetClass);
  if (wrong != 0 || !sheet->obj || !sheet->obj->record) return nullptr;
  if (sheet->obj->size < kSize) {
    if (report) DbErrLog(kDbErrBadArg, "sheet: short record");
    return nullptr;
  }
  return static_cast<R*>(sheet->obj->record);
}

int CdSheetCreate(const char* name, JsObjHandle* out) {
  if (out) *out = JsObjHandle{-1, nullptr, 0};
  if (!name || !out) return DbErrLog(kDbErrNullArg, "CdSheetCreate");
  try {
    return Create(name, out);
  } catch (...) {
    return DbErrCaught("CdSheetCreate");
  }
}

int CdDrawingDefaultCreate(JsObjHandle* sheet, JsObjHandle* outDrawing) {
  if (outDrawing) *outDrawing = JsObjHandle{-1, nullptr, 0};
  if (!sheet || !outDrawing) return DbErrLog(kDbErrNullArg, "CdDrawingDefaultCreate");
  try {
    return DefaultCreate(sheet, outDrawing);
  } catch (...) {
    return DbErrCaught("CdDrawingDefaultCreate");
  }
}

int CdDocSheetTouch(JsObjDoc* om, JsObjBin* bin, int report, JsObjHandle* sheet) {
  if (!sheet) return DbErrLog(kDbErrNullArg, "CdDocSheetTouch");
  const int wrong = report ? OmBinObjClassErr(bin, sheet, kCdSheetClass) : OmBinObjCheck(bin, sheet, kCdSheetClass);
  if (wrong != 0 || !sheet->obj || !sheet->obj->record || sheet->obj->size < kSize) return 1;
  R* r = static_cast<R*>(sheet->obj->record);
  const int32_t net = r->net;
  r->net = -1;
  const int st = OmDocObjTouch(om, bin, sheet);
  // The touch may have given the object another record; the image keeps -1.
  if (OmUpdHandle_Bin(bin, sheet) == 0 && sheet->obj->record) static_cast<R*>(sheet->obj->record)->net = net;
  return st != 0 ? 1 : 0;
}

int CdSheetGetDmat(JsObjHandle* sheet) { return Get<&R::dmat>(sheet); }
int CdSheetGetTat(JsObjHandle* sheet) { return Get<&R::tat>(sheet); }
int CdSheetGetHtat(JsObjHandle* sheet) { return Get<&R::htat>(sheet); }
int CdSheetGetV3at(JsObjHandle* sheet) { return Get<&R::v3at>(sheet); }
int CdSheetGetPat(JsObjHandle* sheet) { return Get<&R::pat>(sheet); }
int CdSheetGetTbat(JsObjHandle* sheet) { return Get<&R::tbat>(sheet); }

int CdSheetActLyr(JsObjHandle* sheet, int set, char* name, uint8_t* layerNumber) {
  if (!sheet || !name || !layerNumber) return DbErrLog(kDbErrNullArg, "CdSheetActLyr");
  if (!set) {
    name[0] = 0;
    const R* r = CdSheetRec(sheet, 1);
    if (!r) return 1;
    std::memcpy(name, r->layerName, kCdSheetLayerBytes);
    name[kCdSheetLayerBytes - 1] = 0;
    *layerNumber = r->layerNum;
    return 0;
  }
  if (CdDocSheetTouch(JgOm, Bin(), 1, sheet) != 0) return 1;
  R* r = CdSheetRec(sheet, 1);
  if (!r) return 1;
  JkStrCpy(r->layerName, name, kCdSheetLayerBytes);
  r->layerNum = *layerNumber;
  return 0;
}

int CdSheetSetGrid(JsObjHandle* sheet, int style) {
  R* r = CdSheetRec(sheet, 1);
  if (!r) return 1;
  gLastGridStyle = r->gridStyle;
  r->gridStyle = static_cast<uint8_t>(style);
  return 0;
}

int CdSheetShowGrid(JsObjHandle* sheet, int* outStyle) {
  if (!outStyle) return DbErrLog(kDbErrNullArg, "CdSheetShowGrid");
  const R* r = CdSheetRec(sheet, 1);
  if (!r) return 1;
  *outStyle = r->gridStyle;
  return 0;
}

int CdSheetTogGrid(JsObjHandle* sheet) {
  try {
    if (CdDocSheetTouch(JgOm, Bin(), 1, sheet) != 0) return 1;
    R* r = CdSheetRec(sheet, 1);
    if (!r) return 1;
    YeDispPubVars* dv = YeDispPubVars::get(nullptr);
    if (r->gridStyle != 0) {
      gLastGridStyle = r->gridStyle;
      r->gridStyle = 0;
      dv->drawOp = kDrawOpErase;
      if (auto* off = Ap::Base::instance()->functionAs<int()>(kAppGridOff)) off();
      return 0;
    }
    int style = gLastGridStyle;
    if (style == 0) style = JgCdGridStyle;
    if (style == 0) style = 1;
    gLastGridStyle = 0;
    r->gridStyle = static_cast<uint8_t>(style);
    dv->drawOp = kDrawOpDraw;
    CdDispGridDraw(style, r->gridSpc);
    diFlush();
    return 0;
  } catch (...) {
    return DbErrCaught("CdSheetTogGrid");
  }
}

int CdSheetSetEcho(int count, const float* list) {
  if (count < 1 || !list) return DbErrLog(kDbErrBadArg, "CdSheetSetEcho: no items");
  try {
    JsObjHandle sheet{-1, nullptr, 0};
    R* r = TargetSheet(&sheet);
    if (!r) return DbErrLog(kDbErrTargetWrongClass, "CdSheetSetEcho");
    if (CdCop3CreateDuringDisplay(&r->echo, count, list) != 0) return 1;
    r = CdSheetRec(&sheet, 1);
    if (!r) return 1;
    YeDispPubVars::get(nullptr)->drawOp = kDrawOpDraw;
    JsObjHandle echo{r->echo, nullptr, 0};
    CdObjDisp(&echo, 0);
    diFlush();
    return 0;
  } catch (...) {
    return DbErrCaught("CdSheetSetEcho");
  }
}

int CdSheetClearEcho() {
  try {
    JsObjHandle sheet{-1, nullptr, 0};
    const R* r = TargetSheet(&sheet);
    if (!r) return DbErrLog(kDbErrTargetWrongClass, "CdSheetClearEcho");
    UndoOffScope undoOff;
    JsObjHandle echo{r->echo, nullptr, 0};
    CdErase(&echo);
    if (OmBinObjClassIdx(Bin(), r->echo) == kOmClassNull) return 0;
    return OmDocObjZero(JgOm, Bin(), r->echo) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdSheetClearEcho");
  }
}
