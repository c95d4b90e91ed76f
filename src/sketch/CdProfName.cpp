// Names a 2D sketch gives: its new objects (a kind's prefix and the
// reference-name counter), its dimensions (the sketch's name, "_d" and the
// dimension-name counter), the label of a copied sketch and the count of
// duplicate unique ids among its geometry.
#include "feature/CdFtr.h"
#include "sketch/CdProfName.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "access/CdObjNameSet.h"
#include "access/CdTargName.h"
#include "access/CdUid.h"
#include "base/ApBase.h"
#include "sketch/CdProfInt.h"
#include "sketch/CdSketchMsg.h"
#include "common/DbCallbacks.h"
#include "pick/PickHooks.h"
#include "common/DbMsg.h"
#include "core/JkId.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "om/OmGrp.h"
#include "om/OmName.h"
#include "pick/CdTargSupp.h"
#include "settings/DbObjNames.h"

using namespace Halvern::Tarvo::Db::ProfInt;
namespace Ap = Halvern::Tarvo::Ap;
namespace SketchMsg = Halvern::Tarvo::Db::SketchMsg;

namespace {

constexpr int kNameCap = 32;
constexpr int kAppShowMsg = 113;  // int(const char* text, int flag): shows a message
// One word for kLblSketch, two groups of four (kLblUid and the three words of a unique id), the
// number from the sketch's name and a closing 0: 1 + 4 + 4 + 1 + 1 = 11.
constexpr int kLblWords = 11;
constexpr int32_t kLblSketch = -70;
constexpr int32_t kLblUid = -16;
constexpr const char* kTplCopy = "CdAllCopy";
constexpr const char* kTplPattern = "FtPtnGeom";

bool SameUid(const JsUid& a, const JsUid& b) { return a.id0 == b.id0 && a.id1 == b.id1 && a.seq == b.seq; }

int Touch(JsObjHandle* sketch) { return CdDocProfTouch(JgOm, ProfBin(), 1, sketch); }

// No dimension is left in either of the sketch's dimension groups.
bool NoDims(const JsCdProf& r) {
  return OmBinGrpHasObj(ProfBin(), r.dimGrp) == 0 && OmBinGrpHasObj(ProfBin(), r.dimGrp2) == 0;
}

}  // namespace

int CdProfObjName(JsObjHandle* sketch, int kind, char* name) {
  return SketchMsg::ObjName<JsCdProf, ProfRec, &JsCdProf::refNameCnt, Touch>(sketch, kind, name, "CdProfObjName");
}

int CdProfNameDim(JsObjHandle* sketch, JsObjHandle* dim) {
  return SketchMsg::NameDim<JsCdProf, ProfRec, Touch, NoDims>(sketch, dim, "CdProfNameDim");
}

int CdProfMkLbl(JsObjHandle* sketch, int32_t** label) {
  // Here 1 means that a label was made, so the error's own status is dropped and every failure
  // answers 0.
  if (!label) return DbErrLog(kDbErrNullArg, "CdProfMkLbl"), 0;
  *label = nullptr;
  if (!sketch || OmBinObjCheck(ProfBin(), sketch, kCdProfClass) != 0) return 0;
  const JsCdProf* r = ProfRec(sketch);
  if (!r || r->ftr < 1) return 0;
  JsObjHandle ftr{r->ftr, nullptr, 0};
  char tpl[kNameCap + 1] = {};
  if (CdFtrInqTpl(&ftr, tpl) != 0) return 0;
  if (std::strcmp(tpl, kTplCopy) != 0 && std::strcmp(tpl, kTplPattern) != 0) return 0;
  char name[257] = {};
  std::strncpy(name, OmNameGet(&ProfRec(sketch)->name), 256);
  char parts[4][256] = {};
  int n = 0;
  // The name must have exactly three parts. From "Base.x.7" the first, "Base", names the feature
  // looked up below and the last gives the number 7; the middle one is not read.
  if (JkStrParse256(name, ".", 4, parts, &n) != 0 || n != 3) return 0;
  JsUid own{}, found{};
  JsObjHandle fh{-1, nullptr, 0};
  if (CdObjUidIdx(ftr.idx, &own) != 0) return 0;
  if (CdTargFtrByName(parts[0], &fh, &found) != 0 || fh.idx < 1 || JkIdNull(&found)) return 0;
  int32_t* w = nullptr;
  // Allocated after the last test that can fail, so no earlier return has storage to free.
  if (JkMemAlloc(sizeof(int32_t) * kLblWords, &w) != 0) return 0;
  const int32_t words[kLblWords] = {
      kLblSketch, kLblUid, own.id0, own.id1, own.seq, kLblUid, found.id0, found.id1, found.seq, std::atoi(parts[2]), 0};
  std::memcpy(w, words, sizeof words);
  *label = w;
  return 1;
}

// Compares every member with every other, so the work grows with the square of the group and each
// match is counted from both sides: two members sharing an id give 2, three give 3 * 2 = 6.
int CdProfDupCount(JsObjHandle* sketch, int* count) {
  if (!count) return DbErrLog(kDbErrNullArg, "CdProfDupCount");
  *count = 0;
  const JsCdProf* r = ProfRec(sketch);
  if (!r) return 1;
  int n = 0;
  int* members = nullptr;
  // A group below 1 means a sketch without geometry: n stays 0 and the count is 0, not an error.
  if (r->geomGrp >= 1 && OmDocGrpList(JgOm, ProfBin(), r->geomGrp, &n, &members) != 0) return 1;
  int dups = 0;
  for (int i = 0; i < n; ++i) {
    JsUid a{};
    // Members without a unique id are left out, or null ids would count as duplicates of one
    // another. The inner loop needs no such test, since b must equal a non-null a.
    if (CdObjUidIdx(members[i], &a) != 0 || JkIdNull(&a)) continue;
    for (int k = 0; k < n; ++k) {
      JsUid b{};
      if (k != i && CdObjUidIdx(members[k], &b) == 0 && SameUid(a, b)) ++dups;
    }
  }
  JkMemFree(&members);
  *count = dups;
  return 0;
}

int CdProfChkDup(JsObjHandle* sketch) {
  int dups = 0;
  if (CdProfDupCount(sketch, &dups) != 0) return 1;
  char text[80];
  std::snprintf(text, sizeof text, "Found %d duplicate id(s).", dups);
  // A host without this function shows nothing, and the status is 0 all the same.
  if (auto* show = Ap::Base::instance()->functionAs<int(const char*, int)>(kAppShowMsg)) show(text, 1);
  return 0;
}
