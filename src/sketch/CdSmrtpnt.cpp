// The smart point (class 141): creation with its constraints, the point and
// its constraints read back as data, the frame and point setters, handlers.
#include "sketch/CdSmrtpnt.h"

#include <cstring>
#include <memory>

#include "entity/CdPointMsg.h"
#include "sketch/CdSmrtInt.h"
#include "sketch/CdSmrtRgnPnt.h"
#include "common/DbMsg.h"
#include "feature/CdObjGeneric.h"
#include "om/OmCopy.h"

using namespace Halvern::Tarvo::Db::PointMsg;
using namespace Halvern::Tarvo::Db::Smrt;

namespace {

using R = JsCdSmrtpnt;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kMsgClassName = 643;  // "Smart point"

// A constraint record is passed over when it keeps a label copy but names
// no entity and is of kind 6 or 7: the drawing code's placeholder.
bool Counted(const JsSmrtcnsData& d, int lblObj) {
  // With a label copy and entity -1, kind 6 is passed over while kind 5 still counts.
  return !(lblObj >= 1 && d.entity <= 0 && (d.kind == kCdSmrtKindDist6 || d.kind == kCdSmrtKindDist7));
}

// Touch comes before the record pointer is taken, since the indices are rewritten in place. A
// failing map stops at once and leaves the words before it already mapped.
int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  R* r = Rec<R>(h);
  for (int32_t* f : {&r->cns[0], &r->cns[1], &r->refObj})
    if (OmIdxMap(f) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

// Only the constraints belong to the net. refObj is remapped on a copy but gets no message here.
// The first non-zero status ends the walk and is handed back unchanged.
int Net(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  for (int c : r.cns) {
    if (c < 1) continue;
    const int st = OmNetMsgIdx(c, msg);
    if (st != 0) return st;
  }
  return 0;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  CdPrtClass(msg, DumpLabel(kMsgClassName), h->idx);
  CdPrtPnt3Unit(msg, r.p, DumpLabel(7));
  CdPrtPnt3Unit(msg, r.origin, DumpLabel(561));
  CdPrtVal(msg, DumpLabel(274), r.scale);
  CdPrtIdx(msg, DumpLabel(644), r.cns[0]);
  CdPrtIdx(msg, DumpLabel(645), r.cns[1]);
  return DumpInherited(h, msg);
}

int NameOf(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClassName); }

// Regeneration (message 39): the first counted constraint, its entity found
// again by label, evaluated in frame units; the frame point is stored when
// it moved. A constraint whose entity is lost leaves the point where it is.
int Regenerate(JsObjHandle* h, JsObjMsg*) {
  auto data = std::make_unique<JsSmrtpntData>();
  double frame[3] = {};
  // World 0 keeps P in frame units, the same units as the stored point that frame receives.
  if (CdSmrtpntGetSmtPt(h, 1, 0, frame, data.get()) != 0) return 1;
  if (data->count < 1) return 0;
  // Constraint code has run since the handle was last opened, so it is renewed before Rec reads
  // through it.
  if (OmUpdHandle(h) != 0) return 1;
  const double s = Scale(Rec<R>(h)->scale);
  const JsSmrtcnsData& c = data->cns[0];
  JsSmartPoint sp{};
  std::memcpy(sp.p, frame, sizeof(sp.p));
  sp.obj = c.entity;
  sp.kind = c.kind;
  std::memcpy(sp.base, c.p, sizeof(sp.base));
  // The length is kept in world units while P is in frame units: length 10 at scale 2 gives radius
  // 5.
  sp.radius = c.length / s;
  sp.d[0] = c.d[0];
  sp.d[1] = c.d[1];
  sp.t = c.param;
  CdSmrtRgnSmtPnt(&sp);
  // An unchanged point returns before anything is touched, so the object is not marked as
  // modified.
  if (std::memcmp(sp.p, frame, sizeof(frame)) == 0) return 0;
  return CdSmrtpntSetXyz(h, 0, sp.p);
}

// Checks the class, touches and hands out the record; null on failure.
R* Writable(JsObjHandle* h) {
  if (OmDocObjChkAndTouch(JgOm, ActiveBin(), h, kCdSmrtpntClass) != 0) return nullptr;
  // A record smaller than R would let the callers write past its end.
  if (h->obj->size < kSize) {
    DbErrLog(kDbErrBadArg, "smart point: short record");
    return nullptr;
  }
  return Rec<R>(h);
}

// The record of a smart point, checked; null for another class.
const R* Readable(JsObjHandle* h) {
  // Unlike Writable this does not touch the object, so the result is for reading only.
  if (OmBinObjClassErr(ActiveBin(), h, kCdSmrtpntClass) != 0) return nullptr;
  if (h->obj->size < kSize) {
    DbErrLog(kDbErrBadArg, "smart point: short record");
    return nullptr;
  }
  return Rec<R>(h);
}

}  // namespace

