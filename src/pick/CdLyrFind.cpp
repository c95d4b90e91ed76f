// Finding layer objects by number and name, an object's layer object, and
// the description variable of one layer object.
#include "pick/CdLyrFind.h"

#include <cstdio>
#include <cstring>

#include "access/ActiveBinKeepScope.h"
#include "access/CdErr.h"
#include "access/CdNameValid.h"
#include "access/CdObjAttr.h"
#include "access/CdObjMsg.h"
#include "access/CdObjTrav.h"
#include "access/CdObjVar.h"
#include "access/CdTargSet.h"
#include "access/CdTargTrav.h"
#include "access/JsObjGenAt.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"
#include "pick/CdFilt.h"
#include "pick/CdObjFindName.h"

using Halvern::Tarvo::Db::ActiveBinKeepScope;
using Halvern::Tarvo::Db::ObjMsgMake;

namespace {
// Finds layer objects by sending a traversal message over the layers of the active target or of a
// given root and reading the result out of the record the message carries. The callbacks write an
// index into that record, and the public functions turn it into a handle with a null object
// pointer. Functions that walk the target hold an ActiveBinKeepScope before CdTargBin switches the
// bin, so the caller's bin comes back on return. Status 0 does not mean found: callers test for an
// index of at least 1.
constexpr int kLyrNameCap = 32;

// The walk's state: the number sought and the first layer object found, or
// with all set, every layer object by number.
struct LyrFind {
  int layer;
  int found;
  int* all;  // null, or 256 indices by number
};

// Answers -1 both when the attributes cannot be read and when they carry no layer, so the sign
// must be tested before the result serves as a table index.
int LyrNumber(JsObjHandle* h) {
  JsObjGenAt g{};
  g.dir = kJsObjGenAtRead;
  if (CdObjGenAt(h, 0, &g) != 0 || !g.validLayer) return -1;
  return g.layer;
}

int LyrFindCb(JsObjHandle* h, JsObjMsg* msg) {
  auto* f = reinterpret_cast<LyrFind*>(msg->arg1);
  if (!f) return 0;
  if (f->all) {
    const int n = LyrNumber(h);
    // An entry below 1 counts as free, so with layer objects 40 and 57 both numbered 3, all[3]
    // goes from -1 to 40 and the second is passed over.
    if (n >= 0 && n < kCdLayerMax && f->all[n] < 1) f->all[n] = h->idx;
    return 0;
  }
  if (f->found < 1 && LyrNumber(h) == f->layer) f->found = h->idx;
  return 0;
}

// Walks the target's layers with f (the bin is the caller's scope's).
int WalkTarget(LyrFind* f) {
  if (CdTargBin() != 0) return 1;
  JsObjMsg m;
  ObjMsgMake(&m, kOmMethodTrav, f, reinterpret_cast<const void*>(&LyrFindCb));
  CdTargTravLyr(&m, 0);
  return 0;
}
}  // namespace

int CdLyrGetById(int layer, JsObjHandle* out) {
  if (out) *out = JsObjHandle{-1, nullptr, 0};
  try {
    ActiveBinKeepScope keep;
    LyrFind f{layer, -1, nullptr};
    if (WalkTarget(&f) != 0) return 1;
    if (out && f.found >= 1) out->idx = f.found;
    return 0;
  } catch (...) {
    return DbErrCaught("CdLyrGetById");
  }
}

int CdLyrGetByIdInObj(JsObjHandle* root, int id, JsObjHandle* handle) {
  if (!handle) return DbErrLog(kDbErrNullArg, "CdLyrGetByIdInObj");
  *handle = JsObjHandle{-1, nullptr, 0};
  try {
    // A null root counts as nothing found, not as an error; the walk starts at the root, so the
    // active bin is not switched here.
    if (!root) return 0;
    LyrFind f{id, -1, nullptr};
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodTrav, &f, reinterpret_cast<const void*>(&LyrFindCb));
    CdObjTravLyr(root, &m);
    if (f.found >= 1) handle->idx = f.found;
    return 0;
  } catch (...) {
    return DbErrCaught("CdLyrGetByIdInObj");
  }
}

int CdLyrGetByName(const char* name, JsObjHandle* handle) {
  if (handle) *handle = JsObjHandle{-1, nullptr, 0};
  if (!name || !handle) return DbErrLog(kDbErrNullArg, "CdLyrGetByName");
  try {
    char text[kLyrNameCap] = {};
    // Cuts the copy to 31 characters and the end mark, so a longer name is checked and sought by
    // its first 31.
    std::snprintf(text, sizeof text, "%s", name);
    if (CdNameIsOkUtil(text, kLyrNameCap, -2) != 1) return 1;
    ActiveBinKeepScope keep;
    if (CdTargBin() != 0) return 1;
    JsObjFilt filt{};
    filt.codes[0] = 13;
    std::snprintf(filt.name, sizeof filt.name, "%s", text);
    // Starts below 1, so a walk without a match fails the index test after it.
    filt.found = -1;
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodTrav, &filt, reinterpret_cast<const void*>(&CdObjFindFirstCb));
    CdTargTravLyr(&m, 0);
    if (filt.found >= 1) handle->idx = filt.found;
    return 0;
  } catch (...) {
    return DbErrCaught("CdLyrGetByName");
  }
}

