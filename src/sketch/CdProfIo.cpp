// The 2D sketch's stored form: the reader and writer, the upgrade of older
// revisions, the search keys of a stored record and the registrar.
#include <cstring>

#include "entity/CdPointMsg.h"
#include "sketch/CdProf.h"
#include "sketch/CdProfMsg.h"
#include "sketch/CdSketchMsg.h"
#include "common/DbMsg.h"
#include "om/OmClass.h"
#include "om/OmEncode.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "om/OmUid.h"
#include "settings/DbPartSettings.h"

using namespace Halvern::Tarvo::Db::PointMsg;

namespace {

using R = JsCdProf;
constexpr int kSize = static_cast<int>(sizeof(R));
// The version of the byte layout, separate from the record's revision. IoFields needs both: the
// version decides what stands in the place of the block groups, the revision's size decides where
// the record ends.
constexpr uint8_t kFormatVersion = 2;
constexpr int kNameRawLastRevision = 5;  // up to here a stored name is 32 raw bytes

// Changed only by CdProfIoTestVersion; without the test hooks it keeps kFormatVersion.
uint8_t gWriteVersion = kFormatVersion;

// The words from..to of the record in order.
void IoWords(JsOmEncoder* e, int32_t* from, int32_t* to) {
  // Both ends are included, and what lies between them is taken as adjacent int32 fields. A new
  // field placed between from and to changes the stored form.
  for (int32_t* w = from; w <= to; ++w) OmIoInt(e, w);
}
void IoBytes(JsOmEncoder* e, uint8_t* from, int count) {
  for (int k = 0; k < count; ++k) OmIoChar(e, from + k);
}

// The fields in record order up to the stored size of the revision.
void IoFields(JsOmEncoder* e, R* r, int size) {
  OmIoName(e, &r->name);
  OmIoString(e, r->reserved32, 32);
  CdIoDbl4(e, r->lim);
  CdIoPnt3(e, r->refPnt);
  CdIoDistMm(e, &r->tol);
  OmIoDouble(e, &r->gridSpc);
  OmIoDouble(e, &r->var39);
  for (double& d : r->reserved144) OmIoDouble(e, &d);
  // The encoder's version rules here, not the revision. Version 1 has one double at this place,
  // which is read and dropped; version 2 and up has the two block groups; version 0 has neither. A
  // wrong branch would shift the fields that follow.
  if (e->version == 1) {
    double dropped = 0;
    OmIoDouble(e, &dropped);
  } else if (e->version >= 2) {
    OmIoInt(e, &r->blkGrp);
    OmIoInt(e, &r->blkGrp2);
  }
  IoWords(e, &r->keyItem, &r->reserved288);
  OmIoUid(e, &r->uid);
  IoWords(e, &r->pat, &r->pntGrp);
  CdIoChar4(e, reinterpret_cast<char*>(&r->at));
  IoBytes(e, reinterpret_cast<uint8_t*>(&r->dispState), 16);
  // Each size test stops before a block that starts at or beyond the stored size, so a short
  // record leaves the later fields as OmEncodeInit gave them. On reading, CdProfReviseDefaults
  // then sets some of them.
  if (size <= static_cast<int>(offsetof(R, var48))) return;
  IoWords(e, &r->var48, &r->modCnt);
  IoBytes(e, &r->var132, 8);
  if (size <= static_cast<int>(offsetof(R, bg))) return;
  CdIoRec288(e, &r->bg);
  if (size <= static_cast<int>(offsetof(R, text))) return;
  OmIoString(e, r->text, static_cast<int>(sizeof r->text));
  if (size <= static_cast<int>(offsetof(R, dimGrp2))) return;
  OmIoInt(e, &r->dimGrp2);
}

// Method 0: the stored size by revision.
int StoredSize(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdProf method 0");
  *size = CdProfStoredSize(h->obj->revision);
  return 0;
}

}  // namespace

int CdProfStoredSize(int revision) {
  if (revision <= 3) return 336;
  if (revision == 4) return 360;
  if (revision == 5) return 648;
  if (revision == 6) return 744;
  return kSize;
}

