// The mesh block's class (86): the upgrade of older records, and the
// handlers of dump, copy, network, integrity, variables, entities, naming,
// attributes, boxes, features, transform and explode.
#include "block/CdBlock.h"
#include "block/BlockHooks.h"
#include "block/CdBlockDisp.h"
#include "block/CdBlockInt.h"
#include "block/CdPin.h"
#include "block/CdPinLod.h"
#include "block/PinLodBuild.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "access/CdObjMsg.h"
#include "access/CdTargMsg.h"
#include "access/CdXform.h"
#include "access/DbRevise.h"
#include "access/JsObjGenAt.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "disp/DispVbo.h"
#include "display/CdGroupVbo.h"
#include "feature/CdFixIdx.h"
#include "feature/CdObjGeneric.h"
#include "geom/GeomBox.h"
#include "om/OmArray.h"
#include "om/OmCopy.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "settings/CdPrt.h"

namespace {

using namespace Halvern::Tarvo::Db::MeshBlock;
using Halvern::Tarvo::Db::ObjMsgFwdLinked;
template <int (*F)(JsObjHandle*, JsObjMsg*)>
constexpr JfOmMethodFn G = Halvern::Tarvo::Db::BlockMsg::Guarded<R, F>;

constexpr int kMsgClassName = 2010;  // "Block"
constexpr int kBoxAll = 4;           // box filter kind that counts blanked blocks too
constexpr int kErrExplodeDoc = 382;  // explode asked outside the block's document

// The top bit of the last wire byte is the blank state, read here as a sign: 0x83 becomes -125 and
// counts as blanked, 0x03 does not.
bool Blanked(const R& r) { return static_cast<int8_t>(r.wire.last) < 0; }

// Sends msg to the member group, or to the vertex group when there is none.
int ToMembersOrVtx(const R& r, JsObjMsg* msg) {
  const int g = r.members >= 1 ? r.members : r.idxVtx;
  return g >= 1 ? OmDocGrpMsgIdx(JgOm, ActiveBin(), g, msg) : 0;
}

// The answer follows the revision the record was stored with, so these sizes must agree with those
// CdBlockRevise accepts. Revisions 1 and 2 share one size. Only the object head is read, not the
// record.
int Size(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "block method 0");
  const int rev = h->obj->revision;
  *size = rev == 0 ? kCdBlockBytesRev0 : rev <= 2 ? kCdBlockBytesRev1 : rev == 3 ? kCdBlockBytesRev3 : kCdBlockBytes;
  return 0;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  // A copy is printed, so the many calls below do not depend on the record staying where it is.
  const R r = *Rec(h);
  CdPrtClass(msg, JkMsg(JkDbMsgID(), kMsgClassName), h->idx);
  CdPrtName(msg, "name", OmNameGet(&r.name));
  CdPrtIdx(msg, "members", r.members);
  CdPrtIdx(msg, "idx_ftr", r.idxFtr);
  CdPrtIdx(msg, "idx_vtx", r.idxVtx);
  CdPrtIdx(msg, "idx_sten", r.idxSten);
  CdPrtIdx(msg, "idx_facet", r.idxFacet);
  CdPrtIdx(msg, "idx_pin", r.idxPin);
  CdPrtLayer(msg, r.layer);
  // A surface without a name and a zero flag byte are left out of the dump.
  if (r.surf.name[0] != '\0') CdPrtSurfAt(msg, &r.surf);
  CdPrtWireAt(msg, &r.wire);
  if (r.flags != 0) CdPrtInt(msg, "flag", r.flags);
  CdPrtNewLine(msg);
  return OmDocObjMsgInh2(JgOm, h->obj->bin, h, msg);
}

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  // The record is fetched after Touch, not before, so the pointer is the one valid for writing.
  R* r = Rec(h);
  if (OmNameMap(msg->arg1, &r->name) != 0) return 1;
  // A new index field in the record must be added to one of these two lists, or a copied block
  // would keep the index of the original's object.
  for (int32_t* f : {&r->members, &r->idxFtr, &r->idxVtx, &r->idxSten})
    if (OmIdxMap(f) != 0) return 1;
  for (int32_t* f : {&r->idxFacet, &r->idxPin})
    if (OmIdxMap1(f) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

int NetMsg(JsObjHandle* h, JsObjMsg* msg) {
  if (const int st = OmNameMsg(&Rec(h)->name, msg); st != 0) return st;
  const R r = *Rec(h);
  // The owning feature is not in the list, so the message does not climb from the block to it. The
  // first nonzero status ends the walk.
  for (int idx : {r.members, r.idxFacet, r.idxPin, r.idxVtx, r.idxSten}) {
    if (idx < 1) continue;
    if (const int st = OmNetMsgIdx(idx, msg); st != 0) return st;
  }
  return 0;
}

// Message 14: every stored index checked, the member group with its ring.
int IdxCheck(JsObjHandle* h, JsObjMsg*) {
  const struct {
    int32_t R::*field;
    const char* label;
  } fields[] = {{&R::idxFtr, "idx_ftr"},
                {&R::idxFacet, "idx_facet"},
                {&R::idxPin, "idx_pin"},
                {&R::idxVtx, "idx_vtx"},
                {&R::idxSten, "idx_sten"}};
  // A bad index sets the status but does not stop the loop, so one pass deals with all the fields.
  // A handle that cannot be refreshed does stop it.
  int st = 0;
  for (const auto& f : fields) {
    // The check works on a local copy that it may correct. The handle is refreshed afterwards and
    // the record fetched again, so the result is not written through an old pointer.
    int v = Rec(h)->*f.field;
    if (CdFixIdxLbl(h, kCdFixAnyClass, &v, f.label, -1) != 0) st = 1;
    if (OmUpdHandle(h) != 0) return 1;
    Rec(h)->*f.field = v;
  }
  int g = Rec(h)->members;
  if (CdFixGrp2(h, &g) != 0) st = 1;
  if (OmUpdHandle(h) != 0) return 1;
  Rec(h)->members = g;
  return st;
}

// Message 27: arg1 the key (negative reads), arg2 the value.
int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* key = reinterpret_cast<int32_t*>(msg->arg1);
  void* value = reinterpret_cast<void*>(msg->arg2);
  if (!key) return DbErrLog(kDbErrNullArg, "block method 27");
  const bool read = *key < 0;
  const int k = read ? -*key : *key;
  // An unknown key is set to 0 and the status stays 0; the caller sees from the zeroed key that
  // the block did not handle the variable. This comes before the test of value, which matters only
  // for known keys.
  if (k != kCdBlockVarSten && k != kCdBlockVarFlag && k != kCdBlockVarFlagRead) {
    *key = 0;
    return 0;
  }
  if (!value) return DbErrLog(kDbErrNullArg, "block method 27");
  const R r = *Rec(h);
  if (k == kCdBlockVarSten) {
    auto* w = static_cast<int32_t*>(value);
    if (read) return *w = r.idxSten, 0;
    // Writing the value already stored returns before Touch, so the block is not marked as
    // modified for nothing. The flag byte below is treated alike.
    if (r.idxSten == *w) return 0;
    if (Touch(h) != 0) return 1;
    Rec(h)->idxSten = *w;
    return 0;
  }
  auto* b = static_cast<uint8_t*>(value);
  if (read) return *b = r.flags, 0;
  // This key shares the read above but cannot be written: a write is answered like an unknown key.
  if (k == kCdBlockVarFlagRead) {
    *key = 0;
    return 0;
  }
  if (r.flags == *b) return 0;
  if (Touch(h) != 0) return 1;
  Rec(h)->flags = *b;
  return 0;
}

