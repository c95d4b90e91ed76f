// The format of a drawing made from block template files or replaced from
// the template document, the regeneration of format texts, the preview
// bitmap of a sheet and the small tests on the active target.
#include "sheet/CdDrawingFormat.h"

#include <cstring>
#include <string>

#include "access/CdErr.h"
#include "access/CdObjLink.h"
#include "access/CdObjMat.h"
#include "access/CdObjNameSet.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "block/JkBlock2DCopy.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkPath.h"
#include "core/JkStr.h"
#include "disp/DispVbo.h"
#include "disp/DispView.h"
#include "om/OmBin.h"
#include "om/OmCopy.h"
#include "om/OmFileExt.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmLocate.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "sheet/CdDrawing.h"
#include "sheet/CdDrawingAccess.h"
#include "sheet/CdDrawingData.h"
#include "sheet/CdDrawingFmt.h"
#include "sheet/CdSheetName.h"
#include "sheet/CdSheetState.h"
#include "sheet/SheetGuard.h"
#include "sketch/CdProfGetCrvs.h"
#include "sketch/CdProfTrav.h"
#include "tablesym/CdTextUpdate.h"

using Halvern::Tarvo::Db::Sheet::Guard;
using Halvern::Tarvo::Db::Sheet::InRoot;

namespace {

// Classes as OmBinObjClassIdx and CdDrawingObjListGet use them: 70 is listed to find a sheet's
// sketches, 87 is compared with a sketch's parent.
constexpr int kSketchClass = 70;
constexpr int kViewClass = 87;
constexpr int kSheetVarActive = 242;  // a sheet's active drawing
constexpr int kTemplSlot = 1;         // the template's bin
constexpr int kDestSlot = 2;          // the drawing's bin
constexpr double kPreviewMargin = 20.0;
constexpr int kPreviewMode = 2;
constexpr const char* kPreviewFile = "preview.bmp";

// One row per block kind. The row is picked with kKinds[kind], so the rows must stay in the order
// of kCdBlockTitle, kCdBlockAddList and kCdBlockCodeList (0, 1, 2).
struct Kind {
  const char* stem;  // the template file's stem
  int name;          // the block's default name (message file)
  int sketch;        // its sketch's default name
};
constexpr Kind kKinds[kCdFmtBlocks] = {
    {"Templates_Title", 1811, 1815}, {"Templates_Additional_List", 1812, 1816}, {"Templates_Code_List", 1813, 1817}};

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }
const char* Label(int n) { return JkMsg(JkDbMsgID(), n); }

// The bins of slots 1 and 2 and the active slot, put back when it ends.
class SlotTargets {
 public:
  SlotTargets() {
    if (!JgOm) return;
    // Only the bin pointers are saved; the bins stay owned by JgOm. Without JgOm slot_ stays -1,
    // and the destructor then activates no slot.
    bin1_ = JgOm->bins[kTemplSlot];
    bin2_ = JgOm->bins[kDestSlot];
    slot_ = JgOm->activeSlot;
  }
  ~SlotTargets() {
    if (!JgOm) return;
    // The pointers go back before the slot is activated, so that OmBinSetActive finds the former
    // bin in its slot and not the one bound for the copying.
    JgOm->bins[kTemplSlot] = bin1_;
    JgOm->bins[kDestSlot] = bin2_;
    if (slot_ >= 0) OmBinSetActive(slot_);
  }
  // A second object with the same saved values would put the slots back twice, the second time
  // perhaps over bins bound since.
  SlotTargets(const SlotTargets&) = delete;
  SlotTargets& operator=(const SlotTargets&) = delete;

 private:
  JsObjBin* bin1_ = nullptr;
  JsObjBin* bin2_ = nullptr;
  int slot_ = -1;
};

