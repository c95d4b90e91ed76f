// The drawing, highlighting, picking and dump of alignment objects, and
// their on/off state per configuration (methods 124 and 125).
#include "assembly/CdAlignDisp.h"

#include <cstdio>
#include <cstring>

#include "access/CdAccessState.h"
#include "access/CdCfgDataMsg.h"
#include "feature/CdCfgKeyItem.h"
#include "access/CdMatrix.h"
#include "access/CdObjMat.h"
#include "access/CdPathAct.h"
#include "access/CdScope.h"
#include "access/CdTargSet.h"
#include "access/IntScope.h"
#include "access/TargetBinScope.h"
#include "assembly/CdAlignClass.h"
#include "assembly/CdAlignExpr.h"
#include "assembly/CdAlignInp.h"
#include "assembly/CdAlignInt.h"
#include "assembly/CdAlignSlots.h"
#include "common/DbCallbacks.h"
#include "assembly/AssemblyHooks.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "disp/DispMatrix.h"
#include "disp/DispPubVars.h"
#include "display/CdDispGlyph.h"
#include "display/CdObjDisp.h"
#include "input/JkInp.h"
#include "input/JkInpEnt.h"
#include "om/OmClass.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "pick/CdPickPush.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"
#include "settings/CdPrt.h"

using Halvern::Tarvo::Db::IntScope;
using Halvern::Tarvo::Db::TargetBinScope;
using namespace Halvern::Tarvo::Db::Align;

namespace {

constexpr int kClsEdge = 46, kClsLoop = 44, kClsCircle3 = 60, kClsSketch = 70, kClsVector = 71;
constexpr int kClsDatum = 95;  // datums: their method 24 is held off while a path is refreshed
constexpr int kMethodDatumMat = 24;
constexpr int kPickTable = 2;  // the pick record's table of pickable classes
constexpr int kHiliteFlag1 = 1, kHiliteFlag20 = 20;
constexpr int kMsgClass = 223, kMsgInput = 139, kMsgComp = 379, kMsgDispObj = 177, kMsgRangeOn = 1391, kMsgValue = 530,
              kMsgRangeMin = 1275, kMsgRangeMax = 1274, kMsgEnabled = 277, kMsgConfigured = 2454, kMsgCfgStates = 2097;

const char* Label(int n) { return JkMsg(JkDbMsgID(), n); }

// Puts back the display's matrices and the vertex-buffer file on every way
// out of a drawing, and deletes its temporary input list.
class DrawKeep {
 public:
  // saved_ becomes true only when diMatSave returns 0, so the destructor calls diMatRestore only
  // to match a save that succeeded. With a null pv there are no display fields to keep, and that
  // part is skipped in both places.
  explicit DrawKeep(YeDispPubVars* pv) : pv_(pv) {
    if (pv_) {
      word_ = pv_->drawContext;
      view_ = pv_->curMat;
    }
    saved_ = diMatSave() == 0;
  }
  ~DrawKeep() {
    if (saved_) diMatRestore();
    if (pv_) {
      // The kept curMat and drawContext go back before DspSetMat runs, so that call works with the
      // restored values and not with those left by the drawing.
      pv_->curMat = view_;
      pv_->drawContext = word_;
    }
    DspSetMat();
    JgOmActiveVBOFile = -1;
    // CdAlignDraw leaves through many early returns and none of them frees the list; they all rely
    // on this line. When no list was made, the value passed is still -1.
    CdAlignInpDataFree(list);
  }
  DrawKeep(const DrawKeep&) = delete;
  DrawKeep& operator=(const DrawKeep&) = delete;
  int list = -1;  // the temporary input list

