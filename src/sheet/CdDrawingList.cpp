// The drawings of a sheet: activation, lists, deletion with a successor,
// notes, labels, background, shadow, the paper's display, the sheet of a
// format, showing the active drawing, its scale, the projection method.
#include "sheet/CdDrawingList.h"

#include <cstring>
#include <vector>

#include "access/CdObjLink.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "base/ApBase.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispView.h"
#include "display/CdDispCorner.h"
#include "feature/CdFolder.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "sheet/CdDrawing.h"
#include "sheet/CdDrawingAccess.h"
#include "sheet/CdSheet.h"
#include "sheet/CdSheetQuery.h"
#include "sheet/SheetGuard.h"
#include "style/CdStyViewStd.h"

using Halvern::Tarvo::Db::Sheet::Guard;
using Halvern::Tarvo::Db::Sheet::InRoot;
namespace Ap = Halvern::Tarvo::Ap;

namespace {

constexpr int kBorderClass = 170;
constexpr int kBlockClass = 171;
constexpr int kDeactivate = 1;  // message 34's word: 1 deactivates, 0 activates
constexpr int kActivate = 0;
constexpr const char* kNoDrawingLabel = "A";  // the label of a sheet without drawings
// A first byte of 0 is also the value on which CdSheetPaperDisp hands nothing to the display, so
// this default stands for a background without paper.
constexpr uint8_t kBgDefault[kCdDwgBgDefaultBytes] = {0,   0,   239, 237, 237, 239, 237, 237, 239,
                                                      237, 237, 239, 237, 237, 239, 237, 237};

// Read afresh on each call because the callers switch the active bin through InRoot. An index
// passed to Cls, LiveDrawing or Activation is looked up in whichever bin is active at that moment.
JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

int Cls(int idx) { return OmBinObjClassIdx(Bin(), idx); }
// The range test comes first so that -1 or 0 does not reach the class lookup, and the class test
// comes before the inactive test.
bool LiveDrawing(int idx) { return idx >= 1 && Cls(idx) == kCdDrawingClass && !OmObjInactiveIdx(idx); }

// A host without the function is passed over silently, and the answer of one that has it is
// dropped, so telling the host cannot make a caller fail.
void Tell(int drawing, int code) {
  if (auto* told = Ap::Base::instance()->functionAs<int(JsObjHandle*, int)>(kCdAppDrawingEvent)) {
    JsObjHandle d{drawing, nullptr, 0};
    told(&d, code);
  }
}

// The message carries the address of the by-value parameter, which lives until this call returns;
// a receiver may read it during the message but must not keep it.
int Activation(int drawing, int32_t word) {
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodActive);
  m.arg1 = reinterpret_cast<uintptr_t>(&word);
  return OmDocObjMsgIdx(JgOm, Bin(), drawing, &m);
}

// The display's extent for a kept zoom (the view's height), about the
// frame's centre.
void ZoomExt(double zoom, double ext[4]) {
  // The extent is a square in the order x0, x1, y0, y1: a zoom of 200 gives h = 100 and {-100,
  // 100, -100, 100}.
  const double h = zoom / 2.0;
  ext[0] = ext[2] = -h;
  ext[1] = ext[3] = h;
}

// The drawing's view matrix and zoom when it keeps a usable one.
bool DrawingView(int drawing, JsMat3* mat, double* zoom) {
  // A kept zoom of 0 or less counts as no view, since it would give an empty or reversed extent.
  // Callers use mat and zoom on true alone and otherwise zoom to all.
  JsObjHandle d{drawing, nullptr, 0};
  if (!CdDrawingRec(&d, 0) || CdDrawingViewMat(&d, 0, mat, zoom) != 0) return false;
  return *zoom > 0.0;
}

// The object as a drawing: a sheet's active drawing (the sheet itself
// without drawings), any other object as it is. 1 when a sheet's active
// drawing cannot be read.
int Resolve(JsObjHandle* object, int* out) {
  *out = object->idx;
  // The index is already in *out here, so an object of another class passes through unchanged with
  // 0, whether or not it is a drawing; callers test the class afterwards.
  if (Cls(object->idx) != kCdSheetClass) return 0;
  JsObjHandle active{-1, nullptr, 0};
  if (CdDrawingActiveGet(object, &active) != 0) return 1;
  *out = active.idx;
  return 0;
}

