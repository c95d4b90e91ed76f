// Names a 3D sketch gives: its new objects (a kind's prefix and the
// object-name counter) and its dimensions (the sketch's name, "d" and the
// dimension-name counter).
#include "classes/CdProf3Name.h"

#include <cstdio>
#include <cstring>

#include "access/CdObjNameSet.h"
#include "access/CdTargName.h"
#include "classes/CdProf3Int.h"
#include "om/OmGrp.h"
#include "om/OmName.h"
#include "settings/DbObjNames.h"

using namespace Halvern::Tarvo::Db::Prof3Int;

namespace {
constexpr int kNameCap = 32;
constexpr const char* kDimTag = "d";
}  // namespace

int CdProf3ObjName(JsObjHandle* sketch, int kind, char* name) {
  if (!name) return DbErrLog(kDbErrNullArg, "CdProf3ObjName");
  if (!Prof3Rec(sketch)) return 1;
  // The prefix table has 120 kinds here: any other kind would read past it.
  if (kind < 0 || kind > kCdPrf3ObjKindMax) return DbErrLog(kCdPrf3ErrKind, "CdProf3ObjName: object kind");
  if (JgFtrName[0] != '\0') {
    std::strncpy(name, JgFtrName, kNameCap - 1);
    name[kNameCap - 1] = '\0';
    JgFtrName[0] = '\0';
    return 0;
  }
  if (Touch3(sketch) != 0) return 1;
  R* r = Prof3Rec(sketch);
  if (!r) return 1;
  if (r->objNameCnt >= 1 && JgFtrRegen == 0 && OmBinGrpHasObj(Prof3Bin(), r->refGrp) == 0) r->objNameCnt = 0;
  std::snprintf(name, kNameCap, "%s%d", JgCdObjName[kind], r->objNameCnt);
  ++r->objNameCnt;
  return 0;
}

int CdProf3NameDim(JsObjHandle* sketch, JsObjHandle* dim) {
  if (!dim) return DbErrLog(kDbErrNullArg, "CdProf3NameDim");
  R* r = Prof3Rec(sketch);
  if (!r) return 1;
  if (r->dimNameCnt > 0 && OmBinGrpHasObj(Prof3Bin(), r->dimGrp) == 0) {
    if (Touch3(sketch) != 0 || !(r = Prof3Rec(sketch))) return 1;
    r->dimNameCnt = 0;
  }
  char base[kNameCap + 1] = {};
  std::strncpy(base, OmNameGet(&r->name), kNameCap);
  const int n = r->dimNameCnt;
  int st = CdObjSetGenName(dim, base, kDimTag, n);
  if (st != 0) return st;
  if ((st = Touch3(sketch)) != 0) return st;
  if (!(r = Prof3Rec(sketch))) return 1;
  r->dimNameCnt = n + 1;
  return 0;
}
