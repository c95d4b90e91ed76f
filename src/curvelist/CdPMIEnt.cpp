// The manufacturing-information entity (class 190): its type mapping, its
// creation, the highlight of its referenced geometry, the upgrade of older
// records and its message handlers.
#include "curvelist/CdPMIEnt.h"

#include <cstring>

#include "access/CdObjAttr.h"
#include "access/CdObjLink.h"
#include "access/CdObjVar.h"
#include "access/CdPathAct.h"
#include "access/JsObjGenAt.h"
#include "annot/CdDim.h"
#include "curvelist/CdPMIInt.h"
#include "curvelist/CdPMISlots.h"
#include "entity/CdPointMsg.h"
#include "common/DbCallbacks.h"
#include "common/DbFieldText.h"
#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "dimeval/JsDimInfo.h"
#include "disp/DispPubVars.h"
#include "disp/DispVisible.h"
#include "display/CdDispVisible.h"
#include "display/CdDispAttr.h"
#include "display/CdObjDisp.h"
#include "feature/CdFixIdx.h"
#include "feature/CdObjGeneric.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "pick/CdPickName.h"
#include "pick/CdPickState.h"
#include "pick/CdPpath.h"
#include "pick/JsPickPath.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PointMsg;
using Halvern::Tarvo::Db::PMI::HitRule;

// Wraps a dimension or drafting symbol, the source, in a class 190 record and answers that class's
// messages, many of them by passing the message on to the source. CdPMIEntCreate maps the source
// to an entity type, adds the record and makes it the source's parent; CdObjMapPMIEnt follows that
// link back. Drawing and picking first ask CdPMIEntIsVisible, which needs both the shown flag and
// a visible source. While highlighting, Draw also sends CdPMIEntHiliteRef through the two
// reference groups. CdClass190Setup must have registered the handlers first, and a null call in
// JgCdPMICalls is logged as kDbErrNoService where it is needed.
JsCdPMICalls JgCdPMICalls{};

namespace {

using R = JsCdPMIEnt;
constexpr int kMsgClassName = 2795;  // "Manufacturing information entity"
constexpr int kLblSource = 2796;     // dump labels: "Source"
constexpr int kLblType = 2797;       // "Type"
constexpr int kLblParent = 2798;     // "Parent"
constexpr int kLblRefs = 2799;       // "Indices"
constexpr int kLblFlags = 2800;      // "Flags"
using PMI::kTravTable;
constexpr int kHiliteFlag = 50;  // the highlight flag of a referenced entity
constexpr int kAnyClass = -1;    // CdFixIdx: any class

int NoService(const char* what) { return DbErrLog(kDbErrNoService, what); }

JsObjBin* Bin() { return ActiveBin(); }
// The result is whatever the source's handler returns. An entity with no source (index below 1)
// answers 0 without sending anything, so handlers can forward without testing the link first.
int ToSource(const R& r, JsObjMsg* msg) { return r.source >= 1 ? OmDocObjMsgIdx(JgOm, Bin(), r.source, msg) : 0; }
// Folds every non-positive index into the one "none" value: 0 and -7 become -1, 5 stays 5.
int32_t OrNone(int32_t v) { return v >= 1 ? v : -1; }

// The dimension types of each entity type but the plain one.
struct TypeRow {
  int type;         // the entity type
  int dimTypes[4];  // the dimension types mapped to it (0 ends a short row)
};
constexpr TypeRow kTypeRows[] = {
    {kCdPMIEntType2, {64, 0, 0, 0}},   {kCdPMIEntType4, {77, 78, 81, 82}}, {kCdPMIEntType8, {72, 73, 84, 85}},
    {kCdPMIEntType16, {67, 68, 0, 0}}, {kCdPMIEntType32, {66, 79, 86, 0}},
};

// Searches the rows for the dimension type: 78 is found in the second row and gives type 4, while
// 70 is in no row and gives the plain type 1.
int TypeOfDim(int dimType) {
  for (const TypeRow& row : kTypeRows) {
    for (int t : row.dimTypes) {
      // The zeros that pad short rows must not match. Without the first test a dimension type of 0
      // would hit the padding of the first row and come back as type 2.
      if (t != 0 && t == dimType) return row.type;
    }
  }
  return kCdPMIEntPlain;
}

// The source's display mode byte (signed); false when it cannot be read.
bool SourceMode(int source, int8_t* mode) {
  // The mode is read by sending the source a read request through CdObjGenAt. *mode is written
  // only on success, so a caller must test the result before using it.
  if (source < 1) return false;
  JsObjGenAt g{};
  g.dir = kJsObjGenAtRead;
  JsObjHandle s{source, nullptr, 0};
  // A successful call is not enough: the answer must also mark its wire part valid, or the mode
  // byte would be read from a part the source did not fill.
  if (CdObjGenAt(&s, 0, &g) != 0 || !g.validWire) return false;
  *mode = static_cast<int8_t>(g.wire.last);
  return true;
}

// Method 0: 68 bytes at revision 0, 76 after.
int Size(JsObjHandle* h, int* size) {
  // The size follows the head's own revision, so a record not yet upgraded is still measured as 68
  // bytes. With no handle or no object the answer is the current size, 76.
  if (!size) return DbErrLog(kDbErrNullArg, "CdPMIEnt method 0");
  *size = h && h->obj && h->obj->revision == 0 ? kCdPMIEntSize0 : kCdPMIEntSize;
  return 0;
}

int ClassNameT(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClassName); }

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  // Prints from a copy of the record, with the links paired two to a line, and leaves the
  // inherited part of the dump to the end.
  const R r = *Rec<R>(h);
  CdPrtClass(msg, DumpLabel(kMsgClassName), h->idx);
  CdPrtText(msg, DumpLabel(kMsgClassName), DbFieldText(r.name).c_str());
  CdPrtIdx(msg, DumpLabel(kLblSource), r.source);
  CdPrtInt(msg, DumpLabel(kLblType), r.type);
  CdPrtIdx(msg, DumpLabel(kLblParent), r.parent);
  CdPrtIdx3(msg, DumpLabel(kLblRefs), r.obj, r.ref1);
  CdPrtIdx3(msg, DumpLabel(kLblRefs), r.ref2, r.net);
  CdPrtInt2(msg, DumpLabel(kLblRefs), r.ival, r.obj2);
  CdPrtInt2(msg, DumpLabel(kLblFlags), r.ival2, r.hidden);
  CdPrtInt(msg, DumpLabel(kLblFlags), r.shown);
  if (h->obj->lbl) CdPrtLbl(h->obj->lbl, msg);
  CdPrtNewLine(msg);
  return DumpInherited(h, msg);
}