// The active target's sheet, {-1} when the target is no sheet.
JsObjHandle TargetSheet() {
  // This test has to precede the read of JgTargObj. Callers recognise the missing sheet by an
  // index below 1.
  if (!CdTargIsSheet()) return JsObjHandle{-1, nullptr, 0};
  return JsObjHandle{JgTargObj->handle.idx, nullptr, 0};
}

// A list of a folder group's drawings (folders descended).
int Drawings(int folder, std::vector<int>* out) {
  out->clear();
  // A folder index below 1 is a sheet without drawings: an empty list and success, not an error.
  if (folder < 1) return 0;
  JsOmList list{};
  const int st = CdFolderGrpList(folder, &list);
  // The indices are copied before the listing's array is freed, so callers own nothing; the free
  // runs for a failed listing too.
  if (st == 0) out->assign(list.array, list.array + list.count);
  JkMemFree(&list.array);
  return st;
}

int Delete(JsObjHandle* sheet, int index) {
  // 1. A document without drawings: its content moves into a drawing first.
  int target = index;
  // This runs before the active drawing, the folder and the list are read, so that those reads
  // already see the drawing made here.
  if (Cls(index) == kCdSheetClass) {
    JsObjHandle s{index, nullptr, 0}, made{-1, nullptr, 0};
    if (CdSheetTransferToDrawing(&s, &made) == 0 && made.idx >= 1) target = made.idx;
  }
  // 2. The active drawing and the drawings.
  JsObjHandle active{-1, nullptr, 0};
  // Everything the later steps need to know about the old state is read before the deletion: the
  // active index, the list with the target's place in it, and the ring's next member.
  if (CdDrawingActiveGet(sheet, &active) != 0) return 1;
  const JsSheet* r = CdSheetRec(sheet, 1);
  if (!r) return 1;
  std::vector<int> list;
  if (Drawings(r->dwgFolder, &list) != 0) return 1;
  // A drawing that starts the folder's ring hands the sheet's field on.
  const bool heads = r->dwgFolder == target;
  int next = -1;
  // The link must be followed while the target still exists. With drawings 12 and 15 in the ring
  // and 12 deleted, next is 15 and becomes the sheet's dwgFolder.
  if (heads && OmGrpNext(target, &next) != 0) return 1;
  // 3. The drawing and its net.
  JsObjHandle d{target, nullptr, 0};
  // The point of no return: a return above leaves the drawing in place, while a 1 from any step
  // below comes after it is gone.
  if (OmDocNetDel(JgOm, Bin(), &d) != 0) return 1;
  if (heads) {
    if (CdDocSheetTouch(JgOm, Bin(), 1, sheet) != 0) return 1;
    // The record is fetched again after the touch and the deletion instead of writing through r,
    // which was read before both. A next below 1 is stored as -1, which Drawings takes as no
    // folder.
    JsSheet* w = CdSheetRec(sheet, 1);
    if (!w) return 1;
    w->dwgFolder = next >= 1 ? next : -1;
  }
  // 4. The host.
  Tell(target, kCdDwgEventDeleted);
  // 5. The only drawing: a new default one.
  const bool only = list.size() <= 1;
  // The list was taken before the deletion, so a size of 1 means that nothing is left now.
  // Returning from this branch also guarantees at least two entries for the choice of a successor
  // below.
  if (only) {
    JsObjHandle made{-1, nullptr, 0};
    if (CdDrawingDefaultCreate(sheet, &made) != 0) return 1;
    Tell(made.idx, kCdDwgEventCreated);
    diZoomAll(1);
    return 0;
  }
  // 6. The active one: the next drawing, the previous for the last.
  if (target != active.idx) return 0;
  size_t at = 0;
  while (at < list.size() && list[at] != target) ++at;
  // A target that the folder's list did not hold has no neighbours, so the active drawing is left
  // as it is.
  if (at >= list.size()) return 0;
  // With the list {5, 8, 9}, deleting 8 activates 9 and deleting 9 activates 8. The last place is
  // at least 1 here, so at - 1 stays inside the list.
  const int successor = at + 1 < list.size() ? list[at + 1] : list[at - 1];
  // The sheet may still name the deleted drawing as active; the LiveDrawing test in
  // CdDrawingActiveSet keeps an object that is no longer a live drawing from being sent the
  // deactivation.
  return CdDrawingActiveSet(sheet, successor);
}

}  // namespace

