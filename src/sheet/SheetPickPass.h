#pragma once
// Internal to the folder: one pick pass of a container (a drawing or a
// sheet) over a pick record, which the drawing's and the sheet's pick
// handlers share: the container on the pick path, its groups offered under
// the record's class filter, a member's hit (99999) made the owner
// callback's answer unless the record asks for the hit at once or the pick
// counters decide.
#include "access/CdVersion.h"
#include "disp/DispPubVars.h"
#include "drawview/CdView3Glob.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmMsg.h"
#include "pick/CdPickPush.h"
#include "pick/CdPickRec.h"

namespace Halvern::Tarvo::Db::SheetPick {

constexpr int kHit = 99999;
constexpr int kVersionViewPass2 = 1800;  // documents from this version get the second view pass

inline JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

// One pass of a container (a drawing or a sheet) over a pick record.
struct Pass {
  JsObjHandle* h;
  JsObjMsg* msg;
  JsPickRec* rec;
  YeDispPubVars* dv;
  uint8_t* filt;
  bool atOnce = false;  // the record's return-at-once word when the pass began
  bool pushed = false;
  int c0 = 0, c1 = 0;  // the pick counters at the push

  bool On(int code) const { return filt && filt[code] != 0; }
  bool CountDecides() const { return rec->cntCheck && (dv->pickMode == 1 || dv->pickMode == 2); }

  void Push() {
    c0 = dv->pickCount[0];
    c1 = dv->pickCount[1];
    pushed = CdPickPathPut(rec, h->idx, c0, c1, false);
  }
  void Pop() {
    if (pushed) CdPickPathTake(rec);
    pushed = false;
  }
  // The start of every pass: the return-at-once word read and cleared, the
  // container pushed unless the word or the no-push byte says otherwise.
  void Enter() {
    atOnce = rec->retAtOnce != 0;
    rec->retAtOnce = 0;
    if (!atOnce && !rec->noPush)
      Push();
    else
      rec->noPush = 0;
  }
  // A member's hit becomes the owner callback's answer.
  int Rule(int st) {
    if (st == kHit && !atOnce && !CountDecides()) return rec->test ? rec->test(h, msg) : 0;
    return st;
  }
  int Group(int group, int code, int st) {
    if (st != 0 || !On(code) || group < 1) return st;
    return Rule(OmDocGrpMsgIdx(JgOm, Bin(), group, msg));
  }
  int Obj(int idx, int code, int st) {
    if (st != 0 || !On(code) || idx < 1) return st;
    return Rule(OmDocObjMsgIdx(JgOm, Bin(), idx, msg));
  }
  // The two passes over a view group: the view-layer flag off, then, unless
  // counting, told not to or the document is older than version 1800, on;
  // the caller's flag put back on every way out.
  int Views(int group, int code, int st) {
    struct Keep {
      int saved = JgCdViewGlobFlag;
      ~Keep() { CdViewGlobFlagSet(saved); }
    } keep;
    CdViewGlobFlagSet(0);
    st = Group(group, code, st);
    if (st != 0 || rec->cntCheck || rec->noViewPass2 || MacQaVersionIsLessThan(kVersionViewPass2)) return st;
    CdViewGlobFlagSet(1);
    return Group(group, code, st);
  }
  // One member of a pick-name pass (message 40): the message sent to the
  // group or object; a hit is handed back at once (the pass ends: true,
  // with *st the hit) when the record asks for it or the counters decide,
  // else it becomes the owner callback's answer.
  bool NameStep(int idx, int code, bool group, int* st) {
    if (*st != 0 || !On(code) || idx < 1) return false;
    *st = group ? OmDocGrpMsgIdx(JgOm, Bin(), idx, msg) : OmDocObjMsgIdx(JgOm, Bin(), idx, msg);
    if (*st != kHit) return false;
    if (atOnce) return true;
    if (CountDecides()) {
      Pop();
      return true;
    }
    *st = rec->test ? rec->test(h, msg) : 0;
    return false;
  }
  // The end of a pick-name pass.
  int NameLeave(int st) {
    if (!atOnce) Pop();
    return st;
  }
  // The end of a pass: without the at-once word, a pass the counters
  // decide is the container's own hit; the container comes off the path.
  int Leave(int st) {
    if (atOnce) return st;
    if (st == 0 && CountDecides()) {
      const int d0 = dv->pickCount[0] - c0, d1 = dv->pickCount[1] - c1;
      if (d0 > 0 && d0 == d1 && rec->test) st = rec->test(h, msg);
    }
    Pop();
    return st;
  }
};

}  // namespace Halvern::Tarvo::Db::SheetPick
