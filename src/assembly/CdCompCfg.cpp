// Per-configuration component data: the class-303 records of group 244,
// their setters, purges and readers and the value that applies for a
// configuration; message 125 is in CdCompCfgMsg, the record's class in
// CdCompCfgClass.
#include "assembly/CdCompCfg.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <vector>

#include "access/CdAsmCtx.h"
#include "access/CdCfgDataMsg.h"
#include "access/CdObjMat.h"
#include "access/CdObjVar.h"
#include "assembly/CdAssyHnd.h"
#include "assembly/CdComp.h"
#include "assembly/CdCompCfgInt.h"
#include "assembly/CdCompGrp.h"
#include "assembly/CdCompRec.h"
#include "common/DbCallbacks.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "feature/CdEqInh.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "part/CdPartState.h"
#include "settings/CdExprEval.h"
#include "settings/CdPrt.h"

using JK::AssyCtx::AssemPartState;

using namespace Halvern::Tarvo::Db::Assy;

namespace Halvern::Tarvo::Db::CompCfg {

// Keeps values of a component that differ by configuration as records in a ring headed by its
// cfgGrp field, and answers which value applies. The setters mark a kind of value in cfgFlags,
// then pass through Store, which looks up the record with FindIn and either updates it or makes
// and links a new one. The value readers go through ApplyingRec, which picks a record or falls
// back to the component's own field. The flag bits gate suppression, part state and colour, so
// stored values can be hidden while their records stay; position has no bit. Handles are shared
// along these paths, so callers refresh them after steps that change the database before using the
// record pointer again.
constexpr int kColourAt = 340;  // the component colour: 16-bit low part, then the high byte

JsObjBin* ActiveBin() { return JgOm ? JgOm->activeBin : nullptr; }
// A null bin stands for the active one; the public functions that take no bin pass null all the
// way down.
JsObjBin* BinOf(JsObjBin* bin) { return bin ? bin : ActiveBin(); }

R* Comp(JsObjBin* bin, JsObjHandle* h) { return CdCompRecOf(bin, h); }

// The class-303 record at idx of bin, its handle in out; null otherwise.
C* Cfg(JsObjBin* bin, int idx, JsObjHandle* out) {
  *out = JsObjHandle{idx, nullptr, 0};
  // An index below 1 is turned away here, so callers can pass the -1 of ApplyingRec straight in
  // and read null as "use the component's own value".
  if (idx < 1 || OmBinObjCheck(BinOf(bin), out, kCdCompCfgClass) != 0 || !out->obj || !out->obj->record ||
      out->obj->size < kCdCompCfgSize)
    return nullptr;
  return static_cast<C*>(out->obj->record);
}

int Touch(JsObjBin* bin, JsObjHandle* h) { return CdDocCompTouch(JgOm, BinOf(bin), h); }

int ColourOf(const R* r) {
  // The colour sits at a raw byte offset, low byte first: bytes 34, 12, 56 (hex) read as 0x561234.
  const auto* b = reinterpret_cast<const uint8_t*>(r) + kColourAt;
  return b[0] | (b[1] << 8) | (b[2] << 16);
}
void PutColour(R* r, int colour) {
  auto* b = reinterpret_cast<uint8_t*>(r) + kColourAt;
  b[0] = static_cast<uint8_t>(colour & 0xFF);
  b[1] = static_cast<uint8_t>((colour >> 8) & 0xFF);
  b[2] = static_cast<uint8_t>((colour >> 16) & 0xFF);
}
// Gives the same 24-bit form as the component overload, so a record's colour and a component's
// colour can be returned or compared alike.
int ColourOf(const C* c) { return c->colourLow | (c->colourHigh << 16); }

// The record of cfgId in the group headed at head: the ring is followed
// from its head and the walk ends at an index below 1, back at the head,
// or at a member met before (a ring damaged elsewhere).
int FindIn(JsObjBin* bin, int head, int cfgId) {
  std::set<int> seen;
  for (int cur = head; cur >= 1 && seen.insert(cur).second;) {
    JsObjHandle h{cur, nullptr, 0};
    // A member that cannot be refreshed ends the search with the same -1 as a missing record.
    if (OmUpdHandle_Bin(BinOf(bin), &h) != 0 || !h.obj) return -1;
    // The group of a component not yet converted holds class-13 objects of another layout; the
    // class and size test keeps them from being read as configuration records.
    if (h.obj->classId == kCdCompCfgClass && h.obj->size >= kCdCompCfgSize &&
        static_cast<const C*>(h.obj->record)->cfgId == cfgId)
      return cur;
    cur = h.obj->grpNext;
    if (cur == head) break;
  }
  return -1;
}

// The text of a record's expression string, or null.
const char* ExprText(JsObjBin* bin, const C* c) {
  if (c->expr < 1) return nullptr;
  char* text = nullptr;
  if (OmBinStringInqStringPtr(BinOf(bin), c->expr, &text) != 0) return nullptr;
  return text;
}

// The text of the component's inherited equation sub-object into buf
// (empty when it has none).
void EqText(JsObjHandle* h, char* buf) {
  // The buffer must hold kExprCap characters. A failed read looks the same as having no equation.
  if (CdObjInhEqGet(h, buf, kExprCap) != 0) buf[0] = 0;
}

// Reads a record into data; has-position and the matrix from its matrix.
void ReadRec(JsObjBin* bin, JsObjHandle* rh, CdCompCfgData* d) {
  const C* c = static_cast<const C*>(rh->obj->record);
  d->cfgId = c->cfgId;
  d->supp = c->supp;
  d->partState = c->partState;
  d->colourLow = c->colourLow;
  d->colourHigh = c->colourHigh;
  const int mat = c->mat;
  d->expr = ExprText(bin, c);
  // The identity and hasPos 0 stand unless the matrix is really read, so a record whose matrix
  // object cannot be fetched looks like one without a position.
  d->pos = JgIdentMat3;
  d->hasPos = 0;
  if (mat >= 1) {
    JsMat3 m = JgIdentMat3;
    if (CdObjGetMat2(rh, &m) == 0) {
      d->hasPos = 1;
      d->pos = m;
    }
  }
}

// The part state id of the owner for the current configuration, or -1.
int CurrentCfg(JsObjBin* bin, const R* r) {
  // The state is asked for by owner index first; only when that gives a negative id is the owner's
  // name tried.
  int cfg = AssemPartState(r->owner);
  if (cfg < 0 && r->owner >= 1) {
    const char* name = OmDocObjNameIdx(JgOm, BinOf(bin), r->owner);
    if (name && *name) cfg = AssemPartState(name);
  }
  return cfg;
}

// The record that supplies a value for cfg: -1 when the component's own
// value applies (bit clear, cfg the owner's stored state, no record).
int ApplyingRec(JsObjBin* bin, JsObjHandle* h, int cfg, uint8_t bit) {
  const R* r = static_cast<const R*>(h->obj->record);
  // Example: cfg -1 with current state 7 looks for record 7. If the owner's stored state is also
  // 7, the component's own fields already describe it and -1 is returned.
  if (cfg < 0) cfg = CurrentCfg(bin, r);
  if (cfg < 0) return -1;
  // The matrix reader passes bit 0, which skips this test because position data has no flag.
  if (bit != 0 && (r->cfgFlags & bit) == 0) return -1;
  const int owner = r->owner;
  const int group = r->cfgGrp;
  // The component's own fields hold the values of the owner's stored state, so a record with that
  // id is not consulted even if one exists.
  if (owner >= 1 && cfg == CdPartStateIdInqBin(BinOf(bin), owner)) return -1;
  return group >= 1 ? FindIn(bin, group, cfg) : -1;
}

// Replaces the record's expression: a non-empty text makes or rewrites the
// string, an empty one deletes it. The record is touched by the caller.
int PutExpr(JsObjBin* bin, JsObjHandle* rh, const char* expr) {
  C* c = static_cast<C*>(rh->obj->record);
  if (expr && *expr) {
    // Rewriting in place keeps the string's index, so the record field does not change.
    if (c->expr >= 1) return OmDocStringMod(JgOm, BinOf(bin), c->expr, expr) != 0 ? 1 : 0;
    int str = -1;
    if (OmDocStringCreate(JgOm, BinOf(bin), expr, 0, &str) != 0) return 1;
    // Creating the string changes the database, so the record is reached again through a refreshed
    // handle before the index is stored.
    if (OmUpdHandle_Bin(BinOf(bin), rh) != 0) return 1;
    static_cast<C*>(rh->obj->record)->expr = str;
    return 0;
  }
  if (c->expr < 1) return 0;
  // The delete call gets the address of a local copy; the record's own field is set to -1 only
  // after the deletion has succeeded, so a failure keeps the reference.
  int field = c->expr;
  if (OmDocNetDelIdx(JgOm, BinOf(bin), &field, 0) != 0) return 1;
  if (OmUpdHandle_Bin(BinOf(bin), rh) != 0) return 1;
  static_cast<C*>(rh->obj->record)->expr = -1;
  return 0;
}

// Updates an existing record kind by kind, touching it only when a value
// changes.
int UpdateRec(JsObjBin* bin, JsObjHandle* rh, const Src& s) {
  bool touched = false;
  // Touches at most once however many kinds change, and before the first write. It then refreshes
  // the handle, since the record may be reached through a different pointer afterwards.
  auto touch = [&]() -> bool {
    if (touched) return true;
    if (OmDocObjTouchTest(JgOm, BinOf(bin), rh) != 0) return false;
    touched = true;
    return OmUpdHandle_Bin(BinOf(bin), rh) == 0;
  };
  // Fetches the pointer anew on each use; a pointer kept from before touch() could be stale.
  auto rec = [&]() { return static_cast<C*>(rh->obj->record); };
  if (s.supp) {
    if (rec()->supp != s.suppState) {
      if (!touch()) return 1;
      rec()->supp = s.suppState;
    }
    const char* old = ExprText(bin, rec());
    const bool hasNew = s.expr && *s.expr;
    // An empty or null new text equals "no string". Example: a stored text with a null s.expr is a
    // difference and deletes the string, while expr -1 with a null s.expr leaves the record
    // untouched.
    const bool same = hasNew ? (old && std::strcmp(old, s.expr) == 0) : (rec()->expr < 1);
    if (!same) {
      if (!touch()) return 1;
      // The local copy makes the text independent of the source pointer, which might refer to the
      // very string about to be rewritten, and bounds it to kExprCap.
      char copy[kExprCap];
      JkStrCpy(copy, hasNew ? s.expr : "", kExprCap);
      if (PutExpr(bin, rh, copy) != 0) return 1;
    }
  }
  if (s.partState && rec()->partState != s.state) {
    if (!touch()) return 1;
    rec()->partState = s.state;
  }
  // The new colour is masked to 24 bits because the stored one has no more; otherwise 0xFF561234
  // would differ from a stored 0x561234 on every call and touch the record for nothing.
  if (s.colour && ColourOf(rec()) != (s.colourValue & 0xFFFFFF)) {
    if (!touch()) return 1;
    rec()->colourLow = static_cast<uint16_t>(s.colourValue & 0xFFFF);
    rec()->colourHigh = static_cast<uint8_t>((s.colourValue >> 16) & 0xFF);
  }
  return 0;
}

// Makes a record for cfgId from the values and links it into group 244 of
// the component; *out := its index. A failure leaves no record behind.
int MakeRec(JsObjBin* bin, JsObjHandle* h, int cfgId, const Src& s, int* out) {
  *out = -1;
  C c{};
  c.mat = -1;
  c.expr = -1;
  c.cfgId = cfgId;
  // Kinds the source does not carry get neutral contents: suppression 0, part state -1, colour 0.
  // The position setter makes a record with only these.
  c.supp = s.supp ? s.suppState : 0;
  c.partState = s.partState ? s.state : -1;
  if (s.colour) {
    c.colourLow = static_cast<uint16_t>(s.colourValue & 0xFFFF);
    c.colourHigh = static_cast<uint8_t>((s.colourValue >> 16) & 0xFF);
  }
  JsOmAddHead head{};
  head.record = &c;
  head.reqIdx = -1;
  head.size = kCdCompCfgSize;
  head.classWord = OmClassWord(kCdCompCfgClass, kCdCompCfgRevision);
  int idx = -1;
  if (OmDocObjAdd(JgOm, BinOf(bin), &head, &idx) != 0) return 1;
  JsObjHandle rh{idx, nullptr, 0};
  // Used on each failure after the object was added, so that no record stays behind outside the
  // group.
  auto drop = [&]() {
    OmDocNetDelIdx(JgOm, BinOf(bin), idx);
    return 1;
  };
  // The expression is stored only now because PutExpr writes into an existing record object
  // through its handle.
  if (s.supp && s.expr && *s.expr) {
    if (OmUpdHandle_Bin(BinOf(bin), &rh) != 0 || PutExpr(bin, &rh, s.expr) != 0) return drop();
  }
  // The component is touched before linking, since adding the first member changes its group
  // field.
  if (Touch(bin, h) != 0 || OmUpdHandle_Bin(BinOf(bin), h) != 0) return drop();
  JsObjHandle owner{h->idx, nullptr, 0};
  JsObjHandle member{idx, nullptr, 0};
  // The address of the field is passed so that a component without a group, cfgGrp -1, gets one
  // with its first record. CdCompCfgDataConvert relies on this to start a fresh group.
  if (OmDocGrpAddTo(JgOm, BinOf(bin), &owner, &member, &static_cast<R*>(h->obj->record)->cfgGrp) != 0) return drop();
  *out = idx;
  return 0;
}

// Updates the record of cfgId, or makes one.
int Store(JsObjBin* bin, JsObjHandle* h, int cfgId, const Src& s, int* recIdx) {
  if (OmUpdHandle_Bin(BinOf(bin), h) != 0) return 1;
  const int group = static_cast<const R*>(h->obj->record)->cfgGrp;
  const int found = group >= 1 ? FindIn(bin, group, cfgId) : -1;
  if (found >= 1) {
    JsObjHandle rh{};
    if (!Cfg(bin, found, &rh)) return 1;
    // The index is handed out before the update, so it is set even when the update then fails.
    if (recIdx) *recIdx = found;
    return UpdateRec(bin, &rh, s);
  }
  int made = -1;
  if (MakeRec(bin, h, cfgId, s, &made) != 0) return 1;
  if (recIdx) *recIdx = made;
  return 0;
}

// Sets a bit of byte 218, touching the component only when it was clear.
int SetBit(JsObjBin* bin, JsObjHandle* h, uint8_t bit) {
  if ((static_cast<const R*>(h->obj->record)->cfgFlags & bit) != 0) return 0;
  if (Touch(bin, h) != 0) return 1;
  static_cast<R*>(h->obj->record)->cfgFlags |= bit;
  return 0;
}

// The stored values survive. When a later setter sets the bit again, the values of that kind in
// all remaining records apply again, not just the one being written.
int ClearBit(JsObjHandle* h, uint8_t bit) {
  if (!Comp(nullptr, h)) return 1;
  if ((static_cast<const R*>(h->obj->record)->cfgFlags & bit) == 0) return 0;
  if (Touch(nullptr, h) != 0) return 1;
  // The complement is computed as an int, hence the cast back to a byte: for bit 0x02 the mask is
  // 0xFD.
  static_cast<R*>(h->obj->record)->cfgFlags &= static_cast<uint8_t>(~bit);
  return 0;
}

// Writes the component's placement as the matrix of record recIdx.
int PutPosition(JsObjBin* bin, JsObjHandle* h, int recIdx) {
  JsMat3 m = JgIdentMat3;
  // The placement is read from the component first; if that fails, the record's matrix is left
  // alone.
  if (CdObjGetMat2(h, &m) != 0) return 1;
  JsObjHandle rh{};
  if (!Cfg(bin, recIdx, &rh)) return 1;
  return CdObjSetMat(&rh, &m) != 0 ? 1 : 0;
}

// The component's own values as update sources (suppression with its
// equation text, part state, colour).
Src OwnValues(JsObjHandle* h, char* eqBuf) {
  const R* r = static_cast<const R*>(h->obj->record);
  Src s;
  s.supp = true;
  s.suppState = r->suppressed;
  s.partState = true;
  s.state = r->partState;
  s.colour = true;
  s.colourValue = ColourOf(r);
  EqText(h, eqBuf);
  // The source borrows eqBuf instead of copying it, so the buffer, kExprCap characters long, must
  // live as long as the result is used.
  s.expr = eqBuf;
  return s;
}

}  // namespace Halvern::Tarvo::Db::CompCfg

