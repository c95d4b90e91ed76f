// The sheet's traversals: one kind of content where it lives (the sheet's
// own groups, the active drawing, every drawing), the drawings, sketches
// and markup comments, the pick and blank walks through a sheet.
#include "sheet/CdSheetTrav.h"

#include <initializer_list>

#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "drawview/CdView3Geom.h"
#include "drawview/JsView3.h"
#include "feature/CdFolder.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "sheet/CdDrawing.h"
#include "sheet/CdDrawingTrav.h"
#include "sheet/CdSheet.h"
#include "sheet/CdViewWalk.h"

using Halvern::Tarvo::Db::SheetWalk::IntoViews;

namespace {

using R = JsSheet;

// Sends a caller's message to one kind of content of a sheet and decides where that content lives.
// Single passes it to the active drawing or, without one, to the sheet's own groups; All passes it
// to every drawing, the active one first, with the same fallback. Both run on a copy of the sheet
// record made by WithSheet. A status of 0 lets a walk go on and another value ends it, so a stop
// asked for by a callback also ends the combined walks, which chain the single ones in a fixed
// order.
JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

// The sheet's record, copied before anything is sent (a message may move
// it), handed to f.
template <class F>
int WithSheet(JsObjHandle* sheet, JsObjMsg* msg, const char* op, F f) {
  // op is the name of the exported function, so an error met in this shared helper is logged under
  // the traversal the caller used.
  if (!sheet || !msg) return DbErrLog(kDbErrNullArg, op);
  try {
    const R* r = CdSheetRec(sheet, 1);
    if (!r) return 1;
    const R copy = *r;
    return f(copy);
  } catch (...) {
    return DbErrCaught(op);
  }
}

// The groups are visited in the order given and the first status other than 0 ends the walk: with
// views before geometry, a stop in the views leaves the geometry unvisited.
int Own(std::initializer_list<int32_t> groups, JsObjMsg* msg) {
  for (int32_t g : groups)
    if (const int st = OmDocGrpMsgIdx(JgOm, Bin(), g, msg); st != 0) return st;
  return 0;
}

// The dimension group, then with the flag byte the views' associated
// dimensions.
int OwnDims(const R& r, JsObjMsg* msg) {
  if (const int st = Own({r.dimGrp}, msg); st != 0) return st;
  // The caller chooses through msg->flag, which must be set before the send; with 0 the views are
  // not entered.
  return msg->flag ? IntoViews(r.viewGrp, CdSheetViewAssocDimCb, msg) : 0;
}

// A single traversal: the active drawing's, else the sheet's own.
template <class F>
int Single(JsObjHandle* sheet, JsObjMsg* msg, const char* op, JfCdDrawingTrav trav, F own) {
  return WithSheet(sheet, msg, op, [&](const R& r) {
    // The drawing's walk replaces the sheet's own; the two are never combined.
    if (r.activeDwg >= 1) {
      JsObjHandle d{r.activeDwg, nullptr, 0};
      return trav(&d, msg);
    }
    return own(r);
  });
}

// An all-drawings traversal: every drawing, else the sheet's own.
template <class F>
int All(JsObjHandle* sheet, JsObjMsg* msg, const char* op, JfCdDrawingTrav trav, F own) {
  return WithSheet(sheet, msg, op, [&](const R& r) {
    int status = 0;
    // The return value says only whether the drawings were walked; the outcome is in status.
    // Testing status instead would send a clean walk, status 0, on into the sheet's own groups.
    if (CdSheetTravAllDrawings(&r, msg, trav, &status)) return status;
    return own(r);
  });
}

int RunAll(std::initializer_list<int (*)(JsObjHandle*, JsObjMsg*)> travs, JsObjHandle* sheet, JsObjMsg* msg) {
  for (auto t : travs)
    if (const int st = t(sheet, msg); st != 0) return st;
  return 0;
}

}  // namespace

