// Changes a 2D sketch makes around its members: the dimensions and 2D
// constraints that refer to an object erased, the echo stream written and
// emptied, the grid switched, the configuration key items brought up.
#include "sketch/CdProfEdit.h"

#include <cstdarg>
#include <cstring>
#include <vector>

#include "feature/CdCfgKeyItem.h"
#include "access/CdTarg.h"
#include "access/CdTargPred.h"
#include "access/CdTargSet.h"
#include "access/UndoOffScope.h"
#include "annot/CdDim.h"
#include "base/ApBase.h"
#include "sketch/CdCns2.h"
#include "curve/CdCop3.h"
#include "sketch/CdProfInt.h"
#include "sketch/CdProfTrav.h"
#include "sketch/CdSketchMsg.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "disp/DispPubVars.h"
#include "disp/DispSetup.h"
#include "display/CdDraw.h"
#include "display/CdObjDisp.h"
#include "om/OmArray.h"
#include "om/OmGrp.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"
#include "sketch/CnsState.h"

using namespace Halvern::Tarvo::Db::ProfInt;
namespace Ap = Halvern::Tarvo::Ap;
namespace SketchMsg = Halvern::Tarvo::Db::SketchMsg;

namespace {

// Edits here resolve the sketch's record through ProfRec, which checks the class, and touch the
// sketch before its own fields are changed. Deleting related members runs in two phases: a
// traversal callback collects indices, then the erasing loop works from that list. The echo
// functions act on the current target instead of a sketch passed in. The grid toggle and the
// part-update callback take the sketch's handle.
constexpr int kAppGridOff = 107;   // int(): the host's grid-off redraw
constexpr int kEchoWords = 4;      // words of one echo item
constexpr int kCns2PtnFirst = 29;  // the pattern constraint types 29 to 31
constexpr int kCns2PtnLast = 31;

// The touch of a sketch whose class is reported when wrong.
int TouchChecked(JsObjHandle* s) { return CdDocProfTouch(JgOm, ProfBin(), 1, s); }

// Passed to RelatedCb through the message's arg1; it lives on the caller's stack for the length of
// the traversals.
struct Related {
  int index;
  std::vector<int> found;
};

using SketchMsg::LabelHolds;

// Looks first at the four direct entity slots, then, for pattern types, at the instance list.
// Slots of 0 or below count as empty, so index 0 matches nothing here.
bool CnsRefers(JsObjHandle* h, int index) {
  int ents[4] = {-1, -1, -1, -1};
  if (CdCns2GetIdx(h, ents) == 0)
    for (int e : ents)
      if (e > 0 && e == index) return true;
  int kind = 0;
  if (CdCns2GetType(h, &kind) != 0 || kind < kCns2PtnFirst || kind > kCns2PtnLast) return false;
  int grp = 0, c1 = 0, c2 = 0;
  int* inst = nullptr;
  if (CdCns2GetPtnIdx(h, &grp, &c1, &c2, &inst) != 0) return false;
  bool hit = false;
  // The list is read as c1 * c2 - 1 entries, one less than the full grid: 3 by 4 gives 11. A null
  // list is skipped.
  for (int i = 0; inst && i < c1 * c2 - 1 && !hit; ++i) hit = inst[i] > 0 && inst[i] == index;
  // The instance array belongs to this caller, so it is released on a hit as well as on a miss.
  JkMemFree(&inst);
  return hit;
}

// Only records the index. Erasing here would change the groups while the traversal is still
// walking them.
int RelatedCb(JsObjHandle* h, JsObjMsg* msg) {
  auto* q = reinterpret_cast<Related*>(msg->arg1);
  if (!h || !h->obj) return 0;
  const int cls = h->obj->classId;
  if ((cls == kCdDimClass && LabelHolds(h, q->index)) || (cls == kCdClsCns2 && CnsRefers(h, q->index)))
    q->found.push_back(h->idx);
  return 0;
}

}  // namespace