// Message 30: arg1 the entity index. A pin block splits it into the vertex
// object's ordinal and the index within it.
int Entity(JsObjHandle* h, JsObjMsg* msg) {
  auto* index = reinterpret_cast<int*>(msg->arg1);
  if (!index) return DbErrLog(kDbErrNullArg, "block method 30");
  const R r = *Rec(h);
  if (r.subclass == kCdBlockSubPin) {
    IntList l;
    if (GroupList(r.idxVtx, &l) != 0) return 1;
    // Negative input needs its own case, since integer division rounds toward zero and -1 would
    // otherwise land on ordinal 0.
    const int ord = *index >= 0 ? *index / kCdBlockEntStride : -1;
    if (ord < 0 || ord >= l.n) {
      *index = -1;
      return 0;
    }
    // The index is overwritten with the local part, so the original is kept. With stride S, 2 * S
    // + 5 goes to the third vertex object as 5.
    const int global = *index;
    *index = global % kCdBlockEntStride;
    const int st = OmDocObjMsgIdx(JgOm, ActiveBin(), l.p[ord], msg);
    // The vertex object may have changed the index, so the offset is added to what it left. A
    // negative answer stays negative and is not turned into an entity of another vertex object.
    if (*index >= 0) *index += ord * kCdBlockEntStride;
    return st;
  }
  if (const int st = ObjMsgFwdLinked(h, msg); st != 0) return st;
  if (r.members < 1) return 0;
  JsObjHandle g{r.members, nullptr, 0};
  if (OmUpdHandle(&g) != 0) return 0;
  return OmDocGrpMsgIdx(JgOm, ActiveBin(), r.members, msg);
}

