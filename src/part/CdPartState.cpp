// Loading a part and its current state for an operation, the touch every
// change of a part record goes through, and the calculated attributes of
// the current state.
#include <cstring>

#include "access/ActiveSlotScope.h"
#include "access/CdObjLink.h"
#include "access/CdTarg.h"
#include "om/OmObj.h"
#include "part/CdCalcAttr.h"
#include "part/CdPartState.h"
#include "part/CdPartStateInt.h"
#include "part/CdPartSvcSlots.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PartState;

namespace {

// Resolves a handle to its part and to the part's current state, and reads and writes the state's
// calculated attributes on top of that. The public loaders clear their outputs, resolve into
// locals and hand the results over only when every step worked. Load is their short form for the
// active bin, and the calculated-attribute calls start from it. Record pointers are short-lived:
// after a touch the handle is refreshed and the record taken again from it.
void Clear(JsObjHandle* h, JsCdPart** rec) {
  if (h) *h = JsObjHandle{-1, nullptr, 0};
  if (rec) *rec = nullptr;
}

void Give(const JsObjHandle& h, JsCdPart* r, JsObjHandle* outH, JsCdPart** outRec) {
  if (outH) *outH = h;
  if (outRec) *outRec = r;
}

// The owner of a state, or the part itself.
int PartOf(JsObjBin* bin, JsObjHandle* h, JsObjHandle* out, JsCdPart** rec) {
  JsCdPart* r = RecErr(bin, h);
  if (!r) return 1;
  // An owner index of 1 or more marks a state. Handle 12 with idxOwnerPart 7 gives part 7; with 0
  // or -1 it gives 12 itself.
  if (r->idxOwnerPart < 1) {
    *out = *h;
    *rec = r;
    return 0;
  }
  JsObjHandle owner{r->idxOwnerPart, nullptr, 0};
  JsCdPart* o = RecErr(bin, &owner);
  if (!o) return 1;
  *out = owner;
  *rec = o;
  return 0;
}

// A state itself; for a part its active state, else its default state,
// else the part.
int StateOf(JsObjBin* bin, JsObjHandle* h, JsObjHandle* out, JsCdPart** rec) {
  JsCdPart* r = RecErr(bin, h);
  if (!r) return 1;
  // A state keeps its own index, since only a part's state fields are looked at. Part 7 with
  // idxActiveState -1 and idxDefaultState 9 gives 9; with both below 1 it stays 7.
  int chosen = h->idx;
  if (r->idxOwnerPart < 1) {
    if (r->idxActiveState >= 1) {
      chosen = r->idxActiveState;
    } else if (r->idxDefaultState >= 1) {
      chosen = r->idxDefaultState;
    }
  }
  if (chosen == h->idx) {
    *out = *h;
    *rec = r;
    return 0;
  }
  JsObjHandle s{chosen, nullptr, 0};
  JsCdPart* sr = RecErr(bin, &s);
  if (!sr) return 1;
  *out = s;
  *rec = sr;
  return 0;
}

// The current state of a part handle for the calculated attributes: the
// class check's status for a handle that is no part, 1 for a load failure.
int CalcState(JsObjHandle* part, Loaded* l) {
  if (!part || !ActiveBin()) return DbErrLog(kDbErrNullArg, "part calculated attributes");
  // The class check's own status is passed on here, while a failure in Load answers 1.
  if (int st = OmBinObjClassErr(ActiveBin(), part, kCdClsPart)) return st;
  return Load(part, l, false);
}

}  // namespace

