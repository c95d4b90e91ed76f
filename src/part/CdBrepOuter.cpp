// The outer shells of a brep: the tagging walk that finds the shells no
// other shell encloses or holds, and the counts and lists built on it.
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "part/CdBrepInt.h"
#include "part/CdBrepOps.h"
#include "part/CdShape.h"
#include "part/CdShellOps.h"

using namespace Halvern::Tarvo::Db::Brep;

namespace {

constexpr int kTagPasses = 3;
constexpr int kMarkListed = 3;  // a tagged shell that is listed with the untagged ones

// The processing marks of the shells set to 0.
void ClearMarks(const int* shells, int count) {
  for (int k = 0; k < count; ++k) {
    JsObjHandle s{shells[k], nullptr, 0};
    if (OmUpdHandle(&s) == 0) s.obj->procIdx = 0;
  }
}

int Mark(int shell) {
  JsObjHandle s{shell, nullptr, 0};
  return OmUpdHandle(&s) == 0 ? s.obj->procIdx : -1;
}

// The three tagging passes; a callback's -1 ends its pass, any other
// non-zero answer is the failure.
int Tag(const int* shells, int count) {
  for (int pass = 1; pass <= kTagPasses; ++pass) {
    int32_t p = pass;
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    m.arg1 = reinterpret_cast<uintptr_t>(&p);
    for (int k = 0; k < count; ++k) {
      JsObjHandle s{shells[k], nullptr, 0};
      if (OmUpdHandle(&s) != 0) continue;
      const int st = CdShellTagCb(&s, &m);
      if (st == kOmTravStop) break;
      if (st != 0) return st;
    }
  }
  return 0;
}

// Traversal callback over the outer shells of a shape: counts them in the
// int of word 1, stopping at the limit in word 2 (0: none), and appends
// them to the list of word 3 when one is given.
struct OuterCount {
  int count;
  int limit;
  JsOmList* list;
};
int CountCb(JsObjHandle* h, JsObjMsg* msg) {
  auto* c = reinterpret_cast<OuterCount*>(msg->arg1);
  ++c->count;
  if (c->list && OmAddToList(c->list, h->idx) != 0) return 1;
  return c->limit > 0 && c->count >= c->limit ? kOmTravStop : 0;
}

// The outer shells of the first shape counted (up to limit) or listed;
// kNoShape when the brep or its shape is missing, -1 when the shape cannot
// be asked.
constexpr int kNoShape = -2;
int CountOuter(JsObjHandle* brep, int limit, JsOmList* list) {
  int shape = -1;
  if (CdBrepFirstShape(brep, &shape) != 0 || shape < 1) return kNoShape;
  OuterCount c{0, limit, list};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(&c);
  m.arg2 = reinterpret_cast<uintptr_t>(&CountCb);
  const int st = CdShapeMsgOuterShells(shape, &m);
  return st == 0 || st == kOmTravStop ? c.count : -1;
}

}  // namespace

int CdBrepOuterShell(JsObjHandle* brep, int* shell, int* count, JsOmList* list) {
  if (!shell) return DbErrLog(kDbErrNullArg, "CdBrepOuterShell");
  *shell = -1;
  if (count) *count = 0;
  const JsCdBrep* r = BrepErr(brep);
  if (!r) return 1;
  const bool stopAtFirst = !count && !list;
  int n = 0;
  int* shells = nullptr;
  if (int st = GroupList(r->shellGrp, &n, &shells)) return st;
  const int listed = list ? list->count : 0;
  ClearMarks(shells, n);
  int st = Tag(shells, n);
  int outer = -1;
  int untagged = 0;
  for (int k = 0; k < n && st == 0; ++k) {
    const int mark = Mark(shells[k]);
    if (mark == 0) {
      ++untagged;
      if (outer < 1) outer = shells[k];
      if (list) st = OmAddToList(list, shells[k]);
      if (!list && stopAtFirst) break;
    } else if (mark == kMarkListed && list) {
      st = OmAddToList(list, shells[k]);
    }
  }
  ClearMarks(shells, n);
  JkMemFree(reinterpret_cast<void**>(&shells));
  if (st != 0) {
    if (list) list->count = listed;
    return st;
  }
  *shell = outer;
  if (count) *count = untagged;
  return 0;
}

int CdBrepDanglingShells(JsObjHandle* brep) {
  int shape = -1;
  if (CdBrepFirstShape(brep, &shape) != 0 || shape < 1) return 0;
  int outer = -1;
  int count = 0;
  return CdBrepOuterShell(brep, &outer, &count, nullptr) == 0 ? count : 0;
}

int CdBrepOneShell(JsObjHandle* brep) {
  const int n = CountOuter(brep, 2, nullptr);
  return n < 0 || n < 2 ? 1 : 0;
}

int CdBrepOuterShellCnt(JsObjHandle* brep) {
  const int n = CountOuter(brep, 0, nullptr);
  return n < 0 ? 0 : n;
}

int CdBrepGetOuterShells(JsObjHandle* brep, JsOmList* list) {
  if (!list) return DbErrLog(kDbErrNullArg, "CdBrepGetOuterShells");
  if (!BrepErr(brep)) return 1;
  return CountOuter(brep, 0, list) == -1 ? 1 : 0;
}
