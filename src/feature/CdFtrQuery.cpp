// The feature's queries (kinds, flags, roles, the template and the hole
// test), its walks over sub-features, auxiliary features and the objects it
// made, its message and its part update.
#include <cctype>
#include <cstring>
#include <vector>

#include "access/CdObjClass.h"
#include "access/CdObjLink.h"
#include "access/CdTarg.h"
#include "annot/CdNum.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "feature/CdEqInt.h"
#include "feature/CdFixIdx.h"
#include "feature/CdFtr.h"
#include "feature/CdFtrInt.h"
#include "feature/CdHole.h"
#include "input/JkInp.h"
#include "om/OmClass.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"

using namespace Halvern::Tarvo::Db::Eq;
using namespace Halvern::Tarvo::Db::Ftr;

namespace {

// Answers questions about a feature from its stored record. The yes/no queries come through here
// or through a quiet FtrOfIdx, so a null handle or an object that is no feature reads as a plain
// no. The objects a feature made are found the other way round: Collect visits the bin and asks
// each candidate for its feature. Sub-features and auxiliary features are reached through groups
// named in the record, which Walk sends a message to.
const JsCdFtr* Quiet(JsObjHandle* h) { return h ? FtrOf(h, true) : nullptr; }

bool IsPointClass(int cls) { return cls == kCdClsPoint3 || cls == kCdClsPoint2 || cls == kCdClsPnt3; }
bool IsFaceClass(int cls) { return cls == kCdClsFace; }

// What the walk over the bin collects: objects of a kind whose feature is
// the one given.
struct Made {
  int feature;
  bool (*kind)(int cls);
  std::vector<int> found;
};

// Returns 0 on every path, so an object of another kind, one without the feature method or one
// whose message fails is passed over and never reported.
int Collect(JsObjHandle* h, JsObjMsg* msg) {
  auto* made = reinterpret_cast<Made*>(msg->arg1);
  if (!h->obj || !made->kind(h->obj->classId) || OmObjValidMethodIdx(h->idx, kOmMethodFeature) == 0) return 0;
  // Starts at -1 so that a handler that leaves the answer unset cannot match a real feature index.
  int32_t ftr = -1;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodFeature);
  m.arg2 = reinterpret_cast<uintptr_t>(&ftr);
  if (OmDocObjMsgIdx(JgOm, ActiveBin(), h->idx, &m) == 0 && ftr == made->feature) made->found.push_back(h->idx);
  return 0;
}

// Sets the outputs only once the copy is complete, so a failure leaves a zero count and a null
// array. On success the array belongs to the caller.
int MadeOf(int feature, bool (*kind)(int), int* count, int** array, const char* who) {
  if (!count || !array) return DbErrLog(kDbErrNullArg, who);
  *count = 0;
  *array = nullptr;
  try {
    // Tested before the walk, so an index that is no feature gives 1 and not an empty list.
    if (!FtrOfIdx(feature, false)) return 1;
    Made made{feature, kind, {}};
    if (OmBinTrav(Collect, &made, 0, 0, 0) != 0) return 1;
    // Finding nothing is a success: 0 with a zero count and a null array, and no allocation of
    // zero bytes.
    if (made.found.empty()) return 0;
    int* out = nullptr;
    if (JkMemAlloc(made.found.size() * sizeof(int), &out) != 0) return DbErrLog(kDbErrNoMemory, who);
    std::memcpy(out, made.found.data(), made.found.size() * sizeof(int));
    *array = out;
    *count = static_cast<int>(made.found.size());
    return 0;
  } catch (...) {
    return DbErrCaught(who);
  }
}

// The member pointer picks which group of the record gets the message. A null message is a logged
// failure, but a handle without a feature record gives 0 with nothing sent.
int Walk(JsObjHandle* ftr, JsObjMsg* record, int32_t JsCdFtr::*group, const char* who) {
  if (!record) return DbErrLog(kDbErrNullArg, who);
  try {
    const JsCdFtr* r = Quiet(ftr);
    if (!r) return 0;
    return OmDocGrpMsgIdx(JgOm, ActiveBin(), r->*group, record);
  } catch (...) {
    return DbErrCaught(who);
  }
}

}  // namespace

