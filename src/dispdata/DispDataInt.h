#pragma once
// Internal: what the display-data classes share: the active bin, record
// access and marking, the handler guard, the numbered properties of message
// 27, the attribute exchange of message 35, the pick-level protocol and the
// conversion of stored strip words into strips.
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/DbMsg.h"
#include "common/JsAttr.h"
#include "disp/DispPubVars.h"
#include "disp/DispTypes.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmTypes.h"
#include "pick/CdPickRec.h"

namespace Halvern::Tarvo::Db::DispData {

// The pick-level answer of a holder that did not handle the message.
constexpr int kNotHandled = 99999;
// The pick record's class tables: traversal (second) and pickable (third).
constexpr int kTravTable = 1;
constexpr int kPickTable = 2;
// Visibility bytes: 128 and above blanked; 254 blanked but pickable.
constexpr uint8_t kVisBlanked = 128;
constexpr uint8_t kVisPickable = 254;
constexpr uint8_t kVisHidden = 255;

inline JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }
template <class R>
R* Rec(JsObjHandle* h) {
  return static_cast<R*>(h->obj->record);
}
// The record of a live object of class cls whose record is whole; null
// otherwise (nothing logged).
template <class R>
R* Of(JsObjHandle* h, int cls) {
  if (!h || !Bin() || OmBinObjCheck(Bin(), h, cls) != 0) return nullptr;
  if (!h->obj || !h->obj->record || h->obj->size < static_cast<int>(sizeof(R))) return nullptr;
  return Rec<R>(h);
}
// The object marked changed and its handle refreshed; false on failure.
bool Touch(JsObjHandle* h);
// A message text of the library's message file. The display shapes, faces,
// edges, dimensions and textures keep their class names and dump labels at
// numbers of their own (2850 to 2859), apart from the curve and dump texts
// that the low numbers name (the 3D arc's 78, the circles' 74 and 79).
const char* Label(int n);

// A handler runs only on a whole record; nothing thrown leaves it.
template <class R, int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || !msg) return DbErrLog(kDbErrNullArg, "display data handler");
  if (h->obj->size < static_cast<int>(sizeof(R))) return DbErrLog(kDbErrBadArg, "display data handler: short record");
  try {
    return F(h, msg);
  } catch (...) {
    return DbErrCaught("display data handler");
  }
}

// The display messages: the plain pass and the four render passes.
constexpr int kDrawMethods[] = {6, 114, 115, 116, 117};

// Message 9: the class's name, message text Text.
template <int Text>
int ClassName(JsObjHandle*, JsObjMsg* msg) {
  msg->arg2 = reinterpret_cast<uintptr_t>(Label(Text));
  return 0;
}
// The end of every dump (message 1): the label, a new line, then what the
// inherited handler shows.
int DumpTail(JsObjHandle* h, JsObjMsg* msg);

// Message 0 of a record type.
template <class R>
int Size(JsObjHandle*, int* size) {
  if (!size) return DbErrLog(kDbErrNullArg, "display data method 0");
  *size = static_cast<int>(sizeof(R));
  return 0;
}
// The revise handler: no older revision exists.
int NoRevise(intptr_t ignored, JsOmObj* head);
// The add descriptor of a new record of class cls at revision 0, added to
// the active bin; *index the new object (-1 first). The manager's status.
int AddRecord(const void* rec, int size, int cls, int* index);

// Message 27 shared by the display-data classes: property 78 (asked with
// -78) answers yes; any other negative number is cleared to 0; positive
// numbers are left. arg1 the number, arg2 the answer.
int Property(JsObjHandle* h, JsObjMsg* msg);

// Message 27 on one stored index: -var reads it into arg2, var sets it from
// arg2 (the object marked). 1 when the number is neither, for the caller to
// answer; 0 when handled, else the failure's status.
constexpr int kVarNotOurs = -1;
template <class R>
int VarField(JsObjHandle* h, JsObjMsg* msg, int32_t var, int32_t R::*field) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (!code) return DbErrLog(kDbErrNullArg, "display data method 27");
  if (*code != var && *code != -var) return kVarNotOurs;
  auto* value = reinterpret_cast<int32_t*>(msg->arg2);
  if (!value) return DbErrLog(kDbErrNullArg, "display data method 27");
  if (*code < 0) {
    *value = Rec<R>(h)->*field;
    return 0;
  }
  if (!Touch(h)) return 1;
  Rec<R>(h)->*field = *value;
  return 0;
}

// Message 35 on a wire attribute, a layer and an attribute byte: a read
// fills them and their valid bytes, a write (the object marked once) takes
// each valid one.
int GenAtWire(JsObjHandle* h, JsObjMsg* msg, JsWireAt* wire, uint8_t* layer, uint8_t* attr);

// Step 1 of the pick-level protocol: a blanked object is passed over,
// always while external references are shown, else unless it is pickable
// (254) or blanked objects may be picked.
bool PickSkips(uint8_t vis);
bool TableHas(const JsPickRec* rec, int table, int cls);

// The object on the picked path for the length of a scope, the display's
// two pick counters recorded for its depth; the feature depth set when the
// class may be picked and none is set. ok() false (logged) when the path is
// full.
class PickPush {
 public:
  PickPush(JsPickRec* rec, int idx, int cls);
  ~PickPush();
  PickPush(const PickPush&) = delete;
  PickPush& operator=(const PickPush&) = delete;
  bool ok() const { return rec_ != nullptr; }
  // Both counters grew by the same amount since the push.
  bool CountersMoved() const;

 private:
  JsPickRec* rec_;
  int c0_ = 0, c1_ = 0;
};

// The pick-level protocol around inner(), the object's pass of the pick
// message to what it holds: kNotHandled calls the pick callback for the
// object; another answer calls it only when the feature pick flag is set,
// the display picks a window (mode 1 or 2) and the counters moved alike.
// call(h, msg) is the callback's call (the dimension locks itself around
// it). The last answer.
int PickCall(JsObjHandle* h, JsObjMsg* msg, JsPickRec* rec);
template <class Inner, class Call>
int PickLevel(JsObjHandle* h, JsPickRec* rec, int cls, uint8_t vis, Inner inner, Call call) {
  if (PickSkips(vis)) return 0;
  PickPush push(rec, h->idx, cls);
  if (!push.ok()) return 1;
  int st = inner();
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (st == kNotHandled) {
    st = call();
  } else if (rec->ftrPick && pv && (pv->pickMode == 1 || pv->pickMode == 2) && push.CountersMoved()) {
    st = call();
  }
  return st;
}

// The stored strip words (n words) as strips for a face of nVtx vertices:
// each strip a count (negative for a fan) and its indices. A group that
// runs past the words ends the reading; indices outside the vertices are
// dropped (a strip left with fewer than three goes). The strips' count.
int StripConvert(const int32_t* words, int n, int nVtx, std::vector<int32_t>* out);

// The face's triangle-strip descriptor with its strips in *strips (kept by
// the caller for as long as the descriptor is used). 1 for another class or
// a list that cannot be reached.
int TripBuild(JsObjHandle* face, DiTripRec* trip, std::vector<int32_t>* strips);

// The float array of a float list object; null when it cannot be reached
// or holds fewer than n floats.
const float* FloatsOf(int list, int n);

}  // namespace Halvern::Tarvo::Db::DispData

// The drawing and picking handlers of the shape, face and edge classes,
// registered by their class set-ups.
void CdDispShapeDrawSetup();
void CdDispFaceDrawSetup();
void CdDispEdgeDrawSetup();
