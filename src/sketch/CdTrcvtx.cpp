// The trace vertex (class 134): create it, read and store its data, answer
// its messages, and recompute it when its source curves change.
#include "sketch/CdTrcvtx.h"

#include <cstdio>

#include "entity/CdPointMsg.h"
#include "sketch/CdTrcMsg.h"
#include "common/DbCallbacks.h"
#include "curve/CurveHooks.h"
#include "common/DbMsg.h"
#include "feature/CdObjGeneric.h"
#include "geom/GeomTol.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PointMsg;

namespace {

using R = JsCdTrcvtx;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kMsgClassName = 471;  // "Trace vertex"
constexpr int kLblPoint = 7;
constexpr int kLblParams = 476;
constexpr int kLblCurves = 473;
constexpr int kLblCodes = 474;
constexpr int kLblValid = 475;

// Creation and CdTrcvtxDataSet both store through this copy, so a field added to the data needs
// its line here. The zero areas of the record are not written.
void ToRecord(const JsCdTrcvtxData& d, R* r) {
  r->p[0] = d.p[0];
  r->p[1] = d.p[1];
  r->t1 = d.t1;
  r->t2 = d.t2;
  r->crv1 = d.crv1;
  r->crv2 = d.crv2;
  r->code1 = d.code1;
  r->code2 = d.code2;
  // Only the low byte survives: 1 stays 1, while 256 is stored as 0.
  r->valid = static_cast<int8_t>(d.valid & 0xFF);
}

// The touch comes first because both curve indices are rewritten in place. The labels are mapped
// only after that, and a failure there gives 1 with the indices already passed through the map.
int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  OmIdxMap(&Rec<R>(h)->crv1);
  OmIdxMap(&Rec<R>(h)->crv2);
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

int ClassName2(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClassName); }

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  // Works from a copy of the record, so the printing calls in between cannot affect the values
  // shown.
  const R r = *Rec<R>(h);
  CdPrtClass(msg, DumpLabel(kMsgClassName), h->idx);
  CdPrtPnt2Unit(msg, r.p, DumpLabel(kLblPoint));
  char line[512];
  std::snprintf(line, sizeof line, "%s = <%f, %f>", DumpLabel(kLblParams), r.t1, r.t2);
  CdPrtLine(msg, line);
  std::snprintf(line, sizeof line, "%s = <%d, %d>", DumpLabel(kLblCurves), r.crv1, r.crv2);
  CdPrtLine(msg, line);
  std::snprintf(line, sizeof line, "%s = <%d, %d>", DumpLabel(kLblCodes), r.code1, r.code2);
  CdPrtLine(msg, line);
  CdPrtInt(msg, DumpLabel(kLblValid), r.valid);
  CdPrtNewLine(msg);
  return DumpInherited(h, msg);
}

// A source curve of 1 or more that cannot be reached or is going away,
// and one the regeneration is asked about.
bool Gone(int curve) { return curve >= 1 && TrcMsg::Gone(TrcMsg::Reach(curve)); }
// An unset curve never counts as changed, so a vertex on a single curve follows that curve alone.
bool Changed(int curve) { return curve >= 1 && TrcMsg::Changed(TrcMsg::Reach(curve)); }

}  // namespace

int CdTrcvtxCreate(const JsCdTrcvtxData* data, JsObjHandle* out) {
  if (!data || !out) return DbErrLog(kDbErrNullArg, "CdTrcvtxCreate");
  // A code matters only when its curve is set: curve 12 with code -3 is refused, curve 0 with code
  // -3 passes.
  if ((data->crv1 >= 1 && data->code1 < kCdTrcCodeEnd) || (data->crv2 >= 1 && data->code2 < kCdTrcCodeEnd)) {
    return DbErrLog(kDbErrBadArg, "CdTrcvtxCreate: crossing code");
  }
  R r{};
  // The caller's data is const, so valid is forced to 1 in a copy, whatever was passed in.
  JsCdTrcvtxData d = *data;
  d.valid = 1;
  ToRecord(d, &r);
  return AddRecord(kCdTrcvtxClass, kCdTrcvtxRevision, &r, kSize, out);
}