using namespace Halvern::Tarvo::Db::CompCfg;

// ---- setters --------------------------------------------------------------------------

int CdCompCfgSuppDataSet(JsObjHandle* h, int cfgId, int suppressed, const char* expression) {
  // State and expression count as one kind: a null or empty expression removes the text already
  // stored for cfgId.
  return Guard("CdCompCfgSuppDataSet", [&] {
    if (!Comp(nullptr, h) || SetBit(nullptr, h, kCdCompCfgSupp) != 0) return 1;
    Src s;
    s.supp = true;
    s.suppState = suppressed;
    s.expr = expression;
    return Store(nullptr, h, cfgId, s);
  });
}

// Only the part state is marked as carried, so suppression, expression and colour of an existing
// record keep their values.
int CdCompCfgPartCfgDataSet(JsObjHandle* h, int cfgId, int partStateId) {
  return Guard("CdCompCfgPartCfgDataSet", [&] {
    if (!Comp(nullptr, h) || SetBit(nullptr, h, kCdCompCfgPartCfg) != 0) return 1;
    Src s;
    s.partState = true;
    s.state = partStateId;
    return Store(nullptr, h, cfgId, s);
  });
}

int CdCompCfgColorDataSet(JsObjHandle* h, int cfgId, int colour) {
  return Guard("CdCompCfgColorDataSet", [&] {
    if (!Comp(nullptr, h) || SetBit(nullptr, h, kCdCompCfgColour) != 0) return 1;
    Src s;
    s.colour = true;
    // Bits above 23 are dropped, as the record has room for 24 only.
    s.colourValue = colour & 0xFFFFFF;
    return Store(nullptr, h, cfgId, s);
  });
}