// The active bin bound into slot 2 as the destination of the copies (a
// bin without a name, never saved, bound as it is).
int DestIsActive() {
  // Slot 2 is rebound here, so a caller that wants its slots back needs a SlotTargets before this
  // call.
  const std::string name = OmActiveFile();
  if (!name.empty()) return OmBinSetTarget(name.c_str(), kDestSlot, 1);
  if (!JgOm || !JgOm->activeBin) return 1;
  JgOm->bins[kDestSlot] = JgOm->activeBin;
  return OmBinSetActive(kDestSlot);
}

// The template root of that name in the slot-1 bin: *root its index.
int TemplateRoot(const char* file, const char* name, int* root) {
  *root = -1;
  // Bin() below is the active bin, so the lookup depends on this bind having made the template's
  // bin active. Callers switch to slot 2 themselves before they touch the drawing.
  if (OmBinSetTarget(file, kTemplSlot, 1) != 0) return 1;
  JsObjHandle h{-1, nullptr, 0};
  if (OmBinRootGet(Bin(), name, &h) == 0 && h.idx >= 1) {
    *root = h.idx;
    return 0;
  }
  return 1;
}

int ActiveDrawingOf(int root, JsObjHandle* drawing) {
  int32_t idx = -1;
  // An index below 1 means that no drawing is active and counts as a failure; *drawing is then
  // left as it was. Both callers ask right after the template's root is found, while the
  // template's bin is still in use.
  if (CdObjVarGetIdx(root, kSheetVarActive, &idx) != 0 || idx < 1) return 1;
  *drawing = JsObjHandle{idx, nullptr, 0};
  return 0;
}

// The -1 of TargetSketchParentClass matches neither class, so its result can be passed in
// unchecked.
bool IsFormatClass(int cls) { return cls == kCdDrawingBorderClass || cls == kCdDrawingBlockClass; }

// The class of the parent of the active target when it is a sketch; -1
// otherwise.
int TargetSketchParentClass(int* sketch) {
  *sketch = -1;
  // *sketch and the result are separate answers: a target sketch without a parent gives -1, yet
  // *sketch holds its index. Only a result other than -1 vouches for both.
  if (!JgTargObj || !CdTargIsProf()) return -1;
  *sketch = JgTargObj->handle.idx;
  int parent = -1;
  if (*sketch < 1 || CdObjGetParIdx(*sketch, &parent) != 0 || parent < 1) return -1;
  return OmBinObjClassIdx(Bin(), parent);
}

// Message 101 to the texts of a format sketch, then the active file's
// display buffers cleared.
int RegenSketch(int sketch) {
  JsObjHandle h{sketch, nullptr, 0};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodZeroDisp);
  CdProfTravText(&h, &m);
  diVBOClearFile(OmActiveFile());
  return 0;
}

}  // namespace

// Reads back what CdDrawingCreateFormat takes. A missing border leaves the default attributes and
// a missing block an empty name, which CdDrawingCreateFormat skips; neither is a failure. The
// result is 1 when a block exists but its template name cannot be read.
int CdDrawingGetFmConf(JsObjHandle* drawing, JsDrawingBorderAt* border, char names[kCdFmtBlocks][kCdFmtTemplBytes]) {
  if (!border) return DbErrLog(kDbErrNullArg, "CdDrawingGetFmConf");
  if (!drawing || !names) return DbErrLog(kDbErrNullArg, "CdDrawingGetFmConf");
  return Guard("CdDrawingGetFmConf", [&] {
    *border = JsDrawingBorderAt{};
    JsObjHandle b{-1, nullptr, 0};
    if (CdDrawingBorderGet(drawing, &b) == 0) CdDrawingBorderAtGet(&b, border);
    for (int k = 0; k < kCdFmtBlocks; ++k) {
      std::memset(names[k], 0, kCdFmtTemplBytes);
      JsObjHandle block{-1, nullptr, 0};
      if (CdDrawingBlockGet(drawing, k, &block) != 0) continue;
      if (CdObjVarGet(&block, kCdFmtVarTempl, names[k]) != 0) return 1;
    }
    return 0;
  });
}

