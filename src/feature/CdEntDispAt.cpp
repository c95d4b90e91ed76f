// Entity display attributes (class 179): making one, the update of its
// entity list when an entity goes, the record's reader and writer and the
// class handlers.
#include "feature/CdEntDispAt.h"

#include "access/CdObjState.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "feature/CdEqInt.h"
#include "input/JkInp.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmHandle.h"
#include "om/OmIdxList.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db::Eq;

namespace {

using R = JsCdEntDispAt;
// Also the least size a texture object's record must have before ListOwner reads it as this
// struct.
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kNoLabel = -1;  // the marker word a label may open with

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *static_cast<R*>(h->obj->record);
  CdPrtClass(msg, "Entity display attribute", h->idx);
  CdPrtIdx(msg, "data", r.data);
  CdPrtInt(msg, "name field", r.nameId);
  CdPrtInt(msg, "entity list field", r.listId);
  CdPrtInt(msg, "type", r.type);
  return 0;
}

// Turns each handler, the shared Owned ones included, into a plain function that runs under the
// common Handler with this class's record size.
template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  return Handler(h, msg, kSize, "CdEntDispAt handler", F);
}

bool Valid(const R& r) {
  // The data index may be -1 or 1 and up, while 0 and -2 are refused. The two field numbers
  // differ: there 0 is allowed and means no such field.
  if (r.data == 0 || r.data < -1 || r.nameId < 0 || r.listId < 0) return false;
  for (int32_t w : r.reserved)
    if (w != 0) return false;
  return true;
}

// The order of the calls is the stored form and matches the struct: 4 + 28 + 4 + 4 + 1 + 7 = 48
// bytes. The same list serves reading and writing, so a change here affects records already
// stored.
int Io(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  return RecordIo<R>(
      "CdEntDispAtIo: damaged record", ctx, head, outRec, outSize, outEnc,
      [](JsOmEncoder* e, R* r) {
        OmIoInt(e, &r->data);
        for (int32_t& w : r->reserved) OmIoInt(e, &w);
        OmIoInt(e, &r->nameId);
        OmIoInt(e, &r->listId);
        OmIoChar(e, &r->type);
        for (uint8_t& b : r->reserved2) OmIoChar(e, &b);
      },
      Valid);
}

// The record of an entity display attribute or of a texture object (the
// same words at the same places); null otherwise, after the class check's
// report.
const R* ListOwner(JsObjHandle* h) {
  if (!h || !ActiveBin()) return nullptr;
  // The texture class is tested first because RecOf reports any class but 179, and a texture
  // object is a legal argument.
  if (OmUpdHandle(h) == 0 && h->obj && h->obj->classId == kCdEntDispAtTextureClass) {
    // A texture record may be longer than this struct; only its leading 48 bytes are viewed, so a
    // shorter one is refused.
    return h->obj->record && h->obj->size >= kSize ? static_cast<const R*>(h->obj->record) : nullptr;
  }
  return RecOf<const R>(h, kCdEntDispAtClass, false);
}

}  // namespace

int CdEntDispAtCreate(int data, int listId, int nameId, uint8_t type, int* index) {
  if (!index) return DbErrLog(kDbErrNullArg, "CdEntDispAtCreate");
  *index = -1;
  try {
    // The class lookup shows that the index names an object in the active bin. This matters
    // because the attribute owns the object and deletes it with itself.
    if (data < 1 || !ActiveBin() || OmBinObjClassIdx(ActiveBin(), data) == kOmNoClass)
      return DbErrLog(kDbErrBadArg, "CdEntDispAtCreate: no such input object");
    if (listId < 0 || nameId < 0) return DbErrLog(kDbErrBadArg, "CdEntDispAtCreate: a field below 0");
    // Zeroing first keeps the reserved words at 0, which Valid demands when the record passes
    // through Io.
    R r{};
    r.data = data;
    r.nameId = nameId;
    r.listId = listId;
    r.type = type;
    return AddRecord(&r, kSize, kCdEntDispAtClass, index);
  } catch (...) {
    return DbErrCaught("CdEntDispAtCreate");
  }
}

int CdEntDispAtListUpd(JsObjHandle* at, const int* label) {
  try {
    const R* r = ListOwner(at);
    if (!r) return 1;
    if (!label) return DbErrLog(kDbErrNullArg, "CdEntDispAtListUpd");
    // A copy, because the calls below change the input object and can delete the attribute, while
    // its data index and list field are still needed.
    const R rec = *r;
    if (CdObjIsFrozen(at->idx) != 0 || rec.listId < 1 || rec.data < 1) return 0;
    // A label given as -1, 7, 3 is compared as 7, 3, and one given as 7, 3 is compared from its
    // first word.
    const int* want = label[0] == kNoLabel ? label + 1 : label;
    int count = 0;
    int* list = nullptr;
    if (JkInpList_ActBin(rec.data, rec.listId, &count, &list) != 0) return 1;
    int found = -1;
    // The loop stops at the first match, so if two entities carry an equal label, one call removes
    // only the earlier one.
    for (int i = 0; i < count && found < 1; ++i) {
      // An entity without label words gives null and is skipped before the comparison.
      const int* words = OmLblPtrIdx(list[i]);
      if (words && OmLblCmp(words, want) == 0) found = list[i];
    }
    // Freed before any of the returns below; from here on only the index in found is needed.
    JkMemFree(&list);
    if (found < 1) return 0;
    JsObjHandle d{rec.data, nullptr, 0};
    // The list lives in the input object, so that object is changed and not the attribute's
    // record.
    if (OmIdxListRmObj(&d, rec.listId, found) != 0) return 1;
    // An index of 1 or more means the list field still holds an entity, and the attribute stays.
    // If its only entity was removed, control goes on to the deletion.
    if (JkInpIdx_ActBin(rec.data, rec.listId) >= 1) return 0;
    return OmDocNetDelIdx(JgOm, ActiveBin(), at->idx, 0) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdEntDispAtListUpd");
  }
}

void CdEntDispAtClassSetup() {
  // Must be a compile-time constant, as OwnedRemap below takes it as a template argument.
  constexpr int c = kCdEntDispAtClass;
  OmReviseSet(c, ReviseNone, kCdEntDispAtRevision, kSize);
  OmIoSet(c, Io);
  OmMethodSet(c, kOmMethodSize, StoredSize<R>);
  OmMethodSet(c, kOmMethodDump, Guarded<Dump>);
  // The input object is owned: copied, sent the network's messages and
  // deleted with the attribute.
  OmMethodSet(c, kOmMethodRemap, Guarded<OwnedRemap<R, c, &R::data>>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<OwnedNetMsg<R, &R::data>>);
  OmMethodSet(c, kOmMethodDelete, Guarded<OwnedDelete<R, &R::data>>);
}
