// View-type names, section-method groups and the type predicates.
#include "drawview/CdV3Names.h"

#include <cstdint>
#include <cstdio>

#include "access/CdObjVar.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "drawview/CdView3Var.h"
#include "drawview/JsView3.h"

namespace {

// One or two message numbers per view type 1 to 39 (0: none).
struct Name {
  int16_t first, second;
};
constexpr Name kNames[40] = {
    {0, 0},       {817, 0},     {818, 0},     {821, 0},     {1013, 0},    {1014, 0},    {819, 0},     {820, 0},
    {0, 0},       {0, 0},       {1196, 1197}, {1196, 1198}, {1196, 1199}, {1196, 1200}, {1195, 1197}, {1195, 1198},
    {1195, 1199}, {1195, 1200}, {1093, 0},    {766, 0},     {767, 0},     {1019, 0},    {1202, 0},    {1203, 0},
    {0, 0},       {1201, 0},    {1093, 234},  {1229, 0},    {1334, 0},    {1335, 0},    {1336, 0},    {1337, 0},
    {1338, 0},    {1339, 0},    {1340, 0},    {392, 1202},  {1093, 0},    {2043, 0},    {2023, 0},    {2723, 0},
};

const char* Msg(int n) { return JkMsg(JkDbMsgID(), n); }

}  // namespace

int CdV3PrintVuName(int type, char name[kCdV3NameBytes]) {
  if (!name) return DbErrLog(kDbErrNullArg, "CdV3PrintVuName");
  name[0] = 0;
  if (type < 1 || type > 39 || kNames[type].first == 0) return 0;
  const Name n = kNames[type];
  if (n.second == 0) {
    JkStrCpy(name, Msg(n.first), kCdV3NameBytes);
    return 0;
  }
  char two[80];
  std::snprintf(two, sizeof(two), "%s %s", Msg(n.first), Msg(n.second));
  JkStrCpy(name, two, kCdV3NameBytes);
  return 0;
}

int CdV3GetSectMeth(int method) {
  switch (method) {
    case 1:
    case 5:
    case 7:
    case 11: return 1;
    case 2:
    case 6:
    case 8:
    case 12: return 2;
    case 9:
    case 10:
    case 13:
    case 14: return 3;
    default: return 0;
  }
}

int CdV3IsDefn(JsObjHandle* view) {
  uint8_t type = 0;
  if (!view || CdObjVarGet(view, kCdV3VarType, &type) != 0) return 0;
  return CdView3TypeIsDependent(type);
}

int CdV3OldBrk(JsObjHandle* view) {
  uint8_t type = 0, kind = 0;
  if (!view || CdObjVarGet(view, kCdV3VarType, &type) != 0 || type != kCdV3TypeDetail) return 0;
  return CdObjVarGet(view, kCdV3VarBndKind, &kind) == 0 && kind == 4 ? 1 : 0;
}