int CdCompCfgPositionDataSet(JsObjHandle* h, int cfgId) {
  return Guard("CdCompCfgPositionDataSet", [&] {
    if (!Comp(nullptr, h)) return 1;
    int rec = -1;
    // An empty source changes nothing in an existing record and makes a neutral one otherwise; the
    // call serves to obtain the record's index.
    if (Store(nullptr, h, cfgId, Src{}, &rec) != 0) return 1;
    // Store may have touched the component and linked a new record, so the handle is refreshed
    // before its placement is read.
    if (OmUpdHandle(h) != 0) return 1;
    return PutPosition(nullptr, h, rec);
  });
}

int CdCompCfgSuppDataPurge(JsObjHandle* h) { return ClearBit(h, kCdCompCfgSupp); }
int CdCompCfgPartCfgDataPurge(JsObjHandle* h) { return ClearBit(h, kCdCompCfgPartCfg); }
int CdCompCfgColorDataPurge(JsObjHandle* h) { return ClearBit(h, kCdCompCfgColour); }

// ---- readers ----------------------------------------------------------------------------

int CdCompCfgFind(JsObjHandle* h, int cfgId) {
  return Guard("CdCompCfgFind", [&] {
    const R* r = Comp(nullptr, h);
    if (!r || r->cfgGrp < 1) return -1;
    return FindIn(nullptr, r->cfgGrp, cfgId);
  });
}