int Remap(JsObjHandle* h, JsObjMsg*) {
  // Touch comes before the record pointer is taken, so the pointers collected below refer to the
  // record as it stands after Touch. A failure in the loop leaves the earlier links already
  // mapped.
  if (Touch(h) != 0) return 1;
  R* r = Rec<R>(h);
  int32_t* fields[] = {&r->source, &r->obj, &r->ref1, &r->ref2, &r->net, &r->parent, &r->obj2};
  for (int32_t* f : fields) {
    if (OmIdxMap(f) != 0) return 1;
  }
  return 0;
}

int NetMsg(JsObjHandle* h, JsObjMsg* msg) {
  // Passes the message to five links, skipping those below 1. The parent and obj2 are left out
  // here, although Remap and IdxCheck visit them.
  const R r = *Rec<R>(h);
  for (int32_t idx : {r.source, r.obj, r.ref1, r.ref2, r.net}) {
    if (idx >= 1 && OmNetMsgIdx(idx, msg) != 0) return 1;
  }
  return 0;
}

int IdxCheck(JsObjHandle* h, JsObjMsg*) {
  int32_t R::*const fields[] = {&R::source, &R::net, &R::obj, &R::ref1, &R::ref2, &R::parent, &R::obj2};
  for (int32_t R::*f : fields) {
    // The index is checked in a local, not in place: the handle is refreshed after CdFixIdx and
    // the record fetched again for the store, so no pointer into the record is held across those
    // calls.
    int v = Rec<R>(h)->*f;
    if (CdFixIdx(h, kAnyClass, &v) != 0) return 1;
    if (OmUpdHandle(h) != 0) return 1;
    Rec<R>(h)->*f = v;
  }
  return 0;
}

