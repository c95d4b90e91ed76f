// Holes: the hole object (class 147) with its reader, writer and handlers,
// and the hole tests of commands, features and objects.
#include "feature/CdHole.h"

#include <cstring>

#include "common/DbMsg.h"
#include "feature/CdEqInt.h"
#include "feature/CdFtrInt.h"
#include "feature/CdObjGeneric.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db::Eq;
using namespace Halvern::Tarvo::Db::Ftr;

namespace {

using R = JsCdHole;
constexpr int kSize = static_cast<int>(sizeof(R));

// Checks nothing itself: the object and its record must be present, which is why the handlers are
// registered through Guarded.
R* Stored(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Stored(h);
  CdPrtClass(msg, "Hole", h->idx);
  CdPrtInt(msg, "kind", r.kind);
  CdPrtIdx(msg, "feature", r.feature);
  CdPrtInt(msg, "pattern instance", r.pattern);
  CdPrtInt(msg, "number", r.number);
  return 0;
}

// Only the feature is an object index; kind, pattern and number are plain values and must not be
// mapped.
int Remap(JsObjHandle* h, JsObjMsg*) {
  R* w = TouchOf<R>(h, kCdHoleObjClass);
  if (!w) return 1;
  return OmIdxMap1(&w->feature) != 0 ? 1 : 0;
}

// Method 63 answers the feature in argument 2; 68 sets it from argument 1.
int Feature(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<int32_t*>(msg->arg2);
  if (!out) {
    DbErrLog(kDbErrNullArg, "CdHole method 63");
    return kCdObjLblHasFtrIdxFailed;
  }
  *out = Stored(h)->feature;
  return 0;
}

int SetFeature(JsObjHandle* h, JsObjMsg* msg) {
  const auto* in = reinterpret_cast<const int32_t*>(msg->arg1);
  if (!in) return DbErrLog(kDbErrNullArg, "CdHole method 68");
  // Folds every value below 1 into -1, so 0 and -7 both store -1. Io accepts no other value below
  // 1.
  const int feature = *in >= 1 ? *in : -1;
  // Setting the same feature again returns before the touch, leaving the object unmodified.
  if (Stored(h)->feature == feature) return 0;
  R* w = TouchOf<R>(h, kCdHoleObjClass);
  if (!w) return 1;
  w->feature = feature;
  return 0;
}

// Taking the handler as a template argument gives each one its own plain function, which
// OmMethodSet can register.
template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  return Handler(h, msg, kSize, "CdHole handler", F);
}

int Io(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  return RecordIo<R>(
      "CdHoleIo: damaged record", ctx, head, outRec, outSize, outEnc,
      [](JsOmEncoder* e, R* r) {
        // The order of this list is the order of the words in the stored record; changing it would
        // misread existing data.
        for (int32_t* f : {&r->kind, &r->feature, &r->pattern, &r->number}) OmIoInt(e, f);
      },
      [](const R& r) {
        // Accepts the same ranges as CdHoleCreate, but checks only the feature's number, not that
        // it names a live feature.
        return r.kind >= 0 && (r.feature >= 1 || r.feature == -1) && r.pattern >= -1 && r.number >= -1;
      });
}

struct HoleCmd {
  const char* prefix;
  int value;
};
// The first matching prefix wins. None of these begins another, so their order does not matter; a
// new entry that extends an existing one must stand before it.
constexpr HoleCmd kHoleCmds[] = {
    {"FtHoleMain", 1}, {"FtAssemHole", 3}, {"CdHolePlug", 2}, {"FtHoleAsgn", 1}, {"FtTwkHole", 1},
};

// The feature a live object names through method 63, -1 when none.
int FeatureOf(int object) {
  // Asks first whether the object has the method, so one without it gives -1 and is sent no
  // message.
  if (OmObjValidMethodIdx(object, kOmMethodFeature) == 0) return -1;
  int32_t ftr = -1;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodFeature);
  m.arg2 = reinterpret_cast<uintptr_t>(&ftr);
  return OmDocObjMsgIdx(JgOm, ActiveBin(), object, &m) == 0 ? ftr : -1;
}

}  // namespace

int CdHoleCreate(int kind, int feature, int pattern, int number, JsObjHandle* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdHoleCreate");
  *out = JsObjHandle{-1, nullptr, 0};
  // A feature of 0 is refused, since only -1 stands for none; any other value must open as a
  // feature.
  if (kind < 0 || pattern < -1 || number < -1 || (feature != -1 && !FtrOfIdx(feature, true)))
    return DbErrLog(kDbErrBadArg, "CdHoleCreate");
  try {
    R r{kind, feature, pattern, number};
    int idx = -1;
    if (AddRecord(&r, kSize, kCdHoleObjClass, &idx) != 0) return 1;
    *out = JsObjHandle{idx, nullptr, 0};
    return 0;
  } catch (...) {
    return DbErrCaught("CdHoleCreate");
  }
}

int CdHoleGetPtn(JsObjHandle* hole, int* pattern) {
  if (!hole || !pattern) return DbErrLog(kDbErrNullArg, "CdHoleGetPtn");
  *pattern = -1;
  // The quiet lookup leaves the -1 set above for an object of another class, so the caller sees 0
  // and no pattern.
  if (const R* r = RecOf<R>(hole, kCdHoleObjClass, true)) *pattern = r->pattern;
  return 0;
}

// Compares beginnings only and minds case: "FtHoleMain2" gives 1, "ftholemain" gives 0.
int IsHoleCmd(const char* command) {
  if (!command) return 0;
  for (const HoleCmd& c : kHoleCmds)
    if (std::strncmp(command, c.prefix, std::strlen(c.prefix)) == 0) return c.value;
  return 0;
}

int IsHoleFtr(int object) {
  const JsCdFtr* r = FtrOfIdx(object, true);
  return r && IsHoleCmd(r->tpl) != 0 ? 1 : 0;
}

int CdObjIsHole2(int object, int, int) {
  try {
    JsObjHandle h{object, nullptr, 0};
    if (object < 1 || !ActiveBin() || OmUpdHandle(&h) != 0 || !h.obj) return -1;
    // A feature is judged by its own template alone; one that is no hole gives 0 without being
    // asked for another feature.
    if (h.obj->classId == kCdClsFeature) return IsHoleFtr(object) ? object : 0;
    const int ftr = FeatureOf(object);
    // An object that names itself is turned down. For example, hole object 40 made by hole feature
    // 12 gives 12.
    return ftr >= 1 && ftr != object && IsHoleFtr(ftr) ? ftr : 0;
  } catch (...) {
    DbErrCaught("CdObjIsHole2");
    return -1;
  }
}

void CdHoleClassSetup() {
  constexpr int c = kCdHoleObjClass;
  OmReviseSet(c, ReviseNone, kCdHoleRevision, kSize);
  OmIoSet(c, Io);
  OmMethodSet(c, kOmMethodSize, StoredSize<R>);
  OmMethodSet(c, kOmMethodDump, Guarded<Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<Remap>);
  OmMethodSet(c, kOmMethodFeature, Guarded<Feature>);
  OmMethodSet(c, kOmMethodSetFeature, Guarded<SetFeature>);
}
