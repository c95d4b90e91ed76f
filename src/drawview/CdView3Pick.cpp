// The drawing view's pick pass (message 25, arg1 the pick record): the
// view on the pick path, its lists offered group by group under the
// record's filter codes (only those the view shows), a shaded view through
// its component, the whole view through the record's own test, and its
// sketches; what the view pushed comes off on every path.
#include <cstdint>

#include "access/CdObjLink.h"
#include "access/CdTarg.h"
#include "access/CdVersion.h"
#include "common/DbMsg.h"
#include "core/JkScope.h"
#include "disp/DispPubVars.h"
#include "display/CdDispState.h"
#include "drawview/CdV3Names.h"
#include "drawview/CdView3Glob.h"
#include "drawview/CdView3Msg.h"
#include "drawview/DrawViewHooks.h"
#include "drawview/JsView3.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMsg.h"
#include "pick/CdLayer.h"
#include "pick/CdPickPush.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"
#include "settings/DbPartSettings.h"
#include "drawview/CdV3BBox.h"

namespace {

using R = JsView3;
// The status by which a group or component reports a hit. It is non-zero, so unless the record's
// test replaces it, it also ends the chain of groups.
constexpr int kHit = 99999;
constexpr int kTableTrav = 1;  // the pick record's filter table
constexpr int kVersionViewBox = 1800;
constexpr uint8_t kHeaderMarked = 0x20;  // header flag bit 5: not offered unless everything is picked
constexpr uint8_t kStateBlanked = 254;
constexpr int kVersionState = 1340;
// Filter codes.
constexpr int kFiltGeom = 69;
constexpr int kFiltSketch = 70;
constexpr int kFiltText = 76;
constexpr int kFiltDim = 77;
constexpr int kFiltSym = 123;
constexpr int kFiltBrk = 182;

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

// A line type of 255 marks a category that isn't drawn, and what isn't drawn isn't offered.
bool Drawn(const R& r, int cat) { return r.lines[cat].lineType != 255; }
// The sign bit decides: 127 is not hidden, while 128 to 255 turn negative and are. The blanked
// state 254 becomes -2 and so counts as hidden too.
bool Hidden(const R& r) { return static_cast<int8_t>(r.dispState) < 0; }
bool Shaded(const R& r) { return r.dispMode == 2 || r.dispMode == 3; }

// One pick on one view. Run decides whether the view takes part, puts it on the pick path, and
// offers its lists through Group and Component, which call the record's test on a hit. Every step
// works on r, a copy of the view's record, so changes made to the record during the pick don't
// alter which lists are offered. The destructor takes the view off the path, so an early return or
// an exception needs no step of its own.
struct Pass {
  JsObjHandle* h;
  JsObjMsg* msg;
  JsPickRec* rec;
  YeDispPubVars* dv;
  const uint8_t* filt;
  R r;
  bool dependent;
  bool pushed = false;
  int c0 = 0, c1 = 0;  // the pick counters at the push

  ~Pass() { Pop(); }
  void Push() {
    // The counters are kept from before the lists are asked; HitAdded compares with them to tell
    // whether anything was added since.
    c0 = dv->pickCount[0];
    c1 = dv->pickCount[1];
    pushed = CdPickPathPut(rec, h->idx, c0, c1, true);
  }
  void Pop() {
    // Taken off only if the put succeeded, and the mark is then cleared, so a second Pop does
    // nothing.
    if (pushed) CdPickPathTake(rec);
    pushed = false;
  }
  bool HitAdded() const { return dv->pickCount[0] != c0 || dv->pickCount[1] != c1; }
  int Test() { return rec->test ? rec->test(h, msg) : 0; }

  // One group under its filter code: older documents clear the display's
  // current object while a numbered view's group is asked (unless keep);
  // a hit goes to the record's test but for a numbered view in a window
  // pick.
  int Group(int group, int code, int st, bool keep = false) {
    // A status already set passes straight through, which lets Lists chain its calls without
    // testing each one. With no filter table no group is offered at all.
    if (st != 0 || group < 1 || !filt || !filt[code]) return st;
    // All four must hold: an older document, an independent view, a sequence number other than 0,
    // and no request to keep.
    const bool clear = MacQaVersionIsLessThan(kVersionViewBox) && !dependent && r.seq != 0 && !keep;
    JkValueSet<int32_t> current(&dv->curObject, clear ? 0 : dv->curObject);
    JsObjHandle g{group, nullptr, 0};
    st = OmDocGrpMsg(JgOm, Bin(), &g, msg);
    if (st != kHit) return st;
    // Here the hit itself goes back without the record's test, and as a non-zero status it keeps
    // the groups after it from being asked.
    if (r.seq != 0 && (dv->pickMode == 1 || dv->pickMode == 2)) return st;
    // The test's answer replaces the hit: 0 lets the following groups be asked as well, anything
    // else ends the chain.
    return Test();
  }