int CdLayerSearch(const char* name, int* id) {
  try {
    if (!name || !id || !name[0]) return 1;
    JsObjHandle h{-1, nullptr, 0};
    if (CdLyrGetByName(name, &h) != 0 || h.idx < 1) return 1;
    // CdLyrGetByName has already put the earlier bin back, so the target's bin is made active
    // again before the number is read.
    ActiveBinKeepScope keep;
    if (CdTargBin() != 0) return 1;
    const int n = LyrNumber(&h);
    if (n < 0) return 1;
    *id = n;
    return 0;
  } catch (...) {
    return DbErrCaught("CdLayerSearch");
  }
}

int CdLayerExists(int id) {
  JsObjHandle h{-1, nullptr, 0};
  return CdLyrGetById(id, &h) == 0 && h.idx >= 1 ? 1 : 0;
}

int CdLyrGet(JsObjHandle* obj, JsObjHandle* handle) {
  if (handle) *handle = JsObjHandle{-1, nullptr, 0};
  if (!obj || !handle) return DbErrLog(kDbErrNullArg, "CdLyrGet");
  try {
    if (OmUpdHandleErr(obj) != 0) return 1;
    if (obj->obj->classId == kCdClsLayer) {
      *handle = JsObjHandle{obj->idx, nullptr, 0};
      return 0;
    }
    const int n = LyrNumber(obj);
    JsObjHandle found{-1, nullptr, 0};
    if (n >= 0 && CdLyrGetById(n, &found) == 0 && found.idx >= 1) {
      *handle = found;
      return 0;
    }
    CdErrObjName(kDbErrNoLayer, obj);
    return 1;
  } catch (...) {
    return DbErrCaught("CdLyrGet");
  }
}

int CdLyrNameGet(JsObjHandle* layerObj, char* name) {
  if (!layerObj || !name) return DbErrLog(kDbErrNullArg, "CdLyrNameGet");
  JsLyrInfo info{};
  info.mask = kCdLyrInfoName;
  if (CdObjVarGet(layerObj, kCdLyrInfoVar, &info) != 0) return 1;
  // Copies the whole field, not just up to the end mark, so name must have room for 32 bytes.
  std::memcpy(name, info.name, sizeof info.name);
  return 0;
}

int CdLyrInforGet(JsObjHandle* layerObj, JsLyrInfo* info) {
  if (!layerObj || !info) return DbErrLog(kDbErrNullArg, "CdLyrInforGet");
  return CdObjVarGet(layerObj, kCdLyrInfoVar, info) != 0 ? 1 : 0;
}

int CdLyrInforSet(JsObjHandle* layerObj, JsLyrInfo* info) {
  if (!layerObj || !info) return DbErrLog(kDbErrNullArg, "CdLyrInforSet");
  return CdObjVarSet(layerObj, kCdLyrInfoVar, info) != 0 ? 1 : 0;
}

int CdLyrDelete(int index) {
  if (!JgOm || !JgOm->activeBin) return DbErrLog(kDbErrBadArg, "CdLyrDelete");
  JsObjHandle h{index, nullptr, 0};
  return OmDocObjDel(JgOm, JgOm->activeBin, &h);
}

int CdObjLyrIdGet(JsObjHandle* obj, int* id) {
  if (!obj || !id) return DbErrLog(kDbErrNullArg, "CdObjLyrIdGet");
  // Passed to *id whatever the status, so it starts at 0.
  uint8_t layer = 0;
  const int st = CdObjGetLyrId(obj, &layer);
  *id = layer;
  return st;
}

int CdLyrObjAll(int* table) {
  if (!table) return DbErrLog(kDbErrNullArg, "CdLyrObjAll");
  // Filled before the bin is reached, so the table holds only -1 when the target is not available.
  for (int i = 0; i < kCdLayerMax; ++i) table[i] = -1;
  try {
    ActiveBinKeepScope keep;
    LyrFind f{-1, -1, table};
    return WalkTarget(&f);
  } catch (...) {
    return DbErrCaught("CdLyrObjAll");
  }
}

int CdTargLyrNum(int* id) {
  if (!id) return DbErrLog(kDbErrNullArg, "CdTargLyrNum");
  int table[kCdLayerMax];
  if (CdLyrObjAll(table) != 0) return 1;
  // With layers 0, 1 and 3 in use, table[2] is still -1 and *id becomes 2. When no entry is free
  // the answer is 0 all the same, so a caller that must tell sets *id beforehand.
  for (int i = 0; i < kCdLayerMax; ++i)
    if (table[i] < 1) {
      *id = i;
      return 0;
    }
  return 0;
}