 private:
  YeDispPubVars* pv_;
  int32_t word_ = 0;
  JsMat3 view_{};
  bool saved_ = false;
};

// The system glyph of an input's geometry type: points as points, a line as
// an arrow from its start to its end, a plane as a plane, the circle-like
// types and a surface as an axis along their frame's z; a free curve has
// none (0).
int GlyphKind(int geomType) {
  switch (geomType) {
    case kCdAlnGeomPoint:
    case kCdAlnGeomPoint6: return geomType == kCdAlnGeomPoint ? kCdGlyphPoint : kCdGlyphPoint2;
    case kCdAlnGeomLine: return kCdGlyphArrow;
    case kCdAlnGeomPlane: return kCdGlyphPlane;
    case kCdAlnGeomCircle:
    case kCdAlnGeomArc:
    case kCdAlnGeomCyl:
    case kCdAlnGeomCone: return kCdGlyphAxis;
    case kCdAlnGeomSurf: return kCdGlyphAxis3;
    // CdAlignEchoDraw takes 0 as "nothing to draw" and returns 0, so an entity without a glyph
    // still goes on to its highlight in DrawEntity.
    default: return 0;
  }
}

// The echo of an input's geometry with its name: 0 drawn.
int Echo(JsObjMsg* msg, int side, int geomType, const JsAlnGeom& g, const char* name) {
  // The last argument 0 marks a plain drawing, so CdAlignEchoDraw does not read the message's
  // first argument as a pick record.
  return CdAlignEchoDraw(msg, side, geomType, &g, name, 0) != 0 ? 1 : 0;
}

// One entity: named, drawn as echo and highlighted; 0 when every step
// succeeded.
int DrawEntity(JsObjHandle* h, int list, int cls, int n, int comp, int side, int geomType, const JsAlnGeom& g,
               JsObjMsg* msg) {
  char name[kCdAlnEntNameMax] = {};
  if (CdAlnPickEntNameGet(list, cls, n, name) != 0) return 1;
  if (Echo(msg, side, geomType, g, name) != 0) return 1;
  return CdAlignHiliteInp(h, list, cls, n, comp, msg);
}

// A display message to the object with the highlight level 1.
int ShowObj(int idx, JsObjMsg* msg) {
  // The level is raised only for the length of this call; IntScope puts the old value back on
  // return.
  IntScope lvl(JgCdActHighLightLvl, 1);
  return OmDocObjMsgIdx(JgOm, Bin(), idx, msg);
}

// The on-display byte of the display settings that shows every alignment
// whose show flag is set.
bool ShowAll(const YeDispPubVars* pv) { return pv && reinterpret_cast<const uint8_t*>(pv)[kCdAlnDispShowByte] == 1; }

}  // namespace

// Finds the nth input of class cls in the list, refreshes its path and sends msg to the object at
// the path's end. ent serves only as a gate: below 1 there is nothing to highlight and the result
// is 0, even before the null checks. 1 means the input is not there or a step failed.
int CdAlignHiliteInp(JsObjHandle* h, int list, int cls, int n, int ent, JsObjMsg* msg) {
  if (ent < 1) return 0;
  if (!h || !msg) return DbErrLog(kDbErrNullArg, "CdAlignHiliteInp");
  TargetBinScope keep;
  // The level is set to its own present value: nothing changes yet, but the scope will undo the
  // assignment of 1 made further down.
  IntScope lvl(JgCdActHighLightLvl, JgCdActHighLightLvl);
  int count = 0;
  int* items = nullptr;
  CdMemArrScopeFree freeItems(&items, &count);
  // n counts from 1: with one item of the class, n = 2 gives count < n and returns 1. freeItems is
  // set up before this line, so the items are released on this return too.
  if (JkInpList(list, cls, &count, &items) != 0 || count < n || n < 1) return 1;
  int st = 0;
  {
    // This scope ends with the inner block, so the flag has its old value again before
    // CdTargActivate is called.
    IntScope tmp(JgCdTmpMatIgnore, 1);
    JsPickPath path{};
    if (NthInpPath(list, cls, n, &path) != 0) st = 1;
    if (st == 0) {
      // The datums' matrix method is held off while the path is refreshed.
      JfOmMethodFn old = nullptr;
      OmMethodUpdate(kClsDatum, kMethodDatumMat, nullptr, &old);
      // A path of one entry needs no refresh. A failure only sets st and does not return, so the
      // datum method is still put back two lines below.
      if (path.count > 1 && CdPickPathAct(path.count, path.ent) != 0) st = 1;
      JfOmMethodFn none = nullptr;
      OmMethodUpdate(kClsDatum, kMethodDatumMat, old, &none);
      if (st == 0 && path.count >= 1) {
        JgCdActHighLightLvl = 1;
        // The last entry is the object itself: for a path of three, ent[2] gets the message. An
        // empty path sends nothing and leaves st at 0.
        st = OmDocObjMsgIdx(JgOm, Bin(), path.ent[path.count - 1], msg) != 0 ? 1 : 0;
      }
    }
  }
  CdTargActivate();
  return st;
}