  // A shaded view: its component over a copy of the record, with the
  // explode switch from the view's state byte.
  int Component(int st) {
    if (st != 0 || r.comp < 1) return st;
    // The component gets its own message and record, so what it writes into the record's fields
    // stays in the copy. The test afterwards runs with the original ones.
    JsPickRec copy = *rec;
    JsObjMsg m = *msg;
    m.arg1 = reinterpret_cast<uintptr_t>(&copy);
    JkValueSet<int> explode(&JgCdDispExplode, r.state577);
    st = OmDocObjMsgIdx(JgOm, Bin(), r.comp, &m);
    return st == kHit ? Test() : st;
  }

  // The order matters, as the first status other than 0 silences every group after it. A shaded
  // view offers its component in place of the line lists; dimensions, labels, points and the
  // associated groups follow in both cases.
  int Lists(bool keep) {
    int st = Group(r.brkGrp, kFiltBrk, 0, keep);
    if (Shaded(r)) {
      st = Component(st);
    } else {
      // A hidden list needs both this switch and its own category drawn, so one of them alone
      // offers nothing.
      const bool hid = r.hiddenLines != 0;
      if (Drawn(r, kCdV3CatVisible))
        for (int g : {r.grp1, r.grp16, r.grp18, r.grp2}) st = Group(g, kFiltGeom, st, keep);
      if (Drawn(r, kCdV3CatList4)) st = Group(r.grp4, kFiltGeom, st, keep);
      if (hid && Drawn(r, kCdV3CatHidden)) st = Group(r.grp3, kFiltGeom, st, keep);
      if (hid && Drawn(r, kCdV3CatHidList5)) st = Group(r.grp5, kFiltGeom, st, keep);
      if (r.showThreads) {
        if (Drawn(r, kCdV3CatThread)) st = Group(r.grp6, kFiltGeom, st, keep);
        if (hid && Drawn(r, kCdV3CatHidThread)) st = Group(r.grp14, kFiltGeom, st, keep);
        if (Drawn(r, kCdV3CatThreadEnd)) st = Group(r.grp21, kFiltGeom, st, keep);
        if (hid && Drawn(r, kCdV3CatHidThreadEnd)) st = Group(r.grp22, kFiltGeom, st, keep);
      }
      if (r.showCenterLines) {
        st = Group(r.grp8, kFiltDim, st, keep);
        st = Group(r.grp9, kFiltDim, st, keep);
        if (hid) {
          st = Group(r.grp13, kFiltDim, st, keep);
          st = Group(r.grp12, kFiltDim, st, keep);
        }
      }
      if (r.showBendLines) {
        if (Drawn(r, kCdV3CatBend)) {
          st = Group(r.grp19, kFiltGeom, st, keep);
          st = Group(r.grp23, kFiltDim, st, keep);
        }
        if (hid && Drawn(r, kCdV3CatHidBend)) {
          st = Group(r.grp20, kFiltGeom, st, keep);
          st = Group(r.grp24, kFiltDim, st, keep);
        }
      }
      if (r.show3DCurves) {
        if (Drawn(r, kCdV3Cat3DCurve)) {
          st = Group(r.grp10, kFiltGeom, st, keep);
          st = Group(r.grp15, kFiltGeom, st, keep);
        }
        if (hid && Drawn(r, kCdV3CatHid3DCurve)) st = Group(r.grp11, kFiltGeom, st, keep);
      }
      if (r.show3DAnno) st = Group(r.grp17, kFiltText, st, keep);
      if (r.showWeldBeads) st = Group(r.grp26, kFiltSym, st, keep);
      if (Drawn(r, kCdV3CatList27)) st = Group(r.grp27, kFiltGeom, st, keep);
    }
    if (r.showDim) st = Group(r.dimGrp, kFiltDim, st, keep);
    if (r.showPmi) {
      st = Group(r.pmiDimGrp, kFiltDim, st, keep);
      st = Group(r.pmiSymGrp, kFiltSym, st, keep);
    }
    // Labels are left out only when the view is dependent and the record asks for none from such
    // views.
    if (!dependent || !rec->noDepLabels) st = Group(r.labelGrp, kFiltText, st, keep);
    if (r.show3DPoints) st = Group(r.pnt3Grp, kFiltGeom, st, keep);
    st = Group(r.assocEntGrp, kFiltGeom, st, keep);
    return Group(r.assocDimGrp, kFiltDim, st, keep);
  }