// Messages 6 and 114 to 117: the source draws; a shown entity under the
// highlight also highlights its referenced geometry.
int Draw(JsObjHandle* h, JsObjMsg* msg) {
  // Not shown means nothing is drawn and 0 is returned, so the traversal that sent the message
  // carries on.
  if (!CdPMIEntIsVisible(h)) return 0;
  const R r = *Rec<R>(h);
  // The source draws first, and a non-zero answer from it ends the handler before any reference is
  // highlighted. The hidden state is tested after this call, so it suppresses the reference
  // highlight and not the forwarded message.
  if (int st = ToSource(r, msg)) return st;
  if (r.hidden == 1) return 0;
  if (!diDispIsHilite() || JgCdActHighLightLvl == kHiliteFlag) return 0;
  // The callback travels as a function pointer in arg2 of a traversal message, which is then sent
  // to each reference group that exists.
  JsObjMsg cb{};
  JsObjMsgInit(&cb, kOmMethodTrav);
  cb.arg2 = reinterpret_cast<uintptr_t>(&CdPMIEntHiliteRef);
  for (int32_t grp : {r.ref1, r.ref2}) {
    if (grp < 1) continue;
    if (int st = OmDocGrpMsgIdx(JgOm, Bin(), grp, &cb)) return st;
  }
  return 0;
}

// Method 25: only a shown entity whose class the traversal admits; the
// source is offered the pick when the table's entry 1 is set.
int Pick(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdPMIEnt method 25");
  const uint8_t* trav = rec->classTables ? rec->classTables[kTravTable] : nullptr;
  // A missing class table counts as not admitting the entity. The visibility test comes last
  // because it has to query the source.
  if (!trav || !trav[kCdPMIEntClass] || !CdPMIEntIsVisible(h)) return 0;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return 0;
  const R r = *Rec<R>(h);
  // The hit counts are taken before the source is offered the pick, since CounterHit below needs
  // them as the starting values.
  const int c0 = pv->pickCount[0], c1 = pv->pickCount[1];
  PickPathEntry entry(rec, h->idx, c0, c1);
  if (!entry.ok()) return 1;
  int st = 0;
  // With entry 1 clear the source is not asked and st stays 0, leaving the answer to CounterHit.
  // With it set, a source answer of 99999 becomes the result of rec->test, or stands as 99999 in a
  // counting window pick.
  if (trav[1]) st = HitRule(h, msg, rec, pv, ToSource(r, msg));
  if (st != 0) return st;
  if (CounterHit(rec, pv, c0, c1)) return rec->test ? rec->test(h, msg) : 0;
  return 0;
}

// Method 40: the name check, then the source under the same rule.
int PickName(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdPMIEnt method 40");
  if (!CdPMIEntIsVisible(h)) return 0;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return 0;
  const R r = *Rec<R>(h);
  PickPathEntry entry(rec, h->idx, pv->pickCount[0], pv->pickCount[1]);
  if (!entry.ok()) return 1;
  // A non-zero answer from the entity's own name check ends the search, so the source is tried
  // only when that check gives 0.
  const int st = CdPickNameChk(h, msg);
  if (st != 0) return st;
  const uint8_t* trav = rec->classTables ? rec->classTables[kTravTable] : nullptr;
  if (!trav || !trav[1]) return 0;
  return HitRule(h, msg, rec, pv, ToSource(r, msg));
}

// Method 23: a dimension's own matrix; any other source answers itself.
int GetMat(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  // The matrix argument is checked only for a dimension, because only there is it used directly.
  // Other sources get the whole message, and with no source the answer is 0 and the matrix is left
  // as it was.
  if (r.source >= 1 && OmBinObjClassIdx(Bin(), r.source) == kCdClsDim) {
    auto* mat = reinterpret_cast<JsMat3*>(msg->arg2);
    if (!mat) return DbErrLog(kDbErrNullArg, "CdPMIEnt method 23");
    JsObjHandle d{r.source, nullptr, 0};
    return CdDimGetMat(&d, mat);
  }
  return ToSource(r, msg);
}

int Forward(JsObjHandle* h, JsObjMsg* msg) { return ToSource(*Rec<R>(h), msg); }

// Method 101: to the source, when dropping is allowed and no file
// operation runs.
int ZeroDisp(JsObjHandle* h, JsObjMsg* msg) {
  if (JgOmFileOpActive || !CdObjZeroDispOkay(h)) return 0;
  return ToSource(*Rec<R>(h), msg);
}

