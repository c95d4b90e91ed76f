// The text dump of a face cross-reference table: split and merge back
// pointers and forward records, shells and faces in key order.
#include <string>

#include "core/JkStr.h"
#include "table/FcXRef.h"
#include "table/FcXRefLists.h"
#include "table/TopoErr.h"

using namespace fcxref;

namespace {

const std::string kStars = std::string(66, '*') + "\n";
const std::string kRule = std::string(66, '-') + "\n";

int Text(const std::string& s) { return JkPrintf("%s", s.c_str()); }

// A section: its title, a rule, one line per record of outer (line(key)),
// and a rule.
template <class Line>
int Section(const JsListObj* outer, const char* title, Line line) {
  int st = Text(title);
  if (st == 0) st = Text(kRule);
  if (st == 0) st = ForEachKey(outer, line);
  if (st == 0) st = Text(kRule);
  return st;
}

// One "X=(..)\tY=(..)" line per back pointer of outer.
int PrintBacks(const JsListObj* outer, const char* title) {
  return Section(outer, title, [&](const JsXRef2& k) {
    const JsFcXRefBack* b = Rec<JsFcXRefBack>(outer, k);
    if (!b) return 1;
    return JkPrintf("\t  X=(%4d,%4d)\tY=(%4d,%4d)\n", b->face.a, b->face.b, b->other.a, b->other.b);
  });
}

// One line per forward record: the key face, then its faces.
template <class T, JsXRef2 T::*Key, int32_t T::*Count, JsXRef2* T::*Faces>
int PrintRecs(const JsListObj* outer, const char* title) {
  return Section(outer, title, [&](const JsXRef2& k) {
    const T* r = Rec<T>(outer, k);
    if (!r) return 1;
    int s = JkPrintf("\t  X=(%4d,%4d)\tY=", (r->*Key).a, (r->*Key).b);
    for (int i = 0; s == 0 && i < r->*Count; ++i) s = JkPrintf("(%4d,%4d) ", (r->*Faces)[i].a, (r->*Faces)[i].b);
    return s == 0 ? Text("\n") : s;
  });
}

int PrintAll(const JsFcXRefTable* tbl) {
  int st = Text("\n\n" + kStars + "Face Cross Reference Table\n" + kStars);
  if (st == 0) st = PrintBacks(tbl->split_back, "Face Split back pointers. X was split from Y\n");
  if (st == 0)
    st = PrintRecs<JsFcXRefSplit, &JsFcXRefSplit::root, &JsFcXRefSplit::count, &JsFcXRefSplit::pieces>(
        tbl->split_fwd, "\nFace Split forward pointers. X was split into YYYYY\n");
  if (st == 0) st = PrintBacks(tbl->merge_back, "\nFace Merge back pointers. X was merged into Y\n");
  if (st == 0)
    st = PrintRecs<JsFcXRefMerge, &JsFcXRefMerge::target, &JsFcXRefMerge::count, &JsFcXRefMerge::sources>(
        tbl->merge_fwd, "\nFace Merge forward pointers. X was merged from YYYYY\n");
  return st;
}

}  // namespace

int JkFcXRefPrint(const JsFcXRefTable* tbl) {
  if (!tbl) return 0;
  try {
    return PrintAll(tbl);
  } catch (...) {
    return TopoErrCaught("JkFcXRefPrint");
  }
}
