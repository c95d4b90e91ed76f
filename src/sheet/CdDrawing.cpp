// The drawing object: its creation from drawing data, the reset of its
// state byte, and the drawing of a sheet and sheet of a drawing that the
// drawing's handlers and the viewport ask for.
#include "sheet/CdDrawing.h"

#include <cstring>

#include "access/ActiveBinKeepScope.h"
#include "access/ActiveSlotScope.h"
#include "access/CdAccessState.h"
#include "access/CdObjLink.h"
#include "access/CdObjVar.h"
#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "disp/DispPubVars.h"
#include "display/CdTargLimits.h"
#include "feature/CdFolder.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "sheet/CdDrawingFormat.h"
#include "sheet/CdSheet.h"

using Halvern::Tarvo::Db::ActiveBinKeepScope;
using Halvern::Tarvo::Db::ActiveSlotScope;

namespace {

using R = JsDrawing;
// Creates drawing objects and resolves the sheet above an object and the active drawing of a
// sheet. Creation tries the template replacement first and then adjusts its result. If the
// replacement fails, a record filled on the stack is added to the active bin instead. Stored
// records are reached through CdDrawingRec, which looks in the active bin, so the bin holding the
// drawing must be active at each call. The two lookups switch to the root bin through a scope for
// their own length.
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kRootSlot = 4;  // the object manager's slot of the drawing root bin
constexpr int kTemplateMode = 1;
constexpr int kFolderClimbMax = 1000;  // folders nest no deeper than this

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

void Labels(R* r) {
  for (char* l : r->label) JkStrCpy(l, "A", kCdDrawingLabelBytes);
}

// The objects a failed creation made, deleted again.
struct Made {
  JsObjDoc* doc;
  JsObjBin* bin;
  JsOmName* names[2] = {};
  int placeholder = -1;
  bool kept = false;
  ~Made() {
    // Set once the object has been added; until then each early return in Plain, or an exception,
    // removes what was made so far.
    if (kept) return;
    if (placeholder >= 1) OmDocObjDelIdx(doc, bin, placeholder);
    for (JsOmName* n : names)
      if (n) OmNameDel(n);
  }
};

// The drawing a template replacement made, taken over: 0, or 1 when it is
// no drawing (or cannot be touched).
int TakeOver(const JsDrawingData& d, JsObjHandle* drawing) {
  // The handle is refreshed first because the class check below relies on its index.
  if (OmUpdHandle(drawing) != 0) return 1;
  if (OmBinObjClassIdx(Bin(), drawing->idx) != kCdDrawingClass) return 1;
  if (OmDocObjTouch(JgOm, Bin(), drawing) != 0) return 1;
  // Fetched after the touch, so the writes below go to the record as the touch left it.
  R* r = CdDrawingRec(drawing, 1);
  if (!r) return 1;
  if (OmNameModify(JgOm, Bin(), &r->templ, d.templ) != 0) return 1;
  if (OmNameModify(JgOm, Bin(), &r->name, d.name) != 0) return 1;
  std::memcpy(r->text, d.text, sizeof(r->text));
  Labels(r);
  return 0;
}

// The display's current view matrix and zoom.
void DisplayView(JsMat3* mat, double* zoom) {
  *mat = JgIdentMat3;
  *zoom = 1.0;
  // Without a current view the identity matrix and zoom 1 stay. The size is rounded through float,
  // so a view size of 0.1 is saved as about 0.100000001.
  const YeDispPubVars* dv = YeDispPubVars::get(nullptr);
  if (dv && dv->curView) {
    *mat = dv->curView->frame;
    *zoom = static_cast<double>(static_cast<float>(dv->curView->size));
  }
}

int Plain(const JsDrawingData& d, JsObjHandle* drawing) {
  JsObjDoc* doc = JgOm;
  JsObjBin* bin = Bin();
  R r{};
  // Declared after r and so destroyed before it: the name pointers it holds point into r and must
  // still be valid when it deletes them.
  Made made{doc, bin};
  // 2. The record.
  char text[256];
  JkStrCpy(text, d.name, sizeof(text));
  if (OmNameCreate(doc, bin, &r.name, text) != 0) return 1;
  // Registered only after the creation succeeded, so a name that was never made is not deleted.
  made.names[0] = &r.name;
  JkStrCpy(text, d.templ, sizeof(text));
  if (OmNameCreate(doc, bin, &r.templ, text) != 0) return 1;
  made.names[1] = &r.templ;
  std::memcpy(r.sizeName, d.sizeName, sizeof(r.sizeName));
  r.scale = d.scale;
  std::memcpy(r.lim, d.lim, sizeof(r.lim));
  std::memcpy(r.center, d.center, sizeof(r.center));
  std::memcpy(r.paper, d.paper, sizeof(r.paper));
  std::memcpy(r.origin, d.origin, sizeof(r.origin));
  std::memcpy(r.cfgName, d.cfgName, sizeof(r.cfgName));
  // The raw copy may fill all 32 bytes; the forced zero leaves at most 31 characters.
  r.cfgName[kCdDrawingCfgBytes - 1] = 0;
  r.bg = d.bg;
  r.shadow = d.shadow;
  std::memcpy(r.text, d.text, sizeof(r.text));
  r.text[kCdDrawingTextBytes - 1] = 0;
  // Walks the consecutive int32 fields from offset 252 to 296, which is (296 - 252) / 4 + 1 = 12
  // groups. It depends on the field order of JsDrawing: a field placed between the two would be
  // set to -1 as well.
  for (int32_t* w = &r.geomGrp; w <= &r.blockGrp; ++w) *w = -1;
  r.sheet = r.placeholder = r.activeView = r.profGrp = r.extra = -1;
  r.version = JgCadVersion;
  r.useLim = static_cast<uint8_t>(JgCdLnUseLim);
  DisplayView(&r.viewMat, &r.zoom);
  r.active = 1;
  // 3. The placeholder, the state, the labels.
  if (OmDocNullCreate(doc, bin, 0, 0, &r.placeholder) != 0) return 1;
  made.placeholder = r.placeholder;
  r.state = 0;
  Labels(&r);
  // 4. The object.
  JsOmAddHead head{};
  head.record = &r;
  head.reqIdx = -1;
  head.size = kSize;
  head.classWord = OmClassWord(static_cast<uint16_t>(kCdDrawingClass), kCdDrawingRevision);
  if (OmDocObjAdd(doc, bin, &head, drawing) != 0) return 1;
  // The added object now refers to the names and the placeholder, so they must no longer be
  // deleted.
  made.kept = true;
  // 5. The page format; its result does not count.
  if (d.cfgName[0]) CdDrawingCreateFormat(d.border.frame ? &d.border : nullptr, d.blockTempl, drawing);
  return 0;
}

int Create(const JsDrawingData& d, JsObjHandle* drawing) {
  JsObjDoc* doc = JgOm;
  if (!doc || !Bin()) return DbErrLog(kDbErrBadArg, "CdDrawingCreate: no active bin");
  // Saved by hand besides the scope, because the template replacement may change the active bin
  // and slot while TakeOver and Plain, which run before the scope ends, need the caller's.
  JsObjBin* savedBin = doc->activeBin;
  const int32_t savedSlot = doc->activeSlot;
  ActiveBinKeepScope keep;
  // 1. From a template.
  if (d.templ[0]) {
    *drawing = JsObjHandle{-1, nullptr, 0};
    if (CdDrawingTemplateReplace(kTemplateMode, d.templ, drawing) == 0) {
      doc->activeBin = savedBin;
      doc->activeSlot = savedSlot;
      // A failing TakeOver is the final result; the plain path is used only when the replacement
      // itself fails.
      return TakeOver(d, drawing);
    }
    doc->activeBin = savedBin;
    doc->activeSlot = savedSlot;
    *drawing = JsObjHandle{-1, nullptr, 0};
  }
  return Plain(d, drawing);
}

}  // namespace