// Gives 1 both for an index that is no feature and for a feature without an auxiliary one; the
// output is -1 in either case.
int CdFtrAuxFtrIdx(int feature, int* auxiliary) {
  if (!auxiliary) return DbErrLog(kDbErrNullArg, "CdFtrAuxFtrIdx");
  *auxiliary = -1;
  const JsCdFtr* r = FtrOfIdx(feature, true);
  if (!r || r->auxFtr < 1) return 1;
  *auxiliary = r->auxFtr;
  return 0;
}

// A frozen bar counts as a marker here; CdPentIsFrozenBar tells the two apart.
int CdFtrIsMarker(JsObjHandle* ftr, int) {
  const JsCdFtr* r = Quiet(ftr);
  return r && (r->kind == kCdFtrKindMarker || r->kind == kCdFtrKindFrozenBar) ? 1 : 0;
}

int CdFtrIsAsmFtr(JsObjHandle* ftr) {
  const JsCdFtr* r = Quiet(ftr);
  return r ? r->asmFtr : 0;
}

int CdFtrIsFtrset(JsObjHandle* ftr) {
  const JsCdFtr* r = Quiet(ftr);
  return r && r->kind == kCdFtrKindFtrset ? 1 : 0;
}

// Three answers: 0 for no shape feature, 2 when the shape field is 1, and 1 for any other shape
// value.
int CdFtrIsShapeFtr(JsObjHandle* ftr) {
  const JsCdFtr* r = Quiet(ftr);
  if (!r || r->type != kCdFtrTypeShape) return 0;
  return r->shape == 1 ? 2 : 1;
}

int IsDummyFtr(JsObjHandle* ftr) {
  const JsCdFtr* r = Quiet(ftr);
  return r && r->kind == kCdFtrKindDummy ? 1 : 0;
}

int CdFtrIsExplicitFtr(JsObjHandle* ftr) {
  const JsCdFtr* r = Quiet(ftr);
  return r && r->explicitFtr ? 1 : 0;
}

int CdFtrIsAlign(int feature) {
  const JsCdFtr* r = FtrOfIdx(feature, true);
  return r && r->role == kCdFtrRoleAlign ? 1 : 0;
}

int IsInstCompFtr(JsObjHandle* ftr) {
  const JsCdFtr* r = Quiet(ftr);
  return r && r->role == kCdFtrRoleInstComp ? 1 : 0;
}

int CdFtrInqTpl(JsObjHandle* ftr, char* name) {
  if (!name) return DbErrLog(kDbErrNullArg, "CdFtrInqTpl");
  // Cleared before the handle is checked, so each later failure leaves an empty name.
  name[0] = '\0';
  if (!ftr) return DbErrLog(kDbErrNullArg, "CdFtrInqTpl");
  const JsCdFtr* r = FtrOf(ftr, false);
  if (!r || r->tpl[0] == '\0') return 1;
  // Copies the full kCdFtrNameMax bytes however short the name is, so the caller's buffer must be
  // at least that large.
  std::memcpy(name, r->tpl, kCdFtrNameMax);
  return 0;
}

int CdFtrInqNumStr(int feature, int number, char* buffer, int size) {
  if (!buffer || size < 1) return DbErrLog(kDbErrNullArg, "CdFtrInqNumStr");
  buffer[0] = '\0';
  try {
    const JsCdFtr* r = FtrOfIdx(feature, false);
    if (!r || number < 1 || r->data < 1) return 1;
    const int num = JkInpIdx_ActBin(r->data, number);
    if (num < 1) return 1;
    JsObjHandle h{num, nullptr, 0};
    return CdNumInqText(&h, buffer, size);
  } catch (...) {
    return DbErrCaught("CdFtrInqNumStr");
  }
}

// Replaces the handle in place. It stays as it was, still with 0, when the target is no part, the
// object is history or no feature is found; 1 means the lookup failed.
int CdMapToFtr(JsObjHandle* h) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdMapToFtr");
  try {
    if (!CdTargIsPart() || CdObjIsHist(h) != 0) return 0;
    int feature = -1;
    if (CdObjGetFtr_Map(h, &feature) != 0) return 1;
    if (feature >= 1) *h = JsObjHandle{feature, nullptr, 0};
    return 0;
  } catch (...) {
    return DbErrCaught("CdMapToFtr");
  }
}

