// Object variables: the reads and writes through method 27, their inactive,
// no-undo, index and list forms, and the small variable readers.
#include "access/CdObjVar.h"

#include <cstdint>

#include "access/CdObjLink.h"
#include "access/CdObjMsg.h"
#include "access/InactiveReadScope.h"
#include "access/UndoOffScope.h"
#include "common/DbMsg.h"
#include "om/OmMethods.h"

using namespace Halvern::Tarvo::Db;

namespace {
constexpr int kVarTol = 10;
constexpr int kVarAppVersion = 103;
constexpr int kVarSubPart = 180;

// Method 27 with the signed number in word 1 and the data in word 2.
int VarMsg(JsObjHandle* h, int32_t* code, const void* data) {
  JsObjMsg m;
  ObjMsgMake(&m, kOmMethodVar, code, data);
  return ObjMsgSend(h, &m);
}

}  // namespace

// The sign of the number carries the direction, so a negative number would
// turn a read into a write from the caller's output buffer (and a write into
// a read over the caller's value): both are refused before anything is sent.
int CdObjVarGet(JsObjHandle* h, int number, void* out) {
  try {
    if (!out) return DbErrLog(kDbErrNullArg, "CdObjVarGet");
    if (number < 0) return DbErrLog(kDbErrBadArg, "CdObjVarGet");
    int32_t code = -number;
    int st = VarMsg(h, &code, out);
    if (st != 0) return st;
    return code == 0 ? kCdObjVarNone : 0;
  } catch (...) {
    return DbErrCaught("CdObjVarGet");
  }
}

int CdObjVarIdxGet(JsObjHandle* h, int number, int* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdObjVarIdxGet");
  *out = -1;
  if (!h) return DbErrLog(kDbErrNullArg, "CdObjVarIdxGet");
  int32_t v = -1;
  if (CdObjVarGet(h, number, &v) != 0) return 1;
  *out = v;
  return 0;
}

int CdObjVarGetIdx(int index, int number, void* out) {
  if (index < 1) return DbErrLog(kDbErrBadArg, "CdObjVarGetIdx");
  JsObjHandle h{index, nullptr, 0};
  return CdObjVarGet(&h, number, out);
}

int CdObjVarGet_Inactive(JsObjHandle* h, int number, void* out) {
  try {
    if (!h) return DbErrLog(kDbErrNullArg, "CdObjVarGet_Inactive");
    if (h->idx < 1) return DbErrLog(kDbErrBadArg, "CdObjVarGet_Inactive");
    InactiveReadScope active(nullptr, h);
    return CdObjVarGet(h, number, out);
  } catch (...) {
    return DbErrCaught("CdObjVarGet_Inactive");
  }
}

int CdObjVarGetIdx_Inactive(int index, int number, void* out) {
  if (index < 1) return DbErrLog(kDbErrBadArg, "CdObjVarGetIdx_Inactive");
  JsObjHandle h{index, nullptr, 0};
  return CdObjVarGet_Inactive(&h, number, out);
}

int CdObjVarSet(JsObjHandle* h, int number, const void* value) {
  try {
    if (!value) return DbErrLog(kDbErrNullArg, "CdObjVarSet");
    if (number < 0) return DbErrLog(kDbErrBadArg, "CdObjVarSet");
    int32_t code = number;
    return VarMsg(h, &code, value);
  } catch (...) {
    return DbErrCaught("CdObjVarSet");
  }
}

int CdObjVarSet_NoUr(JsObjHandle* h, int number, const void* value) {
  try {
    UndoOffScope noUndo;
    return CdObjVarSet(h, number, value);
  } catch (...) {
    return DbErrCaught("CdObjVarSet_NoUr");
  }
}

int CdObjVarSetIdx(int index, int number, const void* value) {
  JsObjHandle h{index, nullptr, 0};
  return CdObjVarSet(&h, number, value);
}

int CdObjVarSetList(int count, const int* indices, int number, const void* value) {
  if (count < 1) return 0;
  if (!indices) return DbErrLog(kDbErrNullArg, "CdObjVarSetList");
  for (int i = 0; i < count; ++i) {
    if (CdObjVarSetIdx(indices[i], number, value) != 0) return 1;
  }
  return 0;
}

int CdObjSetTol(JsObjHandle* h, JsObjMsg* msg) {
  if (!msg) return DbErrLog(kDbErrNullArg, "CdObjSetTol");
  return CdObjVarSet(h, kVarTol, reinterpret_cast<const void*>(msg->arg1));
}

int CdObjSubPart(JsObjHandle* h) {
  uint8_t flag = 0;
  if (CdObjVarGet(h, kVarSubPart, &flag) != 0) return 0;
  return flag;
}

int CdObjSubPartIdx(int index) {
  JsObjHandle h{index, nullptr, 0};
  return CdObjSubPart(&h);
}

int CdObjAppVersion(JsObjHandle* h) {
  int32_t version = 0;
  if (CdObjVarGet(h, kVarAppVersion, &version) == 0 && version != 0) return version;
  JsObjHandle parent;
  if (CdObjGetPar(h, &parent) != 0 || parent.idx < 1) return 0;
  int32_t parentVersion = 0;
  if (CdObjVarGet(&parent, kVarAppVersion, &parentVersion) != 0) return 0;
  return parentVersion;
}