// Message 32: a new name in arg1 renames; otherwise the name is refreshed
// and copied into arg2.
int Name(JsObjHandle* h, JsObjMsg* msg) {
  if (auto* name = reinterpret_cast<const char*>(msg->arg1)) {
    if (Touch(h) != 0) return 1;
    return OmNameModify(JgOm, ActiveBin(), &Rec(h)->name, name) != 0 ? 1 : 0;
  }
  // The name is refreshed before it is copied, so arg2 gets the current text. With arg2 null the
  // refresh is all that happens.
  OmNameUpdate(ActiveBin(), &Rec(h)->name);
  if (auto* out = reinterpret_cast<JsOmName*>(msg->arg2)) return OmNameSet(out, OmNameGet(&Rec(h)->name)) != 0 ? 1 : 0;
  return 0;
}

// Message 35: the generic attributes in arg1.
int Attr(JsObjHandle* h, JsObjMsg* msg) {
  auto* g = reinterpret_cast<JsObjGenAt*>(msg->arg1);
  if (!g) return DbErrLog(kDbErrNullArg, "block method 35");
  // The message carries the surface as a block and one separate byte. Both copies below depend on
  // that byte being the last one of JsSurfAt.
  static_assert(sizeof(g->surf) + 1 == sizeof(JsSurfAt), "the surface block and its byte");
  if (g->dir == kJsObjGenAtRead) {
    const R r = *Rec(h);
    g->wire = r.wire;
    std::memcpy(g->surf, &r.surf, sizeof g->surf);
    g->surfByte = reinterpret_cast<const uint8_t*>(&r.surf)[sizeof g->surf];
    g->layer = r.layer;
    g->attr[0] = r.attrByte;
    // A read fills all four groups and marks them valid; a write takes over just the groups the
    // sender marked.
    g->validWire = g->validSurf = g->validLayer = g->validAttr[0] = 1;
    return 0;
  }
  if (!g->validWire && !g->validSurf && !g->validLayer && !g->validAttr[0]) return 0;
  if (Touch(h) != 0) return 1;
  R* r = Rec(h);
  if (g->validWire) r->wire = g->wire;
  if (g->validLayer) r->layer = g->layer;
  if (g->validAttr[0]) r->attrByte = g->attr[0];
  if (g->validSurf) {
    std::memcpy(&r->surf, g->surf, sizeof g->surf);
    reinterpret_cast<uint8_t*>(&r->surf)[sizeof g->surf] = g->surfByte;
    // A surface written without a name gets the name "use", so Dump, which skips unnamed surfaces,
    // will print it.
    if (r->surf.name[0] == '\0') std::snprintf(r->surf.name, sizeof r->surf.name, "%s", "use");
  }
  return 0;
}

