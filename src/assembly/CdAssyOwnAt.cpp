// Assembly-owned attribute objects (class 196): the in-memory overrides,
// creating an object, reading and writing its kinds, its render mode, face
// lists and replacement part.
#include "assembly/CdAssyOwnAt.h"

#include <cstring>

#include "access/ActiveBinKeepScope.h"
#include "assembly/CdCompGrp.h"
#include "common/DbCallbacks.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmLbl.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "part/CdPartState.h"

namespace {

using R = JsCdAssyOwnAtRec;
constexpr int kSize = static_cast<int>(sizeof(R));

// The record of a class-196 object of bin; null (logged) for a null handle,
// a wrong class or a short record.
R* Checked(JsObjBin*& bin, JsObjHandle* h, const char* op) {
  // No bin given: the active one.
  if (!bin && JgOm) bin = JgOm->activeBin;
  if (!h) {
    DbErrLog(kDbErrNullArg, op);
    return nullptr;
  }
  if (OmBinObjClassErr(bin, h, kCdAssyOwnAtClass) != 0) return nullptr;
  if (!h->obj || !h->obj->record || h->obj->size < kSize) {
    DbErrLog(kDbErrBadArg, op);
    return nullptr;
  }
  return static_cast<R*>(h->obj->record);
}

// Marks the object changed and gives its record again (a touch may move
// it); null when the mark is refused.
R* Touched(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h) {
  if (OmDocObjTouch(doc, bin, h) != 0) return nullptr;
  if (OmUpdHandle_Bin(bin, h) != 0 || !h->obj || !h->obj->record) return nullptr;
  return static_cast<R*>(h->obj->record);
}

int8_t Signed(uint8_t b) { return static_cast<int8_t>(b); }

}  // namespace

// ---- JsAssemOwnCompAt ----------------------------------------------------

void JsAssemOwnCompAt::Free::operator()(char* p) const { JkMemFree(&p); }

int JsAssemOwnCompAt::Copy(const char* text, Name* out) {
  if (!text || !*text) {
    out->reset();
    return 0;
  }
  char* p = nullptr;
  if (JkMemDup(std::strlen(text) + 1, text, &p) != 0 || !p) return 1;
  out->reset(p);
  return 0;
}

JsAssemOwnCompAt::JsAssemOwnCompAt() = default;

JsAssemOwnCompAt::JsAssemOwnCompAt(const JsAssemOwnCompAt& other) { *this = other; }

JsAssemOwnCompAt& JsAssemOwnCompAt::operator=(const JsAssemOwnCompAt& other) {
  if (this == &other) return *this;
  // A name that cannot be copied is left out (memory ran out).
  Copy(other.bin_.get(), &bin_);
  Copy(other.xformBin_.get(), &xformBin_);
  Copy(other.faceAtBin_.get(), &faceAtBin_);
  Copy(other.refPrtBin_.get(), &refPrtBin_);
  partIdx_ = other.partIdx_;
  mode_ = other.mode_;
  render_ = other.render_;
  matIdx_ = other.matIdx_;
  kinds_ = other.kinds_;
  faceAtIdx_ = other.faceAtIdx_;
  datum_ = other.datum_;
  surf_ = other.surf_;
  return *this;
}

JsAssemOwnCompAt::~JsAssemOwnCompAt() = default;

const char* JsAssemOwnCompAt::BinName(JeCdAssyOwnAt kind) const {
  switch (kind) {
    case kCdAssyOwnAtBin: return bin_.get();
    case kCdAssyOwnAtXform: return xformBin_.get();
    case kCdAssyOwnAtFaceAt: return faceAtBin_.get();
    default: return nullptr;
  }
}

int JsAssemOwnCompAt::UpdateBinName(const char* name, JeCdAssyOwnAt kind) {
  switch (kind) {
    case kCdAssyOwnAtBin: return Copy(name, &bin_);
    case kCdAssyOwnAtXform: return Copy(name, &xformBin_);
    case kCdAssyOwnAtFaceAt: return Copy(name, &faceAtBin_);
    default: return 0;
  }
}

