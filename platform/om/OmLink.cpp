// The links objects refer to, kept beside the objects' headers.
#include "om/OmLink.h"

#include <cstring>

#include "core/JkAllocator.h"
#include "om/OmGlobals.h"
#include "om/OmStore.h"

namespace {

JkSortedMap<const JsOmObj*, JsOmLink>& Links() {
  static JkSortedMap<const JsOmObj*, JsOmLink> m;
  return m;
}

JsOmObj* Live(JsObjBin* bin, JsObjHandle* h) {
  JsObjBin* b = OmStoreBin(nullptr, bin);
  return b && h ? OmStoreFind(b, h->idx) : nullptr;
}

}  // namespace

void OmStoreLinkForget(const JsOmObj* o) {
  if (o) Links().erase(o);
}

int OmBinObjSetLink(JsObjBin* bin, JsObjHandle* h, const char* file, const char* name) {
  try {
    if (!h || !file || !name) return OmStoreErr(kOmErrBadArg, "OmBinObjSetLink");
    JsOmObj* o = Live(bin, h);
    if (!o) return OmStoreErr(kOmErrNoObject, "OmBinObjSetLink");
    JsOmLink l{};
    if (std::strlen(file) >= sizeof l.file || std::strlen(name) >= sizeof l.name)
      return OmStoreErr(kOmErrBadArg, "OmBinObjSetLink: text too long");
    std::strcpy(l.file, file);
    std::strcpy(l.name, name);
    Links()[o] = l;
    return 0;
  } catch (...) {
    return OmCatch("OmBinObjSetLink");
  }
}

int OmBinObjInqLink(JsObjBin* bin, JsObjHandle* h, JsOmLink* out) {
  try {
    if (!h || !out) return OmStoreErr(kOmErrBadArg, "OmBinObjInqLink");
    *out = JsOmLink{};
    JsOmObj* o = Live(bin, h);
    if (!o) return OmStoreErr(kOmErrNoObject, "OmBinObjInqLink");
    auto it = Links().find(o);
    if (it == Links().end()) return 1;
    *out = it->second;
    return 0;
  } catch (...) {
    return OmCatch("OmBinObjInqLink");
  }
}