namespace Halvern::Tarvo::Db::PartState {

int Load(JsObjHandle* h, Loaded* out, bool quiet) {
  *out = Loaded{};
  if (!h || !ActiveBin()) return 1;
  // The silent check comes first, so a quiet call on a handle that is no part returns before the
  // loader can log a class error.
  if (quiet && !RecQuiet(ActiveBin(), h)) return 1;
  return CdPartLoadPartAndStateEx(ActiveBin(), h, &out->part, &out->p, &out->state, &out->s);
}

JsCdPart* Touch(JsObjHandle* h) {
  // Record pointers fetched before the touch should not be used after it; callers write through
  // the returned pointer, which comes from the refreshed handle. Null means the touch or the
  // refresh failed.
  if (CdDocPartTouch(JgOm, ActiveBin(), 1, h) != 0 || OmUpdHandle(h) != 0) return nullptr;
  return static_cast<JsCdPart*>(h->obj->record);
}

}  // namespace Halvern::Tarvo::Db::PartState

int CdPartLoadPartEx(JsObjBin* bin, JsObjHandle* h, JsObjHandle* outPart, JsCdPart** outPartRec) {
  // The outputs are cleared before h is read, so h must not be the same handle as outPart. Either
  // output may be null.
  Clear(outPart, outPartRec);
  if (!bin || !h) return DbErrLog(kDbErrNullArg, "CdPartLoadPartEx");
  JsObjHandle p{-1, nullptr, 0};
  JsCdPart* r = nullptr;
  if (PartOf(bin, h, &p, &r) != 0) return 1;
  Give(p, r, outPart, outPartRec);
  return 0;
}

int CdPartLoadStateEx(JsObjBin* bin, JsObjHandle* h, JsObjHandle* outState, JsCdPart** outStateRec) {
  Clear(outState, outStateRec);
  if (!bin || !h) return DbErrLog(kDbErrNullArg, "CdPartLoadStateEx");
  JsObjHandle s{-1, nullptr, 0};
  JsCdPart* r = nullptr;
  if (StateOf(bin, h, &s, &r) != 0) return 1;
  Give(s, r, outState, outStateRec);
  return 0;
}

int CdPartLoadPartAndStateEx(JsObjBin* bin, JsObjHandle* h, JsObjHandle* outPart, JsCdPart** outPartRec,
                             JsObjHandle* outState, JsCdPart** outStateRec) {
  Clear(outPart, outPartRec);
  Clear(outState, outStateRec);
  if (!bin || !h) return DbErrLog(kDbErrNullArg, "CdPartLoadPartAndStateEx");
  JsObjHandle p{-1, nullptr, 0}, s{-1, nullptr, 0};
  JsCdPart* pr = nullptr;
  JsCdPart* sr = nullptr;
  JsObjHandle h2 = *h;
  if (PartOf(bin, h, &p, &pr) != 0 || StateOf(bin, &h2, &s, &sr) != 0) return 1;
  // The second load may have moved nothing, but the part record is taken
  // again so that both pointers are current.
  if (OmUpdHandle_Bin(bin, &p) != 0) return 1;
  pr = static_cast<JsCdPart*>(p.obj->record);
  Give(p, pr, outPart, outPartRec);
  Give(s, sr, outState, outStateRec);
  return 0;
}

int CdDocPartTouch(JsObjDoc* om, JsObjBin* bin, int strict, JsObjHandle* part) {
  if (!om || !bin || !part) return DbErrLog(kDbErrNullArg, "CdDocPartTouch");
  JsCdPart* r = strict ? RecErr(bin, part) : RecQuiet(bin, part);
  if (!r) return 1;
  const int32_t link = r->idxNetLink;
  r->idxNetLink = -1;
  const int st = OmDocObjTouch(om, bin, part);
  // The record is fetched again because the touch may have replaced it. The link is put back even
  // when the touch failed, so the old value is not lost with the error.
  if (OmUpdHandle_Bin(bin, part) == 0) static_cast<JsCdPart*>(part->obj->record)->idxNetLink = link;
  return st != 0 ? 1 : 0;
}

int CdPartCalcAttrGet(JsObjHandle* part, void* data, int* out1, int* out2, uint8_t* outFlag, int arg) {
  // The clearing comes before the load, so a failed load leaves zeros rather than old values. The
  // buffer must hold kCdCalcAttrBytes.
  if (data) std::memset(data, 0, kCdCalcAttrBytes);
  if (out1) *out1 = 0;
  if (out2) *out2 = 0;
  if (outFlag) *outFlag = 0;
  Loaded l;
  if (int st = CalcState(part, &l)) return st;
  if (l.s->idxCalcAttr < 1) return 1;
  return CalcAttrGet(l.s->idxCalcAttr, data, out1, out2, outFlag, arg) != 0 ? 1 : 0;
}

