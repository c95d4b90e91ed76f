// The upgrade of part records stored at revisions 0 to 18: the stored size
// of each revision, the move of the first layout's fields and the defaults
// of every field a revision lacks.
#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "access/DbRevise.h"
#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "om/OmGlobals.h"
#include "om/OmMem.h"
#include "om/OmName.h"
#include "part/CdPart.h"
#include "settings/DbPartSettings.h"
#include "style/CdDftSty.h"

namespace {

constexpr int kFirstLayoutSize = 808;  // revisions 0 and 1
constexpr int kRev12Size = 1904;
constexpr int16_t kRev0Word1032 = 3840;  // the surface attribute word of revision-0 records
constexpr uint8_t kDefaultMassUnit = 12;

void Fill(int32_t* first, int n, int32_t v) { std::fill(first, first + n, v); }

}  // namespace

void CdPartDraftingDefaults(JsCdPart* r) {
  const double set1[6] = {JgSmdDefInnerBendRadius, JgSmdDefKFactor,     JgSmdDefThick,
                          JgSmdDefReliefRatio,     JgSmdDefReliefValue, JgSmdDefFlatTol};
  const double set2[6] = {JgSmdInnerBendRadius, JgSmdKFactor,     JgSmdThick,
                          JgSmdReliefRatio,     JgSmdReliefValue, JgSmdFlatTol};
  std::copy(set1, set1 + 6, r->dftValues[0]);
  std::copy(set2, set2 + 6, r->dftValues[1]);
  r->dftBytes[0] = static_cast<uint8_t>(JgSmdDefState);
  r->dftBytes[1] = static_cast<uint8_t>(JgSmdDefRlfInpType);
  r->dftBytes[2] = static_cast<uint8_t>(JgSmdState);
  r->dftBytes[3] = static_cast<uint8_t>(JgSmdRlfInpType);
}

namespace {

// The bytes of the first layout that a record stored with size bytes
// holds, moved from old offset from to new offset to.
struct FirstLayout {
  const uint8_t* old;
  int size;
  uint8_t* rec;
  void Move(int from, int to, int n) const {
    const int have = std::clamp(size - from, 0, n);
    if (have > 0) std::memcpy(rec + to, old + from, static_cast<size_t>(have));
  }
  // The 32-character text at from (empty past the stored bytes).
  void Text(int from, char* out) const {
    std::memset(out, 0, 33);
    const int have = std::clamp(size - from, 0, 32);
    if (have > 0) std::memcpy(out, old + from, static_cast<size_t>(have));
  }
};

// Revisions 0 and 1: the names become name-table entries, the other fields
// move to their places. 1 when a name cannot be entered.
int MoveFirstLayout(JsOmObj* head, JsCdPart* r) {
  const FirstLayout f{static_cast<const uint8_t*>(head->record), head->size, reinterpret_cast<uint8_t*>(r)};
  char text[33];
  const int names[3] = {0, 32, 96};
  JsOmName* fields[3] = {&r->name, &r->nameAlt, &r->nameThird};
  for (int k = 0; k < 3; ++k) {
    f.Text(names[k], text);
    if (text[0] && OmNameModify(JgOm, head->bin, fields[k], text) != 0) return 1;
  }
  f.Move(64, 64, 32);
  f.Move(128, 160, 48);
  f.Move(176, 208, 24);
  f.Move(200, 232, 48);
  f.Move(248, 280, 8);
  f.Move(352, 384, 12);
  f.Move(368, 400, 12);
  f.Move(380, 412, 8);
  f.Move(388, 420, 28);
  f.Move(416, 448, 4);
  f.Move(420, 452, 240);
  f.Move(660, 932, 4);
  if (head->revision == 0) {
    f.Move(696, 1000, 32);
    f.Move(728, 1034, 6);
    f.Move(734, 1040, 2);
    f.Move(736, 1042, 1);
    f.Move(737, 1043, 6);
    f.Move(743, 1049, 4);
    f.Move(747, 1053, 4);
    f.Move(751, 1057, 32);
    f.Move(783, 1089, 5);
    f.Move(788, 1094, 2);
    f.Move(790, 1096, 1);
  } else {
    f.Move(696, 1000, 48);
    f.Move(744, 1048, 1);
    f.Move(745, 1049, 4);
    f.Move(749, 1053, 4);
    f.Move(753, 1057, 32);
    f.Move(785, 1089, 9);
    f.Move(795, 1099, 1);
    r->lblMethod = 0;
    r->byte1101 = 0;
  }
  return 0;
}

}  // namespace