int JsAssemOwnCompAt::UpdateRefPrtBinName(const char* name) { return Copy(name, &refPrtBin_); }

int JsAssemOwnCompAt::UpdateByAsyObj(JsObjBin* bin, int idx) {
  kinds_ = 0;
  JsObjHandle h{idx, nullptr, 0};
  if (CdAssyOwnAtInqAt(bin, &h, this) != 0) return 1;
  return Copy(bin ? OmNameGet(bin) : nullptr, &bin_);
}

int JsAssemOwnCompAt::UpdateAllAttr(const JsAssemOwnCompAt* src, int all) {
  if (!src) return DbErrLog(kDbErrNullArg, "JsAssemOwnCompAt::UpdateAllAttr");
  if (all) {
    if (Copy(src->bin_.get(), &bin_) != 0) return 1;
    partIdx_ = src->partIdx_;
    mode_ = src->mode_;
    surf_ = src->surf_;
    render_ = src->render_;
    matIdx_ = src->matIdx_;
    faceAtIdx_ = src->faceAtIdx_;
    datum_ = src->datum_;
    kinds_ = src->kinds_;
    return 0;
  }
  if (!src->bin_) bin_.reset();
  const int k = src->kinds_;
  if (k == 0) partIdx_ = src->partIdx_;
  if (k & kCdAssyOwnAtMode) mode_ = src->mode_;
  if (k & kCdAssyOwnAtSurf) surf_ = src->surf_;
  if (k & kCdAssyOwnAtRender) render_ = src->render_;
  if (k & kCdAssyOwnAtXform) matIdx_ = src->matIdx_;
  if (k & kCdAssyOwnAtFaceAt) faceAtIdx_ = src->faceAtIdx_;
  if (k & kCdAssyOwnAtDatum) datum_ = src->datum_;
  kinds_ = k;
  return 0;
}

int JsAssemOwnCompAt::SetTarget(int state, JsObjHandle* out) const {
  if (!bin_) return 0;
  const char* name = refPrtBin_ ? refPrtBin_.get() : bin_.get();
  // The name is copied first: setting the target may free the bin that
  // owns a text handed out by the manager.
  Name copy;
  if (Copy(name, &copy) != 0 || OmBinSetTarget(copy.get(), 1, 1) != 0) {
    if (out) *out = JsObjHandle{-1, nullptr, 0};
    return 1;
  }
  if (!out) return 0;
  *out = JsObjHandle{partIdx_, nullptr, 0};
  // A part that is no state answers its idxOwnerPart (0 or below); only a
  // positive status is a failure.
  if (state == -2 && CdPartGotoOrigin(out) > 0) return 1;
  return 0;
}

// ---- class-196 operations --------------------------------------------------

int CdAssyOwnAtInqAt(JsObjBin* bin, JsObjHandle* h, JsAssemOwnCompAt* at) {
  if (!at) return DbErrLog(kDbErrNullArg, "CdAssyOwnAtInqAt");
  const R* r = Checked(bin, h, "CdAssyOwnAtInqAt");
  if (!r) return 1;
  const int want = at->GetOverFlag();
  const bool all = want == 0;
  if (all || (want & kCdAssyOwnAtMode)) at->SetMode(Signed(r->wire.last));
  if (all || (want & kCdAssyOwnAtSurf)) at->SetSurfAt(r->surf);
  if (all || (want & kCdAssyOwnAtRender)) at->SetRenderMode(r->render);
  if (all || (want & kCdAssyOwnAtXform)) at->SetMatIdx(r->xform);
  if (all || (want & kCdAssyOwnAtFaceAt)) at->SetFaceAtIdx(r->faceAt[0]);
  if (all || (want & kCdAssyOwnAtDatum)) at->SetDtmMode(Signed(r->datum[0]));
  if (all) at->UpdatePartIdx(r->refPart);
  at->SetOverFlag(r->kinds);
  return 0;
}