// The constraints are made first because the point's record stores their indices. Any failure
// deletes those already made.
int CdSmrtpntCreate(const JsSmrtpntData* data, const double origin[3], double scale, int base, int refObj, int* index) {
  if (!data || !origin || !index) return DbErrLog(kDbErrNullArg, "CdSmrtpntCreate");
  *index = -1;
  const double s = Scale(scale);
  R r{};
  for (int k = 0; k < 3; ++k) {
    r.p[k] = (data->p[k] - origin[k]) / s;
    r.origin[k] = origin[k];
  }
  // The scale is stored as given, not as Scale returned it, so every reader must pass it through
  // Scale again.
  r.scale = scale;
  r.cns[0] = r.cns[1] = -1;
  r.refObj = refObj;
  // The record has two slots, so a count of 5 becomes 2 and -3 becomes 0.
  const int n = data->count < 0 ? 0 : (data->count > 2 ? 2 : data->count);
  for (int i = 0; i < n; ++i) {
    if (CdSmrtcnsCreate(&data->cns[i], base, origin, scale, &r.cns[i]) != 0) {
      // Constraint i added nothing when it failed, so only the slots below i are deleted.
      for (int j = 0; j < i; ++j) DeleteCns(r.cns[j]);
      return 1;
    }
  }
  if (AddRecord(kCdSmrtpntClass, kCdSmrtpntRevision, &r, kSize, index) == 0) return 0;
  for (int j = 0; j < n; ++j) DeleteCns(r.cns[j]);
  *index = -1;
  return 1;
}

int CdSmrtpntGetSmtPt(JsObjHandle* pnt, int wantEnt, int toWorld, double framePnt[3], JsSmrtpntData* data) {
  if (data) std::memset(data, 0, sizeof(*data));
  if (!pnt || !data) return DbErrLog(kDbErrNullArg, "CdSmrtpntGetSmtPt");
  const R* rp = Readable(pnt);
  if (!rp) return 1;
  const R r = *rp;
  if (framePnt) std::memcpy(framePnt, r.p, sizeof(r.p));
  const double s = Scale(r.scale);
  // Inverse of the conversion in CdSmrtpntCreate: 2 at scale 5 and origin 2 gives 12. It is done
  // whatever toWorld says, which concerns only the constraints.
  for (int k = 0; k < 3; ++k) data->p[k] = r.p[k] * s + r.origin[k];
  for (int c : r.cns) {
    // An empty first slot ends the reading, whereas Net goes on to the second. CdSmrtpntCreate
    // fills the slots from the front.
    if (c < 1) break;
    JsObjHandle h{c, nullptr, 0};
    // The slot moves on only when a record counts, so a passed-over first constraint is
    // overwritten by the second, which then lands in cns[0].
    JsSmrtcnsData* slot = &data->cns[data->count];
    int lblObj = -1;
    if (CdSmrtcnsGetData(&h, wantEnt, toWorld, r.origin, r.scale, nullptr, nullptr, 0, &lblObj, slot) != 0) return 1;
    if (Counted(*slot, lblObj)) ++data->count;
  }
  return 0;
}

int CdSmrtpntGetVlidRefSmtObj(JsObjHandle* pnt, int* index) {
  if (index) *index = -1;
  if (!pnt || !index) return DbErrLog(kDbErrNullArg, "CdSmrtpntGetVlidRefSmtObj");
  const R* r = Readable(pnt);
  if (!r) return 1;
  JsObjHandle ref{r->refObj, nullptr, 0};
  // A reference that no longer opens is not an error: the status stays 0 and the index -1.
  if (ref.idx >= 1 && OmUpdHandle(&ref) == 0) *index = ref.idx;
  return 0;
}

// The constraints' records are not rewritten here, so their P, also in frame units, moves with the
// new frame.
int CdSmrtpntSetFrame(JsObjHandle* pnt, const double origin[3], double scale) {
  if (!pnt || !origin) return DbErrLog(kDbErrNullArg, "CdSmrtpntSetFrame");
  R* r = Writable(pnt);
  if (!r) return 1;
  std::memcpy(r->origin, origin, sizeof(r->origin));
  r->scale = scale;
  return 0;
}

int CdSmrtpntSetXyz(JsObjHandle* pnt, int world, const double xyz[3]) {
  if (!pnt || !xyz) return DbErrLog(kDbErrNullArg, "CdSmrtpntSetXyz");
  R* r = Writable(pnt);
  if (!r) return 1;
  const double s = Scale(r->scale);
  // With origin 2 and scale 5, a world coordinate of 12 is stored as 2.
  for (int k = 0; k < 3; ++k) r->p[k] = world ? (xyz[k] - r->origin[k]) / s : xyz[k];
  return 0;
}

void CdClass141Setup() {
  constexpr int c = kCdSmrtpntClass;
  OmReviseSet(c, nullptr, kCdSmrtpntRevision, kSize);
  OmMethodSet(c, kOmMethodSize, FixedSize<kSize>);
  OmMethodSet(c, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<R, Net>);
  // NameOf reads nothing from the object, so it is registered without the Guarded wrapper.
  OmMethodSet(c, kOmMethodClassName, NameOf);
  OmMethodSet(c, kOmMethodRegen, Guarded<R, Regenerate>);
}