// Shifts the sketch so that the chosen corner of its bounding box lands on (x, y). Boxes are
// ordered min x, max x, min y, max y, and the corners are 1 = max x, min y; 2 = max x, max y; 3 =
// min x, max y; 4 = min x, min y. With the box {10, 60, 5, 25}, corner 1 and the point (200, 10),
// the corner is (60, 5) and the shift (140, 5).
int CdFormatProfPlace(double x, double y, int corner, JsObjHandle* sketch) {
  if (!sketch) return DbErrLog(kDbErrNullArg, "CdFormatProfPlace");
  return Guard("CdFormatProfPlace", [&] {
    if (corner < 1 || corner > 4) return DbErrLog(kDbErrBadArg, "CdFormatProfPlace: corner");
    double box[4] = {};
    if (CdProfGetGeomBndBox(sketch, box) != 0) return 1;
    const double cx = corner == 1 || corner == 2 ? box[1] : box[0];
    const double cy = corner == 2 || corner == 3 ? box[3] : box[2];
    JsMat3 m = JgIdentMat3;
    // The copy starts out marked as the identity; the mark is cleared because the matrix now
    // carries a shift.
    m.ident = 0;
    m.m[0][3] = x - cx;
    m.m[1][3] = y - cy;
    return CdObjSetMat(sketch, &m) != 0 ? 1 : 0;
  });
}

// Copies one block out of its template file into the drawing, names it and places it. Slot 2 must
// already be bound to the drawing's bin (DestIsActive), and the caller restores the slots, since
// slot 1 is rebound here. The kind selects the file, templ the root inside it.
int CdDrawingFmtBlockMake(const char* templ, int kind, const double offsets[4], JsObjHandle* drawing) {
  if (!templ || !offsets || !drawing) return DbErrLog(kDbErrNullArg, "CdDrawingFmtBlockMake");
  if (kind < kCdBlockTitle || kind > kCdBlockCodeList) return DbErrLog(kDbErrBadArg, "CdDrawingFmtBlockMake: kind");
  return Guard("CdDrawingFmtBlockMake", [&] {
    const Kind& k = kKinds[kind];
    char file[kCdFmtTemplBytes] = {};
    if (OmFileAndExt(k.stem, file, sizeof(file)) != 0) return 1;
    int root = -1;
    if (TemplateRoot(file, templ, &root) != 0) {
      CdErrStr(kDbErrTemplateNotFound, templ);
      return 1;
    }
    JsObjHandle tdrawing{-1, nullptr, 0}, tblock{-1, nullptr, 0};
    if (ActiveDrawingOf(root, &tdrawing) != 0 || CdDrawingBlockGet(&tdrawing, kind, &tblock) != 0) return 1;
    // The copy context puts the slots it changes back when it goes.
    JK::JkBlock2DCopy ctx;
    // The order matters: the context is told of the source block first, the net is copied with the
    // template's slot active because tblock is an index of that bin, and slot 2 is activated
    // before the references are updated because copy is an index of the drawing's bin.
    if (ctx.Copy(kTemplSlot, kDestSlot, 1, &tblock.idx, -1) != 0) return 1;
    if (OmBinSetActive(kTemplSlot) != 0) return 1;
    int copy = -1;
    if (OmNetCopy(&tblock, &copy) != 0 || copy < 1) return 1;
    if (OmBinSetActive(kDestSlot) != 0) return 1;
    if (ctx.CopyObjUpdRefNm(1, &copy) != 0) return 1;
    JsObjHandle block{copy, nullptr, 0};
    if (CdObjAddTo(&block, drawing) != 0) {
      // The drawing did not take the block, so nothing would own the copy; it is deleted from the
      // bin now active, the drawing's.
      OmDocNetDelIdx(JgOm, Bin(), copy);
      return 1;
    }
    // Its names, its template and its place on the paper.
    CdObjSetName(&block, Label(k.name));
    // CdDrawingGetFmConf reads this name back later. The block's variable 252 refuses 32
    // characters or more, so such a template name ends the call here.
    if (CdObjVarSet(&block, kCdFmtVarTempl, templ) != 0) return 1;
    JsObjHandle sketch{-1, nullptr, 0};
    if (CdDrawingFormatProfGet(copy, &sketch) != 0) return 1;
    CdObjSetName(&sketch, Label(k.sketch));
    double paper[4] = {};
    if (CdObjVarGet(drawing, kCdDwgVarPaper, paper) != 0) return 1;
    // The offsets are the border's margins: top, right, bottom, left. With the paper {0, 420, 0,
    // 297} and the margins 5, 5, 5, 20, the title block's corner 1 goes to (415, 5), the
    // additional list's corner 1 to (20, 5) and the code list's corner 3 to (20, 292). The
    // additional list thus ends at the left frame line and lies in the margin, while the other two
    // lie inside the frame.
    const double d0 = offsets[0], d1 = offsets[1], d2 = offsets[2], d3 = offsets[3];
    switch (kind) {
      case kCdBlockTitle: return CdFormatProfPlace(paper[1] - d1, paper[2] + d2, 1, &sketch);
      case kCdBlockAddList: return CdFormatProfPlace(paper[0] + d3, paper[2] + d2, 1, &sketch);
      default: return CdFormatProfPlace(paper[0] + d3, paper[3] - d0, 3, &sketch);
    }
  });
}

