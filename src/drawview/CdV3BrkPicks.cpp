// The smart points of a view picked again after a regeneration: a
// broken-out view's definition points on its base view's frame, its
// section input evaluated again, its section definition points and
// direction point; a cropped view's crop points. Each runs inside a smart
// region on the view's association table.
#include <memory>
#include <vector>

#include "access/ActiveSlotScope.h"
#include "access/CdObjVar.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "drawview/CdV3AssTbl.h"
#include "drawview/CdV3BrkPntLoc.h"
#include "drawview/CdV3UpdDpnd.h"
#include "drawview/DrawViewHooks.h"
#include "drawview/JsView3.h"
#include "input/InpDataCopy.h"
#include "input/InpEval.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "sheet/CdSmrtRgn.h"
#include "sketch/CdSmrtpnt.h"
#include "drawview/CdV3Names.h"

using Halvern::Tarvo::Db::ActiveSlotScope;

namespace {

constexpr int kSlotInput = 0;      // the bin an evaluation works in
constexpr int kSlotDrawing = 4;    // the drawing bin
constexpr int kVarOwnerView = 66;  // an object's owner view
constexpr int kVarSectInput = 261;
constexpr int kSectByObject = 1;  // a broken-out view's option: its section by an object
constexpr int kSectDefMin = 4;    // members of a section definition group
// Smart constraint kinds that refer to another smart object.
constexpr int kCnsOnSmrt6 = 6, kCnsOnSmrt7 = 7, kCnsOnSmrt8 = 8;

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }
int ClassOf(int idx) { return idx >= 1 ? OmBinObjClassIdx(Bin(), idx) : -1; }

int NoService(const char* what) { return DbErrLog(kDbErrNoService, what); }

std::vector<int> Members(int group) {
  std::vector<int> out;
  int n = 0;
  int* m = nullptr;
  if (group >= 1 && OmDocGrpList(JgOm, Bin(), group, &n, &m) == 0 && m) out.assign(m, m + n);
  JkMemFree(&m);
  return out;
}

// The smart region open for the length of a scope: on the caller's table
// when it is the view's, else on one built for the view; closed at the end.
class Region {
 public:
  Region(JsV3AssTbl* tbl, int view) {
    JsObjHandle v{view, nullptr, 0};
    st_ = tbl && static_cast<int>(tbl->view) == view ? CdSmrtRgnSet(tbl) : CdSmrtRgnInit(&v);
    open_ = st_ == 0;
  }
  ~Region() {
    if (open_) CdSmrtRgnClean();
  }
  Region(const Region&) = delete;
  Region& operator=(const Region&) = delete;
  int status() const { return st_ != 0 ? 1 : 0; }

 private:
  int st_ = 0;
  bool open_ = false;
};

// The view's frame: its origin on the sheet and its scale.
bool Frame(int view, double origin[3], double* scale) {
  JsObjHandle v{view, nullptr, 0};
  const JsView3* r = ClassOf(view) == kCdView3Class ? CdView3Rec(&v, 0) : nullptr;
  if (!r) return false;
  for (int k = 0; k < 3; ++k) origin[k] = r->origin[k];
  *scale = r->scale;
  return true;
}

// Every smart point of the list takes the view's frame.
int SetFrames(const std::vector<int>& pts, int view) {
  double origin[3] = {}, scale = 1.0;
  if (!Frame(view, origin, &scale)) return DbErrLog(kDbErrBadArg, "the frame of a view");
  for (int p : pts) {
    if (ClassOf(p) != kCdClsSmrtpnt) continue;
    JsObjHandle h{p, nullptr, 0};
    if (CdSmrtpntSetFrame(&h, origin, scale) != 0) return 1;
  }
  return 0;
}

int Regen(int obj) {
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodRegen);
  return OmDocObjMsgIdx(JgOm, Bin(), obj, &m) != 0 ? 1 : 0;
}

int RegenGroup(int group) {
  JsObjHandle g{group, nullptr, 0};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodRegen);
  return OmDocGrpMsg(JgOm, Bin(), &g, &m) != 0 ? 1 : 0;
}

// Whether a smart point hangs on another smart object.
bool OnSmartObject(int pnt) {
  JsObjHandle h{pnt, nullptr, 0};
  auto data = std::make_unique<JsSmrtpntData>();
  double frame[3] = {};
  if (ClassOf(pnt) != kCdClsSmrtpnt || CdSmrtpntGetSmtPt(&h, 0, 0, frame, data.get()) != 0) return false;
  for (int k = 0; k < data->count && k < 2; ++k) {
    const JsSmrtcnsData& c = data->cns[k];
    if ((c.kind == kCnsOnSmrt6 || c.kind == kCnsOnSmrt7) && c.entity < 1) return true;
    if (c.kind == kCnsOnSmrt8 && (c.subKind == 5 || c.subKind == 6)) return true;
  }
  return false;
}