// Message 62: arg1 null asks for the box (six doubles into arg2, from
// message 73); otherwise the message goes to the members.
int Limits(JsObjHandle* h, JsObjMsg* msg) {
  if (msg->arg1 != 0) return ToMembersOrVtx(*Rec(h), msg);
  auto* out = reinterpret_cast<double*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "block method 62");
  double box[6];
  JkBndBoxInit(3, box);
  JsObjMsg m;
  // The block sends message 73 to itself rather than calling Box, so the request passes through
  // the normal dispatch. The caller's array is written only after that succeeds.
  JsObjMsgInit(&m, kOmMethodBox);
  m.arg1 = reinterpret_cast<uintptr_t>(box);
  if (const int st = OmDocObjMsgIdx(JgOm, ActiveBin(), h->idx, &m); st != 0) return st;
  std::memcpy(out, box, sizeof box);
  return 0;
}

// Message 63: arg2 an int for the owning feature.
int Feature(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<int*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "block method 63");
  // The index stored in the block goes first; the label is searched only when there is none.
  if (Rec(h)->idxFtr >= 1) {
    *out = Rec(h)->idxFtr;
    return 0;
  }
  return CdObjLblHasFtrIdx(h, msg);
}

// Message 68: arg1 an int, the owning feature.
int SetFeature(JsObjHandle* h, JsObjMsg* msg) {
  const auto* f = reinterpret_cast<const int*>(msg->arg1);
  if (!f) return DbErrLog(kDbErrNullArg, "block method 68");
  if (Rec(h)->idxFtr == *f) return 0;
  if (Touch(h) != 0) return 1;
  // Any value is stored as given. One below 1 makes Feature fall back to the label search.
  Rec(h)->idxFtr = *f;
  return 0;
}

// Message 73: arg1 the box to merge into; arg5 (may be null) the filter
// kind. A blanked block adds nothing unless the kind is kBoxAll.
int Box(JsObjHandle* h, JsObjMsg* msg) {
  const auto* kind = reinterpret_cast<const int32_t*>(msg->arg5);
  const R r = *Rec(h);
  // With arg5 null a blanked block returns 0 and leaves the box as it came; with kind 4 it is
  // merged like a visible one.
  if (Blanked(r) && !(kind && *kind == kBoxAll)) return 0;
  return ToMembersOrVtx(r, msg);
}

// Restores the block-transform flag on every exit.
struct XformFlag {
  // The old value is saved by this initializer before the constructor body sets the flag, so
  // nested scopes restore in the right order. Copying is barred because a second destructor would
  // restore the flag again.
  int saved = JgCdBlockXform;
  XformFlag() { JgCdBlockXform = 1; }
  ~XformFlag() { JgCdBlockXform = saved; }
  XformFlag(const XformFlag&) = delete;
  XformFlag& operator=(const XformFlag&) = delete;
};

// Writes the half-edges of pin into the integer array of pin object pinIdx
// (the count unchanged).
int StoreEdges(int pinIdx, const JK::PIN& pin) {
  int arr = -1, count = 0;
  if (CdPinGetNumEdge(pinIdx, &count) != 0 || CdPinGetIdxEdge(pinIdx, &arr) != 0) return 1;
  // The array is overwritten in place, so the mesh must have exactly as many half-edges as the pin
  // object records.
  if (count != pin.EdgeCount()) return DbErrLog(kDbErrBadArg, "block method 77: the pin and its mesh differ");
  if (count == 0) return 0;
  std::vector<int> words(3 * static_cast<size_t>(count));
  // Three words per half-edge, in the order next, twin, node: half-edge 5 fills words 15, 16 and
  // 17, and 12 half-edges make 36 words.
  for (int e = 0; e < count; ++e) {
    const JK::Edge& x = pin.EdgeAt(e);
    words[3 * static_cast<size_t>(e)] = x.next;
    words[3 * static_cast<size_t>(e) + 1] = x.twin;
    words[3 * static_cast<size_t>(e) + 2] = x.node;
  }
  JsObjHandle a{arr, nullptr, 0};
  if (OmUpdHandle(&a) != 0) return 1;
  return OmDocIntegerMod(JgOm, ActiveBin(), &a, 3 * count, words.data()) != 0 ? 1 : 0;
}

