// Name searches through the object filter's first-match callback.
#include "pick/CdObjFindName.h"

#include "access/CdAccessState.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "om/OmGlobals.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "pick/CdFilt.h"

namespace {

// A filter for the name: every criterion must hold, name first, then the
// class restriction when one is given.
void NameFilt(JsObjFilt* f, const char* text, int cls) {
  *f = JsObjFilt{};
  f->all = 1;
  // The -1 set in found below is overwritten only by a callback that meets a passing object, so it
  // still stands after a walk without a match.
  f->codes[0] = 13;
  // The text goes in as an argument to "%s", so a percent sign in an object name is not read as a
  // format.
  JkSprintf(f->name, sizeof(f->name), "%s", text);
  // Without a class of 1 or more, codes[1] keeps the 0 from the reset above and the name is the
  // only criterion set.
  if (cls > 0) {
    f->codes[1] = 3;
    f->cls = static_cast<int16_t>(cls);
  }
  f->found = -1;
}

// Walks root's network (or the active bin, root null) with the callback and
// answers the index found, -1 for none.
int FirstMatch(JsObjHandle* root, JsObjFilt* f) {
  const int saved = JgIgnoreAssemblyOwnData;
  JgIgnoreAssemblyOwnData = 1;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  // The walk gets the filter by address and hands its answer back through found, so the filter has
  // to outlive the send.
  m.arg1 = reinterpret_cast<uintptr_t>(f);
  m.arg2 = reinterpret_cast<uintptr_t>(&CdObjFindFirstCb);
  JsObjBin* bin = JgOm ? JgOm->activeBin : nullptr;
  if (root)
    OmDocNetMsg(JgOm, bin, root, &m);
  else
    OmBinMsg(&m, 0, 0);
  JgIgnoreAssemblyOwnData = saved;
  return f->found;
}

// Both public callbacks share this body. Returning 0 lets the walk go on and kOmTravStop ends it,
// so found holds the first match and is not overwritten by a later one.
int FirstCb(JsObjHandle* h, JsObjMsg* msg, bool takeLayers) {
  if (!h || !msg || !msg->arg1) return DbErrLog(kDbErrNullArg, "CdObjFindFirstCb");
  auto* f = reinterpret_cast<JsObjFilt*>(msg->arg1);
  // A layer is turned away before the filter sees it. A handle without an object pointer has no
  // class to check here and goes on to the filter.
  if (!takeLayers && h->obj && h->obj->classId == kCdClsLayer) return 0;
  if (CdFiltObj(h, f) != 0) return 0;
  f->found = h->idx;
  return kOmTravStop;
}
}  // namespace

int CdObjFindFirstCb(JsObjHandle* h, JsObjMsg* msg) { return FirstCb(h, msg, true); }
int CdObjFindFirstNoLayerCb(JsObjHandle* h, JsObjMsg* msg) { return FirstCb(h, msg, false); }

int CdObjFindName(JsObjHandle* root, const char* text, JsObjHandle* h) {
  try {
    if (!h) return DbErrLog(kDbErrNullArg, "CdObjFindName");
    *h = JsObjHandle{-1, nullptr, 0};
    // This check comes after h is reset, so a null text still leaves the caller with index -1 and
    // not an old result.
    if (!text) return DbErrLog(kDbErrNullArg, "CdObjFindName");
    JsObjFilt f;
    NameFilt(&f, text, 0);
    JsObjHandle start{root ? root->idx : -1, nullptr, 0};
    *h = JsObjHandle{FirstMatch(root ? &start : nullptr, &f), nullptr, 0};
    return 0;
  } catch (...) {
    return DbErrCaught("CdObjFindName");
  }
}

int CdObjFindName2(const char* rootName, const char* text, int cls, JsObjHandle* h) {
  try {
    if (!h) return DbErrLog(kDbErrNullArg, "CdObjFindName2");
    *h = JsObjHandle{-1, nullptr, 0};
    if (!rootName || !text) return DbErrLog(kDbErrNullArg, "CdObjFindName2");
    JsObjHandle root{-1, nullptr, 0};
    // An index below 1 counts as no root. Returning here keeps FirstMatch from walking from a
    // start handle that names no object.
    if (OmBinRootGet(JgOm ? JgOm->activeBin : nullptr, rootName, &root) != 0 || root.idx < 1) return 0;
    JsObjFilt f;
    NameFilt(&f, text, cls);
    JsObjHandle start{root.idx, nullptr, 0};
    *h = JsObjHandle{FirstMatch(&start, &f), nullptr, 0};
    return 0;
  } catch (...) {
    return DbErrCaught("CdObjFindName2");
  }
}