int Name(JsObjHandle* h, JsObjMsg* msg) {
  // A text in arg1 means set; otherwise the name is read into arg2. With both null nothing happens
  // and the answer is 0.
  if (const auto* text = reinterpret_cast<const char*>(msg->arg1)) {
    if (Touch(h) != 0) return 1;
    JkStrCpy(Rec<R>(h)->name, text, sizeof(R::name));  // a longer name is cut at the limit
    return 0;
  }
  auto* name = reinterpret_cast<JsOmName*>(msg->arg2);
  if (!name) return 0;
  // One byte longer than the 32-byte field and zeroed, so the copy ends in a NUL even when the
  // stored name fills the field.
  char text[33] = {};
  std::memcpy(text, Rec<R>(h)->name, sizeof(R::name));
  return OmNameSet(name, text);
}

// A 32-bit field set from the caller's word, touching only on a change.
int SetWord(JsObjHandle* h, int32_t R::*field, int32_t v) {
  // Storing the same value returns early, so a set that changes nothing does not mark the object
  // as touched.
  if (Rec<R>(h)->*field == v) return 0;
  if (Touch(h) != 0) return 1;
  Rec<R>(h)->*field = v;
  return 0;
}

int SetByte(JsObjHandle* h, uint8_t R::*field, uint8_t v) {
  if (Rec<R>(h)->*field == v) return 0;
  if (Touch(h) != 0) return 1;
  Rec<R>(h)->*field = v;
  return 0;
}

// Variable 195 set: the byte, then the source's state follows it.
int SetHidden(JsObjHandle* h, int32_t v) {
  // Narrowed before the comparison, so the test and the store see the same byte: 257 is compared
  // and stored as 1.
  const uint8_t b = static_cast<uint8_t>(v);
  if (Rec<R>(h)->hidden == b) return 0;
  if (Touch(h) != 0) return 1;
  Rec<R>(h)->hidden = b;
  const R r = *Rec<R>(h);
  // Built from the copy taken after the store, so the source is told the new state: for a
  // dimension, hidden 1 sends -1 and other values send 0. A source of another class has its
  // display dropped instead.
  JsObjHandle src{r.source, nullptr, 0};
  if (r.source >= 1 && OmBinObjClassIdx(Bin(), r.source) == kCdClsDim) {
    if (CdDimSetState(&src, r.hidden == 1 ? -1 : 0) != 0) return 1;
    if (r.shown == 0 && r.hidden == 0) {
      if (!JgCdPMICalls.dimUpdate) return NoService("CdPMIEnt variable 195: CdDimUpdate");
      return JgCdPMICalls.dimUpdate(&src, 0);
    }
    return 0;
  }
  return r.source >= 1 ? CdObjZeroDisp(&src) : 0;
}

// Variable 53 set: the old net is deleted first, unless the same net is
// stored again.
int SetNet(JsObjHandle* h, int32_t v) {
  int32_t old = Rec<R>(h)->net;
  if (old == v) return 0;
  // The index is deleted through a local copy, so the record keeps the old value until SetWord
  // replaces it. If the delete fails, the record still names the old net.
  if (old >= 1 && OmDocNetDelIdx(JgOm, Bin(), &old, 0) != 0) return 1;
  // The handle is refreshed because deleting the net works on the same bin; SetWord then reads the
  // record through it.
  if (OmUpdHandle(h) != 0) return 1;
  return SetWord(h, &R::net, v);
}