int CdProfDelRelatedDimAndCns(JsObjHandle* sketch, int index) {
  if (index < 0) return DbErrLog(kDbErrBadArg, "CdProfDelRelatedDimAndCns: index");
  try {
    Related q{index, {}};
    if (!ProfRec(sketch)) return 1;
    if (CdProfTravCb(sketch, CdProfTravDim, RelatedCb, &q) != 0) return 1;
    if (CdProfTravCb(sketch, CdProfTravCons, RelatedCb, &q) != 0) return 1;
    // Both traversals have finished by now, so erasing cannot disturb them.
    for (int i : q.found) {
      JsObjHandle h{i, nullptr, 0};
      if (CdErase(&h) != 0) return 1;
      if (OmDocNetDel(JgOm, ProfBin(), &h) != 0) return 1;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdProfDelRelatedDimAndCns");
  }
}

int CdProfSetEcho(int count, ...) {
  if (count < 1) return DbErrLog(kDbErrBadArg, "CdProfSetEcho: count");
  // Four words per item: a count of 2 gives 8 floats.
  std::vector<float> words(static_cast<size_t>(count) * kEchoWords);
  va_list ap;
  va_start(ap, count);
  bool missing = false;
  for (int i = 0; i < count; ++i) {
    const int32_t* item = va_arg(ap, const int32_t*);
    if (!item) {
      missing = true;
      break;
    }
    // Copies the bits without converting: an integer 1 keeps its pattern and does not become 1.0f.
    std::memcpy(&words[static_cast<size_t>(i) * kEchoWords], item, sizeof(int32_t) * kEchoWords);
  }
  va_end(ap);
  // Checked after va_end and before the target is reached, so a null item leaves the sketch as it
  // was.
  if (missing) return DbErrLog(kDbErrNullArg, "CdProfSetEcho: an item");
  if (CdTargActivate() != 0 || CdTargCheckClass(kCdProfClass) != 0 || !JgTargObj) return 1;
  JsObjHandle s = JgTargObj->handle;
  if (OmUpdHandleErr(&s) != 0) return 1;
  JsCdProf* r = ProfRec(&s);
  if (!r) return 1;
  // The call below works on a local copy, so the record's field is not written before the sketch
  // is touched.
  int echo = r->echo;
  if (CdCop3CreateDuringDisplay(&echo, count * kEchoWords, words.data()) != 0) return 1;
  // The sketch is touched only when the echo index differs. The record is fetched again after the
  // touch, and the write goes through that new pointer.
  if (echo != r->echo) {
    if (CdDocProfTouch(JgOm, ProfBin(), 1, &s) != 0 || !(r = ProfRec(&s))) return 1;
    r->echo = echo;
  }
  return 0;
}

int CdProfClearEcho() {
  const Halvern::Tarvo::Db::UndoOffScope undoOff;
  int st = CdTargActivate();
  // A target of another class, or none, is not an error: the activation's status is returned.
  if (st == 0 && JgTargObj && JgTargObj->cls == kCdProfClass) {
    JsObjHandle s = JgTargObj->handle;
    const JsCdProf* r = OmUpdHandle(&s) == 0 ? ProfRec(&s) : nullptr;
    // The index must be at least 1 and still name an object before it is emptied; otherwise
    // nothing is done.
    if (r && r->echo >= 1 && OmBinObjClassIdx(ProfBin(), r->echo) != kOmClassNull)
      st = OmDocObjZero(JgOm, ProfBin(), r->echo);
  }
  return st;
}

int CdProfTogGrid(JsObjHandle* sketch) {
  if (CdDocProfTouch(JgOm, ProfBin(), 1, sketch) != 0) return 1;
  const JsCdProf* r = ProfRec(sketch);
  if (!r) return 1;
  if (r->gridStyle == 0) {
    // The fallbacks end at 1, so the style passed on is never 0: saved 0 and JgCdGridStyle 0 give
    // 1, saved 3 gives 3.
    int style = CdProfSavedGridStyle();
    if (style == 0) style = JgCdGridStyle;
    if (style == 0) style = 1;
    // The present style (0) becomes the saved one: the saved style is used.
    CdProfSetGrid(sketch, style);
    if (YeDispPubVars* dv = YeDispPubVars::get(nullptr)) dv->redraw = 1;
    CdObjDisp(sketch, 0);
    diFlush();
    return 0;
  }
  CdProfSetGrid(sketch, 0);
  // The host may not supply this function; the grid is already off by then, so the result is still
  // 0.
  if (auto* off = Ap::Base::instance()->functionAs<int()>(kAppGridOff)) off();
  return 0;
}

int CdProfPartUpdCb(JsObjHandle* sketch) { return SketchMsg::PartUpdCb<JsCdProf, ProfRec, TouchChecked>(sketch); }
