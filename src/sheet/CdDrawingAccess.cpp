// The drawing's accessors: names, active view, content and format groups,
// view matrix, and the sketch of a format object.
#include "sheet/CdDrawingAccess.h"

#include <cstring>
#include <string>

#include "access/CdObjLink.h"
#include "access/CdObjVar.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "drawview/JsView3.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "sheet/CdDrawing.h"
#include "sheet/SheetGuard.h"

using Halvern::Tarvo::Db::Sheet::Guard;

namespace {

using R = JsDrawing;
// Reads and writes single parts of a stored drawing and finds the border, blocks and sketch tied
// to its page format. Reads take the record from CdDrawingRec without touching the drawing, while
// writes go through Touched and use the pointer it returns. Both work on the active bin, which
// must hold the drawing. The format groups share FmtField, so clearing them and reading or setting
// their index address the same two fields.
constexpr int kBlockVarKind = 13;      // a block's kind byte
constexpr int kFormatVarSketch = 244;  // a format object's sketch

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

// The drawing checked and touched; its record after the touch, null when
// either fails.
R* Touched(JsObjHandle* d) {
  // A record pointer taken before this call must be replaced by the returned one.
  if (!Bin() || OmDocObjChkAndTouch(JgOm, Bin(), d, kCdDrawingClass) != 0) return nullptr;
  return CdDrawingRec(d, 1);
}

// Any value other than the border one selects the block group, so a caller taking the choice from
// outside has to check it first, as CdDrawingFmtGrpIdx does.
int32_t* FmtField(R* r, int which) { return which == kCdDwgFmtBorder ? &r->borderGrp : &r->blockGrp; }

int ClearFmt(JsObjHandle* d, int which, const char* op) {
  if (!d) return DbErrLog(kDbErrNullArg, op);
  return Guard(op, [&] {
    R* r = Touched(d);
    if (!r) return 1;
    // The deletion gets the address of a local copy, so it cannot write into the drawing's record.
    int32_t group = *FmtField(r, which);
    if (OmDocNetDelIdx(JgOm, Bin(), &group, 0) != 0) return 1;
    // The record is fetched again after the deletion, and its field becomes -1 only now: when the
    // deletion fails, the drawing still refers to the group.
    if ((r = CdDrawingRec(d, 1)) == nullptr) return 1;
    *FmtField(r, which) = -1;
    return 0;
  });
}

}  // namespace

int CdDrawingTemplateName(JsObjHandle* d, int mode, char* text) {
  if (!d || !text) return DbErrLog(kDbErrNullArg, "CdDrawingTemplateName");
  return Guard("CdDrawingTemplateName", [&] {
    R* r = CdDrawingRec(d, 1);
    if (!r) return 1;
    if (mode == kCdDwgAccessWrite) {
      // An unchanged name returns before the touch, so the drawing is not touched for nothing.
      if (std::strcmp(OmNameGet(&r->templ), text) == 0) return 0;
      if ((r = Touched(d)) == nullptr) return 1;
      return OmNameModify(JgOm, Bin(), &r->templ, text) != 0 ? 1 : 0;
    }
    // When the name cannot be updated, the result is still 0 and text stays as the caller passed
    // it.
    if (OmNameUpdate(Bin(), &r->templ) != 0) return 0;
    JkStrCpy(text, OmNameGet(&r->templ), kCdDwgTemplateBytes);
    return 0;
  });
}