int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (!code) return DbErrLog(kDbErrNullArg, "CdPMIEnt method 27");
  // The sign of the code chooses the direction: -42 reads ref1 into arg2, and 42 sets ref1 from
  // the word arg2 points to.
  const bool read = *code < 0;
  const int n = read ? -*code : *code;
  const R& r = *Rec<R>(h);
  struct Word {
    int var;            // the variable number
    int32_t R::*field;  // its word
    bool settable;      // a set is taken
  };
  static constexpr Word kWords[] = {
      {kCdPMIEntVarObj, &R::obj, false},  {kCdPMIEntVarRef1, &R::ref1, true}, {kCdPMIEntVarSource, &R::source, false},
      {kCdPMIEntVarNet, &R::net, true},   {kCdPMIEntVarInt, &R::ival, true},  {kCdPMIEntVarRef2, &R::ref2, true},
      {kCdPMIEntVarType, &R::type, true},
  };
  for (const Word& w : kWords) {
    if (w.var != n) continue;
    if (read) {
      auto* out = reinterpret_cast<int32_t*>(msg->arg2);
      if (!out) return DbErrLog(kDbErrNullArg, "CdPMIEnt method 27");
      *out = r.*w.field;
      return 0;
    }
    // The object and the source can be read but not set here: -51 returns the source, while 51 is
    // logged as a bad argument and changes nothing.
    if (!w.settable) return DbErrLog(kDbErrBadArg, "CdPMIEnt method 27: a read-only variable");
    const auto* in = reinterpret_cast<const int32_t*>(msg->arg2);
    if (!in) return DbErrLog(kDbErrNullArg, "CdPMIEnt method 27");
    // The net alone needs more than a plain store, since its old object has to be deleted.
    return n == kCdPMIEntVarNet ? SetNet(h, *in) : SetWord(h, w.field, *in);
  }
  if (n == kCdPMIEntVarShown) {
    if (read) {
      // The shown flag is exchanged as a single byte, unlike the hidden state below, which callers
      // pass as a 32-bit integer. Mixing up the two widths would read or write beyond the caller's
      // variable.
      auto* out = reinterpret_cast<uint8_t*>(msg->arg2);
      if (!out) return DbErrLog(kDbErrNullArg, "CdPMIEnt method 27");
      *out = r.shown;
      return 0;
    }
    const auto* in = reinterpret_cast<const uint8_t*>(msg->arg2);
    if (!in) return DbErrLog(kDbErrNullArg, "CdPMIEnt method 27");
    return SetByte(h, &R::shown, *in);
  }
  if (n == kCdPMIEntVarHidden) {
    if (read) {
      auto* out = reinterpret_cast<int32_t*>(msg->arg2);
      if (!out) return DbErrLog(kDbErrNullArg, "CdPMIEnt method 27");
      *out = r.hidden;
      return 0;
    }
    const auto* in = reinterpret_cast<const int32_t*>(msg->arg2);
    if (!in) return DbErrLog(kDbErrNullArg, "CdPMIEnt method 27");
    return SetHidden(h, *in);
  }
  *code = 0;
  return 0;
}

}  // namespace

int CdObjMapPMIEntType(JsObjHandle* h) {
  if (!h || h->idx < 1) return kCdPMIEntNone;
  const int cls = OmBinObjClassIdx(Bin(), h->idx);
  if (cls == kCdClsDim) {
    // The dimension is read through the call table, so an unfilled entry is logged and the object
    // counts as no annotation.
    if (!JgCdPMICalls.dimGet) {
      NoService("CdObjMapPMIEntType: CdDimGet");
      return kCdPMIEntNone;
    }
    JsDimInfo info{};
    JsObjHandle d{h->idx, nullptr, 0};
    const int st = JgCdPMICalls.dimGet(0, &d, &info);
    // The type is copied out before the info is freed, and the info is freed whether or not the
    // read succeeded.
    const int type = info.type;
    dmFreeDimInfo(&info);
    return st == 0 ? TypeOfDim(type) : kCdPMIEntNone;
  }
  if (cls == kCdClsSymbol) {
    int32_t v = 0;
    if (CdObjVarGetIdx(h->idx, kCdSymbolVarPMI, &v) != 0) return kCdPMIEntNone;
    // Only the value 1 makes a symbol an entity source; other values are treated like an object
    // that is no annotation.
    return v == 1 ? kCdPMIEntSymbol : kCdPMIEntNone;
  }
  return kCdPMIEntNone;
}

int CdObjMapPMIEnt(JsObjHandle* h, JsObjHandle* ent) {
  try {
    if (!h || !ent) return DbErrLog(kDbErrNullArg, "CdObjMapPMIEnt");
    *ent = JsObjHandle{-1, nullptr, 0};
    if (h->idx < 1) return 1;
    JsObjHandle obj{h->idx, nullptr, 0};
    JsObjHandle par{-1, nullptr, 0};
    if (CdObjGetPar(&obj, &par) != 0 || par.idx < 1) return 1;
    if (OmBinObjClassIdx(Bin(), par.idx) != kCdClsPMIEnt) return 1;
    JsObjHandle e{par.idx, nullptr, 0};
    if (OmUpdHandle(&e) != 0 || !e.obj || !e.obj->record) return 1;
    // Having an entity as parent is not enough: it must name this object as its source, or an
    // object parented to the entity for another reason would be taken for the wrapped one.
    if (static_cast<const JsCdPMIEnt*>(e.obj->record)->source != h->idx) return 1;
    *ent = JsObjHandle{par.idx, nullptr, 0};
    return 0;
  } catch (...) {
    return DbErrCaught("CdObjMapPMIEnt");
  }
}

