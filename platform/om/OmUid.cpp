// Unique ids: two id words drawn once per process and a sequence word, so
// ids stay unique across the documents of one run.
#include "om/OmUid.h"

#include <chrono>
#include <cstdint>
#include <random>

#include "om/OmGlobals.h"
#include "om/OmMethods.h"
#include "om/OmStore.h"

namespace {
struct UidSource {
  int32_t id0 = 0, id1 = 0, seq = 0;
  UidSource() {
    std::random_device rd;
    uint64_t t = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    uint64_t r = (static_cast<uint64_t>(rd()) << 32) ^ rd() ^ (t * 0x9E3779B97F4A7C15ull);
    id0 = static_cast<int32_t>(r & 0x7FFFFFFF) | 1;
    id1 = static_cast<int32_t>((r >> 32) & 0x7FFFFFFF);
  }
};
UidSource& Src() {
  static UidSource s;
  return s;
}
}  // namespace

int OmUid(JsUid* uid) {
  if (!uid) return OmStoreErr(kOmErrBadArg, "OmUid");
  try {
    UidSource& s = Src();  // the first call draws from std::random_device, which may throw
    if (s.seq == INT32_MAX) {
      ++s.id1;
      s.seq = 0;
    }
    uid->id0 = s.id0;
    uid->id1 = s.id1;
    uid->seq = ++s.seq;
    return 0;
  } catch (...) {
    return OmCatch("OmUid");
  }
}

int OmObjCpUid(JsObjHandle* old, JsObjHandle* newObj) {
  if (!old || !newObj) return OmStoreErr(kOmErrBadArg, "OmObjCpUid");
  JsObjBin* b = OmStoreBin(nullptr, nullptr);
  JsOmObj* o = OmStoreFind(b, old->idx);
  JsOmObj* n = OmStoreFind(b, newObj->idx);
  if (!o || !n) return OmStoreErr(kOmErrNoObject, "OmObjCpUid");
  old->obj = o;
  newObj->obj = n;
  JsUid src = o->uid;
  OmClassEntry* eo = OmClassAt(o->classId);
  if (eo && eo->methods[kOmMethodUid]) {
    JsObjMsg q;
    JsObjMsgInit(&q, kOmMethodUid);
    JsUid got{};
    q.arg2 = reinterpret_cast<uintptr_t>(&got);
    if (eo->methods[kOmMethodUid](old, &q) == 0 && (got.id0 | got.id1 | got.seq)) src = got;
  }
  if (OmStoreTouch(OmStoreDoc(nullptr), n) != 0) return 1;
  n->uid = src;
  OmClassEntry* en = OmClassAt(n->classId);
  if (en && en->methods[kOmMethodUid]) {
    // The message-15 generator form: an object without an id takes the
    // generator's id and serial.
    JsUid gen = src;
    JsObjMsg q;
    JsObjMsgInit(&q, kOmMethodUid);
    q.arg1 = reinterpret_cast<uintptr_t>(&gen);
    return en->methods[kOmMethodUid](newObj, &q);
  }
  return 0;
}
