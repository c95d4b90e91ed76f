#pragma once
// Internal to the folder: what the symbol operations share: the record of a
// checked symbol, the bin they work in, and the label and matrix writes.
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/JkList.h"
#include "entity/CdMat.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmLbl.h"
#include "om/OmObj.h"
#include "sheet/CdSymbol.h"

namespace Halvern::Tarvo::Db::Sheet::Sym {

inline JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

// The record of a symbol the caller checked, null when it is short.
inline JsCdSymbolRec* Rec(JsObjHandle* h) {
  if (!h || !h->obj || !h->obj->record || h->obj->size < kCdSymbolRecBytes) return nullptr;
  return static_cast<JsCdSymbolRec*>(h->obj->record);
}

// The kind's plain fields of d into the record; the objects the symbol
// indexes, its text form, label and style id are the callers'. create: as a
// new symbol stores them (the text colour and font number cut to their low
// byte, both anchor points whatever the count, the wire colour also at 76,
// the current wire attribute for block and image symbols); else as a write
// (the whole colour, the font number left alone, the anchors up to the
// count, the wire colour at 76 left alone).
void PutFields(int kind, const JsCdSym& d, JsCdSymbolRec& r, bool create);

// The label := the words (a 0 among them ends them); an empty list clears it.
inline int LabelSet(JsObjHandle* h, int count, const int32_t* words) {
  std::vector<int> label;
  for (int i = 0; i < count && words && words[i] != 0; ++i) label.push_back(words[i]);
  label.push_back(0);
  return OmLblSet(h, label.size() > 1 ? label.data() : nullptr);
}

// The 4-byte entries of a core-library list.
inline int ListWords(JsListObj* list, std::vector<int32_t>* out) {
  out->assign(static_cast<size_t>(list->count), 0);
  for (int i = 0; i < list->count; ++i)
    if (JkListGet(list, i, &(*out)[static_cast<size_t>(i)]) != 0) return 1;
  return 0;
}

// A matrix object for a placement that is neither flagged identity nor all
// zeros; -1 in *index otherwise.
inline int MatMake(const JsMat3& placement, int32_t* index) {
  *index = -1;
  if (placement.ident) return 0;
  bool any = false;
  for (const auto& row : placement.m)
    for (double v : row) any = any || std::fabs(v) > 1e-12;
  if (!any) return 0;
  JsMat3 m = placement;
  JsObjHandle made{-1, nullptr, 0};
  if (CdMatCreate(&m, 0, &made) != 0) return 1;
  *index = made.idx;
  return 0;
}

}  // namespace Halvern::Tarvo::Db::Sheet::Sym