int CdPMIEntIsVisible(JsObjHandle* h) {
  if (!h) {
    DbErrLog(kDbErrNullArg, "CdPMIEntIsVisible");
    return 0;
  }
  // The tests build on each other: the class first, then a record long enough for the revision 1
  // fields. A 68-byte record reads as not shown, as its flags do not lie at offsets 72 and 73.
  if (OmBinObjClassErr(Bin(), h, kCdPMIEntClass) != 0) return 0;
  if (!h->obj || !h->obj->record || h->obj->size < kCdPMIEntSize) return 0;
  const R r = *Rec<R>(h);
  if (r.shown == 0) return 0;
  int8_t mode = 0;
  if (!SourceMode(r.source, &mode)) return 0;
  return diDispIsVisible(mode);
}

int CdPMIEntCreate(const JsCdPMIEntDesc* desc, int* index) {
  if (!index) return DbErrLog(kDbErrNullArg, "CdPMIEntCreate");
  *index = -1;
  if (!desc) return DbErrLog(kDbErrNullArg, "CdPMIEntCreate");
  JsObjHandle src{desc->source, nullptr, 0};
  // The type check comes before anything is added, so a source that is no annotation leaves the
  // bin unchanged.
  const int type = CdObjMapPMIEntType(&src);
  if (type < 0) return DbErrLog(kDbErrBadArg, "CdPMIEntCreate: the source is no annotation");
  // The zeroed record supplies what is not set below: the name's final NUL, as at most 31 bytes
  // are copied, and a shown flag of 0. A new entity therefore stays invisible until variable 157
  // is set.
  R r{};
  if (desc->name[0] != 0) std::memcpy(r.name, desc->name, sizeof(r.name) - 1);
  r.ival = -1;
  r.type = type;
  r.source = desc->source;
  r.net = -1;
  r.obj = OrNone(desc->obj);
  r.ref1 = OrNone(desc->ref1);
  r.ref2 = OrNone(desc->ref2);
  r.parent = -1;
  r.obj2 = OrNone(desc->obj2);
  r.ival2 = OrNone(desc->ival2);
  r.hidden = desc->hidden;
  JsObjHandle ent{};
  if (AddRecord(kCdPMIEntClass, kCdPMIEntRevision, &r, kCdPMIEntSize, &ent) != 0) return 1;
  // The link back from the source is what CdObjMapPMIEnt relies on, so an entity that cannot
  // become the parent is deleted again and *index stays -1.
  if (CdObjSetPar(&src, &ent) != 0) {
    OmDocObjDel(JgOm, Bin(), &ent);
    return 1;
  }
  *index = ent.idx;
  return 0;
}

// The four highlight globals, the path environment and the display's current
// matrix, put back when the scope ends.
namespace {
class HiliteScope {
 public:
  // The initialisers save the old values before the body overwrites them, so the destructor can
  // restore them on every way out, exceptions included.
  HiliteScope() : lvl_(JgCdActHighLightLvl), flag_(JgCdActHighLightFlag), pre_(JgPreHiColor), all_(JgCdDispAllSubObj) {
    JgCdActHighLightLvl = 1;
    JgCdActHighLightFlag = kHiliteFlag;
    JgPreHiColor = static_cast<uint8_t>(JgWireHiColor);
    JgCdDispAllSubObj = 1;
    pv_ = YeDispPubVars::get(nullptr);
    if (pv_) mat_ = pv_->curMat;
  }
  ~HiliteScope() {
    // The path environment is put back only if SaveEnv read it; otherwise env_ holds nothing worth
    // restoring.
    if (saved_) CdPathEnvSet(&env_);
    if (pv_) pv_->curMat = mat_;
    JgCdActHighLightLvl = lvl_;
    JgCdActHighLightFlag = flag_;
    JgPreHiColor = pre_;
    JgCdDispAllSubObj = all_;
  }
  HiliteScope(const HiliteScope&) = delete;
  HiliteScope& operator=(const HiliteScope&) = delete;
  bool SaveEnv() {
    saved_ = CdPathEnvGet(&env_) == 0;
    return saved_;
  }
  YeDispPubVars* pv() const { return pv_; }

