// The sheet upgrade's move of an old bill of materials onto
// bill-of-materials references: the component the source object shows
// copied into the table, its rows made references, the table references
// and their balloons bound to the rows their view references name.
#include <cstring>
#include <vector>

#include "access/CdObjLink.h"
#include "access/CdObjVar.h"
#include "annotobj/CdDimAt.h"
#include "assembly/CdBOMRef.h"
#include "assembly/CdComp.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "drawview/CdV3ref.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmIdxList.h"
#include "om/OmLbl.h"
#include "om/OmObj.h"
#include "tablesym/CdBomCompLst.h"
#include "tablesym/CdTable.h"
#include "tablesym/CdTableInt.h"
#include "tablesym/CdTref.h"

using namespace Halvern::Tarvo::Db::TableSym;

namespace {

constexpr int kVarShownComp = 14;  // the source object's component
constexpr int kVarTable = 245;     // the source object's table
constexpr int kVarTrefComp = 105;  // a table reference's row source
constexpr int kVarDimType = 110;   // a dimension's type
constexpr int kVarDimRef = 51;     // a balloon's view reference
constexpr int kBalloonOld = 64;    // a balloon of an old bill of materials
constexpr int kBalloonBom = 65;    // a balloon of bill-of-materials references
constexpr int kLevels = kCdBOMRefPathMax;

// The rows collected and the references made of them, released on every
// path.
struct Rows {
  JsListObj* list = nullptr;
  ~Rows() { CdBomListFree(&list); }
  JsBOMRefData* At(int k) const {
    void* p = nullptr;
    return JkListGetPtr(list, k, &p) == 0 ? static_cast<JsBOMRefData*>(p) : nullptr;
  }
};

// A reference of the data added to the table, labelled with label (null:
// none); -1 when a step fails (a reference made but not added is deleted).
int MakeRef(JsObjHandle* table, const JsBOMRefData& data, const int* label) {
  JsBOMRefData d = data;
  d.list = nullptr;  // a row's list is its label, never the reference's index list
  d.listCount = 0;
  JsObjHandle ref{-1, nullptr, 0};
  if (CdBOMRefCreate(&d, &ref) != 0) return -1;
  if (CdObjAddTo(&ref, table) != 0 || (label && OmLblSet(&ref, label) != 0)) {
    OmDocObjDelIdx(JgOm, ActiveBin(), ref.idx);
    return -1;
  }
  return ref.idx;
}

// A balloon of the reference made one of bill-of-materials references and
// bound to the view reference.
int Balloon(int dim, int viewRef) {
  if (OmBinObjClassIdx(ActiveBin(), dim) != kCdClsDim) return 0;
  int32_t type = 0;
  if (CdObjVarGetIdx(dim, kVarDimType, &type) != 0) return 1;
  if (type == kBalloonOld) {
    const int32_t bom = kBalloonBom;
    if (CdObjVarSetIdx(dim, kVarDimType, &bom) != 0) return 1;
    JsObjHandle h{dim, nullptr, 0};
    JsDimAttr at{};
    if (CdDimGetAt(&h, &at) != 0 || CdDimSetAt(&h, &at) != 0) return 1;
    type = kBalloonBom;
  }
  if (type != kBalloonBom) return 0;
  const int32_t ref = viewRef;
  return CdObjVarSetIdx(dim, kVarDimRef, &ref) != 0 ? 1 : 0;
}

int Balloons(const JsCdTref& ref) {
  if (ref.balloons <= 0) return 0;
  if (OmBinObjClassIdx(ActiveBin(), ref.balloons) == kCdClsDim) return Balloon(ref.balloons, ref.comp);
  int n = 0;
  int* dims = nullptr;
  if (OmIdxListGetAll(ref.balloons, &n, &dims) != 0) return 1;
  int st = 0;
  for (int k = 0; k < n && st == 0; ++k) st = Balloon(dims[k], ref.comp);
  JkMemFree(&dims);
  return st;
}

// The first row not matched yet whose path is the view reference's; -1
// none, -2 when the view reference cannot be read.
int Match(const Rows& rows, const std::vector<int>& made, const std::vector<int>& level, std::vector<bool>* taken,
          int viewRef) {
  JsObjHandle vh{viewRef, nullptr, 0};
  JsV3refData v{};
  if (CdV3refGetData(&vh, 1, &v, 0) != 0) return -2;
  int shell = -1;
  if (v.shell) {
    int depth = 0;
    int lbl = -1;
    std::vector<int32_t> path(kCdV3refPathMax + 1);
    if (CdV3refInqPpath(&vh, 2, &depth, path.data(), &lbl) == 0 && lbl >= 1) {
      JsObjHandle lh{lbl, nullptr, 0};
      shell = CdV3RefGetShellId(&lh, v.file, v.part, v.stateId);
    }
  }
  for (size_t k = 0; k < made.size(); ++k) {
    const JsBOMRefData* r = rows.At(static_cast<int>(k));
    if ((*taken)[k] || made[k] < 1 || !r) continue;
    const bool labelled = r->list != nullptr;
    if (labelled != (v.shell != 0)) continue;
    bool same = false;
    if (labelled) {
      same = shell >= 1 && r->index == shell;
    } else if (level[k] == v.depth && r->pathCount == v.pathCount) {
      same = true;
      for (int e = 2; e < r->pathCount && same; ++e) same = r->path[e] == v.path[e];
    }
    if (same) {
      (*taken)[k] = true;
      return made[k];
    }
  }
  return -1;
}

}  // namespace