int CdSheetTravGeom(JsObjHandle* s, JsObjMsg* msg) {
  return Single(s, msg, "CdSheetTravGeom", CdDrawingTravGeom, [&](const R& r) { return Own({r.geomGrp}, msg); });
}
int CdSheetTravDim(JsObjHandle* s, JsObjMsg* msg) {
  return Single(s, msg, "CdSheetTravDim", CdDrawingTravDim, [&](const R& r) { return OwnDims(r, msg); });
}
int CdSheetTravText(JsObjHandle* s, JsObjMsg* msg) {
  return Single(s, msg, "CdSheetTravText", CdDrawingTravText, [&](const R& r) { return Own({r.textGrp}, msg); });
}
int CdSheetTravHat(JsObjHandle* s, JsObjMsg* msg) {
  return Single(s, msg, "CdSheetTravHat", CdDrawingTravHat, [&](const R& r) { return Own({r.hatchGrp}, msg); });
}
int CdSheetTravSym(JsObjHandle* s, JsObjMsg* msg) {
  return Single(s, msg, "CdSheetTravSym", CdDrawingTravSym, [&](const R& r) { return Own({r.symGrp}, msg); });
}
int CdSheetTravView(JsObjHandle* s, JsObjMsg* msg) {
  return Single(s, msg, "CdSheetTravView", CdDrawingTravView, [&](const R& r) { return Own({r.viewGrp}, msg); });
}
int CdSheetTravGrp(JsObjHandle* s, JsObjMsg* msg) {
  return Single(s, msg, "CdSheetTravGrp", CdDrawingTravGrp, [&](const R& r) { return Own({r.grpGrp}, msg); });
}
int CdSheetTravTbl(JsObjHandle* s, JsObjMsg* msg) {
  return Single(s, msg, "CdSheetTravTbl", CdDrawingTravTbl, [&](const R& r) { return Own({r.tblGrp}, msg); });
}
int CdSheetTravLyr(JsObjHandle* s, JsObjMsg* msg) {
  // Layers are taken from the sheet itself even when a drawing is active.
  return WithSheet(s, msg, "CdSheetTravLyr", [&](const R& r) { return Own({r.layerGrp}, msg); });
}
int CdSheetTravEq(JsObjHandle* s, JsObjMsg* msg) {
  // Covers the sheet's own equations only; those of the drawings are reached through
  // CdSheetTravAllEq.
  return WithSheet(s, msg, "CdSheetTravEq", [&](const R& r) { return Own({r.eqnGrp}, msg); });
}
int CdSheetTravViewGeom(JsObjHandle* s, JsObjMsg* msg) {
  return Single(s, msg, "CdSheetTravViewGeom", CdDrawingTravViewGeom,
                [&](const R& r) { return IntoViews(r.viewGrp, CdSheetViewGeomCb, msg); });
}
int CdSheetTravViewDim(JsObjHandle* s, JsObjMsg* msg) {
  // Without a drawing, any status other than 0 from the views becomes 1, so a stop value is not
  // passed on here as CdSheetTravViewGeom does.
  return Single(s, msg, "CdSheetTravViewDim", CdDrawingTravViewDim,
                [&](const R& r) { return IntoViews(r.viewGrp, CdSheetViewDimCb, msg) != 0 ? 1 : 0; });
}
int CdSheetTravDrag(JsObjHandle* s, JsObjMsg* msg) {
  return Single(s, msg, "CdSheetTravDrag", CdDrawingTravDrag, [&](const R& r) {
    return Own({r.viewGrp, r.geomGrp}, msg);
  });
}
int CdClass90SubInq(JsObjHandle* s, JsObjMsg* msg) {
  return Single(s, msg, "CdClass90SubInq", CdDrawingTravSubRef, [](const R&) { return 0; });
}

// Returns 1 when the drawings were walked, with the outcome in *status, and 0 when the sheet does
// not qualify. In that case *status is left as it was and the caller falls back to the sheet's own
// content.
int CdSheetTravAllDrawings(const JsSheet* s, JsObjMsg* msg, JfCdDrawingTrav trav, int* status) {
  if (!s || !msg || !trav || !status) return DbErrLog(kDbErrNullArg, "CdSheetTravAllDrawings");
  if (s->activeDwg < 2 || s->dwgFolder < 2) return 0;
  // Copied before the first send, because s may point at a live record that a message can move.
  const int32_t active = s->activeDwg, folder = s->dwgFolder;
  JsObjHandle a{active, nullptr, 0};
  *status = trav(&a, msg);
  // A stop or failure in the active drawing ends the walk before the folder is listed.
  if (*status != 0) return 1;
  JsOmList list{};
  // Frees the list on each way out below, also when the listing fails or a drawing's walk throws.
  struct Free {
    JsOmList* l;
    ~Free() { JkMemFree(&l->array); }
  } free{&list};
  // A folder that cannot be listed leaves drawings unvisited: a failure.
  if (CdFolderGrpList(folder, &list) != 0) {
    *status = 1;
    return 1;
  }
  for (int k = 0; k < list.count; ++k) {
    // The active drawing has had its turn: with 10, 11 and 12 in the folder and 11 active, the
    // order is 11, 10, 12.
    if (list.array[k] == active) continue;
    JsObjHandle d{list.array[k], nullptr, 0};
    *status = trav(&d, msg);
    if (*status != 0) break;
  }
  // Also reached after a break; the 1 means only that the walk was taken, and *status holds the
  // reason it ended.
  return 1;
}

