// Names a 3D sketch gives: its new objects (a kind's prefix and the
// object-name counter) and its dimensions (the sketch's name, "d" and the
// dimension-name counter).
#include "sketch/CdProf3Name.h"

#include <cstdio>
#include <cstring>

#include "access/CdObjNameSet.h"
#include "access/CdTargName.h"
#include "sketch/CdProf3Int.h"
#include "sketch/CdSketchMsg.h"
#include "om/OmGrp.h"
#include "om/OmName.h"
#include "settings/DbObjNames.h"

using namespace Halvern::Tarvo::Db::Prof3Int;
namespace SketchMsg = Halvern::Tarvo::Db::SketchMsg;

namespace {
// No dimension is left in the sketch's dimension group.
bool NoDims(const R& r) { return OmBinGrpHasObj(Prof3Bin(), r.dimGrp) == 0; }
}  // namespace

int CdProf3ObjName(JsObjHandle* sketch, int kind, char* name) {
  return SketchMsg::ObjName<R, Prof3Rec, &R::objNameCnt, Touch3>(sketch, kind, name, "CdProf3ObjName");
}

int CdProf3NameDim(JsObjHandle* sketch, JsObjHandle* dim) {
  return SketchMsg::NameDim<R, Prof3Rec, Touch3, NoDims>(sketch, dim, "CdProf3NameDim");
}
