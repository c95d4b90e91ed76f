// The layer keyword and the substitution in the text of a string object.
#include "pick/CdStrObj.h"

#include <cstring>
#include <string>

#include "common/DbMsg.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"

namespace {

constexpr char kLayerKey[] = "LAYER";

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

// The text of the string object at h (h refreshed), or null for an object
// of another class or a record without its terminating 0.
const char* TextOf(JsObjHandle* h) {
  if (!h || !Bin() || OmBinObjCheck(Bin(), h, kCdStrObjClass) != 0 || !h->obj) return nullptr;
  const auto* text = static_cast<const char*>(h->obj->record);
  if (!text || h->obj->size < 1 || !std::memchr(text, 0, static_cast<size_t>(h->obj->size))) return nullptr;
  return text;
}

}  // namespace

int CdStrObjFindLayer(JsObjHandle* h, const char* name) {
  if (!name) return 0;
  try {
    const char* text = TextOf(h);
    if (!text) return 0;
    const char* key = std::strstr(text, kLayerKey);
    if (!key) return 0;
    const char* eq = std::strchr(key + std::strlen(kLayerKey), '=');
    return eq && std::strcmp(eq + 1, name) == 0 ? 1 : 0;
  } catch (...) {
    DbErrCaught("CdStrObjFindLayer");
    return 0;
  }
}

int CdStrObjSubst(JsObjHandle* h, const char* oldText, const char* newText) {
  if (!h || !oldText || !*oldText || !newText) return DbErrLog(kDbErrNullArg, "CdStrObjSubst");
  try {
    const char* text = TextOf(h);
    if (!text) return 0;
    // The last occurrence: a layer name stands at the end of the text (see
    // CdStrObjFindLayer), and an earlier one may lie inside the keyword
    // itself ("LAYER=A" holds "A" in "LAYER").
    const char* at = nullptr;
    for (const char* p = std::strstr(text, oldText); p; p = std::strstr(p + 1, oldText)) at = p;
    if (!at) return 0;
    // The new text, sized to the result.
    std::string result(text, static_cast<size_t>(at - text));
    result += newText;
    result += at + std::strlen(oldText);
    if (result.size() + 1 > 0x7fffffffu) return DbErrLog(kDbErrBadArg, "CdStrObjSubst: text too long");
    // A second string object holds the new record until it replaces the
    // old one's; it goes again when the replacement fails.
    JsOmAddHead head{};
    head.record = result.data();
    head.reqIdx = -1;
    head.size = static_cast<int32_t>(result.size() + 1);
    head.classWord = OmClassWord(kCdStrObjClass, h->obj->revision);
    JsObjHandle tmp{-1, nullptr, 0};
    if (OmDocObjAdd(JgOm, Bin(), &head, &tmp) != 0) return 1;
    if (OmObjReplace(h, &tmp, 0, 0, 0) != 0) {
      OmDocObjDel(JgOm, Bin(), &tmp);
      return 1;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdStrObjSubst");
  }
}