int CdCompCfgDataGet(JsObjHandle* h, int cfgId, int* hasColour, CdCompCfgData* data) {
  return Guard("CdCompCfgDataGet", [&] {
    if (!data) return DbErrLog(kDbErrNullArg, "CdCompCfgDataGet");
    *data = CdCompCfgData{};
    // The defaults go in before the class check, so a caller sees "no data" also when 1 or -1 is
    // returned.
    data->supp = data->partState = -1;
    data->cfgId = cfgId;
    data->pos = JgIdentMat3;
    if (hasColour) *hasColour = 0;
    const R* r = Comp(nullptr, h);
    if (!r) return 1;
    const uint8_t flags = r->cfgFlags;
    if (cfgId >= 0) {
      const int found = r->cfgGrp >= 1 ? FindIn(nullptr, r->cfgGrp, cfgId) : -1;
      if (found < 1) return -1;
      JsObjHandle rh{};
      if (!Cfg(nullptr, found, &rh)) return -1;
      ReadRec(nullptr, &rh, data);
      // ReadRec copies what is stored; values whose bit is clear are hidden here, since a purge
      // leaves them in the record.
      if (!(flags & kCdCompCfgSupp)) data->supp = -1;
      if (!(flags & kCdCompCfgPartCfg)) data->partState = -1;
      // The colour fields are filled even when the bit is clear, so callers must look at hasColour
      // before using them.
      if (hasColour) *hasColour = (flags & kCdCompCfgColour) ? 1 : 0;
      return 0;
    }
    // The returned expression points into this per-thread buffer. It holds until the next call on
    // the same thread that asks for the component's own values, so a caller keeping the text must
    // copy it.
    static thread_local char eq[kExprCap];
    eq[0] = 0;
    if (flags & kCdCompCfgSupp) {
      data->supp = r->suppressed;
      EqText(h, eq);
      // EqText works through the handle, so both the handle and r are renewed before more fields
      // are read.
      if (OmUpdHandle(h) != 0) return 1;
      r = static_cast<const R*>(h->obj->record);
      data->expr = eq[0] ? eq : nullptr;
    }
    if (flags & kCdCompCfgPartCfg) data->partState = r->partState;
    if (flags & kCdCompCfgColour) {
      const int c = ColourOf(r);
      data->colourLow = static_cast<uint16_t>(c & 0xFFFF);
      data->colourHigh = static_cast<uint8_t>(c >> 16);
      if (hasColour) *hasColour = 1;
    }
    const int owner = r->owner;
    const int group = r->cfgGrp;
    if (owner < 1 || group < 1) return 0;
    // The owner's active configuration is the one of its active part state,
    // whose id keys the record.
    const int found = FindIn(nullptr, group, CdPartStateIdInqBin(ActiveBin(), owner));
    if (found < 1) return 0;
    JsObjHandle rh{};
    const C* c = Cfg(nullptr, found, &rh);
    if (!c) return 0;
    // The record only tells whether a position exists; the matrix returned is the component's
    // current placement. With cfgId 0 or more, both come from the record.
    data->hasPos = c->mat >= 1 ? 1 : 0;
    JsMat3 m = JgIdentMat3;
    if (OmUpdHandle(h) == 0 && CdObjGetMat2(h, &m) == 0) data->pos = m;
    return 0;
  });
}

