// Entity attributes (class 178): the attribute attached to an object, its
// material and own-material flag, the record's reader and writer and the
// class handlers.
#include "feature/CdEntAt.h"

#include <vector>

#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "feature/CdEqInt.h"
#include "feature/CdMtat.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmInh.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db::Eq;

namespace {

using R = JsCdEntAt;
// Passed to the handler guard, the add and the class setup, so all three agree on 144 bytes, the
// size the header asserts.
constexpr int kSize = static_cast<int>(sizeof(R));

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *static_cast<R*>(h->obj->record);
  CdPrtClass(msg, "Entity attribute", h->idx);
  CdPrtText(msg, "name", r.name);
  CdPrtIdx(msg, "part attribute", r.partAttr);
  CdPrtIdx(msg, "material", r.mtat);
  CdPrtInt(msg, "own material", r.ownMaterial);
  return 0;
}

// The touch comes first because the two indices are rewritten in place. If mapping the part
// attribute fails, the material is not mapped and the result is 1.
int Remap(JsObjHandle* h, JsObjMsg*) {
  R* w = TouchOf<R>(h, kCdEntAtClass);
  if (!w) return 1;
  return OmIdxMap1(&w->partAttr) != 0 || OmIdxMap1(&w->mtat) != 0 ? 1 : 0;
}

// The network: the material attribute it owns.
int NetMsg(JsObjHandle* h, JsObjMsg* msg) {
  // An index of -1 means there is no material, and the answer is then 0 without a message being
  // sent.
  const int mtat = static_cast<R*>(h->obj->record)->mtat;
  return mtat >= 1 && OmNetMsgIdx(mtat, msg) != 0 ? 1 : 0;
}

// The part attribute is left out of the deletion, since the entity attribute only names it. The
// material goes in the second list, for single objects; a group, as equations have, goes in the
// first.
int Delete(JsObjHandle* h, JsObjMsg*) {
  const int mtat = static_cast<R*>(h->obj->record)->mtat;
  return DeleteOwned(h, {}, {mtat});
}

// Variable 52, the part attribute: a negative number reads, a positive one
// writes; any other number is answered with the number set to 0.
int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  auto* value = reinterpret_cast<int32_t*>(msg->arg2);
  if (!code) return DbErrLog(kDbErrNullArg, "CdEntAt method 27");
  // Variable 52 writes and -52 reads. A request for 7, say, comes back with the number 0 and
  // status 0, and the value pointer is not looked at.
  if (*code != kCdEntAtVarPartAttr && *code != -kCdEntAtVarPartAttr) {
    *code = 0;
    return 0;
  }
  if (!value) return DbErrLog(kDbErrNullArg, "CdEntAt method 27: no value");
  if (*code < 0) {
    *value = static_cast<R*>(h->obj->record)->partAttr;
    return 0;
  }
  // Writing the value already stored returns before the touch, so an unchanged attribute is not
  // marked changed.
  if (*value == static_cast<R*>(h->obj->record)->partAttr) return 0;
  // Copied before the touch, which may move the record, so the number stays good even if the
  // pointer leads into it.
  const int32_t v = *value;
  R* w = TouchOf<R>(h, kCdEntAtClass);
  if (!w) return 1;
  w->partAttr = v;
  return 0;
}

// The handler is a template argument, so each use gives a plain function that OmMethodSet can
// take, while the shared Handler receives the record size and the name for errors.
template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  return Handler(h, msg, kSize, "CdEntAt handler", F);
}

// One field list serves reading and writing, so its order is the stored form. It follows the
// struct byte for byte: 32 + 4 + 4 + 95 + 1 + 8 = 144. Reordering or dropping an entry would make
// existing records unreadable.
int Io(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  return RecordIo<R>(
      "CdEntAtIo: damaged record", ctx, head, outRec, outSize, outEnc,
      [](JsOmEncoder* e, R* r) {
        OmIoString(e, r->name, kCdEntAtNameMax);
        OmIoInt(e, &r->partAttr);
        OmIoInt(e, &r->mtat);
        for (uint8_t& b : r->reserved) OmIoChar(e, &b);
        OmIoChar(e, &r->ownMaterial);
        for (uint8_t& b : r->reserved2) OmIoChar(e, &b);
      },
      [](const R& r) {
        // Index 0 is refused in both fields: a reference is either 1 or more, or exactly -1. The
        // flag may be 0 or 1, and the last name byte must be 0 so that the name can be printed as
        // a string.
        return (r.partAttr >= 1 || r.partAttr == -1) && (r.mtat >= 1 || r.mtat == -1) && r.ownMaterial <= 1 &&
               r.name[kCdEntAtNameMax - 1] == 0;
      });
}

// The attached entity attribute of the object, {-1} when none; 1 for a
// dead object.
int Attached(int object, JsObjHandle* out) {
  *out = JsObjHandle{-1, nullptr, 0};
  JsObjHandle owner{object, nullptr, 0};
  if (object < 1 || !ActiveBin()) return 1;
  // The output was reset to -1 beforehand, so a caller finds no stale index after a failure.
  if (OmBinObjGetInh(ActiveBin(), &owner, kCdEntAtClass, out) != 0) return 1;
  // An attached object whose record cannot be had as class 178 counts as none. Callers may
  // therefore use the record of any index of 1 or more given here without a null test.
  if (out->idx >= 1 && !RecOf<R>(out, kCdEntAtClass, true)) *out = JsObjHandle{-1, nullptr, 0};
  return 0;
}