// Builds a temporary input list, resolves both entities from it and then branches on the
// alignment's type. An input that cannot be resolved ends the drawing with 0, not with an error; 1
// comes from a handle that fails Check. The type branches return early, so the general two-entity
// loop at the end serves the remaining types.
int CdAlignDraw(JsObjHandle* h, int order, JsObjMsg* msg) {
  if (!msg) return DbErrLog(kDbErrNullArg, "CdAlignDraw");
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  // Set up before the first check that can return, so the display state is put back on each way
  // out below.
  DrawKeep keep(pv);
  if (Check(h, "CdAlignDraw") != 0) return 1;
  try {
    const JsCdAlign r = *Rec(h);
    // A hidden alignment, while a component is set in JgAsAlnDispForPick, goes on only if the
    // current bin carries the target name. This test comes first because it is cheaper than
    // building the input list.
    if (!r.show && JgAsAlnDispForPick != 0) {
      if (!JgOm || !JgOm->targName[0] || !Bin() || std::strcmp(Bin()->name, JgOm->targName) != 0) return 0;
    }
    TargetBinScope bins;
    const int c1 = r.type == kCdAlnTypeEdges ? r.cls2 : r.cls1;
    const int c2 = r.cls2;
    // When both entities have the same class, the second is occurrence 2 of that class in the
    // list; otherwise each is occurrence 1 of its own. Classes 46 and 46 give occurrences 1 and 2,
    // while 46 and 44 give 1 and 1. The edges type uses cls2 for both, so it takes the first case.
    const int n2 = c1 == c2 ? 2 : 1;
    int comp[2] = {-1, -1};
    JsMat3 m[2] = {JgIdentMat3, JgIdentMat3};
    JsAlnGeom g[2]{};
    {
      ErrOff off;
      // JkDbAlignGetMat is a hook that may be unset; without it nothing is drawn.
      if (CdAlignInpData(h, &keep.list) != 0 || !JkDbAlignGetMat) return 0;
      if (JkDbAlignGetMat(keep.list, c1, 1, &comp[0], &m[0], &g[0]) != 0) return 0;
      if (JkDbAlignGetMat(keep.list, c2, n2, &comp[1], &m[1], &g[1]) != 0) return 0;
    }
    // This test needs the component numbers and so must follow the lookups: a hidden alignment is
    // drawn only for one of its own two components.
    if (!r.show && JgAsAlnDispForPick != comp[0] && JgAsAlnDispForPick != comp[1]) return 0;
    const int list = keep.list;
    if (r.type == kCdAlnTypeCompShow) {
      // The second component is shown only if the first one returned 0. This type draws no echo
      // and no highlight.
      if (CdObjDispIdx(comp[0], 0) == 0) CdObjDispIdx(comp[1], 0);
      return 0;
    }
    if (r.type == kCdAlnTypeEdges) {
      for (int n = 1; n <= 2; ++n) {
        int e = -1;
        JsMat3 em{};
        JsAlnGeom eg{};
        if (JkDbAlignGetMat(list, kClsEdge, n, &e, &em, &eg) != 0) return 0;
        // The result is not looked at, so a first edge that fails to highlight does not keep the
        // second from being tried.
        CdAlignHiliteInp(h, list, kClsEdge, n, e, msg);
      }
      return 0;
    }
    if (r.type == kCdAlnTypeLoop || r.type == kCdAlnTypePath) {
      CdAlignHiliteInp(h, list, r.type == kCdAlnTypeLoop ? kClsLoop : kClsCircle3, 1, comp[0], msg);
      return 0;
    }
    if (r.type == kCdAlnTypeGear2) {
      if (CdObjDispIdx(comp[0], 0) == 0) CdObjDispIdx(comp[1], 0);
      const struct {
        int cls;
        int geomType;
        int side;
      } steps[] = {{kClsSketch, r.geom1, 1}, {kClsVector, r.geom2, 0}};
      // The sketch is drawn as side 1 with the first geometry type, then the vector as side 0 with
      // the second. The first failure ends the drawing, with 0 returned.
      for (const auto& s : steps) {
        int e = -1;
        JsMat3 em{};
        JsAlnGeom eg{};
        if (JkDbAlignGetMat(list, s.cls, 1, &e, &em, &eg) != 0) return 0;
        if (DrawEntity(h, list, s.cls, 1, e, s.side, s.geomType, eg, msg) != 0) return 0;
      }
      return 0;
    }
    // Entity 2 first (order 0), entity 1 first for the highlight (order 1).
    const struct {
      // k indexes comp and g, where 0 is entity 1; the rows themselves stand in drawing order,
      // entity 2 first.
      int k;
      int cls;
      int n;
      int side;
      int geomType;
    } ents[2] = {{1, c2, n2, 1, r.geom2}, {0, c1, 1, 0, r.geom1}};
    for (int step = 0; step < 2; ++step) {
      // With order 1, step 0 takes ents[1], which is entity 1, and step 1 takes ents[0]. Any other
      // order walks the rows as listed.
      const auto& e = ents[order == 1 ? 1 - step : step];
      if (comp[e.k] < 1) continue;
      // A failure here also leaves out the associated display object, which is drawn after both
      // entities.
      if (DrawEntity(h, list, e.cls, e.n, comp[e.k], e.side, e.geomType, g[e.k], msg) != 0) return 0;
    }
    if (r.dispObj > 0) ShowObj(r.dispObj, msg);
    return 0;
  } catch (...) {
    return DbErrCaught("CdAlignDraw");
  }
}

