// The making of a drawing's border and blocks, the border's attribute
// record, and the drawing's message 31 that files them in its groups.
#include "sheet/CdDrawingFmt.h"

#include <cstring>

#include "access/CdObjLink.h"
#include "annotobj/CdGroup2.h"
#include "common/DbClasses.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "sheet/CdDrawing.h"
#include "sheet/CdSheet.h"
#include "sheet/SheetGuard.h"
#include "sketch/CdProf.h"

using Halvern::Tarvo::Db::Sheet::Guard;

namespace {

constexpr int kMsgBorderSketch = 1814;  // the default name of a border's sketch
constexpr int kMsgBlockSketch = 1815;   // of a block's sketch, by kind: 1815 to 1817
constexpr int kMsgOtherSketch = 1818;   // of a block of another kind
constexpr int kSheetClass = 90;

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }
const char* Label(int n) { return JkMsg(JkDbMsgID(), n); }

// Deletes what a failed making left, newest first.
struct Undo {
  // Slot 0 holds the sketch and slot 1 the border or block record; -1 means not made yet.
  int made[2] = {-1, -1};
  bool keep = false;
  ~Undo() {
    if (keep) return;
    // Runs from slot 1 down, so the record that names the sketch is deleted before the sketch
    // itself.
    for (int k = 1; k >= 0; --k)
      if (made[k] >= 1) OmDocNetDelIdx(JgOm, Bin(), made[k]);
  }
};

// Adds the record, files it in the drawing and makes it its sketch's
// parent.
int AddFmt(void* rec, int size, int cls, int sketch, JsObjHandle* drawing, JsObjHandle* out, Undo& undo) {
  // The last part of making a border or block. The caller has already put the sketch into
  // undo.made[0], so a failure at any step here removes both objects when the caller's Undo goes
  // out of scope.
  JsOmAddHead head{};
  head.record = rec;
  head.reqIdx = -1;
  head.size = size;
  head.classWord = OmClassWord(static_cast<uint16_t>(cls), 0);
  int idx = -1;
  // An index below 1 counts as a failure even when the status is 0, since the later steps need a
  // real object.
  if (OmDocObjAdd(JgOm, Bin(), &head, &idx) != 0 || idx < 1) return 1;
  // Noted at once, so a failure in filing or linking also deletes the new record.
  undo.made[1] = idx;
  JsObjHandle h{idx, nullptr, 0};
  if (CdObjAddTo(&h, drawing) != 0) return 1;
  JsObjHandle sk{sketch, nullptr, 0};
  if (CdObjSetPar(&sk, &h) != 0) return 1;
  // Set only after the last step that can fail; from here on the objects stay. The handle is
  // filled in after this, so a caller whose call failed keeps {-1}.
  undo.keep = true;
  *out = JsObjHandle{idx, nullptr, 0};
  return 0;
}

// The drawing a new block goes on: the active drawing of the target's
// sheet.
int TargetDrawing(JsObjHandle* drawing) {
  if (!JgTargObj || JgTargObj->handle.idx < 1) return DbErrLog(kDbErrNoTarget, "CdDrawingBlockCreate");
  int sheet = JgTargObj->handle.idx;
  // A target that is itself a sheet is used as it stands. For another class the index is replaced
  // by that of its parent sheet, and a target without one fails.
  if (OmBinObjClassIdx(Bin(), sheet) != kSheetClass && CdDrawingGetShtPar(sheet, &sheet) != 0) return 1;
  JsObjHandle sh{sheet, nullptr, 0};
  if (CdDrawingActiveGet(&sh, drawing) != 0 || drawing->idx < 1) return 1;
  // The class is checked as well, so the index handed out is that of a drawing.
  return OmBinObjClassIdx(Bin(), drawing->idx) == kCdDrawingClass ? 0 : 1;
}

}  // namespace

