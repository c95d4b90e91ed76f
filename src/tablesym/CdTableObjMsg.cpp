// The message handlers of the drawing table through which the object
// manager reaches it besides its members and regeneration: the dump, the
// remap after a copy, the passes to dependents and to the component and
// bill-of-materials references, the variables, the name, the display
// attributes, the geometry anchor, the transform and the pick.
#include <cstring>
#include <vector>

#include "annotobj/CdBrkData.h"
#include "access/CdErr.h"
#include "access/CdObjMsg.h"
#include "access/CdXform.h"
#include "access/JsObjGenAt.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "curve/CdCop2.h"
#include "dimcalc/DmHostFn.h"
#include "disp/DispPubVars.h"
#include "display/CdDispState.h"
#include "display/CdDispVisible.h"
#include "display/CdDispNest.h"
#include "display/CdObjDisp.h"
#include "display/CdSetWireAt.h"
#include "entity/CdPointMsg.h"
#include "feature/CdObjGeneric.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "pick/CdPickPush.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"
#include "settings/CdPrt.h"
#include "tablesym/CdTable.h"
#include "tablesym/CdTableInt.h"
#include "tablesym/CdTblCop.h"
#include "tablesym/CdTblEval.h"
#include "tablesym/CdTblInd.h"
#include "tablesym/CdTblList.h"

using namespace Halvern::Tarvo::Db::PointMsg;