// Message 77: arg1 the matrix.
int Xform(JsObjHandle* h, JsObjMsg* msg) {
  if (const int st = ObjMsgFwdLinked(h, msg); st != 0) return st;
  // This comes before the geometry moves, so no buffer made from the old positions outlives the
  // transform.
  DropBuffers(h);
  const R r = *Rec(h);
  {
    // The flag is up only while the two groups are transformed. The braces bring it down before
    // any rebuilding below, and the early returns restore it as well.
    XformFlag flag;
    if (r.idxVtx >= 1)
      if (const int st = OmDocGrpMsgIdx(JgOm, ActiveBin(), r.idxVtx, msg); st != 0) return st;
    if (r.members >= 1)
      if (const int st = OmDocGrpMsgIdx(JgOm, ActiveBin(), r.members, msg); st != 0) return st;
  }
  const auto* mat = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (r.subclass != kCdBlockSubPin || !mat || r.idxPin < 1) return 0;
  // Moves and rotations end here; the mesh is loaded and rebuilt for a mirroring matrix alone.
  if (CdIsMirrorMat3D(&mat->m[0][0]) != 1) return 0;
  // A mirror turns every triangle inside out: the levels of detail are
  // rebuilt from the reversed mesh.
  JK::PIN pin;
  if (const int st = LoadPin(h, &pin); st != 0) return st;
  if (OmUpdHandle(h) != 0 || Touch(h) != 0) return 1;
  // The old levels go before CdPinToLOD builds new ones from the reversed mesh. The handle is
  // refreshed after the clearing because the record is read again below.
  if (Halvern::Tarvo::Db::PinLod::ClearLevels(h) != 0 || OmUpdHandle(h) != 0) return 1;
  JK::Reverse(pin);
  // The stored pin turns with its levels of detail.
  if (const int st = StoreEdges(Rec(h)->idxPin, pin); st != 0) return st;
  return CdPinToLOD(pin, h);
}

// Message 104: arg2 the JsOmList the members join. Only in the document
// that owns the block.
int Explode(JsObjHandle* h, JsObjMsg* msg) {
  auto* list = reinterpret_cast<JsOmList*>(msg->arg2);
  if (!list) return DbErrLog(kDbErrNullArg, "block method 104");
  JsObjBin* own = h->obj->bin;
  bool inDoc = false;
  // The bin is looked up by address among those of the object manager, and empty slots are
  // skipped.
  if (JgOm)
    for (JsObjBin* b : JgOm->bins) inDoc = inDoc || (b && b == own);
  if (!inDoc) {
    char detail[600];
    std::snprintf(detail, sizeof detail, "the block is in %s, the active document is %s", own ? own->name : "",
                  ActiveBin() ? ActiveBin()->name : "");
    return DbErrLog(kErrExplodeDoc, detail);
  }
  // The members are listed before the loop, because removing them changes the group that would
  // otherwise be walked.
  IntList l;
  if (GroupList(Rec(h)->members, &l) != 0) return 1;
  for (int i = 0; i < l.n; ++i) {
    // A member leaves the block before it joins the target, and goes on the list last. If a step
    // fails, the members handled before it are already in the target and on the list.
    if (CdBlockRmFrom(h, l.p[i]) != 0) return 1;
    JsObjHandle m{l.p[i], nullptr, 0};
    if (OmUpdHandle(&m) != 0 || CdTargAddTo(&m, 0) != 0) return 1;
    if (OmAddToList(list, l.p[i]) != 0) return 1;
  }
  return 0;
}

}  // namespace