// The section input evaluated again; an evaluated object of the same view
// is copied into the drawing bin and becomes the view's section input.
int ReevalSectInput(JsObjHandle* view, int input) {
  if (input < 1) return 0;
  int copy = -1;
  if (CdDataEvalInput(input, &copy) != 0 || copy < 1) return 1;
  int owner = -1, st = 0;
  {
    ActiveSlotScope in(kSlotInput);
    JsObjHandle c{copy, nullptr, 0};
    if (CdObjVarGet(&c, kVarOwnerView, &owner) != 0) owner = -1;
  }
  if (owner == view->idx) {
    int fresh = -1;
    st = CdCopyData(kSlotInput, copy, kSlotDrawing, &fresh) != 0 || CdObjVarSet(view, kVarSectInput, &fresh) != 0;
    if (st != 0 && ClassOf(fresh) >= 0) OmDocNetDelIdx(JgOm, Bin(), fresh);
  }
  if (JsObjBin* b = JgOm->bins[kSlotInput]) OmDocNetDelIdx(JgOm, b, copy);
  return st != 0 ? 1 : 0;
}

}  // namespace

int CdV3BrkSectRegenPicks(JsObjHandle* view, int base, JsV3AssTbl* tbl) {
  if (!view) return DbErrLog(kDbErrNullArg, "CdV3BrkSectRegenPicks");
  const JsView3* r = CdView3Rec(view, 0);
  if (!r || r->type != kCdV3TypeBrkOut) return 0;
  if (base < 0) base = r->base;
  if (base < 1) return 0;
  const JsView3 rec = *r;
  try {
    if (rec.base == base && rec.defGrp >= 1) {
      if (SetFrames(Members(rec.defGrp), base) != 0) return 1;
      Region rgn(tbl, base);
      if (rgn.status() != 0 || RegenGroup(rec.defGrp) != 0) return 1;
    }
    if (rec.opt37 == 0 && ReevalSectInput(view, rec.obj896) != 0) return 1;
    if (rec.opt37 != kSectByObject) return SetFrames(Members(rec.grp7), view->idx);
    if (rec.obj900 != base) return 0;
    if (CdV3RegenSectDefPts(view->idx, rec.defGrp, tbl) != 0) return 1;
    if (!JgCdV3DpndCalls.brkSectDirPt) return NoService("CdV3BrkSectRegenPicks: the direction point");
    return JgCdV3DpndCalls.brkSectDirPt(view) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdV3BrkSectRegenPicks");
  }
}

int CdV3RegenSectDefPts(int view, int group, JsV3AssTbl* tbl) {
  JsObjHandle v{view, nullptr, 0};
  if (ClassOf(view) != kCdView3Class) return DbErrLog(kDbErrBadArg, "CdV3RegenSectDefPts: not a view");
  try {
    const std::vector<int> pts = Members(group);
    if (static_cast<int>(pts.size()) < kSectDefMin)
      return DbErrLog(kDbErrBadArg, "CdV3RegenSectDefPts: fewer than 4 definition points");
    const bool broken = CdV3HasBrk(&v) == 1;
    Region rgn(tbl, view);
    if (rgn.status() != 0) return 1;
    std::vector<int> again;
    for (size_t n = 0; n < pts.size(); ++n) {
      if (n == 2 || n == 3 || ClassOf(pts[n]) != kCdClsSmrtpnt) continue;
      JsObjHandle p{pts[n], nullptr, 0};
      if (SetFrames({pts[n]}, view) != 0 || (broken && CdV3BrkSmtPntOrgLoc(&v, &p) != 0) || Regen(pts[n]) != 0)
        return 1;
      if (OnSmartObject(pts[n])) again.push_back(pts[n]);
    }
    for (int p : again)
      if (Regen(p) != 0) return 1;
    return 0;
  } catch (...) {
    return DbErrCaught("CdV3RegenSectDefPts");
  }
}

int CdV3RegenCropPts(JsObjHandle* view) {
  if (!view) return DbErrLog(kDbErrNullArg, "CdV3RegenCropPts");
  try {
    if (CdV3HasCrop(view) != 1) return 0;
    const JsView3* r = CdView3Rec(view, 0);
    if (!r) return 1;
    const std::vector<int> pts = Members(r->defGrp);
    if (SetFrames(pts, view->idx) != 0) return 1;
    for (int p : pts)
      if (ClassOf(p) == kCdClsSmrtpnt && Regen(p) != 0) return 1;
    return 0;
  } catch (...) {
    return DbErrCaught("CdV3RegenCropPts");
  }
}