// The tests add up instead of excluding each other: revision 4 skips the first three and takes the
// background, tacGrp, the settings flag with dimGrp2 and keyItem, and the block groups.
void CdProfReviseDefaults(int revision, JsCdProf* r) {
  if (!r) return;
  if (revision < 1) OmUid(&r->uid);
  if (revision < 2) r->dmat = -1;
  if (revision < 3) r->pat = -1;
  if (revision < 5) {
    JkDispBgGet(&r->bg);
  }
  if (revision < 6) r->tacGrp = -1;
  if (revision < 7) {
    r->settings = static_cast<uint8_t>(r->settings | kCdProfWeakDimOff);
    r->dimGrp2 = -1;
    r->keyItem = -1;
  }
  if (revision < 8) r->blkGrp = r->blkGrp2 = -1;
}

int CdProfIo(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  if (outEnc) *outEnc = nullptr;
  if (!head) return DbErrLog(kDbErrNullArg, "CdProfIo");
  try {
    const int size = CdProfStoredSize(head->revision);
    if (ctx && (!head->record || head->size < size)) return DbErrLog(kDbErrBadArg, "CdProfIo: short record");
    uint8_t version = gWriteVersion;
    JsOmEncoder* e = nullptr;
    R* r = nullptr;
    // Reading makes the current record; writing reads the stored form's bytes.
    if (OmEncodeInit(ctx, head, &version, 0, ctx ? size : kSize, &e, &r) != 0) return 1;
    IoFields(e, r, size);
    OmIoLabel(e, head);
    // Kept in a local because e is handed to OmEncodeEnd before the direction is needed again for
    // the name update.
    const bool reading = e->direction == 0;
    if (reading && e->status == kOmEncOk) {
      // Block groups a stored format does not carry are unset.
      if (e->version < 2) r->blkGrp = r->blkGrp2 = -1;
      CdProfReviseDefaults(head->revision, r);
    }
    if (OmEncodeEnd(ctx, e, kSize, outRec, outSize, outEnc) != 0) return 1;
    if (reading && outRec && *outRec) OmNameUpdate(head->bin, &static_cast<R*>(*outRec)->name);
    return 0;
  } catch (...) {
    return DbErrCaught("CdProfIo");
  }
}

int CdProfRevise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdProfRevise");
  if (head->revision >= kCdProfRevision) return 0;
  // Taken before Revise gets the head, so the defaults go by the old revision even once the head
  // carries the new one.
  const int rev = head->revision;
  const int st =
      Revise<R>(head, CdProfStoredSize(rev), kCdProfRevision, [rev](R& r) { CdProfReviseDefaults(rev, &r); });
  if (st != 0) return st;
  OmNameUpdate(head->bin, &static_cast<R*>(head->record)->name);
  return 0;
}

int CdProfSearch(JsOmObj* head, const char* key, void* out) {
  if (!head || !key || !out || !head->record || head->size < CdProfStoredSize(head->revision)) return 0;
  const R* r = static_cast<const R*>(head->record);
  if (std::strcmp(key, "name") == 0) {
    if (head->revision <= kNameRawLastRevision) {
      std::memcpy(out, &r->name, sizeof r->name);
    } else {
      const int cap = OmNameCap(&r->name);
      // strncpy writes no terminator when the name fills the buffer, so the last byte is forced to
      // 0. With a cap of 32 at most 31 characters come through, and out must have room for all 32
      // bytes.
      std::strncpy(static_cast<char*>(out), OmNameGet(&r->name), static_cast<size_t>(cap));
      static_cast<char*>(out)[cap - 1] = 0;
    }
    return 1;
  }
  return Halvern::Tarvo::Db::SketchMsg::SearchIdx(r, key, out) > 0 ? 1 : 0;
}

void CdProfClassSetup() {
  constexpr int c = kCdProfClass;
  OmReviseSet(c, CdProfRevise, kCdProfRevision, kSize);
  OmIoSet(c, CdProfIo);
  OmSearchSet(c, CdProfSearch);
  OmMethodSet(c, kOmMethodSize, StoredSize);
  OmMethodSet(c, kOmMethodUid, Guarded<R, Uid<R>>);
  CdProfMsgSetup();
}

#ifdef TARVO_TEST_HOOKS
void CdProfIoTestVersion(uint8_t version) { gWriteVersion = version; }
#endif  // TARVO_TEST_HOOKS