int CdSheetTravAllDim(JsObjHandle* s, JsObjMsg* msg) {
  return All(s, msg, "CdSheetTravAllDim", CdDrawingTravDim, [&](const R& r) { return OwnDims(r, msg); });
}
int CdSheetTravAllEq(JsObjHandle* s, JsObjMsg* msg) {
  return All(s, msg, "CdSheetTravAllEq", CdDrawingTravEq, [&](const R& r) { return Own({r.eqnGrp}, msg); });
}
int CdSheetTravAllGeom(JsObjHandle* s, JsObjMsg* msg) {
  return All(s, msg, "CdSheetTravAllGeom", CdDrawingTravGeom, [&](const R& r) { return Own({r.geomGrp}, msg); });
}
int CdClass90GrpMsg(JsObjHandle* s, JsObjMsg* msg) {
  return All(s, msg, "CdClass90GrpMsg", CdDrawingTravGrp, [&](const R& r) { return Own({r.grpGrp}, msg); });
}
int CdSheetTravAllHat(JsObjHandle* s, JsObjMsg* msg) {
  return All(s, msg, "CdSheetTravAllHat", CdDrawingTravHat, [&](const R& r) { return Own({r.hatchGrp}, msg); });
}
int CdSheetTravAllSym(JsObjHandle* s, JsObjMsg* msg) {
  return All(s, msg, "CdSheetTravAllSym", CdDrawingTravSym, [&](const R& r) { return Own({r.symGrp}, msg); });
}
int CdSheetTravAllTbl(JsObjHandle* s, JsObjMsg* msg) {
  return All(s, msg, "CdSheetTravAllTbl", CdDrawingTravTbl, [&](const R& r) { return Own({r.tblGrp}, msg); });
}
int CdSheetTravAllText(JsObjHandle* s, JsObjMsg* msg) {
  return All(s, msg, "CdSheetTravAllText", CdDrawingTravText, [&](const R& r) { return Own({r.textGrp}, msg); });
}
int CdSheetTravAllView(JsObjHandle* s, JsObjMsg* msg) {
  return All(s, msg, "CdSheetTravAllView", CdDrawingTravView, [&](const R& r) { return Own({r.viewGrp}, msg); });
}
int CdSheetTravAllViewGeom(JsObjHandle* s, JsObjMsg* msg) {
  return All(s, msg, "CdSheetTravAllViewGeom", CdDrawingTravViewGeom,
             [&](const R& r) { return IntoViews(r.viewGrp, CdSheetViewGeomCb, msg); });
}
int CdSheetTravAllViewDim(JsObjHandle* s, JsObjMsg* msg) {
  return All(s, msg, "CdSheetTravAllViewDim", CdDrawingTravViewDim,
             [&](const R& r) { return IntoViews(r.viewGrp, CdSheetViewDimCb, msg) != 0 ? 1 : 0; });
}
int CdSheetTravAllSubRef(JsObjHandle* s, JsObjMsg* msg) {
  // A sheet whose drawings are not walked answers 1 here, whereas CdClass90SubInq answers 0
  // without an active drawing.
  return All(s, msg, "CdSheetTravAllSubRef", CdDrawingTravSubRef, [](const R&) { return 1; });
}

int CdSheetTravDrawing(JsObjHandle* s, JsObjMsg* msg) {
  return WithSheet(s, msg, "CdSheetTravDrawing", [&](const R& r) {
    // Without an active drawing the sheet itself receives the message in place of the folder's
    // members.
    if (r.activeDwg < 1) return OmDocObjMsgIdx(JgOm, Bin(), s->idx, msg);
    return Own({r.dwgFolder}, msg);
  });
}

int CdSheetProfCb(JsObjHandle* obj, JsObjMsg* msg) {
  if (!obj || !obj->obj || !msg) return 0;
  // arg1 holds the caller's whole message, not plain data: the outer message finds views and
  // drawings, and this inner one is sent on to their sketches.
  auto* data = reinterpret_cast<JsObjMsg*>(msg->arg1);
  if (!data) return 0;
  switch (obj->obj->classId) {
    case kCdView3Class: return CdView3TravProf(obj, data);
    case kCdDrawingClass: return CdDrawingTravProf(obj, data);
    default: return 0;
  }
}