// Makes the border first, then a block for each name that is not empty, names[k] being the
// template of kind k. A null border makes none and leaves the offsets at zero, so the blocks are
// placed against the paper's own edges.
int CdDrawingCreateFormat(const JsDrawingBorderAt* border, const char names[kCdFmtBlocks][kCdFmtTemplBytes],
                          JsObjHandle* drawing) {
  if (!names || !drawing) return DbErrLog(kDbErrNullArg, "CdDrawingCreateFormat");
  return Guard("CdDrawingCreateFormat", [&] {
    double offsets[4] = {};
    if (border) {
      JsObjHandle made{-1, nullptr, 0};
      if (CdDrawingBorderCreate(border, drawing, &made) != 0) return 1;
      std::memcpy(offsets, border->margin, sizeof(offsets));
    }
    // Taken before DestIsActive, which already rebinds slot 2; every return below then restores
    // the caller's slots.
    SlotTargets keep;
    if (DestIsActive() != 0) return 1;
    for (int k = 0; k < kCdFmtBlocks; ++k) {
      if (!names[k][0]) continue;
      char name[kCdFmtTemplBytes];
      JkStrCpy(name, names[k], sizeof(name));
      if (CdDrawingFmtBlockMake(name, k, offsets, drawing) != 0) return 1;
    }
    return 0;
  });
}