int CdPartRevSize(int revision) {
  if (revision < 0 || revision > kCdPartRevision) return -1;
  if (revision <= 1) return kFirstLayoutSize;
  if (revision <= 7) return 1112;
  if (revision <= 9) return 1496;
  if (revision == 10) return 1784;
  if (revision == 11) return 1880;
  if (revision == 12) return kRev12Size;
  if (revision == 13) return 1944;
  if (revision == 14) return 2344;
  if (revision <= 16) return 2368;
  if (revision <= 18) return 2384;
  return kCdPartSize;
}

void CdPartRevDefaults(JsCdPart* r, int rev) {
  if (!r || rev >= kCdPartRevision) return;
  auto* b = reinterpret_cast<uint8_t*>(r);
  if (rev < 1) {
    std::memcpy(b + 1032, &kRev0Word1032, sizeof(kRev0Word1032));
    r->setting45 = 0;
    r->modBits = 0;
    r->lblMethod = 0;
    r->byte1101 = 0;
  }
  if (rev < 2) {
    r->idxViews = r->idxAsmReps = r->idxAttrib = r->idx956 = -1;
    r->setting1102 = 1;
    r->attrLevel = 1;
  }
  if (rev < 3) {
    Fill(r->nameCounters0 + 60, 60, 1);
    CdPartDraftingDefaults(r);
  }
  if (rev < 4) r->idxDmatGrp = -1;
  if (rev < 5) r->idxMtat = r->idxCgat = -1;
  if (rev < 6) r->autoMerge = 1;
  if (rev < 7) r->idxAssy = -1;
  if (rev < 8) {
    Fill(r->nameCounters1, 80, 1);
    r->idxHoles = r->idx988 = r->idx996 = -1;
  }
  if (rev < 9) r->idxPat = -1;
  if (rev < 10) JkDispBgGet(&r->dispBg);
  if (rev < 12) {
    r->idxCfgs = r->idx1880 = r->idx1884 = r->setting284 = r->idxEqns = r->idxAsmFtrs = -1;
    r->setting332 = -1;  // reset by every step up to revision 12
  }
  if (rev < 13) {
    r->idxPmiMgr = r->stateId = r->idxOwnerPart = r->idxActiveState = -1;
    r->idxStates = r->idxDefaultState = r->idxCfg = -1;
    r->nextStateId = 0;
  }
  if (rev < 14) {
    Fill(r->nameCounters2, 100, 1);
    r->idxAssy2 = -1;
  }
  if (rev < 15) r->idxAssyOwnAt = -1;
  if (rev < 16) r->unitMass = kDefaultMassUnit;
  if (rev < 17) r->idxCfgKeyItems = -1;
  if (rev < 18) r->idxExtra = -1;
}

int CdPartRevise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdPartRevise");
  try {
    const int rev = head->revision;
    if (rev >= kCdPartRevision) return 0;
    const int oldSize = std::max(head->size, 0);
    if (oldSize > 0 && !head->record) return DbErrLog(kDbErrNullArg, "CdPartRevise: no record");
    // A record is never read past what is stored, whatever its revision says.
    const int keep = rev <= 1 ? 0 : std::min(oldSize, CdPartRevSize(rev));
    void* fresh = nullptr;
    if (DbReviseBegin(head, keep, kCdPartSize, &fresh) != 0) return 1;
    auto* r = static_cast<JsCdPart*>(fresh);
    if (rev <= 1 && MoveFirstLayout(head, r) != 0) {
      OmMemFree(kCdPartSize, &fresh);
      return 1;
    }
    if (rev == 12 && keep < kRev12Size) r->idx1880 = r->idx1884 = r->setting284 = r->setting332 = -1;
    if (DbReviseEnd(head, oldSize, fresh, kCdPartSize, kCdPartRevision) != 0) return 1;
    CdPartRevDefaults(r, rev);
    for (JsOmName* n : {&r->name, &r->nameAlt, &r->nameThird})
      if (!OmNameEmpty(n) && head->bin) OmNameUpdate(head->bin, n);
    return 0;
  } catch (...) {
    return DbErrCaught("CdPartRevise");
  }
}

int CdPartStoredSize(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdPartStoredSize");
  const int n = CdPartRevSize(h->obj->revision);
  *size = n > 0 ? n : kCdPartSize;
  return 0;
}