int CdTableUpgBom(JsObjHandle* h) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdTableUpgBom");
  try {
    if (!IsTable(h, false)) return 0;
    const JsCdTableRec* r0 = TableRec(h);
    if (r0->kind != kCdTableBom || r0->component > 0 || r0->source <= 0) return 0;
    const int source = r0->source;
    const int shells = (r0->flags & kCdTableShowShell) ? 1 : 0;

    // The component the source shows, copied into the table.
    int32_t shown = -1;
    CdCompDesc desc{};
    int comp = -1;
    if (CdObjVarGetIdx(source, kVarShownComp, &shown) != 0 || CdCompInqComp(shown, &desc) != 0 ||
        CdCompCreate(&desc, &comp) != 0)
      return 1;
    if (!TouchTable(h)) {
      OmDocObjDelIdx(JgOm, ActiveBin(), comp);
      return 1;
    }
    TableRec(h)->component = comp;
    const int balloons = TableRec(h)->balloons;
    if (balloons > 0 && OmIdxListRemAll(balloons) != 0) return 1;
    if (OmUpdHandle(h) != 0) return 1;
    TableRec(h)->fmt7 = 0;

    // Its rows made references, each under the one made last a level up;
    // a row whose reference fails takes the rows below it along.
    Rows rows;
    if (CdBomTblGetCompLst(comp, shells, 1, &rows.list) != 0) return 1;
    if (!rows.list || rows.list->count == 0) return 0;
    const int n = rows.list->count;
    std::vector<int> made(static_cast<size_t>(n), -1);
    std::vector<int> level(static_cast<size_t>(n), -1);
    std::vector<int> stack(kLevels, -1);
    int top = -1;
    int failed = 0;
    int skipBelow = -1;  // the level of the row that failed, -1 none
    for (int k = 0; k < n; ++k) {
      const JsBOMRefData* row = rows.At(k);
      if (!row) return 1;
      const int lvl = row->parentRef;
      level[static_cast<size_t>(k)] = lvl;
      if (skipBelow >= 0 && lvl > skipBelow) continue;
      skipBelow = -1;
      if (lvl < 0 || lvl >= kLevels) {
        failed = 1;
        continue;
      }
      JsBOMRefData d = *row;
      d.parentRef = lvl > 0 ? stack[static_cast<size_t>(lvl - 1)] : -1;
      const int ref = MakeRef(h, d, row->list);
      stack[static_cast<size_t>(lvl)] = ref;
      if (ref < 1) {
        failed = 1;
        skipBelow = lvl;
        continue;
      }
      made[static_cast<size_t>(k)] = ref;
      if (lvl == 0 && top < 1) top = ref;
    }

    // The table references bound to the rows their view references name.
    int heads = 0;
    int others = 0;
    JsCdTref* refs = nullptr;
    if (CdTableGtTrfDat(h, &heads, &others, &refs) != 0) return 1;
    struct FreeRefs {
      JsCdTref** p;
      ~FreeRefs() { JkMemFree(p); }
    } freeRefs{&refs};
    std::vector<bool> taken(static_cast<size_t>(n), false);
    for (int k = 0; refs && k < heads + others; ++k) {
      const JsCdTref& t = refs[k];
      if (Balloons(t) != 0) return 1;
      int32_t match = -1;
      if (t.comp <= 0 || OmBinObjClassIdx(ActiveBin(), t.comp) != kCdV3refClass) {
        JsBOMRefData empty{};
        empty.parentRef = top;
        match = MakeRef(h, empty, nullptr);
        if (match < 1) return 1;
      } else {
        match = Match(rows, made, level, &taken, t.comp);
        if (match == -2) return 1;
      }
      if (CdObjVarSetIdx(t.index, kVarTrefComp, &match) != 0) return 1;
    }
    const int32_t table = h->idx;
    if (CdObjVarSetIdx(source, kVarTable, &table) != 0) return 1;
    return failed;
  } catch (...) {
    return DbErrCaught("CdTableUpgBom");
  }
}
