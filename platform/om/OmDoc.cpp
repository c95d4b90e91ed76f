// Documents: creation and release.
#include "om/OmDoc.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "core/JkMem.h"
#include "om/OmGlobals.h"
#include "om/OmStore.h"

int OmDocNew(Halvern::Tarvo::Ds::Document* owner, JsObjDoc** out) {
  try {
    if (!out) return OmStoreErr(kOmErrBadArg, "OmDocNew: no output");
    JsObjDoc* d = nullptr;
    if (JkMemAlloc(sizeof(JsObjDoc), &d) != 0) return OmStoreErr(kOmErrNoMemory, "OmDocNew");
    std::memset(static_cast<void*>(d), 0, sizeof(JsObjDoc));
    d->store = new (std::nothrow) OmDocStore;
    if (!d->store) {
      JkMemFree(&d);
      return OmStoreErr(kOmErrNoMemory, "OmDocNew");
    }
    JsObjBin* b = nullptr;
    if (OmStoreBinNew("", &b) != 0) {
      delete d->store;
      JkMemFree(&d);
      return OmStoreErr(kOmErrNoMemory, "OmDocNew");
    }
    try {
      OmGlobal().docs.push_back(d);
    } catch (...) {
      OmStoreBinFree(&b);
      delete d->store;
      JkMemFree(&d);
      return OmStoreErr(kOmErrNoMemory, "OmDocNew");
    }
    b->store->ownerDoc = d;
    d->owner = owner;
    d->bins[0] = b;
    d->activeBin = b;
    d->activeSlot = 0;
    d->srcBin = 1;
    d->tgtBin = 2;
    d->docNumber = static_cast<int32_t>(OmGlobal().docs.size());
    *out = d;
    return 0;
  } catch (...) {
    return 1;
  }
}

int OmDocFree(JsObjDoc** pdoc) {
  try {
    if (!pdoc || !*pdoc) return 0;
    JsObjDoc* d = *pdoc;
    if (JgOm == d) JgOm = nullptr;
    if (JgOg == d) JgOg = nullptr;
    OmStoreXnClear(d);
    OmGlobalState& g = OmGlobal();
    g.docs.erase(std::remove(g.docs.begin(), g.docs.end(), d), g.docs.end());
    // The slot-0 bin belongs to the document; named bins bound into other
    // slots stay open for other documents.
    JsObjBin* own = d->bins[0];
    if (own && own->store && own->store->ownerDoc == d) OmStoreBinFree(&own);
    delete d->store;
    d->store = nullptr;
    JkMemFree(pdoc);
    return 0;
  } catch (...) {
    return 1;
  }
}