namespace {

// Removes the kinds k (none: the replacement part) from the object, then
// deletes it when nothing is left.
int Remove(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h, int k) {
  R* r = Touched(doc, bin, h);
  if (!r) return 1;
  if (k == 0 && r->refPart >= 1) {
    if (OmDocNetDelIdx(doc, bin, &r->refPart, 0) != 0) return 1;
    if (!(r = Touched(doc, bin, h))) return 1;
  }
  if (k == 0) r->refPart = -1;
  if (k & kCdAssyOwnAtMode) r->wire.last = 0;
  if (k & kCdAssyOwnAtSurf) r->surf = JsSurfAt{};
  if (k & kCdAssyOwnAtRender) r->render = 0;
  if (k & kCdAssyOwnAtDatum) r->datum[0] = 0;
  r->kinds &= ~k;
  // The nets are deleted with the field form, which leaves the field -1, so
  // that a later kind 8 ("none yet") is taken again.
  if (k & kCdAssyOwnAtXform) {
    if (OmDocNetDelIdx(doc, bin, &r->xform, 0) != 0) return 1;
    if (!(r = Touched(doc, bin, h))) return 1;
  }
  if (k & kCdAssyOwnAtFaceAt) {
    for (int list = 0; list < 3; ++list) {
      if (CdCompGrpNetDel(doc, bin, &r->faceAt[list]) != 0) return 1;
      if (!(r = Touched(doc, bin, h))) return 1;
    }
  }
  if (r->kinds == 0 && r->refPart < 1) return OmDocNetDel(doc, bin, h) != 0 ? 1 : 0;
  return 0;
}

}  // namespace

int CdAssyOwnAtUpdate(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h, JsAssemOwnCompAt* at, int remove) {
  if (!at) return DbErrLog(kDbErrNullArg, "CdAssyOwnAtUpdate");
  R* r = Checked(bin, h, "CdAssyOwnAtUpdate");
  if (!r) return 1;
  const int k = at->GetOverFlag();
  if (remove) return Remove(doc, bin, h, k);
  if (k == 0) {
    if (r->refPart == at->PartIdx()) return 0;
    if (!(r = Touched(doc, bin, h))) return 1;
    if (r->refPart >= 1) {
      if (OmDocNetDelIdx(doc, bin, &r->refPart, 0) != 0) return 1;
      if (!(r = Touched(doc, bin, h))) return 1;
    }
    r->refPart = at->PartIdx();
    return 0;
  }
  if (!(r = Touched(doc, bin, h))) return 1;
  if (k & kCdAssyOwnAtMode) r->wire.last = static_cast<uint8_t>(at->GetMode() & 0xFF);
  if (k & kCdAssyOwnAtSurf) r->surf = at->GetSurfAt();
  if (k & kCdAssyOwnAtRender) r->render = at->GetRenderMode();
  if (k & kCdAssyOwnAtDatum) r->datum[0] = static_cast<uint8_t>(at->GetDtmMode() & 0xFF);
  if ((k & kCdAssyOwnAtXform) && r->xform < 0) r->xform = at->GetMatIdx();
  r->kinds |= k;
  return 0;
}