// With whole set, *drawing becomes the handle of a copy of the template's drawing, and the drawing
// passed in is neither changed nor deleted. Otherwise the drawing stays and only its border group,
// block group, paper box and size name are exchanged for the template's.
int CdDrawingTemplateReplace(int whole, const char* name, JsObjHandle* drawing) {
  if (!name || !drawing) return DbErrLog(kDbErrNullArg, "CdDrawingTemplateReplace");
  // A name of nothing but spaces and tabs is refused without a message: for a space and a tab both
  // lengths are 2.
  if (!name[0] || std::strspn(name, " \t") == std::strlen(name)) return 1;
  return Guard("CdDrawingTemplateReplace", [&] {
    SlotTargets keep;
    if (DestIsActive() != 0) return 1;
    int root = -1;
    if (TemplateRoot(JgCdTemplates, name, &root) != 0) {
      // A name that is no root may still be located in the document.
      if (OmObjLocate(JgCdTemplates, name, &root, kOmLocateQuiet) != 0 || root < 1) {
        CdErrStr(kDbErrTemplateNotFound, name);
        return 1;
      }
    }
    JsObjHandle tdrawing{-1, nullptr, 0};
    if (ActiveDrawingOf(root, &tdrawing) != 0) return 1;
    JK::JkBlock2DCopy ctx;
    if (whole) {
      if (ctx.Copy(kTemplSlot, kDestSlot, 1, &tdrawing.idx, -1) != 0) return 1;
      if (OmBinSetActive(kTemplSlot) != 0) return 1;
      int copy = -1;
      if (OmNetCopy(&tdrawing, &copy) != 0 || copy < 1) return 1;
      if (OmBinSetActive(kDestSlot) != 0) return 1;
      if (ctx.CopyObjUpdRefNm(1, &copy) != 0) return 1;
      *drawing = JsObjHandle{copy, nullptr, 0};
    } else {
      double paper[4] = {};
      char size[kCdDrawingSizeNameBytes + 1] = {};
      // Read while the template's bin is in use and kept in locals; they are written to the
      // drawing at the end, when slot 2 is active.
      if (CdObjVarGet(&tdrawing, kCdDwgVarPaper, paper) != 0) return 1;
      if (CdObjVarGet(&tdrawing, kCdDwgVarSizeName, size) != 0) return 1;
      // Indexed by kCdDwgFmtBorder and kCdDwgFmtBlocks, which must therefore be 0 and 1. A group
      // that the template lacks stays below 1 and is passed over in each loop that follows.
      int groups[2] = {-1, -1};
      for (int which : {kCdDwgFmtBorder, kCdDwgFmtBlocks}) {
        if (CdDrawingFmtGrpIdx(&tdrawing, which, 0, &groups[which]) != 0) groups[which] = -1;
        if (groups[which] >= 1 && ctx.Copy(kTemplSlot, kDestSlot, 1, &groups[which], -1) != 0) return 1;
      }
      int copies[2] = {-1, -1};
      if (OmBinSetActive(kTemplSlot) != 0) return 1;
      for (int which : {kCdDwgFmtBorder, kCdDwgFmtBlocks}) {
        if (groups[which] < 1) continue;
        JsObjHandle g{groups[which], nullptr, 0};
        if (OmNetCopy(&g, &copies[which]) != 0 || copies[which] < 1) return 1;
      }
      if (OmBinSetActive(kDestSlot) != 0) return 1;
      // The copies go in only once the drawing's own format is gone; a
      // failure before then deletes them.
      struct Drop {
        // Points at copies itself, so it sees the indices as they stand when it runs. It deletes
        // from the active bin, hence its place after slot 2 is activated; being declared last, it
        // is also destroyed before ctx and the slot keeper change the slots back.
        int* c;
        bool keep = false;
        ~Drop() {
          if (keep) return;
          for (int k = 0; k < 2; ++k)
            if (c[k] >= 1) OmDocNetDelIdx(JgOm, Bin(), c[k]);
        }
      } drop{copies};
      for (int which : {kCdDwgFmtBorder, kCdDwgFmtBlocks})
        if (copies[which] >= 1 && ctx.CopyObjUpdRefNm(1, &copies[which]) != 0) return 1;
      // Both are cleared whatever the template holds: a template without a border group leaves the
      // drawing without a border.
      if (CdDrawingBorderClear(drawing) != 0 || CdDrawingBlocksClear(drawing) != 0) return 1;
      // Set before the first group goes in, because from then on the destructor could delete a
      // group that the drawing already refers to.
      drop.keep = true;
      for (int which : {kCdDwgFmtBorder, kCdDwgFmtBlocks}) {
        if (copies[which] < 1) continue;
        if (CdDrawingFmtGrpIdx(drawing, which, 1, &copies[which]) != 0) return 1;
      }
      if (CdObjVarSet(drawing, kCdDwgVarPaper, paper) != 0) return 1;
      if (CdObjVarSet(drawing, kCdDwgVarSizeName, size) != 0) return 1;
    }
    // Runs for both ways, on the copy when whole is set, and while slot 2 is still active.
    CdDrawingFormatNames(drawing);
    CdTextUpdate();
    return 0;
  });
}

int CdDrawingFormatVarState() {
  int result = 0;
  // The lambda returns a status, not the answer; the answer travels in result, which stays 0 if
  // the lambda does not get to set it.
  InRoot("CdDrawingFormatVarState", [&] {
    int sketch = -1;
    result = IsFormatClass(TargetSketchParentClass(&sketch)) ? 1 : 0;
    return 0;
  });
  return result;
}