int CdCompConfigObjSuppressGet(JsObjHandle* h, int cfg) {
  return Guard("CdCompConfigObjSuppressGet", [&] {
    const R* r = Comp(nullptr, h);
    if (!r) return -1;
    // The own value is taken before the lookup, which uses the same handle, and is returned when
    // no record applies.
    const int own = r->suppressed;
    JsObjHandle rh{};
    const C* c = Cfg(nullptr, ApplyingRec(nullptr, h, cfg, kCdCompCfgSupp), &rh);
    return c ? c->supp : own;
  });
}

int CdCompConfigObjPartStateGetInBin(JsObjBin* bin, JsObjHandle* h, int cfg) {
  return Guard("CdCompConfigObjPartStateGet", [&] {
    const R* r = Comp(bin, h);
    if (!r) return -1;
    const int own = r->partState;
    JsObjHandle rh{};
    const C* c = Cfg(bin, ApplyingRec(bin, h, cfg, kCdCompCfgPartCfg), &rh);
    return c ? c->partState : own;
  });
}

int CdCompConfigObjPartStateGet(JsObjHandle* h, int cfg) { return CdCompConfigObjPartStateGetInBin(nullptr, h, cfg); }

int CdCompConfigObjColourGet(JsObjHandle* h, int cfg) {
  return Guard("CdCompConfigObjColourGet", [&] {
    const R* r = Comp(nullptr, h);
    if (!r) return -1;
    const int own = ColourOf(r);
    JsObjHandle rh{};
    const C* c = Cfg(nullptr, ApplyingRec(nullptr, h, cfg, kCdCompCfgColour), &rh);
    return c ? ColourOf(c) : own;
  });
}

