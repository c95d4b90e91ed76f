// The reference object's visits: the bin of its objects made the target for
// one visit, with a save area per visit, so that a reference reached inside
// another's visit hands back the outer visit's target unchanged.
#include <cstdio>
#include <cstring>

#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "om/OmArray.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmInh.h"
#include "om/OmLbl.h"
#include "part/CdErefInt.h"

namespace Halvern::Tarvo::Db::Eref {

namespace {
constexpr int kSlotFirst = 0;   // the document's first bin
constexpr int kSlotTarget = 4;  // the target's bin
}  // namespace

JsCdEref* Rec(JsObjHandle* h) {
  if (!h || !JgOm || OmBinObjCheck(JgOm->activeBin, h, kCdClsEref) != 0) return nullptr;
  if (!h->obj || !h->obj->record || h->obj->size < kCdErefSize) return nullptr;
  return static_cast<JsCdEref*>(h->obj->record);
}

std::vector<int> List(JsObjHandle* h) {
  std::vector<int> out;
  const int* w = OmLblPtr(h);
  for (; w && *w > 0; ++w) out.push_back(*w);
  return out;
}

TargetVisit::TargetVisit(const JsCdEref& r, JsObjHandle* h) {
  JsObjDoc* d = JgOm;
  if (!d) {
    DbErrLog(kDbErrNoTarget, "Eref visit");
    return;
  }
  // The name of another file's bin is read while the reference's bin is
  // still the active one.
  char name[256] = {};
  if (r.binKind == kCdErefBinNamed) {
    JsObjHandle str{-1, nullptr, 0};
    char* text = nullptr;
    if (OmBinObjGetInhSub(d->activeBin, h, kOmClassString, kCdErefBinNameKind, &str) != 0 || str.idx < 1 ||
        OmObjInqString(&str, &text) != 0 || !text || !*text) {
      DbErrLog(kDbErrBadArg, "Eref visit: the reference names no bin");
      return;
    }
    std::snprintf(name, sizeof name, "%s", text);
  } else if (r.binKind != kCdErefBinPart && r.binKind != kCdErefBinFirst) {
    DbErrLog(kDbErrBadArg, "Eref visit: bin kind");
    return;
  }
  activeBin_ = d->activeBin;
  activeSlot_ = d->activeSlot;
  targBin_ = d->bins[kSlotTarget];
  std::memcpy(targName_, d->targName, sizeof targName_);
  int st = 0;
  switch (r.binKind) {
    case kCdErefBinPart: st = OmBinSetActive(kSlotTarget); break;
    case kCdErefBinFirst: st = OmBinSetActive(kSlotFirst); break;
    default: st = OmBinSetTarget(name, kSlotTarget, 0); break;
  }
  doc_ = d;  // whatever the switch did is put back
  ok_ = st == 0;
}

TargetVisit::~TargetVisit() {
  if (!doc_) return;
  doc_->bins[kSlotTarget] = targBin_;
  doc_->activeBin = activeBin_;
  doc_->activeSlot = activeSlot_;
  std::memcpy(doc_->targName, targName_, sizeof targName_);
  JgOmActiveVBOFile = -1;
}

}  // namespace Halvern::Tarvo::Db::Eref
