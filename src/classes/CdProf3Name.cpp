// Names a 3D sketch gives: its new objects (a kind's prefix and the
// object-name counter) and its dimensions (the sketch's name, "d" and the
// dimension-name counter).
#include "classes/CdProf3Name.h"

#include <cstdio>
#include <cstring>

#include "access/CdObjNameSet.h"
#include "access/CdTargName.h"
#include "classes/CdProf3Int.h"
#include "classes/CdSketchMsg.h"
#include "om/OmGrp.h"
#include "om/OmName.h"
#include "settings/DbObjNames.h"

using namespace Halvern::Tarvo::Db::Prof3Int;
namespace SketchMsg = Halvern::Tarvo::Db::SketchMsg;

namespace {
constexpr int kNameCap = 32;
constexpr const char* kDimTag = "d";
}  // namespace

int CdProf3ObjName(JsObjHandle* sketch, int kind, char* name) {
  return SketchMsg::ObjName<R, Prof3Rec, &R::objNameCnt, Touch3>(sketch, kind, name, "CdProf3ObjName");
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
