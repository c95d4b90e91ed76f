// The registration of the part class (89) and the message handlers built so
// far: the stored size (message 0) and the settings of message 27 that
// only store their value (and mirror it into the part attribute).
#include <cstddef>
#include <cstring>
#include <string>

#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "part/CdPart.h"
#include "part/CdPartAt.h"

namespace {

// The forms of a setting's value.
enum Form : uint8_t {
  kByte = 1,  // one byte
  kWord = 4,  // a 32-bit word
  kText,      // a text of the field's width, terminated when shorter
  kName,      // a name of the document's name table
};

// One setting of message 27: its code, where it lives, its form and width,
// and the standard item of the part attribute that mirrors it (0 none).
struct Setting {
  int code;       // the setting code (negated to read)
  size_t offset;  // record offset
  Form form;      // the value's form
  int width;      // bytes of the field
  int item;       // the mirroring standard item, 0 none
};

constexpr Setting Byte(int code, size_t off, int item = 0) { return {code, off, kByte, 1, item}; }
constexpr Setting Word(int code, size_t off) { return {code, off, kWord, 4, 0}; }

// The settings built so far: a write stores the value and mirrors it into
// its standard item; the further effects of the settings while the part is
// current come with the rest of the part's handlers.
constexpr Setting kSettings[] = {
    Byte(17, offsetof(JsCdPart, setting17)),       Byte(43, offsetof(JsCdPart, replaySrcRefs)),
    Byte(54, offsetof(JsCdPart, setting54)),       Byte(61, offsetof(JsCdPart, setting61)),
    Byte(78, offsetof(JsCdPart, isExplicit)),      Byte(87, offsetof(JsCdPart, setting87)),
    Byte(131, offsetof(JsCdPart, lblMethod)),      Byte(179, offsetof(JsCdPart, setting179)),
    Byte(180, offsetof(JsCdPart, notRoot)),        Byte(186, offsetof(JsCdPart, setting186)),
    Byte(191, offsetof(JsCdPart, animOverride)),   Byte(241, offsetof(JsCdPart, asmMode)),
    Byte(264, offsetof(JsCdPart, setting264)),     Byte(268, offsetof(JsCdPart, newRevEng)),
    Byte(307, offsetof(JsCdPart, setting307)),     Byte(334, offsetof(JsCdPart, bytes1164) + 3),
    Byte(344, offsetof(JsCdPart, setting344)),     Byte(349, offsetof(JsCdPart, setting349)),
    Byte(382, offsetof(JsCdPart, setting382)),     Byte(166, offsetof(JsCdPart, flagItem14), 14),
    Byte(167, offsetof(JsCdPart, flagItem15), 15), Byte(225, offsetof(JsCdPart, flagItem16), 16),
    Byte(274, offsetof(JsCdPart, flagItem17), 17), Word(103, offsetof(JsCdPart, version)),
    Word(154, offsetof(JsCdPart, timeCreated)),    Word(231, offsetof(JsCdPart, nChanges)),
    Word(340, offsetof(JsCdPart, setting340)),
    {55, offsetof(JsCdPart, longText), kText, 96, 7},
    {82, offsetof(JsCdPart, nameText), kText, 32, 0},
    {40, offsetof(JsCdPart, nameAlt), kName, 32, 13},
    {155, offsetof(JsCdPart, nameThird), kName, 32, 0},
};

const Setting* Find(int code) {
  for (const Setting& s : kSettings)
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

// The text of a text or name setting.
std::string TextOf(const Setting& s, const uint8_t* field) {
  if (s.form == kName) return OmNameGet(reinterpret_cast<const JsOmName*>(field));
  return std::string(reinterpret_cast<const char*>(field), strnlen(reinterpret_cast<const char*>(field), s.width));
}

// Reads the setting into value: a byte or a word as stored, a text or name
// as a terminated text of at most the field's width.
void Read(const Setting& s, const uint8_t* field, void* value) {
  if (s.form == kByte || s.form == kWord) {
    std::memcpy(value, field, static_cast<size_t>(s.width));
    return;
  }
  JkStrCpy(static_cast<char*>(value), TextOf(s, field).c_str(), s.width + 1);
}

// Whether value is what the field holds.
bool Same(const Setting& s, const uint8_t* field, const void* value) {
  if (s.form == kByte || s.form == kWord) return std::memcmp(field, value, static_cast<size_t>(s.width)) == 0;
  const auto* text = static_cast<const char*>(value);
  return TextOf(s, field) == std::string(text, strnlen(text, s.width));
}

// Stores value into the field of the part (touched before).
int Write(JsObjHandle* h, const Setting& s, const void* value) {
  auto* field = static_cast<uint8_t*>(h->obj->record) + s.offset;
  const auto* text = static_cast<const char*>(value);
  switch (s.form) {
    case kByte:
    case kWord:
      std::memcpy(field, value, static_cast<size_t>(s.width));
      return 0;
    case kText:
      std::memset(field, 0, static_cast<size_t>(s.width));
      std::memcpy(field, text, strnlen(text, s.width));
      return 0;
    case kName: {
      const std::string t(text, strnlen(text, s.width));
      return OmNameModify(JgOm, h->obj->bin, reinterpret_cast<JsOmName*>(field), t.c_str());
    }
  }
  return 0;
}

// The standard item that mirrors a written setting: a flag as "yes" or
// "no", a text as it is.
int MirrorItem(JsObjHandle* h, const Setting& s, const void* value) {
  if (s.item == 0) return 0;
  const int attribute = static_cast<const JsCdPart*>(h->obj->record)->idxAttrib;
  if (attribute < 1) return 0;
  std::string text;
  if (s.form == kByte) {
    text = *static_cast<const uint8_t*>(value) != 0 ? "yes" : "no";
  } else {
    const auto* t = static_cast<const char*>(value);
    text.assign(t, strnlen(t, s.width));
  }
  return CdPartAtSetStandardItem(attribute, s.item, text.c_str(), 0);
}

// Message 27: arg1 the code word (negative reads), arg2 the value. A code
// of no setting built so far is cleared to 0 with the answer 0.
int CdPartSetting(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg ? msg->arg1 : 0);
  void* value = msg ? reinterpret_cast<void*>(msg->arg2) : nullptr;
  if (!code) return DbErrLog(kDbErrNullArg, "part message 27");
  if (OmUpdHandle(h) != 0 || !h->obj->record || h->obj->size < kCdPartSize) return 1;
  const Setting* s = Find(*code < 0 ? -*code : *code);
  if (!s) {
    *code = 0;
    return 0;
  }
  if (!value) return DbErrLog(kDbErrNullArg, "part message 27: no value");
  try {
    const auto* field = static_cast<const uint8_t*>(h->obj->record) + s->offset;
    if (*code < 0) {
      Read(*s, field, value);
      return 0;
    }
    if (Same(*s, field, value)) return 0;
    if (TouchPart(h) != 0 || Write(h, *s, value) != 0) return 1;
    return MirrorItem(h, *s, value) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("part message 27");
  }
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