JsDrawing* CdDrawingRec(JsObjHandle* drawing, int report) {
  JsObjBin* bin = Bin();
  if (!drawing || !bin) return nullptr;
  const int wrong =
      report ? OmBinObjClassErr(bin, drawing, kCdDrawingClass) : OmBinObjCheck(bin, drawing, kCdDrawingClass);
  if (wrong != 0 || !drawing->obj || !drawing->obj->record) return nullptr;
  // A record still at the old size of 1112 bytes is refused, since 1112 < 1120 and reading the
  // last fields would run past its end. A longer record passes.
  if (drawing->obj->size < kSize) {
    if (report) DbErrLog(kDbErrBadArg, "drawing: short record");
    return nullptr;
  }
  return static_cast<R*>(drawing->obj->record);
}

int CdDrawingCreate(const JsDrawingData* data, JsObjHandle* drawing) {
  if (drawing) *drawing = JsObjHandle{-1, nullptr, 0};
  if (!data || !drawing) return DbErrLog(kDbErrNullArg, "CdDrawingCreate");
  try {
    return Create(*data, drawing);
  } catch (...) {
    return DbErrCaught("CdDrawingCreate");
  }
}

int CdDrawingStateReset(JsObjHandle* drawing) {
  if (!drawing) return DbErrLog(kDbErrNullArg, "CdDrawingStateReset");
  const R* r = CdDrawingRec(drawing, 0);
  // A missing or wrong object and a state of zero or more end here, before the touch.
  if (!r || r->state >= 0) return 0;
  JsObjBin* bin = Bin();
  // The touch may alter the bin's change word; putting the old value back keeps this reset from
  // counting as a change of the document.
  const int32_t modified = bin->modified;
  if (OmDocObjTouch(JgOm, bin, drawing) != 0) return 1;
  bin->modified = modified;
  R* w = CdDrawingRec(drawing, 0);
  if (w) w->state = 0;
  return 0;
}

