#pragma once
// The object remover: while an operation takes objects out of the history it
// flags them here instead of deleting them at once, and later asks which
// members of a group were flagged. Removers nest; the one constructed last
// is current until it is destroyed. Flags are kept per bin name, so bins of
// one name share them.
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "DbApi.h"
#include "om/OmTypes.h"

class TARVO_DB_API YeObjectRemover {
 public:
  // Becomes the current remover, remembering the one before.
  YeObjectRemover();
  // Makes the one before current again (also after disable).
  ~YeObjectRemover();
  YeObjectRemover(const YeObjectRemover&) = delete;
  YeObjectRemover& operator=(const YeObjectRemover&) = delete;

  void enable();   // this becomes the current remover
  void disable();  // no remover is current
  // Flags object index of bin (a null bin flags nothing).
  void append(JsObjBin* bin, int index);
  bool hasObject(JsObjBin* bin, int index) const;
  bool empty() const;

  // The current remover, null when none.
  static YeObjectRemover* current();

 private:
  YeObjectRemover* previous_;
  std::map<std::string, std::set<int32_t>>* flags_;
};

// 1 when the current remover flagged object index of bin; 0 without one.
TARVO_DB_API int CdObjIsFlagRemoved(JsObjBin* bin, int index);
// Flags object index of the active bin with the current remover after the
// history's rename of a removed feature. An index below 1: error 20 and 0;
// without a current remover 0; an object that is not there: 1.
TARVO_DB_API int CdHistFtrFlagRemovedIdx(int index);
// The members of the group ring through index that the current remover
// flagged, in ring order: *count and a JkMemAlloc array the caller frees
// (null with count 0 when none). 1 when a member is not there, the ring does
// not end (the manager's error 108) or the array cannot be had.
TARVO_DB_API int CdObjGrpGetRemovedList(int index, int* count, int** list);
