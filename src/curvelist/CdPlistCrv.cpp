// The curves and geometry of a pick list's members: each member's entity
// asked for its NURBS form (a text along a curve for its outline curves)
// with the member's whole path current, a sketch curve only while its
// sketch takes part (variable 104 zero), then in the sketch's own mode.
#include <cstring>
#include <vector>

#include "access/CdNrb.h"
#include "access/CdObjAttr.h"
#include "access/CdObjLink.h"
#include "access/CdObjVar.h"
#include "access/CdXformGet.h"
#include "access/JsObjGenAt.h"
#include "curvelist/CdPlist.h"
#include "curvelist/CdPlistInt.h"
#include "sketch/CdRdTxt.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomKern.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "pick/CdPickPathApp.h"

using namespace Halvern::Tarvo::Db::Plist;

namespace {

constexpr int kVarTakesPart = 104;      // a sketch's variable: non-zero keeps its curves out
constexpr int kVersionSketchVar = 700;  // from this feature version the sketch decides
constexpr int kSketchMode = 2;          // the mode a sketch's curves are taken in
constexpr uint8_t kNoMode = 'd';        // the mode byte of an entity without one
constexpr int kBlkPathWords = 4;        // a path this long may run through block references

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

// The entity's mode byte: a trace edge's wire record's, else the object's;
// 'd' when it has none. A trace edge's own curve is freed after the read.
uint8_t EntityMode(JsObjHandle* e, int cls) {
  uint8_t mode = kNoMode;
  if (cls == kCdClsTrcedg) {
    JsObjWire w{};
    if (CdObjGetWire(e, &w) != 0) return kNoMode;
    mode = w.at.last;
    JsWireCrv crv;  // the record as a curve class fills it
    std::memcpy(&crv, &w, sizeof(crv));
    JkWireDataPurge(&crv);
    return mode;
  }
  if (CdObjGetMode(e, &mode) != 0) return kNoMode;
  return mode;
}

// How a member is asked: not at all, with the caller's mode, or with the
// sketch's.
struct Ask {
  bool take;    // false: the member gives nothing
  int mode;     // the mode to ask with
  bool sketch;  // the owner is a 2D sketch
};

// Below version 700 the curves ignore the sketch unless everyVersion.
Ask AskFor(const JsCdPlistPath& p, int mode, bool everyVersion) {
  const int owner = p.count >= 2 ? p.ent[p.count - 2] : -1;
  if (!everyVersion && JgFtrVersion < kVersionSketchVar) return {true, mode, false};
  JsObjHandle o{owner, nullptr, 0};
  if (owner >= 1 && OmBinObjClass(Bin(), &o) == kCdClsSketch) {
    uint8_t var = 0;
    if (CdObjVarGet(&o, kVarTakesPart, &var) != 0) var = 1;
    if (var != 0) return {false, mode, true};
    return {true, kSketchMode, true};
  }
  return {true, mode, false};
}

// Frees the curves of a list of curve records and the list.
void FreeCrvList(JsListObj** list) {
  if (!*list) return;
  for (int i = 0; i < (*list)->count; ++i) {
    void* p = nullptr;
    if (JkListGetPtr(*list, i, &p) == 0) {
      auto* r = static_cast<JsCdCrvRec*>(p);
      JkCrvFree(&r->curve);
    }
  }
  JkListDel(list);
}

// Frees the curves of a list of geometry records and the list.
void FreeGeomList(JsListObj** list) {
  if (!*list) return;
  for (int i = 0; i < (*list)->count; ++i) {
    void* p = nullptr;
    if (JkListGetPtr(*list, i, &p) == 0) CdNrbFree(nullptr, static_cast<JsGeomEnt*>(p));
  }
  JkListDel(list);
}

// One member's curves appended to out.
int MemberCurves(const JsCdPlistPath& p, int mode, JsListObj* out) {
  JsObjHandle e{p.ent[p.count - 1], nullptr, 0};
  const int cls = OmBinObjClass(Bin(), &e);
  const uint8_t m = EntityMode(&e, cls);
  if (static_cast<int8_t>(m) <= -2 || m == kNoMode) return 0;
  const bool text = cls == kCdClsTextOnCrv;
  const Ask ask = AskFor(p, mode, false);
  if (!ask.take) return 0;
  if (text && (JgFtrVersion < kVersionSketchVar || ask.sketch)) {
    JsMat3 mat{};
    const JsMat3* place = nullptr;
    if (ask.mode > 0) {
      if (CdXformGet(ask.mode, &mat) != 0) return 1;
      place = &mat;
    }
    JsCdCrvRec* arr = nullptr;
    int count = 0;
    int st = CdRdTxtGetCrvs(&e, 0, 1, place, 0, &arr, &count);
    for (int i = 0; i < count; ++i) {
      arr[i].object = e.idx;
      if (st == 0 && JkListIns(out, out->count, &arr[i]) == 0) continue;
      JkCrvFree(&arr[i].curve);
      st = 1;
    }
    JkMemFree(&arr);
    return st;
  }
  JsGeomEnt g{};
  if (CdNrbGet(&e, 0, 1, ask.mode, &g) != 0) return 1;
  if (g.kind != JK_ENT_CURVE || !g.crv) {
    CdNrbFree(&e, &g);
    return 0;
  }
  JsCdCrvRec rec{};
  rec.curve = g.crv;
  rec.object = e.idx;
  g.crv = nullptr;
  CdNrbFree(&e, &g);
  int st = 0;
  if (p.count >= kBlkPathWords) {
    st = JgCdPlistCalls.blkRefCrvEncodeUid ? JgCdPlistCalls.blkRefCrvEncodeUid(&e, &p, &rec)
                                           : DbErrLog(kDbErrNoService, "CdPlistGetCrv: CdBlkRefCrvEncodeUid");
  }
  if (st == 0 && JkListIns(out, out->count, &rec) != 0) st = 1;
  if (st != 0) JkCrvFree(&rec.curve);
  return st;
}

// One member's geometry record appended to out.
int MemberGeom(const JsCdPlistPath& p, int mode, JsListObj* out) {
  JsObjHandle e{p.ent[p.count - 1], nullptr, 0};
  const int cls = OmBinObjClass(Bin(), &e);
  const uint8_t m = EntityMode(&e, cls);
  if (static_cast<int8_t>(m) <= -2 || m == kNoMode) return 0;
  const Ask ask = AskFor(p, mode, true);
  if (!ask.take) return 0;
  JsGeomEnt g{};
  if (CdNrbGet(&e, 0, 1, ask.mode, &g) != 0) return 1;
  if (g.kind != JK_ENT_CURVE || !g.crv) {
    CdNrbFree(&e, &g);
    return 0;
  }
  if (JkListIns(out, out->count, &g) != 0) {
    CdNrbFree(&e, &g);
    return 1;
  }
  return 0;
}

}  // namespace