namespace Halvern::Tarvo::Db::TableSym {

namespace {

using R = JsCdTableRec;
constexpr int kMsgClassName = 900;
constexpr int kPicked = 99999;        // the object manager's stop code of a pick
constexpr int kPickableTable = 2;     // the pick record's table of pickable classes
constexpr int kVarOrientation = 281;  // the orientation; setting it detaches the table from its style
constexpr int kNameBytes = 32;
constexpr int kPreHilite = 50;  // the active-highlight flag of a pre-highlight

// Object variables: the field, its width and whether a set is taken.
struct VarField {
  int id;
  size_t offset;
  int width;
  bool get, set;
};
constexpr VarField kVars[] = {
    {14, offsetof(R, component), 4, true, false},
    {41, 67, 1, true, false},
    {42, offsetof(R, bomRefs), 4, true, false},
    {51, offsetof(R, colFmts), 4, true, true},
    {66, offsetof(R, source), 4, true, true},
    {99, 64, 1, true, true},
    {103, offsetof(R, version), 4, true, true},
    {105, offsetof(R, fmtIdx14), 4, true, true},
    {161, offsetof(R, var161), 4, true, true},
    {209, offsetof(R, kind), 1, true, false},
    {223, offsetof(R, text1), 4, false, true},
    {255, offsetof(R, fmtIdx15), 4, true, true},
    {kVarOrientation, offsetof(R, orientation), 1, true, true},
    {286, 70, 1, true, false},
    {311, 58, 1, true, true},
    {312, 57, 1, true, true},
    {313, offsetof(R, real2), 4, true, true},
    {325, offsetof(R, viewRefs), 4, true, false},
    {331, 56, 1, true, false},
    {385, offsetof(R, extra75), 1, true, true},
};

// Method 27: a negative identifier reads, a positive one writes (after
// the touch); one the table does not answer is cleared.
int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (!code) return DbErrLog(kDbErrNullArg, "CdTable method 27");
  const bool read = *code < 0;
  const int n = read ? -*code : *code;
  const VarField* f = nullptr;
  for (const VarField& v : kVars)
    if (v.id == n && (read ? v.get : v.set)) f = &v;
  if (!f) {
    *code = 0;
    return 0;
  }
  void* value = reinterpret_cast<void*>(msg->arg2);
  if (!value) return DbErrLog(kDbErrNullArg, "CdTable method 27");
  if (read) {
    std::memcpy(value, reinterpret_cast<const char*>(TableRec(h)) + f->offset, static_cast<size_t>(f->width));
    return 0;
  }
  if (Touch(h) != 0) return 1;
  R* r = TableRec(h);
  std::memcpy(reinterpret_cast<char*>(r) + f->offset, value, static_cast<size_t>(f->width));
  if (n == kVarOrientation) r->styleId = -1;
  return 0;
}

// Method 32: a new name (up to its end, at most 31 characters, the rest
// zero) after the touch; else the stored name into the name record.
int Name(JsObjHandle* h, JsObjMsg* msg) {
  if (auto* name = reinterpret_cast<const char*>(msg->arg1)) {
    if (Touch(h) != 0) return 1;
    char* dst = TableRec(h)->name;
    std::memset(dst, 0, kNameBytes);
    std::strncpy(dst, name, kNameBytes - 1);
    return 0;
  }
  if (auto* out = reinterpret_cast<JsOmName*>(msg->arg2)) {
    char name[kNameBytes + 1] = {};
    std::memcpy(name, TableRec(h)->name, kNameBytes);
    return OmNameSet(out, name) != 0 ? 1 : 0;
  }
  return 0;
}

// Method 35: the border word, display state and layer read; a set takes
// the display state and, when it changes, the layer (the display cleared).
int GenAt(JsObjHandle* h, JsObjMsg* msg) {
  auto* g = reinterpret_cast<JsObjGenAt*>(msg->arg1);
  if (!g) return DbErrLog(kDbErrNullArg, "CdTable method 35");
  if (g->dir == kJsObjGenAtRead) {
    const R* r = TableRec(h);
    g->wire = r->border;
    g->validAttr[0] = 1;
    g->attr[0] = static_cast<uint8_t>(r->dispState);
    g->layer = r->layer;
    g->validLayer = 1;
    return 0;
  }
  if (Touch(h) != 0) return 1;
  R* r = TableRec(h);
  if (g->validAttr[0]) r->dispState = static_cast<int8_t>(g->attr[0]);
  if (g->validLayer && g->layer != r->layer) {
    r->layer = g->layer;
    return CdObjZeroDisp(h) != 0 ? 1 : 0;
  }
  return 0;
}

// Method 110: the geometry anchor.
int Anchor(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdTable method 110");
  *out = JsObjHandle{TableRec(h)->anchor, nullptr, 0};
  return 0;
}

// Method 2: every object index of the record in its order, then the label.
int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  R* r = TableRec(h);
  for (int32_t* f : {&r->rowHgts, &r->colWids, &r->cells, &r->anchor, &r->oldAttr, &r->refs, &r->balloons, &r->source,
                     &r->colFmts, &r->text1})
    OmIdxMap(f);
  OmIdxMap1(&r->text2);
  for (int32_t* f : {&r->fmtIdx14, &r->fmtIdx15, &r->var161, &r->brkData, &r->hilite, &r->holeDims, &r->viewRefs,
                     &r->bomRefs, &r->component, &r->grpText})
    OmIdxMap(f);
  OmIdxMap1(&r->text3);
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

// Method 5: the dependents in the record's order; the first failure stops.
int Net(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *TableRec(h);
  for (int idx : {r.rowHgts, r.colWids, r.cells, r.anchor, r.oldAttr, r.refs, r.balloons, r.colFmts, r.text1, r.text2,
                  r.var161, r.hilite, r.brkData, r.holeDims, r.viewRefs, r.component, r.bomRefs, r.grpText, r.text3})
    if (idx > 0 && OmNetMsgIdx(idx, msg) != 0) return 1;
  return 0;
}

// Method 16: with the pass-on flag, to the component and the
// bill-of-materials references.
int PassOn(JsObjHandle* h, JsObjMsg* msg) {
  if (!msg->flag) return 0;
  const R r = *TableRec(h);
  for (int group : {r.component, r.bomRefs})
    if (group > 0 && OmDocGrpMsgIdx(JgOm, ActiveBin(), group, msg) != 0) return 1;
  return 0;
}

// Method 77: the insertion point moved by the matrix, the display data
// cleared, the break data told.
int Xform(JsObjHandle* h, JsObjMsg* msg) {
  if (TableRec(h)->kind == kCdTableHidden) return 0;
  auto* mat = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!mat) return DbErrLog(kDbErrNullArg, "CdTable method 77");
  if (Touch(h) != 0) return 1;
  if (const int st = ObjMsgFwdLinked(h, msg); st != 0) return st;
  if (OmUpdHandle(h) != 0) return 1;
  R* r = TableRec(h);
  double p[2] = {r->x, r->y};
  CdXformPnt2(mat, p);
  r->x = p[0];
  r->y = p[1];
  const R now = *r;
  if (now.sizeState == 0) {
    for (int a : {now.anchor, now.hilite})
      if (a > 0 && OmDocObjZero(JgOm, ActiveBin(), a) != 0) return 1;
  } else if (CdObjZeroDisp(h) != 0) {
    return 1;
  }
  // The pieces move with the table; the first must not move it again.
  JsObjMsg pieces = *msg;
  pieces.flag |= kCdBrkDataXformByTable;
  return CdTableTravBrkData(h, &pieces);
}