int CdCompConfigObjMatGet(JsObjHandle* h, int cfg) {
  return Guard("CdCompConfigObjMatGet", [&] {
    const R* r = Comp(nullptr, h);
    if (!r) return -1;
    const int own = r->mat;
    JsObjHandle rh{};
    const C* c = Cfg(nullptr, ApplyingRec(nullptr, h, cfg, 0), &rh);
    // A record without a matrix falls back to the component's. Example: with own matrix 40, a
    // record holding 57 answers 57 and one holding -1 answers 40.
    return c && c->mat >= 1 ? c->mat : own;
  });
}

int CdCompUpdPositonByCfg(JsObjHandle* h, int cfgId) {
  return Guard("CdCompUpdPositonByCfg", [&] {
    const R* r = Comp(nullptr, h);
    if (!r) return 1;
    const int found = r->cfgGrp >= 1 ? FindIn(nullptr, r->cfgGrp, cfgId) : -1;
    // No record for the configuration is not an error; the placement stays as it is.
    if (found < 1) return 0;
    JsObjHandle rh{};
    if (!Cfg(nullptr, found, &rh)) return 0;
    CdCompCfgData d{};
    ReadRec(nullptr, &rh, &d);
    if (OmUpdHandle(h) != 0) return 1;
    return CdObjSetMat(h, &d.pos) != 0 ? 1 : 0;
  });
}