// A format sketch as the target regenerates that sketch alone. A sheet regenerates each of its
// sketches whose parent is a border or a block: of three sketches under parents of classes 170,
// 171 and 87, the first two. Any other target gives 1.
int CdDrawingFormatRegen() {
  return InRoot("CdDrawingFormatRegen", [&] {
    int sketch = -1;
    if (IsFormatClass(TargetSketchParentClass(&sketch))) return RegenSketch(sketch);
    if (!JgTargObj || !CdTargIsSheet()) return 1;
    JsObjHandle sheet = JgTargObj->handle;
    int count = 0;
    int* list = nullptr;
    if (CdDrawingObjListGet(kSketchClass, &sheet, &count, &list) != 0) return 1;
    for (int k = 0; k < count; ++k) {
      int parent = -1;
      if (CdObjGetParIdx(list[k], &parent) == 0 && parent >= 1 && IsFormatClass(OmBinObjClassIdx(Bin(), parent)))
        RegenSketch(list[k]);
    }
    // The list was allocated for this call and is released here; the loop above has no early
    // return that would pass this by.
    JkMemFree(&list);
    return 0;
  });
}

// Draws the sheet into a bitmap in the user's folder and returns the drawing status. The file name
// is fixed, so successive previews share one file. The path buffer must hold kCdPreviewPathBytes,
// and the third argument is ignored.
int CdDrawingPreview(int width, int height, int, JsObjHandle* sheet, char* path) {
  if (!sheet || !path) return DbErrLog(kDbErrNullArg, "CdDrawingPreview");
  return Guard("CdDrawingPreview", [&] {
    char folder[1024] = {};
    if (JkPathUserFiles(folder, sizeof(folder)) != 0) return 1;
    // The folder's own separator: a folder written with '/' takes '/'.
    std::string file = folder;
    const char sep = file.find('/') != std::string::npos ? '/' : '\\';
    // A separator is added only where the folder does not end in one: "C:/data" and "C:/data/"
    // both give "C:/data/preview.bmp".
    if (file.empty() || (file.back() != '\\' && file.back() != '/')) file += sep;
    file += kPreviewFile;
    // A path that the output cannot hold names another file: refused.
    if (file.size() >= static_cast<size_t>(kCdPreviewPathBytes))
      return DbErrLog(kDbErrInpStrLong, "CdDrawingPreview: path");
    double ext[4] = {};
    if (CdObjVarGet(sheet, kCdDwgVarPaper, ext) != 0) return 1;
    // The paper box widened by 20 on each side: {0, 420, 0, 297} becomes {-20, 440, -20, 317}.
    const double box[6] = {
        ext[0] - kPreviewMargin, ext[1] + kPreviewMargin, ext[2] - kPreviewMargin, ext[3] + kPreviewMargin, 0.0, 0.0};
    // Remembered because the drawing into the file may leave another slot active; it is activated
    // again only if it changed.
    const int slot = JgOm ? JgOm->activeSlot : -1;
    const int objects[1] = {sheet->idx};
    const int st = diOSRWireObj2File(width, height, objects, box, kPreviewMode, file.c_str());
    if (JgOm && slot >= 0 && JgOm->activeSlot != slot) OmBinSetActive(slot);
    // Filled in even when the drawing failed, so the caller must go by the returned status and not
    // by the path.
    JkStrCpy(path, file.c_str(), kCdPreviewPathBytes);
    return st;
  });
}

// The flag is only ever cleared, never set: it drops to 0 when the target is a sketch whose parent
// is a drawing view or a drawing. Under a border or a block it keeps its value, and a null or zero
// flag ends the call at once with 0.
int CdProfGeomTrans(int* flag) {
  if (!flag || !*flag) return 0;
  return Guard("CdProfGeomTrans", [&] {
    int sketch = -1;
    const int cls = TargetSketchParentClass(&sketch);
    if (cls == kViewClass || cls == kCdDrawingClass) *flag = 0;
    return 0;
  });
}
