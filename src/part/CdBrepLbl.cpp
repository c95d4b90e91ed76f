// The shell ids of a brep made unique, and the topological labels of its
// shells: the brep's label generation and counter, the order of the shells
// by their label points, and the label words each shell gets.
#include <cmath>
#include <vector>

#include "access/CdObjClass.h"
#include "access/CdObjLimits.h"
#include "access/CdObjLink.h"
#include "access/CdObjVar.h"
#include "access/CdTargName.h"
#include "access/CdUid.h"
#include "access/CdVersion.h"
#include "access/UndoOffScope.h"
#include "core/JkGlobals.h"
#include "om/OmGrp.h"
#include "om/OmLbl.h"
#include "table/LblPnt.h"
#include "table/TopoInit.h"
#include "part/CdBrepInt.h"
#include "part/CdBrepOps.h"
#include "part/CdShape.h"
#include "part/CdShellOps.h"

using namespace Halvern::Tarvo::Db::Brep;

namespace {

// The shell makes its own labels (its faces').
int LblOwn(int shell, int flag) {
  JsObjHandle h{shell, nullptr, 0};
  return CdShellLblMk(&h, flag, nullptr);
}

constexpr int kShapeFtrRefresh = 1;
constexpr int kLblShell = -42;          // first word of a shell's label
constexpr int kLblUid = -16;            // the three words after it are a unique id
constexpr int kLblMethodOwn = 2;        // from this label method on shells make their own labels
constexpr int kVersionSizeSort = 1900;  // documents from this version order shells by point and size
constexpr int kCounterOne = -1;         // a counter of 1 as a label word

// The pattern code the last labels in a pattern were made under.
int gLastPtnCode = 0;

// The shells in label order: by label point, from version 1900 on by point
// and size (the diagonal of the shell's box).
int Order(const JsOmList* shells, bool bySize, std::vector<int>* out) {
  const int n = shells->count;
  out->assign(shells->array, shells->array + n);
  if (n < 2) return 0;
  std::vector<JsLblPnt> pts(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) {
    JsLblPnt& p = pts[static_cast<size_t>(k)];
    p = JsLblPnt{};
    JsObjHandle h{shells->array[k], nullptr, 0};
    if (CdObjPntCrit(&h, 0, p.pnt) > 0) return 1;
    p.user[0] = shells->array[k];
    if (bySize) {
      double box[6] = {};
      if (CdObjInqLim(&h, 0, box) == 0) {
        p.size = std::sqrt((box[3] - box[0]) * (box[3] - box[0]) + (box[4] - box[1]) * (box[4] - box[1]) +
                           (box[5] - box[2]) * (box[5] - box[2]));
      }
    }
  }
  if (int st = bySize ? JkSortLblPntSize(n, pts.data()) : JkSortLblPnt(n, pts.data())) return st;
  for (int k = 0; k < n; ++k) (*out)[static_cast<size_t>(k)] = static_cast<int>(pts[static_cast<size_t>(k)].user[0]);
  return 0;
}

// Moves the brep's label generation on for a new batch: outside patterns to
// the current feature (the counter counting up within one feature), in
// patterns to the pattern index (the counter restarting when the index or
// the pattern code changed).
void NextBatch(JsCdBrep* r) {
  if (JgCdPtnIndex < 1) {
    if (r->lblGen == JgFtrIndex) {
      ++r->lblCounter;
    } else {
      r->lblGen = JgFtrIndex;
      r->lblCounter = 1;
    }
    return;
  }
  if (r->lblGen != JgCdPtnIndex || JgCdPtnCode != gLastPtnCode) r->lblCounter = 1;
  r->lblGen = JgCdPtnIndex;
  gLastPtnCode = JgCdPtnCode;
}

// The label of the shell at place pos (from 1) of a batch.
std::vector<int> Label(int gen, int counter, int pos) {
  std::vector<int> w{kLblShell};
  const bool pattern = JgCdPtnIndex >= 1;
  if (JgLblMethod != 0) {
    JsUid uid{};
    if (CdObjUidIdx(gen, &uid) != 0) uid = JsUid{};
    w.insert(w.end(), {kLblUid, uid.id0, uid.id1, uid.seq});
  } else {
    w.push_back(pattern ? JgCdPtnIndex : JgFtrIndex);
  }
  if (pattern) {
    w.push_back(JgCdPtnCode);
    w.push_back(counter + pos - 1);
  } else {
    w.push_back(pos);
    w.push_back(counter == 1 ? kCounterOne : counter);
  }
  w.push_back(0);
  return w;
}

bool Used(const JsOmList& used, int id) {
  for (int k = 0; k < used.count; ++k) {
    if (used.array[k] == id) return true;
  }
  return false;
}

}  // namespace

int CdBrepShellIdsRenum(JsObjHandle* brep) {
  const JsCdBrep* r = BrepErr(brep);
  if (!r) return 1;
  const int start = r->nextShellId;
  int next = start;
  int count = 0;
  int* shells = nullptr;
  if (int st = GroupList(r->shellGrp, &count, &shells)) return st;
  JsOmList used{};
  int st = 0;
  for (int k = 0; k < count && st == 0; ++k) {
    int32_t id = 0;
    if (CdObjVarGetIdx(shells[k], kCdBrepVarShellId, &id) != 0) id = 0;
    if (id >= 1 && !Used(used, id)) {
      st = OmAddToList(&used, id);
      // The refresh's answer says only whether the shell kept a feature.
      if (st == 0) (void)CdShellShapeFtr(shells[k], kShapeFtrRefresh);
      continue;
    }
    while (Used(used, next)) ++next;
    id = next++;
    st = OmAddToList(&used, id);
    if (st == 0) st = CdShellIdSet(shells[k], id);
  }
  JkMemFree(reinterpret_cast<void**>(&used.array));
  JkMemFree(reinterpret_cast<void**>(&shells));
  if (st != 0) return st;
  if (next == start) return 0;
  if (OmUpdHandle(brep) != 0) return 1;
  JsCdBrep* w = BrepTouch(brep);
  if (!w) return 1;
  w->nextShellId = next;
  return 0;
}

int CdBrepLblMk(JsObjHandle* brep, const JsOmList* shells) {
  if (!shells || shells->count < 1) return 0;
  if (!shells->array) return DbErrLog(kDbErrNullArg, "CdBrepLblMk");
  if (!BrepErr(brep)) return 1;
  JsCdBrep* r = BrepTouch(brep);
  if (!r) return 1;
  const bool v1900 = !CdVersionLessThan(kVersionSizeSort);
  if (JgLblMethod < kLblMethodOwn || v1900) {
    NextBatch(r);
    const int gen = r->lblGen;
    const int counter = r->lblCounter;
    std::vector<int> order;
    if (int st = Order(shells, v1900, &order)) return st;
    for (size_t k = 0; k < order.size(); ++k) {
      JsObjHandle s{order[k], nullptr, 0};
      if (CdShellShapeFtr(order[k], kShapeFtrRefresh) == 0 && CdObjSetFtr(&s, gen) != 0) return 1;
      const std::vector<int> words = Label(gen, counter, static_cast<int>(k) + 1);
      Halvern::Tarvo::Db::UndoOffScope undoOff;
      if (OmUpdHandle(&s) != 0 || OmLblSet(&s, words.data()) != 0) return 1;
    }
  }
  if (JgLblMethod >= kLblMethodOwn) {
    for (int k = 0; k < shells->count; ++k) {
      if (int st = LblOwn(shells->array[k], v1900 ? 1 : 0)) return st;
    }
  }
  return 0;
}
