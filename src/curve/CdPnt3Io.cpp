// The stored form of the 3D point object (class 78): its reader and writer,
// and the upgrade of records stored at revisions 0 to 7.
#include <cstring>
#include <initializer_list>

#include "curve/CdPnt3Int.h"
#include "access/CdIo.h"
#include "display/CdDispAttr.h"
#include "om/OmEncode.h"
#include "om/OmUid.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::Pnt3;

namespace {

constexpr int kOldSize[kCdPnt3Revision] = {80, 96, 96, 104, 112, 120, 136, 152};
constexpr int kVersionOld = 600;  // the version of points stored before it was kept

// The fields a record of an older revision lacks, by its revision.
void Defaults(R& r, int rev) {
  if (rev < 1) OmUid(&r.uid);
  if (rev < 2) r.version = kVersionOld;
  if (rev < 3) {
    r.view = -1;
    r.blank = 0;
  }
  if (rev < 4) {
    r.at = JgCdRefPntAt;
    r.at.lineType = 7;
  }
  if (rev < 5) r.opt229 = 0;
  if (rev < 6) r.refUid = JsUid{};
  if (rev < 8) {
    r.pending = 0;
    r.frac = 0.0;
  }
}

}  // namespace

int CdPnt3Io(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  if (outEnc) *outEnc = nullptr;
  if (!head) return DbErrLog(kDbErrNullArg, "CdPnt3Io");
  try {
    // The writer streams the current layout only: an older record is
    // upgraded by the revise handler first.
    if (ctx && (!head->record || head->size < kSize)) return DbErrLog(kDbErrBadArg, "CdPnt3Io: short record");
    uint8_t version = kCdPnt3StreamVersion;
    JsOmEncoder* e = nullptr;
    R* r = nullptr;
    if (OmEncodeInit(ctx, head, &version, 0, kSize, &e, &r) != 0) return 1;
    const bool v2 = e->version >= 2;
    CdIoPnt3(e, r->p);
    CdIoPnt3(e, r->dir);
    if (v2) OmIoDouble(e, &r->frac);
    for (float& f : r->par) OmIoFloat(e, &f);
    OmIoUid(e, &r->uid);
    OmIoUid(e, &r->refUid);
    for (int32_t* w : {&r->id, &r->ppath, &r->owner, &r->view, &r->version, &r->unlinks}) OmIoInt(e, w);
    OmIoShort(e, &r->item);
    OmIoChar(e, &r->pickKind);
    OmIoChar(e, &r->pick1);
    OmIoChar(e, &r->pick2);
    OmIoChar(e, &r->type);
    OmIoChar(e, &r->marker);
    OmIoChar(e, &r->subKind);
    for (uint8_t* b : {&r->flags, &r->dirKind, &r->external, &r->inpOpt, &r->blank, &r->opt17, &r->opt50, &r->corner,
                       &r->opt229, &r->appFlag, &r->lost})
      OmIoChar(e, b);
    if (v2) {
      OmIoChar(e, &r->opt121);
      OmIoChar(e, &r->pending);
      OmIoChar(e, &r->resv0[0]);
      OmIoChar(e, &r->resv0[1]);
      for (int32_t& w : r->resv1) OmIoInt(e, &w);
    }
    CdIoChar4(e, reinterpret_cast<char*>(&r->at));
    const bool reading = e->direction == 0;
    if (reading && e->status == kOmEncOk) Defaults(*r, head->revision);
    OmIoLabel(e, head);
    if (OmEncodeEnd(ctx, e, kSize, outRec, outSize, outEnc) != 0) return 1;
    // The record read is in the current layout with its missing fields set:
    // the revise handler (which moves the fields of a raw older record) must
    // leave it.
    if (reading && outRec && *outRec) {
      head->revision = kCdPnt3Revision;
      head->flags = static_cast<uint8_t>(head->flags | 0x3);
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdPnt3Io");
  }
}

int CdPnt3Revise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdPnt3Revise");
  const int rev = head->revision;
  if (rev >= kCdPnt3Revision) return 0;
  const int oldSize = kOldSize[rev < 0 ? 0 : rev];
  if (rev < 0 || !head->record || head->size < oldSize) return DbErrLog(kDbErrBadArg, "CdPnt3Revise: short record");
  try {
    uint8_t old[152] = {};
    std::memcpy(old, head->record, static_cast<size_t>(oldSize));
    auto get = [&old](void* to, int at, size_t n) { std::memcpy(to, old + at, n); };
    return PointMsg::Revise<R>(head, oldSize, kCdPnt3Revision, [&](R& r) {
      std::memset(&r, 0, sizeof r);
      get(r.p, 0, sizeof r.p);
      get(r.dir, 24, sizeof r.dir);
      get(r.par, 48, sizeof r.par);
      get(&r.owner, 60, 4);
      get(&r.id, 64, 4);
      get(&r.ppath, 68, 4);
      // Revisions 0 to 2 keep the bytes at 72, later ones the view first.
      const int bytes = rev <= 2 ? 72 : 76;
      if (rev >= 3) get(&r.view, 72, 4);
      get(&r.type, bytes, 7);  // type, marker, sub-kind, flags, direction kind, external, option
      if (rev >= 3) r.blank = old[83];
      if (rev == 1 || rev == 2) get(&r.uid, 80, sizeof r.uid);
      if (rev >= 3) get(&r.uid, 84, sizeof r.uid);
      if (rev == 2) get(&r.version, 92, 4);
      if (rev >= 3 && rev <= 5) get(&r.version, 96, 4);
      if (rev >= 6) {
        get(&r.refUid, 96, sizeof r.refUid);
        get(&r.version, 108, 4);
      }
      if (rev == 4 || rev == 5) {
        get(&r.at, 100, 4);
        get(&r.rtWord, 104, 4);
        get(&r.opt17, 108, 3);
      }
      if (rev == 5) {
        r.opt229 = old[115];
        r.appFlag = old[116];
      }
      if (rev >= 6) {
        get(&r.at, 112, 4);
        get(&r.rtWord, 116, 4);
        get(&r.opt17, 120, 3);
        r.pickKind = static_cast<int8_t>(old[123]);
        get(&r.item, 124, 2);
        get(&r.pick1, 126, 5);  // the bytes at 134 to 138
        get(&r.unlinks, 132, 4);
      }
      if (rev == 7) r.opt121 = static_cast<int8_t>(old[136]);
      Defaults(r, rev);
    });
  } catch (...) {
    return DbErrCaught("CdPnt3Revise");
  }
}
