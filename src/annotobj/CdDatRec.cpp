// The datum record's older layouts and sizes, the dimension-type tables the
// datums read, and the group walks the datum operations share.
#include <cstring>

#include "annotobj/CdDatInt.h"
#include "common/DbClasses.h"
#include "core/JkMem.h"
#include "dimeval/JsDimAttr.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"

namespace Halvern::Tarvo::Db::DatInt {

namespace {

// Where the type of a dimension lies in its record, by stored revision.
int DimTypeOffset(int revision) {
  if (revision >= 10) return 196;
  if (revision >= 7) return 192;
  if (revision >= 5) return 124;
  return 144;
}

template <class T>
T At(const uint8_t* p, int off) {
  T v{};
  std::memcpy(&v, p + off, sizeof(T));
  return v;
}

}  // namespace

JsObjBin* DatBin() { return JgOm ? JgOm->activeBin : nullptr; }

int DatTouch(JsObjHandle* h) { return OmDocObjTouch(JgOm, DatBin(), h); }

int DatStoredSize(int revision) {
  if (revision <= 1) return kCdDatSizeRev1;
  if (revision <= 3) return kCdDatSizeRev3;
  if (revision == 4) return kCdDatSizeRev4;
  return kCdDatSize;
}

JsWireAt DatWireAtNew(bool hidden) {
  JsWireAt at{};
  at.color = static_cast<uint8_t>(JgCdDimAttr.txtColor & 0xFF);
  at.width = 1;
  at.last = hidden ? kDatHidden : 0;
  return at;
}

void DatReviseFill(int revision, const uint8_t* old, JsCdDat* r) {
  if (revision >= 5) {
    // The stored record of revision 5 is already the current layout.
    std::memcpy(r, old, kCdDatSize);
    return;
  }
  if (revision <= 1) {
    r->param[0] = At<double>(old, 0);
    r->param[1] = At<double>(old, 8);
    r->param[2] = At<double>(old, 16);
    r->value[0] = At<double>(old, 24);
    r->extLines1 = At<int32_t>(old, 40);
    r->extLines2 = At<int32_t>(old, 44);
    r->dim = -1;
    r->points = revision == 1 ? At<int32_t>(old, 48) : -1;
    r->disp = -1;
    r->flags[0] = old[56];
    r->flags[1] = old[57];
    r->at = DatWireAtNew(false);
    r->at.last = 0;
  } else {
    std::memcpy(&r->at, old, sizeof(r->at));
    const bool rev4 = revision == 4;
    const int reals = rev4 ? 8 : 5;  // parameter 1 onwards
    std::memcpy(r->param, old + 8, static_cast<size_t>(reals) * sizeof(double));
    const int words = rev4 ? 7 : 6;  // extension lines 1 onwards
    std::memcpy(&r->extLines1, old + (rev4 ? 72 : 48), static_cast<size_t>(words) * sizeof(int32_t));
    const int flagsAt = rev4 ? 104 : 76;
    r->flags[0] = old[flagsAt];
    r->flags[1] = old[flagsAt + 1];
    r->oldFlag = old[flagsAt + 2];
  }
  r->flags[2] = 0;
}

bool DatDimType(int dim, int32_t* type) {
  *type = 0;
  if (dim < 1) return false;
  JsObjHandle h{dim, nullptr, 0};
  if (OmBinObjGet(DatBin(), dim, &h) != 0 || !h.obj || h.obj->classId != kCdClsDim || !h.obj->record) return false;
  const int off = DimTypeOffset(h.obj->revision);
  if (h.obj->size < off + 2) return false;
  *type = At<int16_t>(static_cast<const uint8_t*>(h.obj->record), off);
  return true;
}

int DatExpectedPoints(int type) {
  switch (type) {
    case 1:
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
    case 9:
    case 10:
    case 11:
    case 13:
    case 14:
    case 15:
    case 18:
    case 19: return 4;
    case 17:
    case 21: return 6;
    case 25:
    case 27:
    case 28:
    case 29:
    case 52:
    case 56:
    case 74:
    case 90: return 5;
    case 48: return 8;
    case 60:
    case 87: return 3;
    default: return 0;
  }
}

bool DatTypeHasPoints(int type) {
  if (type >= 48 && type <= 63) return true;
  if (type == 74 || type == -3 || type == 90 || type == 87) return true;
  if (type >= 1 && type <= 25) return type % 4 != 0;
  return type >= 26 && type <= 29;
}

bool DatMemberAttrType(int type) {
  switch (type) {
    case 2:
    case 3:
    case 4:
    case 6:
    case 7:
    case 8:
    case 10:
    case 11:
    case 12:
    case 14:
    case 15:
    case 16:
    case 18:
    case 19:
    case 20:
    case 26:
    case 88:
    case 91: return true;
    default: return false;
  }
}

bool DatGroupMembers(JsObjBin* bin, int group, std::vector<int>* out) {
  out->clear();
  if (group < 1) return true;
  int n = 0;
  int* list = nullptr;
  if (OmDocGrpList(JgOm, bin, group, &n, &list) != 0) return false;
  for (int i = 0; i < n; ++i)
    if (OmBinObjClassIdx(bin, list[i]) != kOmClassHead) out->push_back(list[i]);
  JkMemFree(&list);
  return true;
}

bool DatFirst(JsObjBin* bin, int group, JsObjHandle* h, bool report, bool* unread) {
  std::vector<int> members;
  if (!DatGroupMembers(bin, group, &members)) {
    if (unread) *unread = true;
    return false;
  }
  if (members.empty()) return false;
  *h = JsObjHandle{members[0], nullptr, 0};
  if (OmBinObjGet(bin, members[0], h) != 0 || !h->obj) return false;
  const int wrong = report ? OmBinObjClassErr(bin, h, kCdClsDimDat) : (OmBinObjClass(bin, h) != kCdClsDimDat);
  return wrong == 0 && h->obj->record && h->obj->size >= kCdDatSize;
}

}  // namespace Halvern::Tarvo::Db::DatInt