int CdDrawingActiveSet(JsObjHandle* sheet, int drawingIndex) {
  if (!sheet) return DbErrLog(kDbErrNullArg, "CdDrawingActiveSet");
  return InRoot("CdDrawingActiveSet", [&] {
    // 1. Already active.
    JsObjHandle active{-1, nullptr, 0};
    if (CdDrawingActiveGet(sheet, &active) != 0) return 1;
    if (active.idx == drawingIndex) return 0;
    // 2. The drawing active before, when it is still a live drawing.
    if (active.idx != sheet->idx && LiveDrawing(active.idx) && Activation(active.idx, kDeactivate) != 0) return 1;
    // 3. The new one, with the target update switched on for the call.
    const int keep = JgOmTargUpdActive;
    // The former value is put back straight after the call and before the status is looked at, so
    // a failed activation does not leave the switch on.
    JgOmTargUpdActive = 1;
    const int st = Activation(drawingIndex, kActivate);
    JgOmTargUpdActive = keep;
    if (st != 0) return 1;
    // 4. The sheet's active drawing.
    const int32_t idx = drawingIndex;
    // The sheet's variable changes only once the new drawing has accepted its activation; until
    // then the sheet goes on naming the former one.
    if (CdObjVarSet(sheet, kCdSheetVarActDwg, &idx) != 0) return 1;
    // 5. The drawing's view.
    JsMat3 mat{};
    double zoom = 0.0, ext[4];
    // The view is set directly, without the push and animation that CdDrawingSetView uses for the
    // same matrix and extent.
    if (DrawingView(drawingIndex, &mat, &zoom)) {
      ZoomExt(zoom, ext);
      diSetVuMat(&mat);
      diSetVuExt(ext);
    } else {
      diZoomAll(1);
    }
    // 6. The host.
    Tell(drawingIndex, kCdDwgEventActivated);
    return 0;
  });
}

int CdDrawingListGet(JsObjHandle* sheet, int* outCount, int** outArray) {
  // Whichever output was given is cleared before the null check, so even a rejected call leaves no
  // stale count or pointer behind.
  if (outCount) *outCount = 0;
  if (outArray) *outArray = nullptr;
  if (!sheet || !outCount || !outArray) return DbErrLog(kDbErrNullArg, "CdDrawingListGet");
  return InRoot("CdDrawingListGet", [&] {
    const JsSheet* r = CdSheetRec(sheet, 1);
    if (!r) return 1;
    std::vector<int> list;
    if (Drawings(r->dwgFolder, &list) != 0) return 1;
    if (list.empty()) list.push_back(sheet->idx);
    int* a = nullptr;
    // The caller needs memory it can release with JkMemFree, which the vector's storage is not.
    // The outputs are filled after the copy, so a failed allocation leaves them at 0 and null.
    if (JkMemAlloc(sizeof(int) * list.size(), &a) != 0) return 1;
    std::memcpy(a, list.data(), sizeof(int) * list.size());
    *outCount = static_cast<int>(list.size());
    *outArray = a;
    return 0;
  });
}

int CdDrawingViewListGet(JsObjHandle* object, int* outCount, int** outArray) {
  if (outCount) *outCount = 0;
  if (outArray) *outArray = nullptr;
  if (!object || !outCount || !outArray) return DbErrLog(kDbErrNullArg, "CdDrawingViewListGet");
  return InRoot("CdDrawingViewListGet", [&] {
    int32_t group = -1;
    if (CdObjVarGet(object, kCdSheetVarViewGrp, &group) != 0) return 1;
    if (group < 1) return 0;
    return OmDocGrpList(JgOm, Bin(), group, outCount, outArray) != 0 ? 1 : 0;
  });
}

int CdDrawingDelete(JsObjHandle* sheet, int drawingIndex) {
  if (!sheet) return DbErrLog(kDbErrNullArg, "CdDrawingDelete");
  // The work sits in a function of its own so that its many early returns all pass through InRoot,
  // which puts the previous bin slot back.
  return InRoot("CdDrawingDelete", [&] { return Delete(sheet, drawingIndex); });
}

int CdDrawingNoteSet(JsObjHandle* object, const char* text) {
  if (!object || !text) return DbErrLog(kDbErrNullArg, "CdDrawingNoteSet");
  return Guard("CdDrawingNoteSet", [&] {
    JsObjMsg m;
    JsObjMsgInit(&m, kCdMsgDrawingNote);
    m.arg1 = reinterpret_cast<uintptr_t>(text);
    return OmDocObjMsg(JgOm, Bin(), object, &m);
  });
}