int CdTrcvtxDataGet(JsObjHandle* h, JsCdTrcvtxData* out) {
  if (!h || !out) return DbErrLog(kDbErrNullArg, "CdTrcvtxDataGet");
  if (OmBinObjClassErr(ActiveBin(), h, kCdTrcvtxClass) != 0) return 1;
  // The size is checked before any field is read, since valid lies at offset 96 of the 104 bytes.
  if (h->obj->size < kSize) return DbErrLog(kDbErrBadArg, "CdTrcvtxDataGet: short record");
  const R* r = Rec<R>(h);
  *out = JsCdTrcvtxData{{r->p[0], r->p[1]}, r->t1, r->t2, r->crv1, r->crv2, r->code1, r->code2, r->valid};
  return 0;
}

int CdTrcvtxDataSet(JsObjHandle* h, const JsCdTrcvtxData* data) {
  if (!h || !data) return DbErrLog(kDbErrNullArg, "CdTrcvtxDataSet");
  if (OmDocObjChkAndTouch(JgOm, ActiveBin(), h, kCdTrcvtxClass) != 0) return 1;
  if (h->obj->size < kSize) return DbErrLog(kDbErrBadArg, "CdTrcvtxDataSet: short record");
  // Replaces the whole set of fields, valid included; codes and curves are not checked as they are
  // at creation.
  ToRecord(*data, Rec<R>(h));
  return 0;
}

int CdRegenTrcvtx(JsObjHandle* h, JsObjMsg* msg) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdRegenTrcvtx");
  try {
    if (OmBinObjClass(ActiveBin(), h) != kCdTrcvtxClass) return 0;
    JsCdTrcRegen* req = TrcMsg::Request(msg, "CdRegenTrcvtx: request");
    if (!req) return 1;
    JsCdTrcvtxData d{};
    if (CdTrcvtxDataGet(h, &d) != 0) return 1;
    if (d.crv1 < 1 && d.crv2 < 1) return DbErrLog(kDbErrBadArg, "CdRegenTrcvtx: no source curve");
    // Tested before the mode, so a vertex that lost a curve is reported even in mode 1 with no
    // curve flagged as changed.
    if (Gone(d.crv1) || Gone(d.crv2)) return TrcMsg::MarkBroken<R>(h, req);
    const int go = TrcMsg::ModeGoesOn(req->mode, Changed(d.crv1) || Changed(d.crv2));
    // In mode 1 with neither curve carrying flag 4, kSkip (-1) becomes status 0 and the record
    // stays untouched; mode 2 returns 1.
    if (go != 0) return go == TrcMsg::kSkip ? 0 : go;
    auto* isect = TrcMsg::Service(JgDbDrawTableCalls.trcVtxIsectPnt, "CdRegenTrcvtx: trace geometry");
    if (!isect) return 1;
    JsCdTrcvtxData now{};
    // The result goes into a separate struct, so a failed computation leaves the stored vertex as
    // it was. On success the service's output is stored whole, its valid flag included.
    if (isect(1, &d, JgTolPoint, &now) != 0) return 1;
    return CdTrcvtxDataSet(h, &now);
  } catch (...) {
    return DbErrCaught("CdRegenTrcvtx");
  }
}

void CdTrcvtxClassSetup() {
  constexpr int c = kCdTrcvtxClass;
  OmReviseSet(c, nullptr, kCdTrcvtxRevision, kSize);
  OmMethodSet(c, kOmMethodSize, FixedSize<kSize>);
  OmMethodSet(c, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<R, Remap>);
  // ClassName2 ignores the handle, so it is registered without the Guarded wrapper used for the
  // handlers that read the record.
  OmMethodSet(c, kOmMethodClassName, ClassName2);
}