int CdDrawingConfigName(JsObjHandle* d, int mode, char* text) {
  if (!d || !text) return DbErrLog(kDbErrNullArg, "CdDrawingConfigName");
  return Guard("CdDrawingConfigName", [&] {
    R* r = CdDrawingRec(d, 1);
    if (!r) {
      // On a failed read in mode 0 the caller still gets an empty string; text must have room for
      // 32 bytes.
      if (mode == 0) std::memset(text, 0, kCdDrawingCfgBytes);
      return 1;
    }
    if (mode == kCdDwgAccessWrite) {
      if (std::strncmp(r->cfgName, text, kCdDrawingCfgBytes) == 0) return 0;
      if ((r = Touched(d)) == nullptr) return 1;
      const size_t n = strnlen(text, kCdDrawingCfgBytes - 1);
      // Cleared first because only the n characters are copied, without a terminator: writing "A3"
      // over "Default" would otherwise leave "A3fault".
      std::memset(r->cfgName, 0, sizeof(r->cfgName));
      std::memcpy(r->cfgName, text, n);
      return 0;
    }
    // At most 31 bytes are copied over 32 zeroed ones, so the result is terminated even if the
    // stored name fills its field.
    std::memset(text, 0, kCdDrawingCfgBytes);
    std::memcpy(text, r->cfgName, kCdDrawingCfgBytes - 1);
    return 0;
  });
}

int CdDrawingGetActiveView(JsObjHandle* d, int fallback) {
  if (!d) return -1;
  try {
    const R* r = CdDrawingRec(d, 0);
    if (!r) return -1;
    int32_t view = r->activeView;
    const int32_t group = r->viewGrp;
    // Zero is handed back as stored and never triggers the fallback, unlike a negative value.
    if (view == 0) return 0;
    // A stored index can outlive its view, so an inactive object or one of another class counts as
    // no view. Example: with a stale index 25 and view group 8, the result is the first member of
    // group 8 if fallback is set, else -1.
    if (view > 0 && (OmObjInactiveIdx(view) || OmBinObjClassIdx(Bin(), view) != kCdView3Class)) view = -1;
    if (view < 0 && fallback && group >= 1) return OmBinGrpGetFirst(Bin(), group);
    return view;
  } catch (...) {
    DbErrCaught("CdDrawingGetActiveView");
    return -1;
  }
}

int CdDrawingSetActiveView(JsObjHandle* d, int view) {
  if (!d) return DbErrLog(kDbErrNullArg, "CdDrawingSetActiveView");
  return Guard("CdDrawingSetActiveView", [&] {
    R* r = Touched(d);
    if (!r) return 1;
    // Stored unchecked; CdDrawingGetActiveView tests the index when it is read.
    r->activeView = view;
    return 0;
  });
}

int CdDrawingGeomSet(JsObjHandle* d, const int32_t groups[10]) {
  if (!d || !groups) return DbErrLog(kDbErrNullArg, "CdDrawingGeomSet");
  return Guard("CdDrawingGeomSet", [&] {
    R* r = Touched(d);
    if (!r) return 1;
    // This order defines the meaning of the array: groups[0] is the geometry, groups[5] the views.
    // All ten fields are overwritten, so a caller changing one must pass the current indices of
    // the others.
    int32_t* fields[] = {&r->geomGrp, &r->dimGrp, &r->textGrp, &r->hatchGrp, &r->symGrp,
                         &r->viewGrp, &r->grp2d,  &r->eqnGrp,  &r->tblGrp,   &r->tenthGrp};
    for (int k = 0; k < 10; ++k) *fields[k] = groups[k];
    return 0;
  });
}

int CdDrawingViewMat(JsObjHandle* d, int write, JsMat3* matrix, double* zoom) {
  if (!d || !matrix || !zoom) return DbErrLog(kDbErrNullArg, "CdDrawingViewMat");
  return Guard("CdDrawingViewMat", [&] {
    R* r = CdDrawingRec(d, 1);
    if (!r) return 1;
    if (!write) {
      *matrix = r->viewMat;
      *zoom = r->zoom;
      return 0;
    }
    // The pointer from the first check is replaced by the one valid after the touch.
    if ((r = Touched(d)) == nullptr) return 1;
    r->viewMat = *matrix;
    r->zoom = *zoom;
    return 0;
  });
}

int CdDrawingBorderGet(JsObjHandle* d, JsObjHandle* border) {
  if (border) *border = JsObjHandle{-1, nullptr, 0};
  if (!d || !border) return DbErrLog(kDbErrNullArg, "CdDrawingBorderGet");
  return Guard("CdDrawingBorderGet", [&] {
    const R* r = CdDrawingRec(d, 0);
    if (!r || r->borderGrp < 1) return 1;
    // The first member of the group stands for the border; an empty group gives 1 and leaves the
    // handle at -1.
    const int first = OmBinGrpGetFirst(Bin(), r->borderGrp);
    if (first < 1) return 1;
    border->idx = first;
    return 0;
  });
}