int CdDrawingBorderCreate(const JsDrawingBorderAt* at, JsObjHandle* drawing, JsObjHandle* handle) {
  // The handle is reset before the arguments are checked, so it reads {-1} after every failure, a
  // null argument included.
  if (handle) *handle = JsObjHandle{-1, nullptr, 0};
  if (!at || !drawing || !handle) return DbErrLog(kDbErrNullArg, "CdDrawingBorderCreate");
  return Guard("CdDrawingBorderCreate", [&] {
    JsDrawingBorder r{};
    JkStrCpy(r.name, at->name, sizeof(r.name));
    r.frame = at->frame;
    // Without a frame the remaining attributes stay zero and the sketch gets no lines; the border
    // still exists with its name and an empty sketch.
    if (r.frame) {
      r.setting = at->setting;
      r.centreMarks = at->centreMarks;
      r.zones = at->zones;
      r.zonesH = at->zonesH;
      r.zonesV = at->zonesV;
      std::memcpy(r.margin, at->margin, sizeof(r.margin));
      r.trimMarks = at->trimMarks;
    }
    r.owner = -1;
    Undo undo;
    // The sketch is made before the record is added, because the record stores the sketch's index.
    if (CdProfCreate(Label(kMsgBorderSketch), 0, 0, &r.sketch) != 0) return 1;
    undo.made[0] = r.sketch;
    if (r.frame) {
      double paper[4] = {};
      // The border lines are laid out from the drawing's paper values, so a drawing whose paper
      // cannot be read gets no framed border, and the sketch just made is deleted again.
      if (CdObjVarGet(drawing, kCdDwgVarPaper, paper) != 0) return 1;
      JsObjHandle sk{r.sketch, nullptr, 0};
      if (CdDrawingBorderLines(paper, at, &sk) != 0) return 1;
    }
    return AddFmt(&r, sizeof(r), kCdDrawingBorderClass, r.sketch, drawing, handle, undo);
  });
}

// Turns a border's record back into the attributes that CdDrawingBorderCreate takes. The output is
// cleared before the border is tested, so a failed read leaves zeros and not old values.
int CdDrawingBorderAtGet(JsObjHandle* border, JsDrawingBorderAt* at) {
  if (!at) return DbErrLog(kDbErrNullArg, "CdDrawingBorderAtGet");
  *at = JsDrawingBorderAt{};
  if (!border) return DbErrLog(kDbErrNullArg, "CdDrawingBorderAtGet");
  return Guard("CdDrawingBorderAtGet", [&] {
    if (OmBinObjClassErr(Bin(), border, kCdDrawingBorderClass) != 0) return 1;
    if (!border->obj->record || border->obj->size < static_cast<int>(sizeof(JsDrawingBorder)))
      return DbErrLog(kDbErrBadArg, "CdDrawingBorderAtGet: short record");
    const auto& r = *static_cast<const JsDrawingBorder*>(border->obj->record);
    JkStrCpy(at->name, r.name, sizeof(at->name));
    at->frame = r.frame;
    std::memcpy(at->margin, r.margin, sizeof(at->margin));
    at->setting = r.setting;
    at->centreMarks = r.centreMarks;
    at->zones = r.zones;
    // The zone counts are handed out only while zones are on. A record with zones 0 and zonesH 4
    // therefore gives zonesH 0, from the clearing above.
    if (r.zones) {
      at->zonesH = r.zonesH;
      at->zonesV = r.zonesV;
    }
    at->trimMarks = r.trimMarks;
    return 0;
  });
}

int CdDrawingBlockCreate(const char* name, int kind, JsObjHandle* handle) {
  if (handle) *handle = JsObjHandle{-1, nullptr, 0};
  if (!name || !handle) return DbErrLog(kDbErrNullArg, "CdDrawingBlockCreate");
  return Guard("CdDrawingBlockCreate", [&] {
    JsObjHandle drawing{-1, nullptr, 0};
    // The drawing is found before anything is made, so a missing target leaves nothing to undo.
    if (TargetDrawing(&drawing) != 0) return 1;
    JsDrawingBlock r{};
    JkStrCpy(r.name, name, sizeof(r.name));
    r.kind = static_cast<uint8_t>(kind);
    r.owner = -1;
    // The three known kinds select their own label by adding the kind to 1815, so kind 2 gives
    // 1817; a kind outside the range gets 1818.
    const int label = kind >= kCdBlockTitle && kind <= kCdBlockCodeList ? kMsgBlockSketch + kind : kMsgOtherSketch;
    Undo undo;
    if (CdProfCreate(Label(label), 0, 0, &r.sketch) != 0) return 1;
    undo.made[0] = r.sketch;
    return AddFmt(&r, sizeof(r), kCdDrawingBlockClass, r.sketch, &drawing, handle, undo);
  });
}

