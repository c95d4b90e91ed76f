// The drawings of a bin read back through the library's exported
// operations (see DrawingList.h).
#include "DrawingList.h"

#include <cstdio>
#include <cstring>

#include "annotobj/CdDimAt.h"
#include "annotobj/CdDimCreate.h"
#include "core/JkMem.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimInfo.h"
#include "drawview/CdV3Names.h"
#include "drawview/JsView3.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "sheet/CdDrawing.h"
#include "sheet/CdSheet.h"
#include "sheet/CdText.h"
#include "tablesym/CdTable.h"
#include "tablesym/CdTblList.h"
#include "annotobj/CdCell.h"

namespace {

// The classes ListDrawings has a reader for; an object of another class is passed over there.
constexpr int kClsText = 76, kClsDim = 77, kClsView = 87, kClsSheet = 90, kClsTable = 144, kClsDrawing = 169;
constexpr int kDimDiameter = 44;

// Counts the objects in a group of the active bin. An index below 1 stands for no group and gives
// 0, and so does a group that cannot be listed, so a count of 0 does not tell the two apart.
int Members(int group) {
  if (group < 1) return 0;
  int n = 0;
  int* m = nullptr;
  if (OmDocGrpList(JgOm, JgOm->activeBin, group, &n, &m) != 0) return 0;
  int count = 0;
  for (int i = 0; i < n; ++i) count += OmBinObjClassIdx(JgOm->activeBin, m[i]) != 15;  // not the group's head
  JkMemFree(&m);
  return count;
}

// Takes the text of a fixed-size field. The length stops at size, so a field filled to its last
// byte, with no terminator, is not read past its end.
std::string Name(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

int ReadSheet(JsObjHandle* h, DrawingList* out) {
  JsSheet* r = CdSheetRec(h, 0);
  if (!r) return 1;
  out->sheets.push_back({h->idx, OmNameGet(&r->name), Members(r->dwgFolder), r->activeDwg});
  return 0;
}

// Reads a drawing's own values from its record and counts the members of its five content groups;
// the objects in those groups get their own entries when ListDrawings comes to them.
int ReadDrawing(JsObjHandle* h, DrawingList* out) {
  JsDrawing* r = CdDrawingRec(h, 0);
  if (!r) return 1;
  DrawingList::Drawing d{h->idx,
                         OmNameGet(&r->name),
                         Name(r->sizeName, sizeof r->sizeName),
                         r->scale,
                         {r->paper[0], r->paper[1], r->paper[2], r->paper[3]},
                         Members(r->viewGrp),
                         Members(r->dimGrp),
                         Members(r->textGrp),
                         Members(r->tblGrp),
                         Members(r->hatchGrp)};
  out->drawings.push_back(d);
  return 0;
}

int ReadView(JsObjHandle* h, DrawingList* out) {
  const JsView3* r = CdView3Rec(h, 0);
  if (!r) return 1;
  DrawingList::View v{h->idx,   Name(r->name1, sizeof r->name1), r->type,          "",
                      r->scale, {r->origin[0], r->origin[1]},    Members(r->grp2), Members(r->grp3)};
  // The buffer starts zeroed, so a type for which no name is written leaves kind empty, and
  // PrintDrawings then puts "no type name" in its place.
  char kind[kCdV3NameBytes] = {};
  CdV3PrintVuName(r->type, kind);
  v.kind = Name(kind, sizeof kind);
  out->views.push_back(v);
  return 0;
}

// Joins two lookups: the type and value come from the dimension's info, the prefix, precision and
// diameter flag from its attributes.
int ReadDim(JsObjHandle* h, DrawingList* out) {
  JsDimInfo info{};
  if (CdDimGet(0, h, &info) != 0) return 1;
  JsDimAttr at{};
  JsObjHandle d{h->idx, nullptr, 0};
  const int st = CdDimGetAt(&d, &at);
  DrawingList::Dim dim{h->idx, info.type, info.numbers[0], ""};
  // What is needed of info is copied into dim by now, so it is freed here once, before the status
  // of the attributes is looked at; both ways out below then leave nothing to free.
  dmFreeDimInfo(&info);
  if (st != 0) return 1;
  char text[96];
  // The sign needs the diaPre flag as well as a type that takes it: 44, or one of 1 to 25. With no
  // prefix and a precision of 1, a value of 16 of type 44 prints as ø16.0 with the flag set and as
  // 16.0 without it.
  const bool diameter = (dim.type == kDimDiameter || (dim.type >= 1 && dim.type <= 25)) && at.diaPre;
  std::snprintf(text, sizeof text, "%s%s%.*f", Name(at.prefix, sizeof at.prefix).c_str(), diameter ? "\u00f8" : "",
                at.precision, dim.value);
  dim.text = text;
  out->dims.push_back(dim);
  return 0;
}

int ReadNote(JsObjHandle* h, DrawingList* out) {
  char* s = nullptr;
  if (CdTextGetStr(h, &s) != 0) return 1;
  // The text is copied into the list before the library's string is freed; a null string becomes
  // an empty note.
  out->notes.push_back({h->idx, s ? s : ""});
  JkMemFree(&s);
  return 0;
}

int ReadTable(JsObjHandle* h, DrawingList* out) {
  JsCdTbl t{};
  if (CdTableGet(1, h, &t) != 0) return 1;
  DrawingList::Table table{h->idx, Name(t.name, sizeof t.name), t.rows, t.cols, {}};
  const auto* cells = t.cells ? static_cast<const JsCdCell*>(t.cells->data) : nullptr;
  // A cell without text is kept as an empty string, because a cell's place in the list gives its
  // row and column: in a table of 3 columns, cell 5 is row 1, column 2, counted from 0. The
  // strings are copies, so CdTblFree can release the table after the loop.
  for (int i = 0; cells && i < t.cells->count; ++i) table.cells.push_back(cells[i].text ? cells[i].text : "");
  CdTblFree(&t);
  out->tables.push_back(table);
  return 0;
}

}  // namespace

// Works in two passes: the walk only notes each object's index and class, and the objects are read
// once it has ended. The entries of each list therefore stand in the order of the walk.
int ListDrawings(DrawingList* out) {
  struct Walk {
    std::vector<std::pair<int, int>> objects;  // index, class
  } walk;
  // The callback captures nothing, so it reaches the list through the message's arg1, which holds
  // the address of walk handed to OmBinTrav.
  auto cb = [](JsObjHandle* h, JsObjMsg* m) {
    if (h->obj) reinterpret_cast<Walk*>(m->arg1)->objects.push_back({h->idx, h->obj->classId});
    return 0;
  };
  if (OmBinTrav(cb, &walk, 0, 0, 0) != 0) return 1;
  int failed = 0;
  for (const auto& [idx, cls] : walk.objects) {
    JsObjHandle h{idx, nullptr, 0};
    // An index whose handle cannot be brought up to date is passed over and does not count as a
    // failure.
    if (OmUpdHandle(&h) != 0) continue;
    switch (cls) {
      // A reader that fails does not stop the loop: the 1 it returns stays in failed while the
      // remaining objects are still read.
      case kClsSheet: failed |= ReadSheet(&h, out); break;
      case kClsDrawing: failed |= ReadDrawing(&h, out); break;
      case kClsView: failed |= ReadView(&h, out); break;
      case kClsDim: failed |= ReadDim(&h, out); break;
      case kClsText: failed |= ReadNote(&h, out); break;
      case kClsTable: failed |= ReadTable(&h, out); break;
      default: break;
    }
  }
  return failed;
}

void PrintDrawings(const DrawingList& l) {
  for (const auto& s : l.sheets)
    std::printf("    sheet %d \"%s\": %d drawing%s, active drawing %d\n", s.idx, s.name.c_str(), s.drawings,
                s.drawings == 1 ? "" : "s", s.activeDrawing);
  // The paper is stored as a box, so its size is the differences: 0, 297, 0, 210 prints as 297 x
  // 210.
  for (const auto& d : l.drawings)
    std::printf(
        "      drawing %d \"%s\": paper %s %g x %g, scale %g; %d views, %d dimensions, %d texts, %d tables, %d "
        "hatches\n",
        d.idx, d.name.c_str(), d.size.c_str(), d.paper[1] - d.paper[0], d.paper[3] - d.paper[2], d.scale, d.views,
        d.dims, d.texts, d.tables, d.hatches);
  for (const auto& v : l.views)
    std::printf("      view %d \"%s\": type %d (%s), scale %g, at (%g, %g), %d visible and %d hidden curves\n", v.idx,
                v.name.c_str(), v.type, v.kind.empty() ? "no type name" : v.kind.c_str(), v.scale, v.origin[0],
                v.origin[1], v.visible, v.hidden);
  for (const auto& d : l.dims)
    std::printf("      dimension %d: type %d, value %g, printed \"%s\"\n", d.idx, d.type, d.value, d.text.c_str());
  for (const auto& n : l.notes) std::printf("      note %d: \"%s\"\n", n.idx, n.text.c_str());
  for (const auto& t : l.tables) {
    std::printf("      table %d \"%s\": %d x %d cells:", t.idx, t.name.c_str(), t.rows, t.cols);
    // Cells are parted by commas and rows by a bar: with 3 columns, cell 3 opens the second row.
    // The remainder is first taken at the second cell, so cols must not be 0 in a table with more
    // than one.
    for (size_t i = 0; i < t.cells.size(); ++i)
      std::printf("%s\"%s\"", i == 0 ? " " : i % static_cast<size_t>(t.cols) == 0 ? " | " : ", ", t.cells[i].c_str());
    std::printf("\n");
  }
}