// Method 25: through the break data or the anchors, the table on the pick
// path; the pick's test decides on the table itself.
int Pick(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdTable method 25");
  const R r = *TableRec(h);
  if (r.kind == kCdTableHidden) return 0;
  if (r.dispState < 0 && (JgCdErefDisp || (r.dispState != kCdBlankEref && !JgPickBlanked))) return 0;
  if (rec->classTables && rec->classTables[kPickableTable] && !rec->classTables[kPickableTable][kCdClsTable]) return 0;
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  const int c0 = pv ? pv->pickCount[0] : 0, c1 = pv ? pv->pickCount[1] : 0;
  JcPickPathEntry entry(rec, h->idx, c0, c1);
  if (!entry.ok()) return 1;
  int st = 0;
  if (r.brkData > 0) {
    st = CdTableTravBrkData(h, msg);
  } else {
    st = r.anchor > 0 ? OmNetMsgIdx(r.anchor, msg) : 0;
    DmHostTblHiliteFn* hilite = dmHostTblHilite();
    if (st == 0 && r.hilite > 0 && hilite && hilite(h)) st = OmNetMsgIdx(r.hilite, msg);
  }
  if (st != kPicked) return st;
  if (!rec->test) return kPicked;
  int saved = 0;
  if (OmBinObjLock(ActiveBin(), h, &saved) != 0) return 1;
  const int t = rec->test(h, msg);
  OmBinObjUnLock(ActiveBin(), h, &saved);
  if (t == kPicked)
    if (DmHostTblPickedFn* picked = dmHostTblPicked()) picked(h, nullptr, nullptr);
  return t;
}

// The expanded and evaluated table a draw needs, freed at scope end.
struct Expanded {
  JsCdTbl tbl{};
  bool made = false;
  ~Expanded() { CdTblFree(&tbl); }
  int Make(JsObjHandle* h) {
    if (made) return 0;
    made = true;
    if (CdTableGet(2, h, &tbl) != 0) return 1;
    return CdTblEvalSub(kCdTblEvalTexts, &tbl, nullptr);
  }
};

// A stream freed at scope end.
struct OwnedStream {
  float* data = nullptr;
  int words = 0;
  ~OwnedStream() { JkMemFree(&data); }
};

bool IsNull(int index) { return index > 0 && OmBinObjClassIdx(ActiveBin(), index) == kCdClsNullDisp; }

// The display data of the geometry anchor from the table's whole stream.
int AnchorData(JsObjHandle* h, Expanded* e, int anchor) {
  OwnedStream s;
  if (e->Make(h) != 0 || CdTblCopBuild(0, 1, &e->tbl, 0, e->tbl.rows - 1, 0, &s.words, &s.data, nullptr) != 0 ||
      CdCop2CreateDuringDisplay(anchor, 1, &s.words, &s.data) != 0)
    return 1;
  return 0;
}

// The highlight anchor, made when missing, given the indicator frame.
int HiliteData(JsObjHandle* h, Expanded* e) {
  if (TableRec(h)->hilite < 1) {
    int made = -1;
    if (OmDocNullCreate(JgOm, ActiveBin(), 0, 0, &made) != 0) return 1;
    if (OmUpdHandle(h) != 0 || Touch(h) != 0) return 1;
    TableRec(h)->hilite = made;
  }
  const int hl = TableRec(h)->hilite;
  if (!IsNull(hl)) return 0;
  JsCdTblInd ind{};
  OwnedStream s;
  int st = e->Make(h);
  if (st == 0) st = CdTblIndicatorGet(&e->tbl, nullptr, &ind);
  if (st == 0) st = CdTblIndicatorCopious(&ind, &s.words, &s.data);
  CdTblIndDataFree(&ind);
  if (st == 0 && s.data) st = CdCop2CreateDuringDisplay(hl, 1, &s.words, &s.data);
  return st;
}