 private:
  int lvl_, flag_;
  uint8_t pre_;
  int all_;
  YeDispPubVars* pv_ = nullptr;
  JsMat3 mat_{};
  JsPathEnv env_{};
  bool saved_ = false;
};
}  // namespace

int CdPMIEntHiliteRef(JsObjHandle* member, JsObjMsg*) {
  try {
    // Members that are no pick path are passed over with 0, because a non-zero answer could end
    // the group traversal and would be returned by Draw.
    if (!member || member->idx < 1 || OmBinObjClassIdx(Bin(), member->idx) != kCdClsPpath) return 0;
    JsPickPath path{};
    if (CdPpathInqPpath(member->idx, &path) != 0) return 0;
    // The scope must exist before the path is made current, since that step changes the
    // environment it restores. If the save fails, nothing is drawn.
    HiliteScope scope;
    if (!scope.SaveEnv()) return 0;
    if (CdPickPathActForDisplay(path.count, path.ent) != 0) return 0;
    // The matrix is reset after the path is activated and before the draw; the scope puts the
    // previous one back.
    if (scope.pv()) scope.pv()->curMat = JgIdentMat3;
    // The last entry of the path is the entity to draw: with a count of 3 it is ent[2]. An empty
    // path draws nothing.
    if (path.count >= 1) CdObjDispIdx(path.ent[path.count - 1], JgCdHiDepth);
    return 0;
  } catch (...) {
    DbErrCaught("CdPMIEntHiliteRef");
    return 0;
  }
}

int CdPMIEntRevise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdPMIEntRevise");
  // A record already at revision 1 is left alone, so running the upgrade twice is harmless.
  if (head->revision >= kCdPMIEntRevision) return 0;
  try {
    return PointMsg::Revise<R>(head, kCdPMIEntSize0, kCdPMIEntRevision, [head](R& r) {
      // Both flags are read from the old 68-byte layout, where bytes 64 and 65 hold them. In the
      // new layout those bytes belong to obj2, which is then set to -1.
      const auto* old = static_cast<const uint8_t*>(head->record);
      const uint8_t hidden = old[64], shown = old[65];
      r.hidden = hidden;
      r.shown = shown;
      r.obj2 = -1;
      r.ival2 = -1;
      r.pad[0] = r.pad[1] = 0;
    });
  } catch (...) {
    return DbErrCaught("CdPMIEntRevise");
  }
}

void CdClass190Setup() {
  constexpr int c = kCdPMIEntClass;
  OmReviseSet(c, CdPMIEntRevise, kCdPMIEntRevision, kCdPMIEntSize);
  // Size and the class name handler are registered without the Guarded wrapper; neither reads the
  // record's fields, and Size must also answer for a 68-byte record.
  OmMethodSet(c, kOmMethodSize, Size);
  OmMethodSet(c, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<R, NetMsg>);
  for (int m : {kOmMethodDisp, kOmMethodDispFaces, kOmMethodDispPass3, kOmMethodDispMode, kOmMethodDispEdges}) {
    OmMethodSet(c, m, Guarded<R, Draw>);
  }
  OmMethodSet(c, kOmMethodClassName, ClassNameT);
  OmMethodSet(c, kOmMethodIdxCheck, Guarded<R, IdxCheck>);
  OmMethodSet(c, kOmMethodGetMat, Guarded<R, GetMat>);
  OmMethodSet(c, kOmMethodPick, Guarded<R, Pick>);
  OmMethodSet(c, kOmMethodVar, Guarded<R, Var>);
  OmMethodSet(c, kOmMethodName, Guarded<R, Name>);
  OmMethodSet(c, kOmMethodParent, Guarded<R, PMI::Parent<R, &R::parent>>);
  OmMethodSet(c, kOmMethodSetParent, Guarded<R, PMI::SetParent<R, &R::parent>>);
  // These five messages have no handling of their own: the source's answer is the entity's answer.
  for (int m : {kOmMethodGenAt, kOmMethodLblMatch, kOmMethodBox, kOmMethodSetMode, kOmMethodClearDisp}) {
    OmMethodSet(c, m, Guarded<R, Forward>);
  }
  OmMethodSet(c, kOmMethodFindName, Guarded<R, PickName>);
  OmMethodSet(c, kOmMethodDim, CdObjDimIs3);
  OmMethodSet(c, kOmMethodZeroDisp, Guarded<R, ZeroDisp>);
}