int CdSheetTravProf(JsObjHandle* s, JsObjMsg* data, int views, int drawings) {
  if (!s || !data) return DbErrLog(kDbErrNullArg, "CdSheetTravProf");
  try {
    // The handle is brought up to date before the walks use it; a failure is returned as it is.
    if (const int st = OmUpdHandle(s); st != 0) return st;
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    m.arg1 = reinterpret_cast<uintptr_t>(data);
    m.arg2 = reinterpret_cast<uintptr_t>(&CdSheetProfCb);
    // Views come first, and a status other than 0 there keeps the drawings from being visited.
    if (views)
      if (const int st = CdSheetTravView(s, &m); st != 0) return st;
    // drawings 0 is the wider choice: it takes all members of the drawing folder, while another
    // value takes the active drawing alone.
    if (!drawings) return CdSheetTravDrawing(s, &m);
    JsObjHandle active{-1, nullptr, 0};
    if (CdDrawingActiveGet(s, &active) != 0) return 1;
    return OmDocObjMsgIdx(JgOm, Bin(), active.idx, &m);
  } catch (...) {
    return DbErrCaught("CdSheetTravProf");
  }
}

int CdSheetTravExtraEnt(JsObjHandle* s, JsObjMsg* msg, int activeOnly) {
  return WithSheet(s, msg, "CdSheetTravExtraEnt", [&](const R& r) {
    if (activeOnly) {
      if (r.activeDwg < 1) return 0;
      JsObjHandle d{r.activeDwg, nullptr, 0};
      return CdDrawingTravExtraEnt(&d, msg);
    }
    int status = 0;
    // As in All, the return value decides whether status is the answer; a status of 0 after a full
    // walk must not lead to a second visit of the active drawing below.
    if (CdSheetTravAllDrawings(&r, msg, CdDrawingTravExtraEnt, &status)) return status;
    // Active index 5 without a folder gets here, because the walk over all drawings needs both;
    // drawing 5 is then visited by itself.
    if (r.activeDwg < 1) return 0;
    // A single drawing: the walk over all drawings is not taken.
    JsObjHandle d{r.activeDwg, nullptr, 0};
    return CdDrawingTravExtraEnt(&d, msg);
  });
}

// Geometry is offered before the views, so a stop in the geometry means the views are not asked.
int CdSheetChnPick(JsObjHandle* s, JsObjMsg* msg) { return RunAll({CdSheetTravGeom, CdSheetTravView}, s, msg); }

int CdSheetBlankTrav(JsObjHandle* s, JsObjMsg* msg, int whole) {
  if (!s || !msg) return DbErrLog(kDbErrNullArg, "CdSheetBlankTrav");
  // Both lists name the same eight kinds in the same order, for all drawings or for the active
  // one. A kind added to one belongs in the other too, or whole and partial walks would cover
  // different content.
  const int st = whole ? RunAll({CdSheetTravAllGeom, CdSheetTravAllDim, CdSheetTravAllText, CdSheetTravAllHat,
                                 CdSheetTravAllSym, CdClass90GrpMsg, CdSheetTravAllView, CdSheetTravAllTbl},
                                s, msg)
                       : RunAll({CdSheetTravGeom, CdSheetTravDim, CdSheetTravText, CdSheetTravHat, CdSheetTravSym,
                                 CdSheetTravGrp, CdSheetTravView, CdSheetTravTbl},
                                s, msg);
  if (st != 0) return st;
  // The last argument is turned round on purpose of its meaning: whole passes 0, which makes
  // CdSheetTravProf take all the drawings, and otherwise 1 limits it to the active one.
  if (const int p = CdSheetTravProf(s, msg, 1, whole ? 0 : 1); p != 0) return p;
  // The extra entities come last, again for the active drawing only unless whole is set.
  return CdSheetTravExtraEnt(s, msg, whole ? 0 : 1);
}

int CdCompCollectCb(JsObjHandle* obj, JsObjMsg* msg) {
  if (!obj || !obj->obj || !msg || obj->obj->classId != kCdClsComp) return 0;
  // The list belongs to the sender of the message, who also frees it; without one the object is
  // passed over.
  auto* list = reinterpret_cast<JsOmList*>(msg->arg1);
  if (!list) return 0;
  // Unlike the equation list, nothing is searched first: a component reached twice is listed
  // twice. A failed append gives 1.
  return OmAddToList(list, obj->idx) != 0 ? 1 : 0;
}