// An index below 1 counts as deleted. The undo in CdObjEntAtMtatSet and the deletion of a material
// rely on this when there is nothing to delete.
int DeleteIdx(int idx) { return idx >= 1 && OmDocNetDelIdx(JgOm, ActiveBin(), idx, 0) != 0 ? 1 : 0; }

// Attaches a new entity attribute to the object; its handle.
int Attach(int object, JsObjHandle* out) {
  // The empty braces zero the name, the flag and the reserved bytes. The two indices must then be
  // set to -1, because the reader refuses 0.
  R r{};
  r.partAttr = -1;
  r.mtat = -1;
  int idx = -1;
  if (AddRecord(&r, kSize, kCdEntAtClass, &idx) != 0) return 1;
  JsObjHandle owner{object, nullptr, 0};
  *out = JsObjHandle{idx, nullptr, 0};
  // The record is in the bin before it is attached, so a failed attachment has to delete it again
  // or it would stay there without an owner.
  if (OmDocObjInherit(JgOm, ActiveBin(), &owner, out) != 0) {
    DeleteIdx(idx);
    *out = JsObjHandle{-1, nullptr, 0};
    return 1;
  }
  return 0;
}

}  // namespace

// A dead object and an object without an attribute both give -1; callers that must tell them apart
// use Attached, which returns 1 for the first.
int CdObjEntAtInq(JsObjHandle* h) {
  if (!h) return -1;
  JsObjHandle a;
  return Attached(h->idx, &a) == 0 ? a.idx : -1;
}

int CdObjEntHasInhAt(JsObjHandle* h) { return CdObjEntAtInq(h) >= 1 ? 1 : 0; }

int CdEntAtGet(JsObjHandle* entAt, JsCdEntAt* out) {
  if (!entAt || !out) return DbErrLog(kDbErrNullArg, "CdEntAtGet");
  const R* r = RecOf<R>(entAt, kCdEntAtClass, false);
  if (!r) return 1;
  *out = *r;
  return 0;
}

int CdEntAtOwnMaterial(int object, int* own) {
  if (!own) return DbErrLog(kDbErrNullArg, "CdEntAtOwnMaterial");
  *own = 0;
  JsObjHandle a;
  if (Attached(object, &a) != 0) return DbErrLog(kDbErrBadArg, "CdEntAtOwnMaterial: no such object");
  // The record is used without a null test because Attached has already checked its class.
  if (a.idx >= 1) *own = RecOf<R>(&a, kCdEntAtClass, true)->ownMaterial ? 1 : 0;
  return 0;
}

int CdObjEntAtMtatSet(int object, const char* name, const double* density) {
  try {
    JsObjHandle a;
    if (Attached(object, &a) != 0) return DbErrLog(kDbErrBadArg, "CdObjEntAtMtatSet: no such object");
    // Remembered before anything is made, so that undo deletes only what this call added.
    const bool madeAt = a.idx < 1;
    if (madeAt && Attach(object, &a) != 0) return 1;
    const R* r = RecOf<R>(&a, kCdEntAtClass, true);
    int mtat = r ? r->mtat : -1;
    // Also true when no record was found, so r is read further down only when it is not null.
    const bool madeMtat = mtat < 1;
    // Runs before the material's index is written into the attribute. A new attribute still holds
    // -1 then, and deleting it does not reach the material a second time.
    auto undo = [&] {
      if (madeMtat) DeleteIdx(mtat);
      if (madeAt) DeleteIdx(a.idx);
      return 1;
    };
    // If the creation leaves no index, undo passes a number below 1 to DeleteIdx, which ignores
    // it.
    if (madeMtat && CdMtatCreate("", nullptr, &mtat) != 0) return undo();
    if (CdMtatAssign(mtat, name, density) != 0) return undo();
    // An existing material was changed in its own record, so when the flag is already 1 the
    // attribute needs neither a touch nor a write.
    if (!madeMtat && r->ownMaterial == 1) return 0;
    // The record is fetched again through the touch, and index and flag are written together, so a
    // set flag comes with a material.
    R* w = TouchOf<R>(&a, kCdEntAtClass);
    if (!w) return undo();
    w->mtat = mtat;
    w->ownMaterial = 1;
    return 0;
  } catch (...) {
    return DbErrCaught("CdObjEntAtMtatSet");
  }
}