// Methods 6, 115 and 117: a placed, visible table through its break data
// or its anchors, their display data made first when they are null
// objects; the indicator while it is highlighted; the balloons under the
// pre-highlight.
int Draw(JsObjHandle* h, JsObjMsg* msg) {
  if (TableRec(h)->kind == kCdTableHidden) return 0;
  if (!CdTableIsInsert(h)) return 0;
  if (OmUpdHandle(h) != 0) return 1;
  const R r = *TableRec(h);
  if (!diDispIsVisible(r.dispState)) return 0;
  if (DmHostTblDrawnFn* drawn = dmHostTblDrawn()) drawn(h);
  if (r.brkData > 0) return CdTableTravBrkData(h, msg);
  Expanded e;
  if (IsNull(r.anchor) && AnchorData(h, &e, r.anchor) != 0) {
    CdErrObjClassReport(h);
    return 0;
  }
  CdDispNestSet(1, 0);
  if (CdSetWireAt) CdSetWireAt(&r.border, r.layer);
  const int flag = JgCdActHighLightFlag;
  if (flag == kPreHilite) JgCdActHighLightFlag = 0;
  int st = ObjMsgFwdLinked(h, msg);
  if (st == 0 && r.anchor > 0) st = OmNetMsgIdx(r.anchor, msg);
  JgCdActHighLightFlag = flag;
  CdDispNestSet(0, 0);
  if (st != 0) return st;
  if (diDispIsHilite() && r.sizeState == 0) {
    if (OmUpdHandle(h) != 0 || HiliteData(h, &e) != 0) return 1;
    if (OmUpdHandle(h) != 0) return 1;
    if (const int hl = TableRec(h)->hilite; hl > 0 && (st = OmNetMsgIdx(hl, msg)) != 0) return st;
  }
  if (flag == kPreHilite &&
      (r.kind == kCdTableBom || r.kind == kCdTableHole || r.kind == kCdTableEdm || r.kind == kCdTableWeldBom)) {
    if (r.var161 > 0 && (st = OmNetMsgIdx(r.var161, msg)) != 0) return st;
    std::vector<int> balloons;
    if (ListEntries(r.balloons, &balloons) != 0) return 1;
    for (int b : balloons)
      if (OmBinObjClassIdx(ActiveBin(), b) == kCdClsDim && (st = OmNetMsgIdx(b, msg)) != 0) return st;
  }
  return 0;
}

// Method 1: the record's fields, each with its label, then the linked
// object's dump.
int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *TableRec(h);
  char name[kNameBytes + 1] = {};
  std::memcpy(name, r.name, kNameBytes);
  CdPrtClass(msg, DumpLabel(kMsgClassName), h->idx);
  CdPrtName(msg, DumpLabel(68), name);
  CdPrtLayer(msg, r.layer);
  CdPrtVal(msg, DumpLabel(647), r.version / 100.0);
  CdPrtNewLine(msg);
  CdPrtIdx(msg, DumpLabel(559), r.source);
  CdPrtIdx(msg, DumpLabel(560), r.fmtIdx14);
  CdPrtInt(msg, DumpLabel(901), r.rows);
  CdPrtInt(msg, DumpLabel(902), r.cols);
  CdPrtValUnit(msg, DumpLabel(903), r.hMargin);
  CdPrtValUnit(msg, DumpLabel(912), r.vMargin);
  OmIndent(msg);
  const double at[2] = {r.x, r.y};
  CdPrtText(msg, DumpLabel(904), "");
  CdPrtPnt2Unit(msg, at, "");
  CdPrtIdx(msg, DumpLabel(911), r.cells);
  CdPrtIdx(msg, DumpLabel(529), r.anchor);
  CdPrtIdx(msg, DumpLabel(1171), r.balloons);
  CdPrtIdx2(msg, DumpLabel(597), DumpLabel(527), r.refs);
  CdPrtPnt2Unit(msg, at, "");
  char prefix[17] = {};
  std::memcpy(prefix, r.prefix, 16);
  CdPrtText(msg, DumpLabel(565), prefix);
  CdPrtText(msg, DumpLabel(562), name);
  CdPrtVal(msg, DumpLabel(569), r.real1);
  CdPrtIdx(msg, DumpLabel(572), r.colFmts);
  CdPrtIdx(msg, DumpLabel(570), r.text1);
  CdPrtIdx(msg, DumpLabel(1587), r.text2);
  CdPrtText(msg, DumpLabel(1580), "");
  CdPrtIdx(msg, DumpLabel(2180), r.brkData);
  return ObjMsgFwdLinked(h, msg);
}

}  // namespace

void TableObjMsgSetup() {
  OmMethodSet(kCdClsTable, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(kCdClsTable, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(kCdClsTable, kOmMethodNetMsg, Guarded<R, Net>);
  OmMethodSet(kCdClsTable, kOmMethodUpdName, Guarded<R, PassOn>);
  OmMethodSet(kCdClsTable, kOmMethodVar, Guarded<R, Var>);
  OmMethodSet(kCdClsTable, kOmMethodName, Guarded<R, Name>);
  OmMethodSet(kCdClsTable, kOmMethodGenAt, Guarded<R, GenAt>);
  OmMethodSet(kCdClsTable, kOmMethodCop, Guarded<R, Anchor>);
  OmMethodSet(kCdClsTable, kOmMethodXform, Guarded<R, Xform>);
  OmMethodSet(kCdClsTable, kOmMethodPick, Guarded<R, Pick>);
  for (int m : {kOmMethodDisp, kOmMethodDispPass3, kOmMethodDispEdges}) OmMethodSet(kCdClsTable, m, Guarded<R, Draw>);
}

}  // namespace Halvern::Tarvo::Db::TableSym