// An older record is first decoded into a local current one, field by field from its stored
// offsets, and then swapped in between DbReviseBegin and DbReviseEnd. A current record only has
// its length checked and its name refreshed.
int CdBlockRevise(intptr_t, JsOmObj* head) {
  if (!head || !head->record) return DbErrLog(kDbErrNullArg, "CdBlockRevise");
  const int rev = head->revision;
  if (rev >= kCdBlockRev) {
    if (head->size < kCdBlockBytes) return DbErrLog(kDbErrBadArg, "CdBlockRevise: short record");
    OmNameUpdate(head->bin, &static_cast<R*>(head->record)->name);
    return 0;
  }
  const int oldSize = rev == 0 ? kCdBlockBytesRev0 : rev <= 2 ? kCdBlockBytesRev1 : kCdBlockBytesRev3;
  // A negative revision passes the size choice above as if it were 1 or 2, so it is refused here
  // by name, as is a record too short for the offsets read below.
  if (rev < 0 || head->size < oldSize) return DbErrLog(kDbErrBadArg, "CdBlockRevise: short record");
  const auto* o = static_cast<const uint8_t*>(head->record);
  auto word = [o](int at) {
    int32_t v;
    std::memcpy(&v, o + at, 4);
    return v;
  };
  // Starting from zeros gives defined values to what an old revision did not store; a revision 0
  // block, for one, gets an empty surface, wire, layer and flags.
  R r{};
  std::memcpy(&r.name, o, sizeof r.name);
  r.members = word(32);
  r.idxFtr = r.idxFacet = r.idxVtx = r.idxSten = r.idxPin = -1;
  if (rev >= 1) {
    r.idxFtr = word(36);
    r.idxFacet = word(40);
    r.idxVtx = word(44);
    // Revision 3 keeps the texture map after the vertex group; the rest
    // follows four bytes later than in revisions 1 and 2.
    const int at = rev == 3 ? 52 : 48;
    if (rev == 3) r.idxSten = word(48);
    // The offsets count from at: in revision 3 the surface is at 52, the wire at 101 and the layer
    // at 105; in revisions 1 and 2 at 48, 97 and 101. The wire starts on an odd byte, so it is
    // copied and not read through a pointer.
    std::memcpy(&r.surf, o + at, sizeof r.surf);
    std::memcpy(&r.wire, o + at + 49, sizeof r.wire);
    r.layer = o[at + 53];
    r.attrByte = o[at + 54];
    r.subclass = o[at + 55];
    r.flags = o[at + 56];
  }
  if (rev < 1) r.idxFtr = r.idxFacet = -1;
  // A revision 1 record has its vertex group dropped even though the word was read above, and a
  // facet index of 0 is turned into -1, the mark for none.
  if (rev < 2) {
    r.idxVtx = -1;
    if (r.idxFacet == 0) r.idxFacet = -1;
  }
  if (rev < 3) r.idxSten = -1;
  r.idxPin = -1;
  void* rec = nullptr;
  if (DbReviseBegin(head, oldSize, kCdBlockBytes, &rec) != 0) return 1;
  std::memcpy(rec, &r, sizeof r);
  if (DbReviseEnd(head, oldSize, rec, kCdBlockBytes, kCdBlockRev) != 0) return 1;
  // The name is refreshed in the new record, fetched again through head, since the local r is no
  // longer what the object holds.
  OmNameUpdate(head->bin, &static_cast<R*>(head->record)->name);
  return 0;
}

void CdBlockClassSetup() {
  constexpr int c = kCdBlockClass;
  OmReviseSet(c, CdBlockRevise, kCdBlockRev, kCdBlockBytes);
  // Size is registered without the G wrapper used for the handlers that read the record. It checks
  // its own arguments.
  OmMethodSet(c, kOmMethodSize, Size);
  const struct {
    int method;
    JfOmMethodFn fn;
  } rows[] = {
      {kOmMethodDump, G<Dump>},
      {kOmMethodRemap, G<Remap>},
      {kOmMethodNetMsg, G<NetMsg>},
      {kOmMethodClassName, G<Halvern::Tarvo::Db::BlockMsg::ClassName<kMsgClassName>>},
      {kOmMethodIdxCheck, G<IdxCheck>},
      {kOmMethodVar, G<Var>},
      {kOmMethodCritPnt, G<Entity>},
      {kOmMethodName, G<Name>},
      {kOmMethodGenAt, G<Attr>},
      {kOmMethodLblMatch, CdObjLblMatchLog},
      {kOmMethodLimits, G<Limits>},
      {kOmMethodFeature, G<Feature>},
      {kOmMethodSetFeature, G<SetFeature>},
      {kOmMethodGrpName, CdObjNameMatch},
      {kOmMethodSetMode, CdObjModeSet},
      {kOmMethodBox, G<Box>},
      {kOmMethodXform, G<Xform>},
      {kOmMethodReleaseGrp, G<Explode>},
  };
  for (const auto& row : rows) OmMethodSet(c, row.method, row.fn);
  CdBlockDispSetup();
}