int CdPartCalcAttrSet(JsObjHandle* part, const void* data, int a1, int a2, int a3) {
  Loaded l;
  if (int st = CalcState(part, &l)) return st;
  // An existing object is written in place; idxCalcAttr keeps its value, so the state record needs
  // no change.
  if (l.s->idxCalcAttr >= 1) return CalcAttrSet(l.s->idxCalcAttr, data, a1, a2, a3) != 0 ? 1 : 0;
  static const uint8_t kZero[kCdCalcAttrBytes] = {};
  int made = -1;
  // The object is made before the state is touched, so a failure here leaves the state unmarked
  // and nothing to undo.
  if (CalcAttrNew(data ? data : kZero, &made) != 0 || made < 1) return 1;
  // A failure from here on takes the new object away again.
  auto undo = [&](JsCdPart* s) {
    // Where a record is passed, the field lets go of the object before the object is deleted, so
    // the state does not name a deleted one.
    if (s) s->idxCalcAttr = -1;
    OmDocObjDelIdx(JgOm, ActiveBin(), made);
    return 1;
  };
  JsCdPart* s = Touch(&l.state);
  // The field has not been set yet, so only the new object has to go.
  if (!s) return undo(nullptr);
  s->idxCalcAttr = made;
  if (CalcAttrSet(made, data ? data : kZero, a1, a2, a3) != 0) return undo(s);
  JsObjHandle obj{made, nullptr, 0};
  if (CdObjSetPar(&obj, &l.part) != 0) {
    // The record pointer from the touch is not trusted after the parent call; the state is
    // refreshed and its record taken again before the field is reset.
    if (OmUpdHandle(&l.state) != 0) return undo(nullptr);
    return undo(static_cast<JsCdPart*>(l.state.obj->record));
  }
  return 0;
}

int CdPartUsrCalcAttrSet(JsObjHandle* part, const double* v1, const double* v2, const double* v3) {
  if (!part) return DbErrLog(kDbErrNullArg, "CdPartUsrCalcAttrSet");
  // The switch must come before Load, which resolves the handle in the active bin.
  ActiveSlotScope slot(kCdTargSlot);
  if (slot.status() != 0) return 1;
  Loaded l;
  if (Load(part, &l, false) != 0) return 1;
  // Having no calculated-attribute object counts as success here, unlike in CdPartCalcAttrGet,
  // which answers 1.
  if (l.s->idxCalcAttr < 1) return 0;
  JsObjHandle calc{l.s->idxCalcAttr, nullptr, 0};
  return CdCalcAttrSetUsrData(&calc, v1, v2, v3) != 0 ? 1 : 0;
}

int CdPartIsCAValid(JsObjHandle* part) {
  Loaded l;
  if (!part || Load(part, &l, true) != 0 || l.s->idxCalcAttr < 1) return 0;
  uint8_t data[kCdCalcAttrBytes] = {};
  int w1 = 0, w2 = 0;
  uint8_t flag = 0;
  // Validity is judged by a trial read into scratch variables, and the values are thrown away.
  return CalcAttrGet(l.s->idxCalcAttr, data, &w1, &w2, &flag, 0) == 0 ? 1 : 0;
}

int CdPartGetCalcAttrIdx(JsObjHandle* part, int* outIdx) {
  if (!outIdx) return DbErrLog(kDbErrNullArg, "CdPartGetCalcAttrIdx");
  *outIdx = -1;
  Loaded l;
  if (!part || Load(part, &l, false) != 0) return 1;
  *outIdx = l.s->idxCalcAttr;
  // Success only means that the state was loaded; the index may still be below 1 for a state
  // without the object, so callers must test it.
  return 0;
}