int CdDrawingBlockGet(JsObjHandle* d, int kind, JsObjHandle* block) {
  if (block) *block = JsObjHandle{-1, nullptr, 0};
  if (!d || !block) return DbErrLog(kDbErrNullArg, "CdDrawingBlockGet");
  return Guard("CdDrawingBlockGet", [&] {
    const R* r = CdDrawingRec(d, 0);
    if (!r || r->blockGrp < 1) return 1;
    int n = 0;
    int* members = nullptr;
    if (OmDocGrpList(JgOm, Bin(), r->blockGrp, &n, &members) != 0) return 1;
    int st = 1;
    for (int k = 0; k < n; ++k) {
      uint8_t got = 0;
      // A member whose kind cannot be read is skipped, and the first block of the wanted kind
      // wins.
      if (CdObjVarGetIdx(members[k], kBlockVarKind, &got) == 0 && got == kind) {
        block->idx = members[k];
        st = 0;
        break;
      }
    }
    // Frees the list on a match and on a miss alike, which is why the loop breaks and does not
    // return.
    JkMemFree(&members);
    return st;
  });
}

int CdDrawingBorderClear(JsObjHandle* d) { return ClearFmt(d, kCdDwgFmtBorder, "CdDrawingBorderClear"); }
int CdDrawingBlocksClear(JsObjHandle* d) { return ClearFmt(d, kCdDwgFmtBlocks, "CdDrawingBlocksClear"); }

int CdDrawingFmtGrpIdx(JsObjHandle* d, int which, int write, int* index) {
  if (!d || !index) return DbErrLog(kDbErrNullArg, "CdDrawingFmtGrpIdx");
  if (which != kCdDwgFmtBorder && which != kCdDwgFmtBlocks) return 1;
  return Guard("CdDrawingFmtGrpIdx", [&] {
    if (!write) {
      *index = -1;
      R* r = CdDrawingRec(d, 1);
      if (!r) return 1;
      *index = *FmtField(r, which);
      return 0;
    }
    R* r = Touched(d);
    if (!r) return 1;
    // The index is stored before the members are handled, so it stays set even when a later step
    // returns 1.
    const int32_t group = *index;
    *FmtField(r, which) = group;
    // The drawing becomes the parent of the group's members.
    int n = 0;
    int* members = nullptr;
    // A group below 1 skips the listing, so writing -1 just empties the field.
    if (group >= 1 && OmDocGrpList(JgOm, Bin(), group, &n, &members) != 0) return 1;
    int st = 0;
    for (int k = 0; k < n; ++k) {
      JsObjHandle m{members[k], nullptr, 0}, owner{d->idx, nullptr, 0};
      // One failure does not stop the loop: the remaining members still get their parent and the
      // call returns 1 at the end. Only a positive status counts as a failure.
      if (CdObjSetPar(&m, &owner) > 0) st = 1;
    }
    JkMemFree(&members);
    return st;
  });
}

int CdDrawingFormatProfGet(int formatIndex, JsObjHandle* out) {
  if (out) *out = JsObjHandle{-1, nullptr, 0};
  if (!out) return DbErrLog(kDbErrNullArg, "CdDrawingFormatProfGet");
  return Guard("CdDrawingFormatProfGet", [&] {
    int32_t sketch = -1;
    if (formatIndex < 1 || CdObjVarGetIdx(formatIndex, kFormatVarSketch, &sketch) != 0 || sketch < 1) return 1;
    JsObjHandle h{sketch, nullptr, 0};
    // Checked on a separate handle, so out keeps its -1 when the object is no sketch.
    if (OmBinObjClassErr(Bin(), &h, kCdClsSketch) != 0) return 1;
    *out = JsObjHandle{sketch, nullptr, 0};
    return 0;
  });
}