int CdDrawingGetShtPar(int index, int* sheet) {
  if (sheet) *sheet = -1;
  if (!sheet) return DbErrLog(kDbErrNullArg, "CdDrawingGetShtPar");
  try {
    ActiveSlotScope root(kRootSlot);
    if (root.status() != 0) return 1;
    // Example: object 40 lies in folder 30, which lies in sheet 12. The climb visits 40, 30 and 12
    // and returns 12. A start object that is itself a sheet is returned at once.
    int at = index;
    for (int k = 0; k < kFolderClimbMax; ++k) {
      const int cls = OmBinObjClassIdx(Bin(), at);
      if (cls == kCdSheetClass) {
        *sheet = at;
        return 0;
      }
      // The start object may be of any class; from its first parent on, only folders may lie on
      // the way to the sheet.
      if (at != index && cls != kCdFolderClass) return 1;
      JsObjHandle h{at, nullptr, 0}, parent{-1, nullptr, 0};
      if (const int st = CdObjGetPar(&h, &parent); st != 0) return st;
      if (parent.idx < 1) return 1;
      at = parent.idx;
    }
    // Reached after 1000 steps, so parents that form a ring end in a failure and not in an endless
    // loop.
    return 1;
  } catch (...) {
    return DbErrCaught("CdDrawingGetShtPar");
  }
}

int CdDrawingActiveGet(JsObjHandle* sheet, JsObjHandle* out) {
  if (out) *out = JsObjHandle{-1, nullptr, 0};
  if (!sheet || !out) return DbErrLog(kDbErrNullArg, "CdDrawingActiveGet");
  try {
    ActiveSlotScope root(kRootSlot);
    if (root.status() != 0) return 1;
    if (!CdSheetRec(sheet, 1)) return 1;
    int32_t active = -1;
    if (CdObjVarGet(sheet, kCdSheetVarActDwg, &active) != 0) return 1;
    // Variable value 17 gives index 17; -1 or 0 gives the sheet's own index. Only the index is
    // filled in, the object pointer stays null.
    out->idx = active >= 1 ? active : sheet->idx;
    return 0;
  } catch (...) {
    return DbErrCaught("CdDrawingActiveGet");
  }
}