// Has three answers, so callers must compare with 1: the -1 for an unreadable or empty template
// would also pass as true.
int CdFtrIsHole(JsObjHandle* ftr) {
  if (!ftr) {
    DbErrLog(kDbErrNullArg, "CdFtrIsHole");
    return -1;
  }
  const JsCdFtr* r = FtrOf(ftr, false);
  if (!r || r->tpl[0] == '\0') return -1;
  return IsHoleCmd(r->tpl) != 0 ? 1 : 0;
}

int IsHoleOrThreadOp(JsObjHandle* ftr) {
  const JsCdFtr* r = Quiet(ftr);
  if (!r) return 0;
  // The template test comes first because it spares the walk over the whole bin.
  if (IsHoleCmd(r->tpl) != 0) return 1;
  Made made{ftr->idx, [](int cls) { return cls == kCdClsThread; }, {}};
  try {
    // A failed walk counts as no, even if threads were collected before it failed.
    if (OmBinTrav(Collect, &made, 0, 0, 0) != 0) return 0;
  } catch (...) {
    DbErrCaught("IsHoleOrThreadOp");
    return 0;
  }
  return made.found.empty() ? 0 : 1;
}

int CdPentIsFrozenBar(int index) {
  const JsCdFtr* r = FtrOfIdx(index, true);
  return r && r->kind == kCdFtrKindFrozenBar ? 1 : 0;
}

int CdPentIsStartData(int index) {
  const JsCdFtr* r = FtrOfIdx(index, true);
  return r && r->kind == kCdFtrKindStartData ? 1 : 0;
}

char FtGetIcon(int, const char* name) {
  // The unsigned conversion is needed because isalpha is undefined for negative char values.
  // "hole" gives 'H'; "3d", an empty name and null give 'F'.
  const auto c = static_cast<unsigned char>(name ? name[0] : '\0');
  return std::isalpha(c) ? static_cast<char>(std::toupper(c)) : 'F';
}

int CdFtrIsFirstExec() { return 1; }

int CdFtrTravSub(JsObjHandle* ftr, JsObjMsg* record) { return Walk(ftr, record, &JsCdFtr::subGrp, "CdFtrTravSub"); }

int CdFtrTravAuxFtr(JsObjHandle* ftr, JsObjMsg* record) {
  return Walk(ftr, record, &JsCdFtr::auxGrp, "CdFtrTravAuxFtr");
}

int CdFtrGetCrv(int feature, int* count, int** array) {
  return MadeOf(feature, CdFixIsCurveClass, count, array, "CdFtrGetCrv");
}

int CdFtrGetPnt(int feature, int* count, int** array) {
  return MadeOf(feature, IsPointClass, count, array, "CdFtrGetPnt");
}

int CdFtrGetFace(int feature, int* count, int** array) {
  return MadeOf(feature, IsFaceClass, count, array, "CdFtrGetFace");
}

int CdFtrMsg(JsObjHandle* ftr, int message, uintptr_t a1, uintptr_t a2, uintptr_t a3, uintptr_t a4) {
  if (!ftr || message < 0) return DbErrLog(kDbErrNullArg, "CdFtrMsg");
  try {
    if (!FtrOf(ftr, false)) return 1;
    JsObjMsg m;
    JsObjMsgInit(&m, static_cast<uint32_t>(message));
    m.arg1 = a1;
    m.arg2 = a2;
    m.arg3 = a3;
    m.arg4 = a4;
    return OmDocObjMsg(JgOm, ActiveBin(), ftr, &m);
  } catch (...) {
    return DbErrCaught("CdFtrMsg");
  }
}

void CdFtrPartUpdate(JsObjHandle* ftr) {
  try {
    const JsCdFtr* r = Quiet(ftr);
    if (!r || r->netLink < 1) return;
    JsObjHandle link{r->netLink, nullptr, 0};
    // The link is kept only if it opens to an object that is active in the bin; otherwise it is
    // cleared below.
    if (OmUpdHandle(&link) == 0 && link.obj && !OmBinObjInactive(ActiveBin(), &link)) return;
    // Touches the feature only when the link has to change; if that fails, the old link stays.
    if (auto* w = TouchOf<JsCdFtr>(ftr, kCdFtrClass)) w->netLink = -1;
  } catch (...) {
    DbErrCaught("CdFtrPartUpdate");
  }
}