int CdPlistGetCrv(JsObjHandle* h, int mode, JsListObj** out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdPlistGetCrv");
  *out = nullptr;
  try {
    JsCdPlist* r = Checked(h, "CdPlistGetCrv");
    if (!r) return 1;
    if (JkListMk(2, static_cast<int>(sizeof(JsCdCrvRec)), 8, 8, 0, out) != 0) return 1;
    JsListObj* list = *out;
    const int st = EachMember(r->memberList, PathCurrent::Whole,
                              [&](const JsCdPlistPath& p) { return MemberCurves(p, mode, list); });
    if (st != 0) FreeCrvList(out);
    return st;
  } catch (...) {
    FreeCrvList(out);
    return DbErrCaught("CdPlistGetCrv");
  }
}

int CdPlistGetGeom(JsObjHandle* h, int mode, JsListObj** out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdPlistGetGeom");
  *out = nullptr;
  try {
    JsCdPlist* r = Checked(h, "CdPlistGetGeom");
    if (!r) return 1;
    if (JkListMk(2, static_cast<int>(sizeof(JsGeomEnt)), 8, 8, 0, out) != 0) return 1;
    JsListObj* list = *out;
    const int st = EachMember(r->memberList, PathCurrent::Whole,
                              [&](const JsCdPlistPath& p) { return MemberGeom(p, mode, list); });
    if (st != 0) FreeGeomList(out);
    return st;
  } catch (...) {
    FreeGeomList(out);
    return DbErrCaught("CdPlistGetGeom");
  }
}