// Serves both drawing and picking. The result of the glyph call is passed on unchanged: Echo reads
// a nonzero value as a failure, CdAlignPick reads it as a hit. A change to the return values here
// must suit both.
int CdAlignEchoDraw(JsObjMsg* msg, int side, int geomType, const JsAlnGeom* geom, const char* name, int pick) {
  if (!geom) return DbErrLog(kDbErrNullArg, "CdAlignEchoDraw");
  try {
    const int kind = GlyphKind(geomType);
    if (kind == 0) return 0;
    const JsAlnGeom& g = *geom;
    JsAlnGeom at = g;
    // The caller's type replaces the one held in the geometry, so the glyph kind and the matrix
    // are derived from the same type.
    at.type = geomType;
    JsMat3 m = JgIdentMat3;
    if (kind == kCdGlyphArrow) {
      // The arrow's matrix carries points instead of axes: the start in columns 0 and 3, the end
      // in column 1, column 2 left from the identity. A line from (1,2,3) to (4,5,6) gives row 0
      // as 1, 4, 0, 1.
      const double ends[2][3] = {{g.pnt.x, g.pnt.y, g.pnt.z}, {g.pnt2.x, g.pnt2.y, g.pnt2.z}};
      for (int r = 0; r < 3; ++r) {
        m.m[r][0] = ends[0][r];
        m.m[r][1] = ends[1][r];
        m.m[r][3] = ends[0][r];
      }
    } else if (CdAlignGeomToMat(&at, &m) != 0) {
      return 1;
    }
    // The first argument is taken as a pick record only on a pick; for other messages it may hold
    // something else, so the record stays null.
    JsPickRec* rec = pick && msg ? reinterpret_cast<JsPickRec*>(msg->arg1) : nullptr;
    return CdDispGlyphDraw(0, side == 1 ? 1 : 0, kind, &m.m[0][0], nullptr, rec, name);
  } catch (...) {
    return DbErrCaught("CdAlignEchoDraw");
  }
}

