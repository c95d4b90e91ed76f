// Documents: creation and release, each with its own slot-0 bin and
// transaction log.
#include "om/OmDoc.h"

#include <algorithm>
#include <cstring>

#include "core/JkMem.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmStore.h"

int OmDocNew(Halvern::Tarvo::Ds::Document* owner, JsObjDoc** out) {
  if (!out) return OmStoreErr(kOmErrBadArg, "OmDocNew: no output");
  JsObjDoc* d = nullptr;
  if (JkMemAlloc(sizeof(JsObjDoc), &d) != 0) return 1;
  std::memset(static_cast<void*>(d), 0, sizeof(JsObjDoc));
  JsObjBin* b = nullptr;
  try {
    d->store = new OmDocStore;
    if (OmStoreBinNew("", &b) != 0) {
      delete d->store;
      JkMemFree(&d);
      return 1;
    }
    OmGlobal().docs.push_back(d);
  } catch (...) {
    OmStoreBinFree(&b);
    delete d->store;
    JkMemFree(&d);
    return OmCatch("OmDocNew");
  }
  b->store->ownerDoc = d;
  d->owner = owner;
  d->bins[0] = b;
  d->activeBin = b;
  d->activeSlot = 0;
  d->srcBin = 1;
  d->tgtBin = 2;
  // A new document has no target data yet, and was made in this session.
  d->newDoc = 1;
  d->flags = 1;
  d->docNumber = static_cast<int32_t>(OmGlobal().docs.size());
  *out = d;
  return 0;
}

namespace {

// An open document other than the one going that holds bin in a slot or as
// its active bin, or null.
JsObjDoc* HolderOf(const JsObjBin* bin) {
  for (JsObjDoc* o : OmGlobal().docs) {
    if (o->activeBin == bin) return o;
    for (const JsObjBin* s : o->bins)
      if (s == bin) return o;
  }
  return nullptr;
}

// The named bins opened for d close with it (the closing hook told, as by
// OmBinUnMap); one another document still holds passes to that document.
// d is out of the document list already.
void CloseOpenedFor(JsObjDoc* d) {
  for (;;) {
    JsObjBin* next = nullptr;
    for (JsObjBin* b : OmGlobal().bins)
      if (b->store && b->store->openedFor == d) {
        next = b;
        break;
      }
    if (!next) return;
    next->store->openedFor = HolderOf(next);
    if (!next->store->openedFor) OmBinUnMap(next);
  }
}

}  // namespace

int OmDocFree(JsObjDoc** pdoc) {
  try {
    if (!pdoc || !*pdoc) return 0;
    JsObjDoc* d = *pdoc;
    if (JgOm == d) JgOm = nullptr;
    if (JgOg == d) JgOg = nullptr;
    OmStoreXnClear(d);
    OmGlobalState& g = OmGlobal();
    g.docs.erase(std::remove(g.docs.begin(), g.docs.end(), d), g.docs.end());
    // The slot-0 bin belongs to the document and closes with it, as do the
    // named bins opened for it that no other document still holds.
    JsObjBin* own = d->bins[0];
    if (own && own->store && own->store->ownerDoc == d) OmBinUnMap(own);
    CloseOpenedFor(d);
    delete d->store;
    d->store = nullptr;
    JkMemFree(pdoc);
    return 0;
  } catch (...) {
    return OmCatch("OmDocFree");
  }
}
