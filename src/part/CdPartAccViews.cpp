// The views and the equations of a part: the view list (its own group, or
// the PMI manager's views) and every equation of the part, its history and
// the current state's history objects, optionally those inside sketches
// and equation sets too.
#include <cstring>
#include <new>
#include <vector>

#include "common/DbCallbacks.h"
#include "curvelist/CdPMIMgr.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "feature/CdEq.h"
#include "om/OmMethods.h"
#include "part/CdPartAcc.h"
#include "part/CdPartAccInt.h"
#include "part/CdPartSvcSlots.h"
#include "sketch/CdProfTrav.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PartAcc;
using PartState::ActiveBin;
using PartState::Loaded;

namespace {

// What the collecting walks carry.
struct Collect {
  std::vector<int> found;  // the indices collected
  bool recurse = false;    // sketches and equation sets are walked into
  bool all = false;        // every object is collected, not only equations
};

int CollectCb(JsObjHandle* h, JsObjMsg* msg) {
  auto* c = reinterpret_cast<Collect*>(msg->arg1);
  const int cls = OmBinObjClass(ActiveBin(), h);
  try {
    if (c->all || cls == kCdClsEquation) {
      c->found.push_back(h->idx);
      return 0;
    }
  } catch (const std::bad_alloc&) {
    return DbErrLog(kDbErrNoMemory, "CdPartGetAllEq");  // the list cannot grow: the walk stops
  }
  if (!c->recurse) return 0;
  if (cls == kCdClsSketch) return CdProfTravEq(h, msg);
  if (cls == kCdClsEqns) return CdEqnsTravEq(h, msg);
  return 0;
}

void Start(JsObjMsg* m, Collect* c) {
  JsObjMsgInit(m, kOmMethodTrav);
  m->arg1 = reinterpret_cast<uintptr_t>(c);
  m->arg2 = reinterpret_cast<uintptr_t>(&CollectCb);
}

// The collected indices as an array the caller frees.
int HandOut(const Collect& c, int* count, int** array) {
  if (c.found.empty()) return 0;
  if (JkMemAlloc(c.found.size() * sizeof(int), array) != 0) return 1;
  std::memcpy(*array, c.found.data(), c.found.size() * sizeof(int));
  *count = static_cast<int>(c.found.size());
  return 0;
}

}  // namespace

int CdPartInqViews(JsObjHandle* part, int* count, int** array) {
  try {
    if (count) *count = 0;
    if (array) *array = nullptr;
    if (!count || !array) return DbErrLog(kDbErrNullArg, "CdPartInqViews");
    Loaded l;
    if (Open(part, &l) != 0) return 1;
    if (l.p->idxPmiMgr < 1) return Members(l.p->idxViews, count, array);
    Collect c;
    c.all = true;
    JsObjMsg m;
    Start(&m, &c);
    JsObjHandle mgr{l.p->idxPmiMgr, nullptr, 0};
    if (CdPMIMgrTravViews(&mgr, kCdPmiKindViews, &m) != 0) return 1;
    return HandOut(c, count, array);
  } catch (...) {
    return DbErrCaught("CdPartInqViews");
  }
}

int CdPartGetAllEq(JsObjHandle* part, int recurse, int* count, int** array) {
  try {
    if (count) *count = 0;
    if (array) *array = nullptr;
    if (!count || !array) return DbErrLog(kDbErrNullArg, "CdPartGetAllEq");
    Loaded l;
    if (Open(part, &l) != 0) return 1;
    const int groups[] = {l.p->idxEqns, l.s->idxHistObjs, l.p->idxHist};
    Collect c;
    c.recurse = recurse != 0;
    JsObjMsg m;
    Start(&m, &c);
    for (int g : groups)
      if (PartState::Group(g, &m) != 0) return 1;
    return HandOut(c, count, array);
  } catch (...) {
    return DbErrCaught("CdPartGetAllEq");
  }
}