namespace {
// The member into the group of the owner's field (made when it holds none);
// the field as before on a failure.
int AddToGroup(JsObjHandle* owner, JsObjHandle* member, int32_t* field) {
  // The group index is changed in a local variable and stored only after success.
  int group = *field;
  if (OmDocGrpAddTo(JgOm, Bin(), owner, member, &group) != 0) return 1;
  *field = group;
  return 0;
}
}  // namespace

// Answers with the address of a field in the owner's record, so the caller can both read the group
// and store a new one. The address is good only as long as the record pointer it was built from.
// Classes without a case of their own fall to the geometry group.
int32_t* CdContentGrpOf(const JsCdContentGrps& g, int cls) {
  switch (cls) {
    case kCdClsDim: return g.dim;
    case kCdClsText: return g.text;
    case kCdClsHatch: return g.hatch;
    case kCdClsSymbol: return g.sym;
    case kCdClsView: return g.view;
    case kCdClsGroup2: return g.grp2d;
    case kCdClsDrawTable: return g.tbl;
    default: return g.geom;
  }
}

int CdDrawingAddFmtMsg(JsObjHandle* drawing, JsObjMsg* msg) {
  auto* member = msg ? reinterpret_cast<JsObjHandle*>(msg->arg1) : nullptr;
  if (!drawing || !member) return DbErrLog(kDbErrNullArg, "drawing method 31");
  return Guard("drawing method 31", [&] {
    // Updating the member's handle comes first, because the choice of group reads its class
    // through obj.
    if (OmUpdHandle(member) != 0) return 1;
    const int cls = member->obj->classId;
    JsDrawing* r = CdDrawingRec(drawing, 0);
    // A missing record is noted as an error item and ends the message before anything is touched.
    if (!r) {
      OmErrAddItem(drawing, msg);
      return 1;
    }
    if (OmDocObjTouch(JgOm, Bin(), drawing) != 0) return 1;
    // Fetched again after the touch, because the field addresses taken below must point into the
    // record as it is now.
    r = CdDrawingRec(drawing, 0);
    int32_t* field = nullptr;
    // Borders and blocks are sorted out here because CdContentGrpOf does not know them and would
    // file them with the geometry.
    if (cls == kCdDrawingBorderClass || cls == kCdDrawingBlockClass) {
      field = cls == kCdDrawingBorderClass ? &r->borderGrp : &r->blockGrp;
    } else {
      const JsCdContentGrps g{&r->geomGrp, &r->dimGrp,  &r->textGrp, &r->hatchGrp,
                              &r->symGrp,  &r->viewGrp, &r->grp2d,   &r->tblGrp};
      field = CdContentGrpOf(g, cls);
    }
    return AddToGroup(drawing, member, field);
  });
}

int CdSheetAddToMsg(JsObjHandle* sheet, JsObjMsg* msg) {
  auto* member = msg ? reinterpret_cast<JsObjHandle*>(msg->arg1) : nullptr;
  if (!sheet || !member) return DbErrLog(kDbErrNullArg, "sheet method 31");
  return Guard("sheet method 31", [&] {
    if (OmUpdHandle(member) != 0) return 1;
    JsSheet* r = CdSheetRec(sheet, 1);
    if (!r) return 1;
    // With an active drawing the message goes on to it unchanged, and the drawing's own method 31
    // picks the group. The sheet's groups receive members only while no drawing is active.
    if (r->activeDwg >= 1) {
      JsObjHandle dwg{r->activeDwg, nullptr, 0};
      return OmDocObjMsg(JgOm, Bin(), &dwg, msg);
    }
    // Only this branch changes the sheet's record, so the touch is not needed when the drawing
    // takes the member.
    if (OmDocObjTouch(JgOm, Bin(), sheet) != 0) return 1;
    r = CdSheetRec(sheet, 1);
    // The sheet's grpGrp takes the place that grp2d has in a drawing, so the same class table
    // serves both records.
    const JsCdContentGrps g{&r->geomGrp, &r->dimGrp,  &r->textGrp, &r->hatchGrp,
                            &r->symGrp,  &r->viewGrp, &r->grpGrp,  &r->tblGrp};
    return AddToGroup(sheet, member, CdContentGrpOf(g, member->obj->classId));
  });
}