int CdObjEntAtDel(int object, int kind) {
  if (kind != kCdEntAtKindWhole && kind != kCdEntAtKindMaterial) return DbErrLog(kDbErrBadArg, "CdObjEntAtDel: kind");
  try {
    JsObjHandle a;
    if (Attached(object, &a) != 0) return DbErrLog(kDbErrBadArg, "CdObjEntAtDel: no such object");
    // Having nothing to delete is success, so a repeated call returns 0.
    if (a.idx < 1) return 0;
    if (kind == kCdEntAtKindWhole) {
      JsObjHandle owner{object, nullptr, 0};
      return OmDocObjDelInh(JgOm, ActiveBin(), &owner, kCdEntAtClass, 0) != 0 ? 1 : 0;
    }
    const R* r = RecOf<R>(&a, kCdEntAtClass, true);
    // Only when both are clear is there nothing to do. A flag of 1 with material -1 still goes on:
    // the flag is cleared and DeleteIdx(-1) returns 0.
    if (r->mtat < 1 && r->ownMaterial == 0) return 0;
    // Kept aside because the field is set to -1 before the material is deleted; in that order the
    // attribute does not name a deleted object.
    const int mtat = r->mtat;
    R* w = TouchOf<R>(&a, kCdEntAtClass);
    if (!w) return 1;
    w->mtat = -1;
    w->ownMaterial = 0;
    return DeleteIdx(mtat);
  } catch (...) {
    return DbErrCaught("CdObjEntAtDel");
  }
}

namespace {

// The entity attributes of a list, in order; false when it cannot be read.
bool ListAttrs(int list, std::vector<int>* out) {
  out->clear();
  if (list < 1) return true;
  int count = 0;
  int* members = nullptr;
  if (OmDocGrpList(JgOm, ActiveBin(), list, &count, &members) != 0) return false;
  for (int k = 0; k < count; ++k) {
    JsObjHandle m{members[k], nullptr, 0};
    // Members of other classes are passed over, so positions in the result count entity attributes
    // and not group members.
    if (RecOf<R>(&m, kCdEntAtClass, true)) out->push_back(members[k]);
  }
  JkMemFree(&members);
  return true;
}

// An index counts as live when its handle can be updated, has an object, and that object is not
// inactive in the active bin.
bool Live(int idx) {
  JsObjHandle h{idx, nullptr, 0};
  return OmUpdHandle(&h) == 0 && h.obj && !OmBinObjInactive(ActiveBin(), &h);
}

}  // namespace

int CdEntAtListMsgIdx(int list, JsObjMsg* request) {
  if (!request) return DbErrLog(kDbErrNullArg, "CdEntAtListMsgIdx");
  if (list < 1) return 0;
  try {
    std::vector<int> attrs;
    if (!ListAttrs(list, &attrs)) return 1;
    // The indices were copied out first, so a receiver that changes the group does not disturb
    // this loop. The first non-zero status ends it and is returned, and later attributes get no
    // request.
    for (int a : attrs)
      if (int st = OmDocObjMsgIdx(JgOm, ActiveBin(), a, request)) return st;
    return 0;
  } catch (...) {
    return DbErrCaught("CdEntAtListMsgIdx");
  }
}

int CdEntAtListNext(int list, int* iterator, int* attribute) {
  if (!iterator || !attribute) return DbErrLog(kDbErrNullArg, "CdEntAtListNext");
  *attribute = -1;
  try {
    std::vector<int> attrs;
    // The iterator is a position among the entity attributes. With members 10, 11 and 12, where 11
    // is of another class, 0 gives 10, 1 gives 12, and 2 ends the walk. The list is read anew on
    // each call, so a change to it between calls shifts the positions.
    if (!ListAttrs(list, &attrs) || *iterator < 0 || *iterator >= static_cast<int>(attrs.size())) return 0;
    *attribute = attrs[static_cast<size_t>(*iterator)];
    ++*iterator;
    return 1;
  } catch (...) {
    DbErrCaught("CdEntAtListNext");
    return 0;
  }
}

int CdEntAtMapObjUpdateCb(JsObjHandle* h, JsObjMsg*) {
  try {
    const R* r = h ? RecOf<R>(h, kCdEntAtClass, true) : nullptr;
    if (!r) return 0;
    // Both tests are made before the touch, while r is still good. A field of -1 is an absent
    // reference and not a dead one, so it causes no change.
    const bool partAttr = r->partAttr >= 1 && !Live(r->partAttr);
    const bool mtat = r->mtat >= 1 && !Live(r->mtat);
    if (!partAttr && !mtat) return 0;
    R* w = TouchOf<R>(h, kCdEntAtClass);
    if (!w) return 1;
    if (partAttr) w->partAttr = -1;
    if (mtat) {
      w->mtat = -1;
      // The flag falls with the material, since an object without one cannot keep a material of
      // its own.
      w->ownMaterial = 0;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdEntAtMapObjUpdateCb");
  }
}

void CdEntAtClassSetup() {
  constexpr int c = kCdEntAtClass;
  OmReviseSet(c, ReviseNone, kCdEntAtRevision, kSize);
  OmIoSet(c, Io);
  // The size method is registered directly; the handlers written here go through Guarded.
  OmMethodSet(c, kOmMethodSize, StoredSize<R>);
  OmMethodSet(c, kOmMethodDump, Guarded<Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<NetMsg>);
  OmMethodSet(c, kOmMethodVar, Guarded<Var>);
  OmMethodSet(c, kOmMethodDelete, Guarded<Delete>);
}