  int LimFilter() { return CdV3VuLimFilter(h); }
  bool InLimits() {
    // Pick mode 8 takes the view without testing the point against its limits.
    if (dv->pickMode == 8) return true;
    return CdV3TestLimPickPnt(h) != 0;
  }

  // The checks up to the push refuse the view with 0, which tells the caller to go on elsewhere.
  // After it the view answers by its lists or its box, and its sketches are asked only if that
  // gave nothing.
  int Run() {
    // A sketch target inside another view keeps the pick to itself.
    if (CdTargIsProf() && JgTargObj) {
      JsObjHandle parent{-1, nullptr, 0};
      // A sketch whose parent is this view, or isn't a view, doesn't stop the pick.
      if (CdObjGetPar(&JgTargObj->handle, &parent) == 0 && parent.idx >= 1 &&
          OmBinObjClassIdx(Bin(), parent.idx) == kCdView3Class && parent.idx != h->idx)
        return 0;
    }
    int frozen = 0, visible = 0;
    // A layer query that fails counts as not shown. A non-zero echo still lets the view through on
    // the next line.
    const bool shown = CdLayerFrozenVisible(r.layer, kCdLyrFvRead, &frozen, &visible) == 0 && !frozen && visible;
    if (!shown && r.echo == 0) return 0;
    if (!rec->pickAll && (h->obj->flags & kHeaderMarked)) return 0;
    // Being hidden isn't enough to refuse a view. With both globals off, a dependent view in state
    // 200 is refused, but in state 254 it goes on, and an independent unshaded view goes on in
    // either state.
    if (Hidden(r) && (JgCdErefDisp || (r.dispState != kStateBlanked && !JgPickBlanked)) && (dependent || Shaded(r)))
      return 0;
    // This clears the byte in the record itself. The copy r was taken earlier and keeps the old
    // value, which is the one Component uses.
    if (r.version >= kVersionState) static_cast<R*>(h->obj->record)->state577 = 0;
    int st = 0;
    // Runs before the push, so these two groups are asked without the view on the pick path.
    if (rec->assocOnly) {
      st = Group(r.assocEntGrp, kFiltGeom, 0);
      return Group(r.assocDimGrp, kFiltDim, st);
    }
    Push();
    const bool newer = !MacQaVersionIsLessThan(kVersionViewBox);
    int result = 0;
    if (JgCdViewGlobFlag) {
      // The view box alone.
      if (!rec->limPick && newer && !dependent) {
        if (!Hidden(r) && InLimits()) {
          // Set before the test, which reads the same record.
          rec->mat = JgIdentMat3;
          result = Test();
        }
      }
    } else {
      bool found = false;
      if (rec->limPick && !dependent && !Hidden(r)) found = LimFilter() != 0;
      // Groups keep the current object when this is a limit pick whose filter found nothing.
      st = Lists(rec->limPick && !found);
      // Any other status is passed up at once; the destructor still takes the view off the path.
      if (st != 0 && st != kHit) return st;
      if (rec->limPick && newer && !dependent) {
        // In a limit pick the whole view is tested only if the limit filter found it. Otherwise,
        // in modes 1 and 2, it is tested when its lists added no hit.
        if (found) result = Test();
      } else if ((dv->pickMode == 1 || dv->pickMode == 2) && !HitAdded() && !Hidden(r)) {
        result = Test();
      }
      // A hit from the lists is kept when the whole-view test gave 0, so it isn't lost and the
      // sketches below are not asked.
      if (st == kHit && result == 0) result = st;
    }
    if (result != 0) return result;
    if (CdTargIsProf() && JgTargObj) {
      // An active sketch is asked directly, without the filter code or the record's test that
      // Group would apply.
      st = OmDocObjMsg(JgOm, Bin(), &JgTargObj->handle, msg);
    } else {
      st = Group(r.profGrp, kFiltSketch, 0);
    }
    return st;
  }
};

int Pick(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "drawing view method 25");
  const R r = *static_cast<const R*>(h->obj->record);
  // The braces fill the fields of Pass in the order they are declared, so a field added or moved
  // there has to be matched here. Without class tables the filter is null and Group offers
  // nothing.
  Pass p{h,
         msg,
         rec,
         YeDispPubVars::get(nullptr),
         rec->classTables ? rec->classTables[kTableTrav] : nullptr,
         r,
         CdView3TypeIsDependent(r.type) != 0};
  return p.Run();
}

}  // namespace

// The guard has checked the handle, the record and its size by the time Pick copies the record,
// and it also catches what Run throws.
int CdView3PickMsg(JsObjHandle* h, JsObjMsg* msg) { return CdView3Guarded(h, msg, Pick); }
