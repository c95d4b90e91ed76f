// The skip-to-feature table: built from the remembered part's history,
// cleared when a part stops being current, and the renaming of markers that
// name a removed feature.
#include "sheet/CdSkipToFtr.h"

#include <cstring>

#include "access/CdObjName.h"
#include "access/CdObjLink.h"
#include "access/CdObjVar.h"
#include "common/DbMsg.h"
#include "om/OmArray.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmIdxList.h"
#include "om/OmObj.h"
#include "part/CdPartHist.h"

JsRegenState gsRegenState = {nullptr, 0, -1};

namespace {

constexpr int kInitEntries = 8;
constexpr int kGrowBy = 8;
constexpr int kListArray = 2;
constexpr int kOmErrWalkLong = 108;
constexpr int kClsString = 3;    // a stored string
constexpr int kClsGroup = 126;   // a group of replacing objects
constexpr int kReplaceWord = 7;  // the feature record's eighth word

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

void CopyName(char out[32], const char* text) {
  std::memset(out, 0, 32);
  if (text) std::memcpy(out, text, strnlen(text, 31));
}

// *str := the stored string of a marker's name (the first entry of the
// index list its data names); 1 when it has none.
int NameString(int marker, int* str) {
  *str = -1;
  JsObjHandle h{marker, nullptr, 0}, data{-1, nullptr, 0};
  if (CdObjGetData(&h, &data) != 0 || data.idx < 1) return 1;
  return OmBinIdxListGet(Bin(), &data, 1, str) != 0 || *str < 1 ? 1 : 0;
}

int Append(int index, const char* name) {
  JsSkipToFtrEnt e{};
  e.index = index;
  CopyName(e.name, name);
  return JkListSet(gsRegenState.skipTbl, gsRegenState.skipTbl->count, &e) != 0 ? 1 : 0;
}

}  // namespace

int CdSkipToFtrTblClear(int part) {
  if (gsRegenState.skipBuilt) {
    JkListDel(&gsRegenState.skipTbl);
    gsRegenState.skipBuilt = 0;
  }
  gsRegenState.skipPart = part;
  return part;
}

int CdSkipToFtrName(int marker, char name[32]) {
  if (!name) return DbErrLog(kDbErrNullArg, "CdSkipToFtrName");
  std::memset(name, 0, 32);
  int str = -1;
  char* text = nullptr;
  if (NameString(marker, &str) != 0 || OmBinStringInqStringPtr(Bin(), str, &text) != 0 || !text || !*text) return 1;
  CopyName(name, text);
  return 0;
}

int CdSkipToFtrTblBuild(int stop) {
  if (gsRegenState.skipBuilt) return 0;
  JkListDel(&gsRegenState.skipTbl);
  if (JkListMk(kListArray, sizeof(JsSkipToFtrEnt), kInitEntries, kGrowBy, 0, &gsRegenState.skipTbl) != 0) return 1;
  gsRegenState.skipBuilt = 1;
  JsObjHandle part{gsRegenState.skipPart, nullptr, 0};
  int hist = -1;
  if (part.idx < 1 || CdPartHistIdx(&part, &hist) != 0 || hist < 1) return 0;
  int obj = -1;
  if (OmGrpFirst(hist, &obj) != 0) return 0;
  for (int n = 0; obj >= 1; ++n) {
    if (obj == stop) return 0;
    if (n >= kCdSkipToWalkMax) {
      OmErrStr(kOmErrWalkLong, "");
      return 0;
    }
    int kind = 0;
    char name[32];
    if (CdObjVarGetIdx(obj, kCdVarHistKind, &kind) == 0 && kind == kCdHistKindSkipTo &&
        CdSkipToFtrName(obj, name) == 0 && Append(obj, name) != 0)
      return 1;
    if (OmGrpNext3(obj, &obj) != 0) return 0;
  }
  return 0;
}

int CdSkipToFtrTblPush(int marker) {
  const int st = CdSkipToFtrTblBuild(marker);
  if (st != 0) return st;
  char name[32];
  if (CdSkipToFtrName(marker, name) != 0) return 0;
  return Append(marker, name);
}

int CdHistFtrRemovedRename(JsObjHandle* feature) {
  if (!feature) return DbErrLog(kDbErrNullArg, "CdHistFtrRemovedRename");
  char old[32];
  CopyName(old, CdObjNameIdx(feature->idx));
  if (!old[0] || OmUpdHandle(feature) != 0 || !feature->obj->record ||
      feature->obj->size < static_cast<int>((kReplaceWord + 1) * sizeof(int32_t)))
    return 0;
  int repl = static_cast<const int32_t*>(feature->obj->record)[kReplaceWord];
  if (repl >= 1 && OmBinObjClassIdx(Bin(), repl) == kClsGroup) repl = OmBinGrpGetFirst(Bin(), repl);
  if (repl < 1) return 0;
  char fresh[32];
  CopyName(fresh, CdObjNameIdx(repl));
  if (CdSkipToFtrTblBuild(-1) != 0) return 1;
  JsListObj* t = gsRegenState.skipTbl;
  for (int k = 0; t && k < t->count; ++k) {
    JsSkipToFtrEnt* e = nullptr;
    if (JkListGetPtr(t, k, &e) != 0 || !e) return 1;
    if (std::strncmp(e->name, old, sizeof(old)) != 0) continue;
    int str = -1;
    if (NameString(e->index, &str) != 0 || OmBinObjClassIdx(Bin(), str) != kClsString) return 1;
    if (OmDocStringMod(JgOm, Bin(), str, fresh) != 0) return 1;
    CopyName(e->name, fresh);
  }
  return 0;
}