int CdAlignDisp(JsObjHandle* h, JsObjMsg* msg) {
  if (Check(h, "CdAlignDisp") != 0) return 1;
  // This way ignores JgAsAlnDisp and JgAsAlnDispForPick. An alignment that does not take it is
  // drawn only when both of those are nonzero.
  if (Rec(h)->show && ShowAll(YeDispPubVars::get(nullptr))) return CdAlignDraw(h, 0, msg);
  if (JgAsAlnDisp == 0 || JgAsAlnDispForPick == 0) return 0;
  const int order = JgCdActHighLightFlag == kHiliteFlag1 || JgCdActHighLightFlag == kHiliteFlag20 ? 1 : 0;
  return CdAlignDraw(h, order, msg);
}

// Tests the echoes of both entities when the component in JgAsAlnDispForPick belongs to this
// alignment, then falls back on the pick counts. Only a hit calls the record's test function,
// whose result is returned; no hit gives 0.
int CdAlignPick(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = msg ? reinterpret_cast<JsPickRec*>(msg->arg1) : nullptr;
  if (!rec) return DbErrLog(kDbErrNullArg, "CdAlignPick");
  if (Check(h, "CdAlignPick") != 0) return 1;
  const uint8_t* pickable = rec->classTables ? rec->classTables[kPickTable] : nullptr;
  if (!pickable || !pickable[kCdAlignClass] || JgAsAlnDispForPick == 0) return 0;
  try {
    YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    // The counts on entry are the base for the growth test further down, so they must be read
    // before any glyph is tested.
    const int cnt0 = pv ? pv->pickCount[0] : 0;
    const int cnt1 = pv ? pv->pickCount[1] : 0;
    const JcPickPathEntry entry(rec, h->idx, cnt0, cnt1);
    if (!entry.ok()) return 1;
    int list = -1;
    struct ListFree {
      int* l;
      // Holds the address of list, not its value, so it frees the list that CdAlignInpComp stores
      // there later.
      ~ListFree() { CdAlignInpDataFree(*l); }
    } freeList{&list};
    int comp[2] = {-1, -1};
    if (CdAlignInpComp(h, &list, &comp[0], &comp[1], nullptr, nullptr) != 0) return 0;
    // side1 is the side of entity 2; entity 1 gets the opposite. If the chosen component is
    // comp[1], side1 is 0 and entity 1 gets 1; if it is comp[0], side1 is 1 and entity 1 gets 0.
    // Either way the chosen component's own geometry has side 0. At -1 the alignment does not
    // concern the component and no echo is tested.
    int side1 = -1;
    if (JgAsAlnDispForPick == comp[1]) side1 = 0;
    if (JgAsAlnDispForPick == comp[0]) side1 = 1;
    bool hit = false;
    if (side1 >= 0) {
      if (OmUpdHandle_Bin(BinOf(h), h) != 0) return 1;
      const JsCdAlign r = *Rec(h);
      JsAlnGeom g[2]{};
      if (CdAlignInpGeom(&r, list, &g[0], &g[1], nullptr, nullptr) != 0) return 0;
      const int geomType[2] = {r.geom1, r.geom2};
      // The loop ends at the first hit, so entity 2 is tested only if entity 1 was missed.
      for (int k = 0; k < 2 && !hit; ++k) {
        JsMat3 m = JgIdentMat3;
        if (CdObjGetMat(comp[k], &m) != 0) return 0;
        // The component's matrix applies to this one echo; no return may be put between here and
        // CdPopMat, or the stack would stay one deeper.
        CdPushMat(&m);
        const int side = k == 0 ? 1 - side1 : side1;
        hit = CdAlignEchoDraw(msg, side, geomType[k], &g[k], "", 1) != 0;
        CdPopMat();
      }
    }
    if (!hit && rec->cntCheck && pv && (pv->pickMode == 1 || pv->pickMode == 2))
      hit = pv->pickCount[0] - cnt0 >= pv->pickCount[1] - cnt1 && pv->pickCount[0] != cnt0;
    if (hit && rec->test) {
      if (OmUpdHandle_Bin(BinOf(h), h) != 0) return 1;
      return rec->test(h, msg);
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdAlignPick");
  }
}

int CdAlignDump(JsObjHandle* h, JsObjMsg* msg) {
  if (Check(h, "CdAlignDump") != 0) return 1;
  try {
    const JsCdAlign r = *Rec(h);
    CdPrtClass(msg, Label(kMsgClass), h->idx);
    CdPrtObj(h, msg);
    const int uid[3] = {r.uid.id0, r.uid.id1, r.uid.seq};
    CdPrtVersion(msg, uid);
    CdPrtIdx(msg, Label(kMsgInput), r.inpData);
    int comp[4] = {-1, -1, -1, -1};
    // The lookup works on a copy of the handle, so it cannot change the caller's. Its result is
    // not checked: components it does not set are left at -1.
    JsObjHandle a = *h;
    CdAlignInpComp(&a, nullptr, &comp[0], &comp[1], &comp[2], &comp[3]);
    for (int k = 0; k < 4; ++k) {
      // The first two components are printed whatever their value, the third and fourth only when
      // positive.
      if (k >= 2 && comp[k] <= 0) continue;
      char text[64];
      // The label text itself is the format and receives the component number, 1 to 4.
      std::snprintf(text, sizeof(text), Label(kMsgComp), k + 1);
      CdPrtIdx(msg, text, comp[k]);
    }
    CdPrtIdx(msg, Label(kMsgDispObj), r.dispObj);
    CdPrtInt(msg, Label(kMsgRangeOn), r.rangeOn);
    CdPrtVal(msg, Label(kMsgValue), r.value);
    CdPrtVal(msg, Label(kMsgRangeMin), r.rangeMin);
    CdPrtVal(msg, Label(kMsgRangeMax), r.rangeMax);
    CdPrtInt(msg, Label(kMsgEnabled), r.enabled);
    CdPrtNewLine(msg);
    const double p1[3] = {r.help1.x, r.help1.y, r.help1.z};
    CdPrtPnt3(msg, p1, "");
    CdPrtNewLine(msg);
    const double p2[3] = {r.help2.x, r.help2.y, r.help2.z};
    CdPrtPnt3(msg, p2, "");
    CdPrtNewLine(msg);
    CdPrtInt(msg, Label(kMsgConfigured), r.cfgFlags & kCdAlnCfgOn);
    CdPrtIdx(msg, Label(kMsgCfgStates), r.suppState);
    // The handle is brought up to date before h->obj is read directly for the labels.
    if (OmUpdHandle_Bin(BinOf(h), h) != 0) return 1;
    CdPrtLbl(h->obj->lbl, msg);
    return 0;
  } catch (...) {
    return DbErrCaught("CdAlignDump");
  }
}

// ---- the configured state -----------------------------------------------

namespace {

// Sets or clears bits of the configuration flags, marking the object
// changed only when they change.
int SetCfgBits(JsObjHandle* h, uint8_t bits, bool on) {
  const uint8_t old = Rec(h)->cfgFlags;
  // Only the given bits change: clearing 1 in a value of 3 leaves 2.
  const auto now = static_cast<uint8_t>(on ? old | bits : old & ~bits);
  if (now == old) return 0;
  // Touch comes before the write, and the record is fetched anew after it, not kept from before.
  // If it fails, the flags stay as they were.
  if (Touch(h) != 0) return 1;
  Rec(h)->cfgFlags = now;
  return 0;
}

// The per-configuration states removed (the field -1 after).
int DropStates(JsObjHandle* h) {
  int states = Rec(h)->suppState;
  if (states < 1) return 0;
  if (CdObjTouchNetDel(h, &states) != 0) return 1;
  if (OmUpdHandle_Bin(BinOf(h), h) != 0) return 1;
  Rec(h)->suppState = states;
  return 0;
}

// The state of a configuration stored (an item made, changed or removed);
// the head of the states kept in the record.
int StoreState(JsObjHandle* h, int cfg, int enabled, const char* expr) {
  int states = Rec(h)->suppState;
  // The call works on a local copy of the head and may change it. The record is touched and
  // written only if the head differs afterwards.
  if (CdObjKeyItemSet(h, &states, cfg, enabled ? 1 : 0, expr) != 0) return 1;
  if (OmUpdHandle_Bin(BinOf(h), h) != 0) return 1;
  if (Rec(h)->suppState == states) return 0;
  if (Touch(h) != 0) return 1;
  Rec(h)->suppState = states;
  return 0;
}

// Takes away the one configuration's state and stores the head if that changed; the configuration
// flags are left alone.
int RemoveState(JsObjHandle* h, int cfg) {
  int states = Rec(h)->suppState;
  if (CdObjKeyItemIntSet(h, &states, cfg) != 0) return 1;
  if (OmUpdHandle_Bin(BinOf(h), h) != 0) return 1;
  if (Rec(h)->suppState == states) return 0;
  if (Touch(h) != 0) return 1;
  Rec(h)->suppState = states;
  return 0;
}

// The expression written into the alignment's string and evaluated; the
// enabled byte set from it.
int ApplyExpr(JsObjHandle* h, const char* expr) {
  if (CdAlignExprSet(h, expr) != 0) return 1;
  int enabled = 0;
  // The text is handed to CdAlignExprSet before it is evaluated, so a failed evaluation returns 1
  // without reaching the enabled byte.
  if (CdAlignExprEval(expr, &enabled) != 0) return 1;
  if (OmUpdHandle_Bin(BinOf(h), h) != 0) return 1;
  return CdAlignEnabledSet(h, enabled);
}

}  // namespace

// A read answers from the configuration's stored state or from the alignment itself. A write first
// sets or clears the configured flag, then stores a state or applies an expression.
int CdAlignSuppState(JsObjHandle* h, JsObjMsg* msg) {
  auto* b = msg ? reinterpret_cast<JsCfgSuppState*>(msg->arg1) : nullptr;
  if (!b) return DbErrLog(kDbErrNullArg, "CdAlign method 124");
  if (Check(h, "CdAlign method 124") != 0) return 1;
  try {
    if (b->dir == kCdAlnCfgGet) {
      auto* exprOut = reinterpret_cast<const char**>(msg->arg2);
      b->s1 = (Rec(h)->cfgFlags & kCdAlnCfgOn) ? 1 : 0;
      // An alignment that is not configured answers with its own state for any configuration
      // index, as it does for index -1.
      if (b->s1 && b->cfg >= 0) {
        int flag = 0;
        const char* text = nullptr;
        if (CdObjCfgSuppFlagGet(Rec(h)->suppState, b->cfg, &flag, &text) != 0) return 1;
        b->s2 = flag;
        if (exprOut) *exprOut = text;
        return 0;
      }
      b->s2 = Rec(h)->enabled == 1 ? 1 : 0;
      if (exprOut) *exprOut = CdAlignExprPtr(h);
      return 0;
    }
    const JsCfgSuppState in = *b;
    const char* expr = reinterpret_cast<const char*>(msg->arg2);
    // Turning the flag off removes the states of all configurations, whatever index the block
    // gives.
    if (!in.s1) {
      if (SetCfgBits(h, kCdAlnCfgOn, false) != 0) return 1;
      return DropStates(h);
    }
    if (SetCfgBits(h, kCdAlnCfgOn, true) != 0) return 1;
    // A write for a configuration only stores the state; the enabled byte of the alignment is not
    // changed here.
    if (in.cfg >= 0) return StoreState(h, in.cfg, in.s2, expr);
    // For the alignment itself the enabled byte follows from the expression and s2 is not used.
    // Without a text, the flag set above is all that happens.
    if (!expr || !expr[0]) return 0;
    return ApplyExpr(h, expr);
  } catch (...) {
    return DbErrCaught("CdAlign method 124");
  }
}

// Keeps the stored states in step with what happens to configurations: save stores the present
// state under idA, load applies the state of idA, copy stores a state under idB.
int CdAlignCfgData(JsObjHandle* h, JsObjMsg* msg) {
  const auto* b = msg ? reinterpret_cast<const JsCfgDataMsg*>(msg->arg1) : nullptr;
  if (!b) return DbErrLog(kDbErrNullArg, "CdAlign method 125");
  if (Check(h, "CdAlign method 125") != 0) return 1;
  try {
    const JsCfgDataMsg in = *b;
    const uint8_t flags = Rec(h)->cfgFlags;
    if ((flags & (kCdAlnCfgOn | kCdAlnCfgVal)) == 0) return 0;
    const bool configured = (flags & kCdAlnCfgOn) != 0;
    char current[kCdAlnExprMax] = {};
    switch (in.op) {
      // Deletion needs either of the two flags, whereas save, load and copy do nothing unless
      // kCdAlnCfgOn is set.
      case kCfgDataOpDelete: return RemoveState(h, in.idA);
      case kCfgDataOpSave:
        if (!configured) return 0;
        if (CdAlignExprGet(h, current) != 0) return 1;
        return StoreState(h, in.idA, Rec(h)->enabled == 1, current);
      case kCfgDataOpLoad: {
        if (!configured) return 0;
        int flag = 0;
        const char* text = nullptr;
        if (CdObjCfgSuppFlagGet(Rec(h)->suppState, in.idA, &flag, &text) != 0) return 1;
        // A stored expression takes precedence: the enabled byte is then evaluated from it and the
        // stored flag is not used.
        if (text && text[0]) {
          char expr[kCdAlnExprMax];
          // The text belongs to the stored state and is valid only until that changes, so it is
          // copied before ApplyExpr alters the alignment. Longer texts are cut to fit the buffer.
          std::snprintf(expr, sizeof(expr), "%s", text);
          return ApplyExpr(h, expr);
        }
        return CdAlignEnabledSet(h, flag);
      }
      case kCfgDataOpCopy: {
        if (!configured) return 0;
        int flag = Rec(h)->enabled == 1 ? 1 : 0;
        if (CdAlignExprGet(h, current) != 0) return 1;
        // The source is the state stored for idA, unless the caller asks for the current one or
        // none is stored; then the alignment's present flag and expression, read above, are used.
        const bool stored = !in.useCurrent && CdObjCfgItemFind(Rec(h)->suppState, in.idA) > 0;
        if (stored) {
          const char* text = nullptr;
          if (CdObjCfgSuppFlagGet(Rec(h)->suppState, in.idA, &flag, &text) != 0) return 1;
          std::snprintf(current, sizeof(current), "%s", text ? text : "");
        }
        return StoreState(h, in.idB, flag, current);
      }
      case kCfgDataOpDropAll:
        // Both flags go first, then the states; if clearing the flags fails, the states are kept.
        if (SetCfgBits(h, kCdAlnCfgOn | kCdAlnCfgVal, false) != 0) return 1;
        return DropStates(h);
      default: return 0;
    }
  } catch (...) {
    return DbErrCaught("CdAlign method 125");
  }
}