int CdAssyOwnAtCreate(JsObjDoc* doc, JsObjBin* bin, const JsAssemOwnCompPath* path, const JsAssemOwnCompAt* at,
                      JsObjHandle* out) {
  if (!bin || !path || !at || !out) return DbErrLog(kDbErrNullArg, "CdAssyOwnAtCreate");
  if (path->count < 0 || path->count > kJsAssemOwnCompPathMax)
    return DbErrLog(kDbErrBadArg, "CdAssyOwnAtCreate: path count");
  R r{};
  r.refPart = at->PartIdx() >= 1 ? at->PartIdx() : -1;
  r.xform = at->GetMatIdx();
  r.kinds = at->GetOverFlag();
  r.render = at->GetRenderMode();
  const int32_t datum = at->GetDtmMode();
  std::memcpy(r.datum, &datum, sizeof(r.datum));
  r.wire.last = static_cast<uint8_t>(at->GetMode() & 0xFF);
  r.surf = at->GetSurfAt();
  JsOmAddHead head{};
  head.record = &r;
  head.reqIdx = -1;
  head.size = kSize;
  head.classWord = OmClassWord(kCdAssyOwnAtClass, kCdAssyOwnAtRevision);
  *out = JsObjHandle{-1, nullptr, 0};
  JsObjHandle added{-1, nullptr, 0};
  if (OmDocObjAdd(doc, bin, &head, &added) != 0) return 1;
  if (path->count > 0) {
    int st = 0;
    {
      Halvern::Tarvo::Db::ActiveBinKeepScope keep;
      if (JgOm) JgOm->activeBin = bin;
      static_assert(sizeof(JsUid) == 3 * sizeof(int32_t), "three words per uid");
      st = OmLblAppend(&added, 3 * path->count, reinterpret_cast<const int*>(path->uid));
    }
    if (st != 0) {
      // An object without its path would be taken for another instance's.
      JsObjHandle orphan{added.idx, nullptr, 0};
      OmDocObjDel(doc, bin, &orphan);
      return 1;
    }
  }
  *out = JsObjHandle{added.idx, nullptr, 0};
  return 0;
}

int CdAssyOwnAtSetRendMode(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h, int mode) {
  R* r = Checked(bin, h, "CdAssyOwnAtSetRendMode");
  if (!r) return 1;
  if (!(r->kinds & kCdAssyOwnAtRender)) return 0;
  if (!(r = Touched(doc, bin, h))) return 1;
  r->render = mode;
  if (mode == 0) r->kinds &= ~kCdAssyOwnAtRender;
  return 0;
}

int CdAssyOwnAtGetRendMode(JsObjBin* bin, JsObjHandle* h, int* mode) {
  if (!mode) return DbErrLog(kDbErrNullArg, "CdAssyOwnAtGetRendMode");
  const R* r = Checked(bin, h, "CdAssyOwnAtGetRendMode");
  if (!r) return 1;
  *mode = r->render;
  return 0;
}

int CdAssyOwnAtAddFaceAt(JsObjBin* bin, JsObjHandle* h, JsObjHandle* entry, char list) {
  R* r = Checked(bin, h, "CdAssyOwnAtAddFaceAt");
  if (!r) return 1;
  if (list < 1 || list > 3) return 0;
  if (!entry) return DbErrLog(kDbErrNullArg, "CdAssyOwnAtAddFaceAt");
  JsObjHandle owner{h->idx, nullptr, 0};
  return OmDocGrpAddTo(JgOm, bin, &owner, entry, &r->faceAt[list - 1]) != 0 ? 1 : 0;
}

int CdAssyOwnAtGetFaceAtList(JsObjBin* bin, JsObjHandle* h, int* head, char list) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdAssyOwnAtGetFaceAtList");
  const R* r = Checked(bin, h, "CdAssyOwnAtGetFaceAtList");
  if (!r) return 1;
  if (list >= 1 && list <= 3) *head = r->faceAt[list - 1];
  return 0;
}

int CdAssyOwnAtInqRefPartIdx(JsObjBin* bin, JsObjHandle* h) {
  const R* r = Checked(bin, h, "CdAssyOwnAtInqRefPartIdx");
  return r ? r->refPart : -1;
}

int CdAssyOwnAtSetRefPartIdx(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h, int idx) {
  if (!h) return -1;
  if (!bin && JgOm) bin = JgOm->activeBin;
  if (OmDocObjChkAndTouch(doc, bin, h, kCdAssyOwnAtClass) != 0) return -1;
  if (OmUpdHandle_Bin(bin, h) != 0 || !h->obj || !h->obj->record || h->obj->size < kSize) return -1;
  static_cast<R*>(h->obj->record)->refPart = idx;
  return 0;
}