// ---- clearing and conversion ---------------------------------------------------------

int CdCompCfgDataClear(JsObjHandle* h) {
  return Guard("CdCompCfgDataClear", [&] {
    if (!Comp(nullptr, h) || Touch(nullptr, h) != 0) return 1;
    R* r = static_cast<R*>(h->obj->record);
    // The bits go first, so even when the group is kept below, its suppression, part state and
    // colour no longer apply. A matrix in a kept record still does, having no bit.
    r->cfgFlags &= static_cast<uint8_t>(~(kCdCompCfgSupp | kCdCompCfgPartCfg | kCdCompCfgColour));
    if (r->cfgGrp < 1) return 0;
    JsObjHandle g{r->cfgGrp, nullptr, 0};
    int count = 0;
    if (OmBinGrpCnt(ActiveBin(), &g, &count) != 0) return 1;
    // With two or more members the records stay and the call still succeeds; with one member the
    // group is deleted and the field reset to -1.
    if (count >= 2) return 0;
    int field = r->cfgGrp;
    if (OmDocNetDelIdx(JgOm, ActiveBin(), &field, 0) != 0) return 1;
    if (OmUpdHandle(h) != 0) return 1;
    static_cast<R*>(h->obj->record)->cfgGrp = -1;
    return 0;
  });
}