int CdDrawingNoteGet(JsObjHandle* object, char* buffer) {
  if (!object || !buffer) return DbErrLog(kDbErrNullArg, "CdDrawingNoteGet");
  return Guard("CdDrawingNoteGet", [&] {
    JsObjMsg m;
    JsObjMsgInit(&m, kCdMsgDrawingNote);
    // Only the buffer's address travels with the message, not its size, so the caller must provide
    // room for the longest note the object can answer with.
    m.arg2 = reinterpret_cast<uintptr_t>(buffer);
    return OmDocObjMsg(JgOm, Bin(), object, &m);
  });
}

int CdDrawingLabelGet(JsObjHandle* object, int variable, char* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdDrawingLabelGet");
  return InRoot("CdDrawingLabelGet", [&] {
    JsObjHandle obj = object ? JsObjHandle{object->idx, nullptr, 0} : TargetSheet();
    if (obj.idx < 1) return 1;
    int drawing = -1;
    if (Resolve(&obj, &drawing) != 0) return 1;
    // After Resolve a sheet index can remain only when the sheet answered itself as its active
    // drawing, that is, when it has none.
    if (Cls(drawing) == kCdSheetClass) {
      JkStrCpy(out, kNoDrawingLabel, kCdDrawingLabelBytes);
      return 0;
    }
    // The class is not checked here: an object that is neither sheet nor drawing is asked for the
    // variable directly, and a failure of that read gives the 1.
    return CdObjVarGetIdx(drawing, variable, out) != 0 ? 1 : 0;
  });
}

int CdDrawingLabelSet(JsObjHandle* object, int variable, const char* text) {
  if (!text) return DbErrLog(kDbErrNullArg, "CdDrawingLabelSet");
  return InRoot("CdDrawingLabelSet", [&] {
    JsObjHandle obj = object ? JsObjHandle{object->idx, nullptr, 0} : TargetSheet();
    if (obj.idx < 1) return 1;
    int drawing = obj.idx;
    // Broader than Resolve: an object of any class but the drawing's is asked for its active
    // drawing, not just a sheet.
    if (Cls(drawing) != kCdDrawingClass) {
      JsObjHandle active{-1, nullptr, 0};
      if (CdDrawingActiveGet(&obj, &active) != 0) return 1;
      drawing = active.idx;
    }
    // Since an empty text is ignored, a label can be replaced through this function but not
    // cleared.
    if (Cls(drawing) != kCdDrawingClass || text[0] == 0) return 0;
    return CdObjVarSetIdx(drawing, variable, text) != 0 ? 1 : 0;
  });
}

int CdDrawingBgGet(JsObjHandle* object, JsIoRec288* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdDrawingBgGet");
  auto byDefault = [&] {
    std::memcpy(out, kBgDefault, sizeof(kBgDefault));
    return 0;
  };
  if (!object) return byDefault();
  return InRoot("CdDrawingBgGet", [&] {
    int drawing = -1;
    // An active drawing that cannot be read ends in the default background and 0; a 1 comes only
    // from a real drawing whose variable fails.
    if (Resolve(object, &drawing) != 0 || Cls(drawing) != kCdDrawingClass) return byDefault();
    return CdObjVarGetIdx(drawing, kCdDwgVarBg, out) != 0 ? 1 : 0;
  });
}

int CdDrawingshdwGet(JsObjHandle* object, uint8_t* outFlag) {
  if (!outFlag) return DbErrLog(kDbErrNullArg, "CdDrawingshdwGet");
  *outFlag = 0;
  const YeDispPubVars* dv = YeDispPubVars::get(nullptr);
  // The display setting and printing outrank the drawing's own flag, so they are tested before the
  // object is looked at, while the flag is still 0.
  if ((dv && dv->noShadow) || JgPrintActive) return 0;
  *outFlag = 1;
  if (!object) return 0;
  return InRoot("CdDrawingshdwGet", [&] {
    int drawing = -1;
    if (Resolve(object, &drawing) != 0 || Cls(drawing) != kCdDrawingClass) return 0;
    return CdObjVarGetIdx(drawing, kCdDwgVarShadow, outFlag) != 0 ? 1 : 0;
  });
}

