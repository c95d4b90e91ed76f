// Loads arbitrary bytes as an object file into a fresh bin, then frees it.
// The seeds are the files the object-manager tests save into
// $TARVO_TEST_OUT/om-seeds/. Three classes cover the reader's paths: one
// with its own reader/writer, one stored raw, one upgraded on load.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "om/OmClass.h"
#include "om/OmEncode.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"

namespace {

// The same class ids and layouts as the tests that write the seeds.
constexpr int kRawClass = 440;
constexpr int kIoClass = 441;
constexpr int kReviseClass = 442;
constexpr int kFloatClass = 444;

struct IoRec {
  double x;
  double y;
  int32_t n;
  int16_t s;
  char c;
  char pad;
  JsOmName name;
  JsUid uid;
  char text[20];
};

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

int ReviseSize(JsObjHandle* h, int* size) {
  *size = h->obj->revision < 2 ? 16 : 32;
  return 0;
}

int ReviseRevise(intptr_t, JsOmObj* head) {
  if (head->revision >= 2) return 0;
  void* n = nullptr;
  if (JkMemAlloc(32, &n) != 0) return 1;
  std::memset(n, 0, 32);
  std::memcpy(n, head->record, 16);
  static_cast<int32_t*>(n)[4] = -1;
  JkMemFree(&head->record);
  head->record = n;
  head->size = 32;
  head->flags |= 3;
  head->revision = 2;
  head->cache0 = head->cache1 = 0;
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!std::getenv("TARVO_DATA_DIR")) setenv("TARVO_DATA_DIR", TARVO_FUZZ_DATA_DIR, 0);
  OmInit();
  OmReviseSet(kRawClass, nullptr, 0, 24);
  OmIoSet(kIoClass, IoRecIo);
  OmReviseSet(kIoClass, nullptr, 0, sizeof(IoRec));
  OmReviseSet(kReviseClass, ReviseRevise, 2, 32);
  OmMethodSet(kReviseClass, 0, static_cast<JfOmMethod0Fn>(ReviseSize));
  OmIoSet(kFloatClass, OmFloatIo);
  JkErrDisable();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  JsObjBin* bin = nullptr;
  if (OmBinLoadMem(data, size, "fuzz", &bin) == 0) OmBinClose(&bin);
  JkErrTestClear();
  return 0;
}
