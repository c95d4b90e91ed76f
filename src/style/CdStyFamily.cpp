// The operations of the style manager on the records of any style type,
// instantiated for every record structure.
#include "style/CdStyFamily.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "core/JkTime.h"
#include "style/CdStyId.h"
#include "style/CdStySlots.h"

namespace {

// Brings style records into YgStyMgr from another manager, from a record the caller filled, or
// from a file being read. Merging, importing and slot initialising look for the style by name
// first and settle the id after that, so an id can change on the way. The old-to-new link is then
// left in idMaps, in names or in the rewritten reference, for redirecting what pointed at the old
// id. The rule behind the indexing is that the style with id n sits in slot n - 1 and that an ID
// below 1 marks a free slot.
constexpr int kNameSize = 256;

int IdRange(const char* op, int type, int id) {
  const std::string d = std::string(op) + ": type " + std::to_string(type) + ", id " + std::to_string(id);
  return DbErrLog(kDbErrStyIdRange, d.c_str());
}

// Id 1 reaches slot 0 and id 128 slot 127; 0 and 129 fail here, before they can index an array.
bool InStyles(int id) { return id >= 1 && id <= kStyRecMax; }

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

template <class R>
int CdStyKeepOnReplace(int keep, R& rec, const R& old) {
  rec.Default = keep ? old.Default : 0;
  // Not every record structure has a Ref_Num; the constexpr test drops the statement for those
  // without one, which would otherwise not compile.
  if constexpr (kStyHasRefNum<R>) rec.Ref_Num = keep ? old.Ref_Num : 0;
  rec.Create_Time = keep ? old.Create_Time : JkTime();
  // Without keep, state and replaced stay as the caller set them, which lets CdStyStoreRead leave
  // its load flag in a new style.
  if (keep) {
    rec.state = old.state;
    rec.replaced = kStyReplaced;
  }
  return 0;
}

template <class R>
int CdStyMergeSlot(const R* src, R* dst, int slot, int refIdx, int type, CdStyIdMap* idMaps) {
  if (!src || !dst) return DbErrLog(kDbErrNullArg, "CdStyMergeSlot");
  if (slot < 0 || slot >= kStyRecMax) return IdRange("CdStyMergeSlot", type, slot + 1);
  const R& rec = src[slot];
  if (rec.ID < 1) return 0;
  const CdStyExistsFn exists = CdStyExistsOf(type);
  if (!exists) return DbErrLog(kDbErrBadArg, "CdStyMergeSlot: a type without a find operation");
  const bool mapped = refIdx >= 0 && refIdx < kStyRefUsed && idMaps;
  // The name decides before the id does. If source id 5 has a name that YgStyMgr holds under id 9,
  // slot 8 is marked, the map gets 5 to 9, and the two records may differ in their other fields.
  const int e = exists(rec.Style_Name, 0, YgStyMgr);
  if (e > 0) {
    if (!InStyles(e)) return IdRange("CdStyMergeSlot", type, e);
    dst[e - 1].state |= kStyLibrary;
    if (mapped) idMaps[refIdx][rec.ID] = e;
    return 0;
  }
  // The record copied is the one whose id the slot carries.
  if (!InStyles(rec.ID) || src[rec.ID - 1].ID < 1) return IdRange("CdStyMergeSlot", type, rec.ID);
  const R& from = src[rec.ID - 1];
  int id = from.ID;
  // The source's id is taken over when it is free. If id 5 is in use under another name,
  // CdStyGenId changes id, say to 12, and the copy goes to slot 11 with 5 mapped to 12. It
  // searches YgStyMgr, so dst has to be that manager's array.
  if (dst[id - 1].ID >= 1 && CdStyGenId(type, id, YgStyMgr) != 0) return 1;
  if (JkMemCpy(&dst[id - 1], sizeof(R), &from, sizeof(R)) != 0) return 1;
  R& copy = dst[id - 1];
  if constexpr (kStyHasRefNum<R>) copy.Ref_Num = 0;
  const int srcId = copy.ID;
  // The copy still carries the source's ID; unless it is rewritten, slot and ID disagree after a
  // move.
  copy.ID = id;
  if (mapped) idMaps[refIdx][srcId] = id;
  return 0;
}

template <class R>
int CdStyImportStdRef(YsStdStyMgr& srcMgr, const R* srcArr, R* dst, int stdId, int refIdx, int type, int overwrite) {
  if (!srcArr || !dst) return DbErrLog(kDbErrNullArg, "CdStyImportStdRef");
  const CdStyExistsFn exists = CdStyExistsOf(type);
  if (!exists) return DbErrLog(kDbErrBadArg, "CdStyImportStdRef: a type without a find operation");
  if (stdId < 1 || stdId > kStyStdMax || refIdx < 0 || refIdx >= kStyRefUsed)
    return DbErrLog(kDbErrBadArg, "CdStyImportStdRef: a standard or reference index out of range");
  // Refers into srcMgr, so the assignment at the end changes the source manager's own standard.
  // From then on the number is an id of YgStyMgr and no longer indexes srcArr.
  int32_t& ref = srcMgr.std[stdId - 1].refs[refIdx];
  if (ref == 0) return 0;
  if (!InStyles(ref) || srcArr[ref - 1].ID < 1) return IdRange("CdStyImportStdRef", type, ref);
  const R& from = srcArr[ref - 1];
  int e = exists(from.Style_Name, 0, YgStyMgr);
  if (e > 0 && !InStyles(e)) return IdRange("CdStyImportStdRef", type, e);
  if (e < 1) {
    int id = 0;
    if (CdStyGenId(type, id, YgStyMgr) != 0) return 1;
    if (JkMemCpy(&dst[id - 1], sizeof(R), &from, sizeof(R)) != 0) return 1;
    dst[id - 1].ID = id;
    if constexpr (kStyHasRefNum<R>) dst[id - 1].Ref_Num = 0;
    e = id;
  } else if (overwrite) {
    R& to = dst[e - 1];
    char name[kNameSize];
    std::memcpy(name, to.Style_Name, sizeof name);
    // The whole record is copied over and the fields that belong to the existing style are put
    // back one by one. A new field that must survive an overwrite has to be restored here as well.
    const R kept = to;
    if (JkMemCpy(&to, sizeof(R), &from, sizeof(R)) != 0) return 1;
    to.ID = e;
    std::memcpy(to.Style_Name, name, sizeof name);
    if constexpr (kStyHasRefNum<R>) to.Ref_Num = kept.Ref_Num;
    to.Create_Time = kept.Create_Time;
    to.Default = kept.Default;
    to.state = kept.state;
  }
  ref = e;
  return 0;
}

template <class R>
int CdStyInitSlot(const char* name, R* dst, R& rec, int refIdx, int makeDefault, CdStyExistsFn find) {
  if (!name || !dst || !find) return -1;
  if (makeDefault && (refIdx < 0 || refIdx >= 64)) return -1;
  JkStrCpy(rec.Style_Name, name, kNameSize);
  rec.Create_Time = JkTime();
  rec.state = kStyUsed;
  // Precedes the range check because a match replaces rec.ID: only the id finally used has to lie
  // in 1 to 128.
  const int e = find(rec.Style_Name, 0, YgStyMgr);
  if (e > 0) {
    rec.state |= kStyLibrary;
    rec.ID = e;
  }
  if (!InStyles(rec.ID)) return -1;
  if (JkMemCpy(&dst[rec.ID - 1], sizeof(R), &rec, sizeof(R)) != 0) return -1;
  if (makeDefault) YgStyMgr.defStyle[refIdx] = rec.ID;
  return rec.ID;
}

template <class R>
int CdStyStoreRead(R& rec, int type, int withIds, int& counter, CdStyNameMap& names, int* answer, int nameMsg) {
  R* arr = CdStyArray<R>(YgStyMgr, type);
  const CdStyExistsFn exists = CdStyExistsOf(type);
  if (!arr || !exists) return DbErrLog(kDbErrBadArg, "CdStyStoreRead: a type of another record");
  rec.state = YgStyLoadInLocalFlg;
  // Taken before the name can be changed by a message text or a unique ending, since later lookups
  // use the name in the file. The length is bounded in case the field has no terminator.
  const std::string read(rec.Style_Name, strnlen(rec.Style_Name, kNameSize));
  if (withIds) {
    if (!InStyles(rec.ID)) return IdRange("CdStyStoreRead", type, rec.ID);
    names.emplace(read, rec.ID);
    arr[rec.ID - 1] = rec;
    return 0;
  }
  if (counter >= 1) {
    if (!InStyles(counter)) return IdRange("CdStyStoreRead", type, counter);
    // A counter of 5 stores id 5 in slot 4 and leaves 6 for the next record. Storing id 128 leaves
    // 129, which the next call rejects.
    rec.ID = counter++;
    if constexpr (kStyHasRefNum<R>) rec.Ref_Num = 0;
    names.emplace(read, rec.ID);
    if (nameMsg > 0) {
      const char* text = JkMsg(JkDbMsgID(), nameMsg);
      if (text && *text) JkStrCpy(rec.Style_Name, text, kNameSize);
    }
    arr[rec.ID - 1] = rec;
    return 0;
  }
  const int e = exists(read.c_str(), 0, YgStyMgr);
  if (e > 0 && !InStyles(e)) return IdRange("CdStyStoreRead", type, e);
  const int mode = CdStyClashAnswer(e, answer);
  if (mode < 0) return -1;
  // Mode 1 keeps both styles, so the read one is treated like a new one; any other answer for an
  // existing name reuses that style's id and slot.
  if (e == 0 || mode == 1) {
    int id = 0;
    if (CdStyGenId(type, id, YgStyMgr) != 0) return 1;
    rec.ID = id;
    names.emplace(read, id);
    CdStyleNameAutoExt(rec.Style_Name, exists);
  } else {
    rec.ID = e;
    names.emplace(read, e);
  }
  // Must run before the slot is overwritten, as it reads the old record there. Only mode 2 on an
  // existing style carries its bookkeeping over, and its old state then replaces the load flag set
  // above.
  CdStyKeepOnReplace(e > 0 && mode == 2, rec, arr[rec.ID - 1]);
  arr[rec.ID - 1] = rec;
  return 0;
}

template <class R>
bool CdStyNameBefore(const R& a, const R& b) {
  const size_t na = strnlen(a.Style_Name, kNameSize);
  const size_t nb = strnlen(b.Style_Name, kNameSize);
  for (size_t i = 0; i < na && i < nb; ++i) {
    const char ca = AsciiLower(a.Style_Name[i]);
    const char cb = AsciiLower(b.Style_Name[i]);
    // Compared as unsigned so that bytes above 127 sort after the ASCII letters whether or not
    // char is signed.
    if (ca != cb) return static_cast<unsigned char>(ca) < static_cast<unsigned char>(cb);
  }
  // With one name a prefix of the other, the shorter comes first: "iso" before "ISO 2". Names
  // equal but for case are before each other in neither direction, and the stable sort leaves them
  // in slot order.
  return na < nb;
}

template <class R>
int CdStyListSorted(const R* array, int* count, int* ids, char** names) {
  // The outputs are reset before the arguments are checked and set again only at the very end, so
  // a failed call leaves count 0 and a null block.
  if (count) *count = 0;
  if (names) *names = nullptr;
  if (!array || !count || !ids || !names) return DbErrLog(kDbErrNullArg, "CdStyListSorted");
  try {
    std::vector<const R*> used;
    for (int slot = 0; slot < kStyRecMax; ++slot)
      if (array[slot].ID > 0) used.push_back(&array[slot]);
    if (used.empty()) return 1;
    char* block = nullptr;
    if (JkMemAlloc(used.size() * kNameSize, &block) != 0 || !block) return 1;
    std::stable_sort(used.begin(), used.end(), [](const R* a, const R* b) { return CdStyNameBefore(*a, *b); });
    for (size_t i = 0; i < used.size(); ++i) {
      ids[i] = used[i]->ID;
      char* to = block + i * kNameSize;
      // At most 255 characters are copied into a zeroed cell, so each name ends in a null even if
      // its field does not. The third name starts at byte 512.
      std::memset(to, 0, kNameSize);
      std::memcpy(to, used[i]->Style_Name, strnlen(used[i]->Style_Name, kNameSize - 1));
    }
    *names = block;
    *count = static_cast<int>(used.size());
    return 0;
  } catch (...) {
    return DbErrCaught("CdStyListSorted");
  }
}

template <class R>
void CdStyRecClear(R& rec) {
  // Leaves ID 0 as well, which makes the record a free slot to the other operations.
  std::memset(static_cast<void*>(&rec), 0, sizeof rec);
}

// The families for every record structure; the importing and slot
// initialising ones only for the records a standard references (not
// YsPointSty).
#define TARVO_STY_FAMILY(R)                                                                  \
  template TARVO_DB_API int CdStyMergeSlot<R>(const R*, R*, int, int, int, CdStyIdMap*);     \
  template TARVO_DB_API int CdStyStoreRead<R>(R&, int, int, int&, CdStyNameMap&, int*, int); \
  template TARVO_DB_API int CdStyKeepOnReplace<R>(int, R&, const R&);                        \
  template TARVO_DB_API int CdStyListSorted<R>(const R*, int*, int*, char**);                \
  template TARVO_DB_API bool CdStyNameBefore<R>(const R&, const R&);                         \
  template TARVO_DB_API void CdStyRecClear<R>(R&);
#define TARVO_STY_REF_FAMILY(R)                                                                   \
  TARVO_STY_FAMILY(R)                                                                             \
  template TARVO_DB_API int CdStyImportStdRef<R>(YsStdStyMgr&, const R*, R*, int, int, int, int); \
  template TARVO_DB_API int CdStyInitSlot<R>(const char*, R*, R&, int, int, CdStyExistsFn);
// The template bodies exist only in this source file, so a new record structure needs a line here
// or its callers will not link.
TARVO_STY_REF_FAMILY(YsLabelSty)
TARVO_STY_REF_FAMILY(YsBlnSty)
TARVO_STY_REF_FAMILY(YsDtmFSty)
TARVO_STY_REF_FAMILY(YsDtmTSty)
TARVO_STY_REF_FAMILY(YsFCSSty)
TARVO_STY_REF_FAMILY(YsCLCMSty)
TARVO_STY_REF_FAMILY(YsDimLnrSty)
TARVO_STY_REF_FAMILY(YsDimAngSty)
TARVO_STY_REF_FAMILY(YsDimDiaRadSty)
TARVO_STY_REF_FAMILY(YsDimArcLSty)
TARVO_STY_REF_FAMILY(YsDimChmfSty)
TARVO_STY_REF_FAMILY(YsDimHLCallSty)
TARVO_STY_REF_FAMILY(YsDimOrdSty)
TARVO_STY_REF_FAMILY(YsTblUsrSty)
TARVO_STY_REF_FAMILY(YsViewBasSty)
TARVO_STY_REF_FAMILY(YsViewAuxSty)
TARVO_STY_REF_FAMILY(YsViewSecSty)
TARVO_STY_REF_FAMILY(YsViewDetSty)
TARVO_STY_REF_FAMILY(YsViewBrkSty)
TARVO_STY_REF_FAMILY(YsWeldSty)
TARVO_STY_REF_FAMILY(YsCatplSty)
TARVO_STY_REF_FAMILY(YsEndTtSty)
TARVO_STY_REF_FAMILY(YsSurFSty)
TARVO_STY_REF_FAMILY(YsIntSecSty)
TARVO_STY_REF_FAMILY(YsTextSty)
TARVO_STY_REF_FAMILY(YsHatSty)
TARVO_STY_FAMILY(YsPointSty)
#undef TARVO_STY_REF_FAMILY
#undef TARVO_STY_FAMILY