int CdSheetPaperDisp(JsObjHandle* sheet, int) {
  if (!sheet) return DbErrLog(kDbErrNullArg, "CdSheetPaperDisp");
  return InRoot("CdSheetPaperDisp", [&] {
    if (!CdSheetRec(sheet, 1)) return 1;
    JsObjHandle active{-1, nullptr, 0};
    if (CdDrawingActiveGet(sheet, &active) != 0) return 1;
    JsIoRec288 bg{};
    if (CdObjVarGet(&active, kCdDwgVarBg, &bg) != 0) return 1;
    if (bg.c[0] == 0) return 0;
    // The structure points at the local bg record, so the display callback may use it only until
    // it returns.
    JsCdPaperDisp paper{&bg, {}, 1};
    if (CdObjVarGet(&active, kCdDwgVarPaper, paper.ext) != 0) return 1;
    uint8_t shadow = 1;
    // Going through this function rather than reading variable 253 applies the no-shadow setting
    // and the printing state: the paper is then still handed over, with shadow 0.
    if (CdDrawingshdwGet(&active, &shadow) != 0) return 1;
    paper.shadow = shadow;
    return CdDispPubCallback(kCdDispCbPaper, &paper);
  });
}

int CdSheetContainDrawing() {
  return InRoot("CdSheetContainDrawing", [&] {
    JsObjHandle sheet = TargetSheet();
    int32_t active = -1;
    // The result is an answer and not a status: no sheet as target and an unreadable variable both
    // read as "no drawing".
    if (sheet.idx < 1 || CdObjVarGet(&sheet, kCdSheetVarActDwg, &active) != 0) return 0;
    return active > 0 ? 1 : 0;
  });
}

int CdDarwingFmtGetSheet(int formatIndex, int* outSheet) {
  if (outSheet) *outSheet = -1;
  if (!outSheet) return DbErrLog(kDbErrNullArg, "CdDarwingFmtGetSheet");
  return InRoot("CdDarwingFmtGetSheet", [&] {
    // An index below 1 gets class -1 without a lookup and then fails the same test as an object of
    // a wrong class.
    const int cls = formatIndex >= 1 ? Cls(formatIndex) : -1;
    if (cls != kBorderClass && cls != kBlockClass) return 1;
    int owner = -1, above = -1;
    // Two parent steps lead from the border or block to the object whose sheet is asked for, each
    // checked for an index of at least 1. *outSheet keeps its -1 until the whole chain has
    // succeeded.
    if (CdObjGetParIdx(formatIndex, &owner) != 0 || owner < 1) return 1;
    if (CdObjGetParIdx(owner, &above) != 0 || above < 1) return 1;
    int sheet = -1;
    if (CdDrawingGetShtPar(above, &sheet) != 0) return 1;
    *outSheet = sheet;
    return 0;
  });
}

int CdDrawingSetView() {
  return InRoot("CdDrawingSetView", [&] {
    JsObjHandle sheet = TargetSheet();
    JsObjHandle active{-1, nullptr, 0};
    // The display is zoomed to all even on this failure, so the user sees something although 1 is
    // returned.
    if (sheet.idx < 1 || CdDrawingActiveGet(&sheet, &active) != 0) {
      diZoomAll(1);
      return 1;
    }
    JsMat3 mat{};
    double zoom = 0.0, ext[4];
    if (!DrawingView(active.idx, &mat, &zoom)) {
      diZoomAll(1);
      return 0;
    }
    ZoomExt(zoom, ext);
    // The push must come before the animation, as it is the view still on display that is to be
    // kept.
    diViewPush();
    diViewAnimChange(&mat, ext);
    return 0;
  });
}

int CdActDrawingGetScale(JsObjHandle* sheet, double* outScale) {
  if (outScale) *outScale = 1.0;
  if (!sheet || !outScale) return DbErrLog(kDbErrNullArg, "CdActDrawingGetScale");
  return InRoot("CdActDrawingGetScale", [&] {
    JsObjHandle active{-1, nullptr, 0};
    if (CdDrawingActiveGet(sheet, &active) != 0) return 1;
    // Read into a local first, so that a failed read leaves the caller with the 1.0 set at the
    // start.
    double scale = 1.0;
    if (CdObjVarGet(&active, kCdDwgVarScale, &scale) != 0) return 1;
    *outScale = scale;
    return 0;
  });
}

int CdSheetProjectMethoGet(int* outMethod) {
  if (!outMethod) return DbErrLog(kDbErrNullArg, "CdSheetProjectMethoGet");
  return InRoot("CdSheetProjectMethoGet", [&] {
    JsObjHandle sheet = TargetSheet();
    int8_t method = 0;
    // *outMethod is not preset in this function, so on a 1 the caller's value is left as it was.
    if (sheet.idx < 1 || CdObjVarGet(&sheet, kCdSheetVarProjMethod, &method) != 0) return 1;
    // A stored 0 or 3, for example, falls through to the drafting standard's method.
    if (method == 1 || method == 2) {
      *outMethod = method;
      return 0;
    }
    *outMethod = CdV3ActMethodGet(1);
    return 0;
  });
}
