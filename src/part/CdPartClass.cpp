// The registration of the part class (89) and the message handlers built so
// far: the stored size (message 0) and the plain settings of message 27,
// each a byte or a word of the record read or written by its code.
#include <cstddef>
#include <cstring>

#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"
#include "part/CdPart.h"

namespace {

// One setting of message 27: its code, where it lives and its width.
struct PlainSetting {
  int code;       // the setting code (negated to read)
  size_t offset;  // record offset
  int width;      // 1 a byte, 4 a word
};

// The settings whose write only stores the value (their further effects,
// where the part is current, come with the rest of the part's handlers).
constexpr PlainSetting kPlain[] = {
    {17, offsetof(JsCdPart, setting17), 1},      {43, offsetof(JsCdPart, replaySrcRefs), 1},
    {54, offsetof(JsCdPart, setting54), 1},      {61, offsetof(JsCdPart, setting61), 1},
    {78, offsetof(JsCdPart, isExplicit), 1},     {87, offsetof(JsCdPart, setting87), 1},
    {131, offsetof(JsCdPart, lblMethod), 1},     {179, offsetof(JsCdPart, setting179), 1},
    {180, offsetof(JsCdPart, notRoot), 1},       {186, offsetof(JsCdPart, setting186), 1},
    {191, offsetof(JsCdPart, animOverride), 1},  {241, offsetof(JsCdPart, asmMode), 1},
    {264, offsetof(JsCdPart, setting264), 1},    {268, offsetof(JsCdPart, newRevEng), 1},
    {307, offsetof(JsCdPart, setting307), 1},    {334, offsetof(JsCdPart, bytes1164) + 3, 1},
    {344, offsetof(JsCdPart, setting344), 1},    {349, offsetof(JsCdPart, setting349), 1},
    {382, offsetof(JsCdPart, setting382), 1},    {166, offsetof(JsCdPart, flagItem14), 1},
    {167, offsetof(JsCdPart, flagItem15), 1},    {225, offsetof(JsCdPart, flagItem16), 1},
    {274, offsetof(JsCdPart, flagItem17), 1},    {103, offsetof(JsCdPart, version), 4},
    {154, offsetof(JsCdPart, timeCreated), 4},   {231, offsetof(JsCdPart, nChanges), 4},
    {340, offsetof(JsCdPart, setting340), 4},
};

const PlainSetting* Find(int code) {
  for (const PlainSetting& s : kPlain)
    if (s.code == code) return &s;
  return nullptr;
}

// Marks the part changed with its transient network link masked for the
// call, as every change of a part record does.
int TouchPart(JsObjHandle* h) {
  auto* r = static_cast<JsCdPart*>(h->obj->record);
  const int32_t link = r->idxNetLink;
  r->idxNetLink = -1;
  const int st = OmDocObjTouch(JgOm, h->obj->bin, h);
  if (OmUpdHandle(h) == 0) static_cast<JsCdPart*>(h->obj->record)->idxNetLink = link;
  return st;
}

// Message 27: arg1 the code word (negative reads), arg2 the value. A code
// of no plain setting is cleared to 0 with the answer 0.
int CdPartSetting(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg ? msg->arg1 : 0);
  void* value = msg ? reinterpret_cast<void*>(msg->arg2) : nullptr;
  if (!code) return DbErrLog(kDbErrNullArg, "part message 27");
  if (OmUpdHandle(h) != 0 || !h->obj->record || h->obj->size < kCdPartSize) return 1;
  const PlainSetting* s = Find(*code < 0 ? -*code : *code);
  if (!s) {
    *code = 0;
    return 0;
  }
  if (!value) return DbErrLog(kDbErrNullArg, "part message 27: no value");
  auto* field = static_cast<uint8_t*>(h->obj->record) + s->offset;
  if (*code < 0) {
    std::memcpy(value, field, static_cast<size_t>(s->width));
    return 0;
  }
  if (std::memcmp(field, value, static_cast<size_t>(s->width)) == 0) return 0;
  if (TouchPart(h) != 0) return 1;
  std::memcpy(static_cast<uint8_t*>(h->obj->record) + s->offset, value, static_cast<size_t>(s->width));
  return 0;
}

int StoredSize(JsObjHandle* h, JsObjMsg* msg) {
  int size = 0;
  if (!msg || CdPartStoredSize(h, &size) != 0) return 1;
  msg->method = static_cast<uint32_t>(size);
  return 0;
}

// The registrations in the order they are made; the other messages of the
// class join this table as their handlers are built.
constexpr JsCdPartMethod kMethods[] = {
    {kOmMethodSize, StoredSize},
    {kOmMethodVar, CdPartSetting},
};

}  // namespace

const JsCdPartMethod* CdPartMethods(int* count) {
  if (count) *count = static_cast<int>(sizeof(kMethods) / sizeof(kMethods[0]));
  return kMethods;
}

void CdPartClassSetup() {
  constexpr int c = kCdClsPart;
  OmIoSet(c, CdPartIo);
  OmSearchSet(c, CdPartSearch);
  OmReviseSet(c, CdPartRevise, kCdPartRevision, kCdPartSize);
  for (const JsCdPartMethod& m : kMethods) OmMethodSet(c, m.method, m.fn);
}