int CdCompCfgDataConvert(JsObjHandle* h) {
  return Guard("CdCompCfgDataConvert", [&] {
    const R* r = Comp(nullptr, h);
    if (!r) return 1;
    if (r->cfgGrp < 1) return 0;
    int count = 0;
    int* members = nullptr;
    if (OmDocGrpList(JgOm, ActiveBin(), r->cfgGrp, &count, &members) != 0) return 1;
    // The triples of every old object: {configuration, suppression, part state}.
    std::vector<int32_t> triples;
    bool old = false;
    for (int i = 0; i < count; ++i) {
      JsObjHandle m{members[i], nullptr, 0};
      if (OmUpdHandle(&m) != 0 || !m.obj || m.obj->classId != kCdClsCompCfgV1) continue;
      old = true;
      const auto* w = static_cast<const int32_t*>(m.obj->record);
      const int words = m.obj->size / 4;
      const int n = words >= 1 ? w[0] : 0;
      // The stored count is limited by the object's size. Example: 28 bytes are 7 words, enough
      // for two triples in words 1 to 6; a count of 5 still stops after k = 1, as k = 2 would need
      // word 9.
      for (int k = 0; k < n && 1 + 3 * k + 2 < words; ++k)
        triples.insert(triples.end(), {w[1 + 3 * k], w[2 + 3 * k], w[3 + 3 * k]});
    }
    JkMemFree(reinterpret_cast<void**>(&members));
    // A group without class-13 objects needs no conversion and is left untouched.
    if (!old) return 0;
    if (OmUpdHandle(h) != 0) return 1;
    const uint8_t flags = static_cast<const R*>(h->obj->record)->cfgFlags;
    const int oldGroup = static_cast<const R*>(h->obj->record)->cfgGrp;
    if (Touch(nullptr, h) != 0) return 1;
    int made = -1;
    if (flags & (kCdCompCfgSupp | kCdCompCfgPartCfg)) {
      // The new records make a group of their own, installed only whole.
      static_cast<R*>(h->obj->record)->cfgGrp = -1;
      // Deletes the partly built group, then puts the old index back. The handle is refreshed in
      // between because the deletion changes the database.
      auto restore = [&]() {
        if (OmUpdHandle(h) == 0) {
          int field = static_cast<R*>(h->obj->record)->cfgGrp;
          if (field >= 1) CdCompGrpNetDel(JgOm, ActiveBin(), &field);
          if (OmUpdHandle(h) == 0) static_cast<R*>(h->obj->record)->cfgGrp = oldGroup;
        }
        return 1;
      };
      // Each triple becomes one record carrying both kinds. The flag byte is not changed, so a
      // kind whose bit is clear stays hidden.
      for (size_t k = 0; k + 2 < triples.size(); k += 3) {
        Src s;
        s.supp = true;
        s.suppState = triples[k + 1];
        s.partState = true;
        s.state = triples[k + 2];
        if (MakeRec(nullptr, h, triples[k], s, &made) != 0) return restore();
      }
    }
    int field = oldGroup;
    // The old group goes only after all new records exist, so an earlier failure can still return
    // to it.
    if (CdCompGrpNetDel(JgOm, ActiveBin(), &field) != 0) return 1;
    if (OmUpdHandle(h) != 0) return 1;
    // No record was made, so there is no new group and the field must not keep pointing at the
    // deleted one.
    if (made < 1) static_cast<R*>(h->obj->record)->cfgGrp = -1;
    return 0;
  });
}
