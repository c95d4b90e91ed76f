// Record classes of the object-file, stream and copy tests (also linked
// into the object-file fuzzer).
#include "OmFileClasses.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/JkMem.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmEncode.h"
#include "om/OmMsg.h"

namespace omtest {

std::vector<std::string> gEvents;  // handler calls of the revise class, in order
int gFrozenRevises = 0;

namespace {

// The class registers this one function for both saving and loading, so the order of the OmIo
// calls is the stored layout; reordering them would misread files saved before.
int IoRecIo(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  if (outEnc) *outEnc = nullptr;
  uint8_t version = 2;
  JsOmEncoder* e = nullptr;
  IoRec* r = nullptr;
  if (OmEncodeInit(ctx, head, &version, 0, head->size, &e, &r) != 0) return 1;
  OmIoDouble(e, &r->x);
  OmIoDouble(e, &r->y);
  OmIoInt(e, &r->n);
  OmIoShort(e, &r->s);
  OmIoChar(e, &r->c);
  OmIoName(e, &r->name);
  OmIoUid(e, &r->uid);
  OmIoString(e, r->text, sizeof(r->text));
  OmIoLabel(e, head);
  return OmEncodeEnd(ctx, e, head->size, outRec, outSize, outEnc) != 0 ? 1 : 0;
}

// Revision 1: {a, b, c} 16 bytes; revision 2 adds {link = -1, flag = 7} and
// pads to 32 bytes.
struct Rev2 {
  int32_t a;
  int32_t b;
  double c;
  int32_t link;
  int32_t flag;
  int32_t pad[2];
};
static_assert(sizeof(Rev2) == 32);

// The answer follows the object's own revision, not the registered one, so it also holds before
// the upgrade. The loader checks the stored size against it: a revision 1 record of 20 bytes is
// refused, since this gives 16.
int ReviseSize(JsObjHandle* h, int* size) {
  gEvents.push_back("size " + std::to_string(h->idx));
  *size = h->obj->revision < 2 ? 16 : 32;
  return 0;
}

// Fills the new record before freeing the old one, so a failed allocation returns 1 with the
// object untouched. A call on an object already at revision 2 is still logged but changes nothing.
int ReviseRevise(intptr_t, JsOmObj* head) {
  gEvents.push_back("revise " + std::to_string(head->index));
  if (head->revision >= 2) return 0;
  Rev2* n = nullptr;
  if (JkMemAlloc(sizeof(Rev2), &n) != 0) return 1;
  std::memset(n, 0, sizeof(Rev2));
  // a, b and c sit at offsets 0, 4 and 8 in both revisions, so the old bytes carry over unchanged.
  std::memcpy(n, head->record, 16);
  n->link = -1;
  n->flag = 7;
  JkMemFree(&head->record);
  head->record = n;
  head->size = sizeof(Rev2);
  head->flags |= 3;
  head->revision = 2;
  head->cache0 = head->cache1 = 0;
  return 0;
}

// Reads link at offset 16, just past the end of a revision 1 record, so the upgrade must have run
// before this message arrives.
int ReviseAsk(JsObjHandle* h, JsObjMsg* msg) {
  const Rev2* r = static_cast<const Rev2*>(h->obj->record);
  gEvents.push_back("ask " + std::to_string(h->idx) + " link " + std::to_string(r->link));
  msg->arg2 = static_cast<uintptr_t>(r->flag);
  return 0;
}

int FrozenRevise(intptr_t, JsOmObj*) {
  ++gFrozenRevises;
  return 0;
}

// Copy class: {ref, uid}; method 2 remaps, method 5 forwards to ref.
int NetRemap(JsObjHandle* h, JsObjMsg*) {
  NetRec* r = static_cast<NetRec*>(h->obj->record);
  if (OmIdxMap(&r->ref) != 0) return 1;
  if (OmIdxMap1(&r->other) != 0) return 1;
  return OmUidMap(&r->uid);
}

int NetForward(JsObjHandle* h, JsObjMsg* msg) {
  const NetRec* r = static_cast<const NetRec*>(h->obj->record);
  // An index below 1 names no object: nothing is forwarded and the result is 0.
  return r->ref >= 1 ? OmNetMsgIdx(r->ref, msg) : 0;
}

}  // namespace

void RegisterReviseClass(int revision) {
  if (revision < 2) {
    OmReviseSet(kReviseClass, nullptr, 1, 16);
  } else {
    OmReviseSet(kReviseClass, ReviseRevise, 2, 32);
  }
  OmMethodSet(kReviseClass, 0, static_cast<JfOmMethod0Fn>(ReviseSize));
  OmMethodSet(kReviseClass, 27, static_cast<JfOmMethodFn>(ReviseAsk));
}

// The fixture calls this in SetUp, which also puts the revise class back to 2 after a test that
// lowered it.
void RegisterClasses() {
  OmReviseSet(kRawClass, nullptr, 0, sizeof(RawRec));
  OmIoSet(kIoClass, IoRecIo);
  OmReviseSet(kIoClass, nullptr, 0, sizeof(IoRec));
  RegisterReviseClass(2);
  OmReviseSet(kFrozenClass, FrozenRevise, 255, sizeof(RawRec));
  OmIoSet(kFloatClass, OmFloatIo);
  OmReviseSet(kNetClass, nullptr, 0, sizeof(NetRec));
  OmMethodSet(kNetClass, 2, static_cast<JfOmMethodFn>(NetRemap));
  OmMethodSet(kNetClass, 5, static_cast<JfOmMethodFn>(NetForward));
}

}  // namespace omtest
