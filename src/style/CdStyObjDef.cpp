// The style types of drawing objects, their default styles, marking and
// naming styles, and the styles of a kind in name order.
#include <cstring>
#include <string>

#include "core/JkStr.h"
#include "style/CdStyByType.h"
#include "style/CdStyFamily.h"
#include "style/CdStyQuery.h"

namespace {
constexpr int kClassStd = 14, kClassDim = 77, kClassTbl = 144, kClassView = 87, kClassPoint = 65, kClassLine = 58,
              kClassText = 76, kClassHatch = 111, kClassBrk = 182, kClassSym = 123;

bool InStyles(int id) { return id >= 1 && id <= kStyRecMax; }
bool PointOrLine(int type) { return type == kStyPoint || type == kStyLine; }
// The classes whose subtypes choose the style type.
bool HasSubtypes(int cls) { return cls == kClassDim || cls == kClassTbl || cls == kClassView || cls == kClassSym; }

// The styles of type code type in name order (the list operations' shared
// body).
int List(int type, int* count, int* ids, char** names) {
  if (count) *count = 0;
  if (names) *names = nullptr;
  if (type == kStyNoType || !count || !ids || !names) return 1;
  return CdStyWithArray(YgStyMgr, type, [&](auto* array) { return CdStyListSorted(array, count, ids, names); });
}
}  // namespace

int CdStyTypeOfObj(int cls, int subtype) {
  switch (cls) {
    case kClassDim:
      if (subtype >= 0 && subtype <= 12) return subtype + 2;
      return subtype == 14 ? kStyIntSec : kStyNoType;
    case kClassTbl: {
      constexpr int kTbl[8] = {kStyTblUsr, kStyTblBom, kStyTblHole,  kStyTblEdm,
                               kStyNoType, kStyNoType, kStyTblWdSeg, kStyTblWeld};
      return subtype >= 0 && subtype < 8 ? kTbl[subtype] : kStyNoType;
    }
    case kClassView: {
      constexpr int kView[10] = {kStyNoType, kStyBasVu,  kStyPrjVu, kStyAuxVu, kStySecVu,
                                 kStyDetVu,  kStyNoType, kStyAuxVu, kStySecVu, kStyDetVu};
      return subtype >= 0 && subtype < 10 ? kView[subtype] : kStyNoType;
    }
    case kClassPoint: return kStyPoint;
    case kClassLine: return kStyLine;
    case kClassText: return kStyText;
    case kClassHatch: return kStyHat;
    case kClassBrk: return kStyBrkVu;
    case kClassSym: {
      constexpr int kSym[7] = {kStyNoType, kStySurF, kStyWeld, kStyNoType, kStyNoType, kStyCatpl, kStyEndTt};
      return subtype >= 0 && subtype < 7 ? kSym[subtype] : kStyNoType;
    }
    default: return kStyNoType;
  }
}

int CdStyleGetDefault(int cls, int subtype, int* id) {
  const int type = CdStyTypeOfObj(cls, subtype);
  if (type == kStyNoType || !id) return 1;
  const int d = YgStyMgr.defStyle[type - 2];
  *id = d > 0 || PointOrLine(type) ? d : CdStyStdRef(type);
  return 0;
}

int CdStyleOfActStdGet(int cls, int subtype) {
  const int type = CdStyTypeOfObj(cls, subtype);
  if (type == kStyNoType) return -1;
  return PointOrLine(type) ? YgStyMgr.defStyle[type - 2] : CdStyStdRef(type);
}

namespace {
// Copies the name of style id of type code type (when its slot is used).
void CopyName(int type, int id, char* name, int size) {
  const CdStySlots slots(YgStyMgr, type);
  const int slot = slots.usedSlot(id);
  if (slot >= 0) JkStrCpy(name, std::string(slots.name(slot), strnlen(slots.name(slot), 256)).c_str(), size);
}

// Sets state bit 0 of style id of type code type when its slot is used.
void MarkUsed(int type, int id) {
  const CdStySlots slots(YgStyMgr, type);
  const int slot = slots.usedSlot(id);
  if (slot >= 0) slots.state(slot) |= kStyUsed;
}
}  // namespace

int CdStyleSetDefault(int cls, int subtype, int id) {
  if (id < 0 || id > kStyRecMax) return 0;
  const int type = CdStyTypeOfObj(cls, subtype);
  if (type == kStyNoType) return 1;
  if (PointOrLine(type) && id < 1) return 0;
  YgStyMgr.defStyle[type - 2] = id;
  if (id >= 1) MarkUsed(type, id);
  return 0;
}

int CdStyleSetAsUsed(int cls, int subtype, int id) {
  if (!InStyles(id)) return 0;
  const int type = CdStyTypeOfObj(cls, subtype);
  if (type == kStyNoType) return HasSubtypes(cls) ? 1 : 0;
  MarkUsed(type, id);
  return 0;
}

int CdStyleGetName(int cls, int subtype, int id, char* name, int size) {
  if (id > kStyRecMax || !name || size < 1) return 0;
  name[0] = 0;
  if (cls == kClassStd) {
    CopyName(kStyStd, id == 0 ? YgStyMgr.activeStd : id, name, size);
    return 0;
  }
  if (cls != kClassDim && cls != kClassTbl && cls != kClassView && cls != kClassBrk && cls != kClassSym) return 0;
  const int type = CdStyTypeOfObj(cls, subtype);
  if (type == kStyNoType) return cls == kClassSym ? 0 : 1;
  CopyName(type, id == 0 ? CdStyStdRef(type) : id, name, size);
  return 0;
}

int CdDimTypGetStyList(int index, int* count, int* ids, char** names) {
  const int type = index == 13 ? kStyNoType : CdStyTypeOfObj(kClassDim, index);
  return List(type, count, ids, names);
}

int CdV3StyListGet(int kind, int* count, int* ids, char** names) {
  return List(CdStyTypeOfObj(kClassView, kind), count, ids, names);
}

int CdSymTypGetStyList(int kind, int* count, int* ids, char** names) {
  return List(CdStyTypeOfObj(kClassSym, kind), count, ids, names);
}

int CdTblTypGetStyList(int kind, int* count, int* ids, char** names) {
  return List(CdStyTypeOfObj(kClassTbl, kind), count, ids, names);
}

int CdObjGetStyList(int cls, int* count, int* ids, char** names) {
  const bool served = cls == kClassPoint || cls == kClassLine || cls == kClassText || cls == kClassHatch;
  return List(served ? CdStyTypeOfObj(cls, 0) : kStyNoType, count, ids, names);
}

int CdBrkGetStyList(int* count, int* ids, char** names) { return List(kStyBrkVu, count, ids, names); }
