// The column catalogue of the drawing tables: the built-in columns of each
// table kind, registered into the global column sets, and the lookups by
// display name, attribute name and id.
#include "tablesym/CdTblCol.h"

#include <cstdlib>
#include <cstring>

#include "access/CdVersion.h"
#include "assembly/CdAtItem.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"

// Keeps a default and a working set of column records for the table kinds and translates between
// column id, display name and attribute name. The constant tables below feed BuildKind, which
// registers through CdTblColAdd, so a built-in column and one added by a caller land the same way:
// in slot id - 1 of both sets of the kind. Lookups turn their first argument into a set number and
// read the shared array directly, so the catalogue has to be built first; on an empty set a name
// finds no match and an id is refused. Freeing or reallocating a set ends the life of the record
// pointers taken from it.
JsCdTblColSet JgzTbl[kCdTblColSets] = {};

namespace {

// One built-in column: its id, its attribute name (a literal, or the
// property name of attribute item `item` when that is above 0), the message
// of its display name (0 none), its place in a new table and whether the
// host's dialogs mark it (a negative kind).
struct ColDef {
  int id;
  const char* attr;
  int item;
  int msg;
  int defPos;
  // A marked column is registered under the negated kind; CdTblColAdd stores that sign in the
  // record and picks the sets by the absolute value.
  bool marked;
};

// Kind 1 column 8 ("Material") shows in new tables from this version on.
constexpr int kMaterialVersion = 2000;
constexpr int kBomMaterialId = 8;

// The ids have to run from 1 to the number of rows without a gap, because Kind() makes the row
// count the size of the set and CdTblColAdd refuses an id above it. The order of the rows is free.
// A new table shows the ids 1, 2, 6, 3, 9, 8 in that order, following the positions 1 to 6.
constexpr ColDef kBom[] = {
    {1, "Index", 0, 1117, 1, false},        {2, nullptr, 1, 392, 2, false},      {3, nullptr, 2, 354, 4, false},
    {4, nullptr, 3, 1398, -1, false},       {5, nullptr, 4, 1396, -1, false},    {6, nullptr, 5, 1258, 3, false},
    {7, nullptr, 6, 1318, -1, false},       {8, nullptr, 10, 1249, 6, false},    {9, "Quantity", 0, 1397, 5, false},
    {10, nullptr, 9, 1472, -1, false},      {11, "Remarks", 0, 1068, -1, false}, {12, nullptr, 7, 959, -1, false},
    {13, nullptr, 8, 1586, -1, false},      {14, nullptr, 13, 1588, -1, false},  {15, nullptr, 11, 1589, -1, false},
    {16, nullptr, 12, 1590, -1, false},     {17, nullptr, 27, 170, -1, false},   {18, nullptr, 26, 1371, -1, false},
    {19, "Total Mass", 0, 2422, -1, false}, {20, nullptr, 18, 171, -1, false},   {21, "Config", 0, 2108, -1, false},
    {22, nullptr, 20, 2184, -1, false},     {23, "Size", 0, 1911, -1, false},    {24, nullptr, 28, 1475, -1, false},
    {25, nullptr, 29, 1474, -1, false},     {26, nullptr, 30, 1674, -1, false},  {27, nullptr, 25, 1370, -1, false},
    {28, "Legend", 0, 2525, -1, false},     {29, nullptr, 43, 2554, -1, false},
};

// Rows out of id order are fine: id 36 is the twelfth row but goes to position 35 of the set.
// "X-center" stands at ids 3 and 31, and as a search runs by position it returns 3. Rows with
// message 0 get an empty display name yet are registered, so their ids stay valid.
constexpr ColDef kHole[] = {
    {1, "Label", 0, 1117, 1, false},
    {2, "Remarks", 0, 1068, 4, false},
    {3, "X-center", 0, 1105, -1, true},
    {4, "Y-center", 0, 1106, -1, true},
    {5, "Z-center", 0, 1107, -1, true},
    {6, "X-tol", 0, 1108, -1, true},
    {7, "Y-tol", 0, 1109, -1, true},
    {8, "Z-tol", 0, 1110, -1, true},
    {9, "", 0, 0, -1, true},
    {10, "", 0, 0, -1, true},
    {11, "", 0, 0, -1, true},
    {36, "Quantity", 0, 1687, -1, true},
    {12, "Diameter", 0, 1073, -1, false},
    {13, "Diam-tol", 0, 1111, -1, true},
    {14, "Depth", 0, 1075, -1, false},
    {15, "", 0, 0, -1, true},
    {16, "Threads", 0, 1079, -1, false},
    {17, "", 0, 0, -1, true},
    {18, "Angle", 0, 1077, -1, false},
    {19, "", 0, 0, -1, true},
    {20, "2D Center", 0, 1069, 2, false},
    {21, "2D Center Tol", 0, 1070, -1, true},
    {22, "3D Center", 0, 1071, -1, false},
    {23, "3D Center Tol", 0, 1072, -1, true},
    {24, "In-tol", 0, 1115, -1, false},
    {25, "Out-tol", 0, 1116, -1, false},
    {26, "Callout Text", 0, 1099, -1, false},
    {27, "Diam (D2)", 0, 1101, -1, false},
    {28, "Diam (D2) Tol", 0, 2185, -1, false},
    {29, "Depth Bore", 0, 1104, -1, false},
    {30, "Depth Bore Tol", 0, 1098, -1, false},
    {31, "X-center", 0, 1105, -1, true},
    {32, "Y-center", 0, 1106, -1, true},
    {33, "Thread Diam", 0, 2187, -1, false},
    {34, "Thread Depth", 0, 2186, -1, false},
    {35, "Thread Type", 0, 1080, -1, false},
    {39, "Thread Class", 0, 2326, -1, false},
    {37, "Thread", 0, 1219, -1, false},
    {38, "Full Depth", 0, 2183, -1, false},
    {40, "Size", 0, 2280, 3, false},
};

// Id 26 stands between 9 and 10 here, and the set still holds it at position 25. New tables show
// the first three columns.
constexpr ColDef kEdm[] = {
    {1, "Label", 0, 1117, 1, false},          {2, "Name", 0, 392, 2, false},
    {3, "Origin", 0, 904, 3, false},          {4, "Center", 0, 909, -1, false},
    {5, "Supplier", 0, 1318, -1, false},      {6, "id", 0, 1476, -1, false},
    {7, "length", 0, 1475, -1, false},        {8, "width", 0, 1474, -1, false},
    {9, "Thickness", 0, 1319, -1, false},     {26, "Stock size", 0, 2383, -1, false},
    {10, "Diameter", 0, 1073, -1, false},     {11, "Material", 0, 1249, -1, false},
    {12, "Orbit", 0, 1313, -1, false},        {13, "Number", 0, 169, -1, false},
    {14, "Operation", 0, 1473, -1, false},    {15, "Remarks", 0, 1068, -1, false},
    {16, "Gap", 0, 1317, -1, true},           {17, "X-origin", 0, 1314, -1, true},
    {18, "Y-origin", 0, 1315, -1, true},      {19, "Z-origin", 0, 1316, -1, true},
    {20, "X-center", 0, 1105, -1, true},      {21, "Y-center", 0, 1106, -1, true},
    {22, "Z-center", 0, 1107, -1, true},      {23, "Rotation", 0, 1364, -1, false},
    {24, "Orbit Radius", 0, 1365, -1, false}, {25, "Height", 0, 1674, -1, false},
    {27, "Rough", 0, 2609, -1, false},        {28, "Semi", 0, 2188, -1, false},
    {29, "Finish", 0, 2189, -1, false},       {30, "Position", 0, 940, -1, false},
};

// Everything but the description has a place in a new table.
constexpr ColDef kWeldBom[] = {
    {1, "Index", 0, 1117, 1, false},       {2, "Profile", 0, 2434, 2, false}, {3, "Material", 0, 1249, 3, false},
    {4, "Mass", 0, 170, 4, false},         {5, "Length", 0, 1475, 5, false},  {6, "Quantity", 0, 1397, 6, false},
    {7, "Description", 0, 959, -1, false},
};

constexpr ColDef kWeld[] = {
    {1, "Index", 0, 1117, 1, false},    {2, "Size", 0, 1911, 2, false},        {3, "Symbol", 0, 380, 3, false},
    {4, "Length", 0, 1475, 4, false},   {5, "Material", 0, 1249, -1, false},   {6, "Mass", 0, 170, -1, false},
    {7, "Quantity", 0, 1397, 5, false}, {8, "Description", 0, 959, -1, false},
};

// A kind with its built-in columns: its default set, its record count and
// whether the third flag word of its id-1 record is set after the build.
struct KindDef {
  int kind;
  int set;
  // The size the sets are allocated with, while ncols bounds the loop that fills them; Kind()
  // gives both the row count.
  int count;
  const ColDef* cols;
  int ncols;
  bool thirdFlag;
};

// N is deduced from the table, so a row added to a column table enlarges its sets without another
// edit.
template <size_t N>
constexpr KindDef Kind(int kind, int set, const ColDef (&cols)[N], bool thirdFlag) {
  return KindDef{kind, set, static_cast<int>(N), cols, static_cast<int>(N), thirdFlag};
}

// From kind 6 on, the kind and its set number differ: kind 6 has default set 4 and working set 9,
// kind 7 has 5 and 10. Kind 5 has no row, so CdTblColAdd refuses it although lookups read it as
// set 1.
constexpr KindDef kKinds[] = {
    Kind(1, 1, kBom, true),     Kind(2, 2, kHole, true),  Kind(3, 3, kEdm, true),
    Kind(6, 4, kWeldBom, true), Kind(7, 5, kWeld, false),
};

const KindDef* KindOf(int kind) {
  for (const KindDef& k : kKinds)
    if (k.kind == kind) return &k;
  return nullptr;
}

bool SetInRange(int set) { return set >= 0 && set < kCdTblColSets; }

// The set number is not checked here; callers do that first. The count drops together with the
// block, so loops over the set end at once.
void FreeSet(int set) {
  JkMemFree(&JgzTbl[set].recs);
  JgzTbl[set].count = 0;
}

// The set a lookup reads: a kind or a set number, 5, 6, 7 taken as 1, 4, 5.
int LookupSet(int kindOrSet) {
  // Kinds and set numbers share this argument, and kinds win: 6 and 7 mean the default sets 4 and
  // 5 here, not the working sets that bear those numbers.
  switch (kindOrSet) {
    case 5: return 1;
    case 6: return 4;
    case 7: return 5;
    default: return kindOrSet;
  }
}

void Copy64(char (&dst)[64], const char* src) { JkStrCpy(dst, src ? src : "", static_cast<int>(sizeof(dst))); }

// The record of id in a set, null outside it.
JsCdTblCol* Rec(int set, int id) {
  // The set must already be in range. A slot that was allocated but not registered is returned
  // too, zeroed and with id 0.
  const JsCdTblColSet& s = JgzTbl[set];
  return s.recs && id >= 1 && id <= s.count ? &s.recs[id - 1] : nullptr;
}

// The first record of the set whose field (display or attribute name)
// equals text ignoring case; null when none.
const JsCdTblCol* Find(int set, const char* text, bool byAttr) {
  const JsCdTblColSet& s = JgzTbl[set];
  // A non-zero JkStrcasecmp result counts as a match here, unlike the C library's strcasecmp,
  // where 0 means equal.
  for (int i = 0; s.recs && i < s.count; ++i)
    if (JkStrcasecmp(byAttr ? s.recs[i].attr : s.recs[i].name, text)) return &s.recs[i];
  return nullptr;
}

int NameToIndex(int kind, const char* text, int* id, bool byAttr, const char* op) {
  // Past this check the id is -1 on a bad set as well as on no match, so a caller tells the two
  // apart by the status.
  if (!text || !id) return DbErrLog(kDbErrNullArg, op);
  *id = -1;
  const int set = LookupSet(kind);
  if (!SetInRange(set)) return DbErrLog(kDbErrBadArg, op);
  if (const JsCdTblCol* r = Find(set, text, byAttr)) *id = r->id;
  return 0;
}

int IndexToText(int kind, int id, char* out, int size, bool attr, const char* op) {
  if (!out || size < 1) return DbErrLog(kDbErrNullArg, op);
  // Emptied before the set and the id are checked, so that a refused lookup leaves an empty string
  // and not old text.
  out[0] = '\0';
  const int set = LookupSet(kind);
  if (!SetInRange(set)) return DbErrLog(kDbErrBadArg, op);
  const JsCdTblCol* r = Rec(set, id);
  if (!r) return DbErrLog(kDbErrBadArg, op);
  JkStrCpy(out, attr ? r->attr : r->name, size);
  return 0;
}

// Registers the built-in columns of one kind, then sets the id-1 flag words
// of those of its two sets that have records.
void BuildKind(const KindDef& k) {
  const int dbMsg = JkDbMsgID();
  for (int i = 0; i < k.ncols; ++i) {
    const ColDef& c = k.cols[i];
    // attr may point into this buffer, which is good until the end of the pass; CdTblColAdd copies
    // the text before that.
    char item[32] = {};
    const char* attr = c.attr;
    if (c.item > 0) {
      // A property name that cannot be read gives an empty attribute name, and the column is still
      // registered.
      if (CdAtItemNameGet(c.item, item, static_cast<int>(sizeof(item))) != 0) item[0] = '\0';
      attr = item;
    }
    int defPos = c.defPos;
    // Below that version the column stays in the catalogue and merely loses its place 6 in new
    // tables.
    if (k.kind == 1 && c.id == kBomMaterialId && MacQaVersionIsLessThan(kMaterialVersion)) defPos = -1;
    const char* name = c.msg > 0 ? JkMsg(dbMsg, c.msg) : "";
    // A failed registration leaves the column out; the next one tries the
    // allocation again.
    (void)CdTblColAdd(c.marked ? -k.kind : k.kind, c.id, defPos, name, attr);
  }
  // This has to follow the loop, because CdTblColAdd wipes the whole record, flag words included.
  for (int set : {k.set, k.set + kCdTblColWorkOfs}) {
    if (JsCdTblCol* r = Rec(set, 1)) {
      r->flags[1] = 1;
      r->flags[2] = k.thirdFlag ? 1 : 0;
    }
  }
}

}  // namespace

int CdTblColTypGet(int kind, int working) {
  // Kind 6 gives 4, or 4 + 5 = 9 for the working set. Other kinds pass through without a range
  // check, so the result may need one before it is used as an index.
  int set = kind;
  if (kind == 5)
    set = 1;
  else if (kind == 6)
    set = 4;
  else if (kind == 7)
    set = 5;
  return working ? set + kCdTblColWorkOfs : set;
}

int CdTblColAlloc(int set, int count) {
  if (!SetInRange(set) || count < 1) return DbErrLog(kDbErrBadArg, "CdTblColAlloc");
  // The old block goes before the new one is asked for, so a failed allocation leaves the set
  // empty and its former records are lost.
  FreeSet(set);
  JsCdTblCol* recs = nullptr;
  if (int st = JkMemAlloc(sizeof(JsCdTblCol) * static_cast<size_t>(count), &recs)) return st;
  // Zeroed slots have id 0 and defined 0, which marks them as not registered; CdTblColInit relies
  // on the id.
  std::memset(recs, 0, sizeof(JsCdTblCol) * static_cast<size_t>(count));
  JgzTbl[set].recs = recs;
  JgzTbl[set].count = count;
  return 0;
}

int CdTblColFree(int set) {
  // Since 0 stands for the whole catalogue, set 0 cannot be freed by itself.
  if (set == 0) {
    for (int s = 0; s < kCdTblColSets; ++s) FreeSet(s);
  } else if (SetInRange(set)) {
    FreeSet(set);
  }
  return 0;
}

int CdTblColAdd(int kind, int id, int defPos, const char* name, const char* attr) {
  const KindDef* k = KindOf(std::abs(kind));
  if (!k) return DbErrLog(kDbErrBadArg, "CdTblColAdd");
  // Both sets are made before a record is written, so a failed allocation leaves no
  // half-registered column. A set that has records is kept, with whatever it holds.
  for (int set : {k->set, k->set + kCdTblColWorkOfs}) {
    if (!JgzTbl[set].recs) {
      if (int st = CdTblColAlloc(set, k->count)) return st;
    }
  }
  for (int set : {k->set, k->set + kCdTblColWorkOfs}) {
    // Registering an id again replaces its record completely: flag words set since then return to
    // 0.
    JsCdTblCol* r = Rec(set, id);
    if (!r) return DbErrLog(kDbErrBadArg, "CdTblColAdd");
    *r = JsCdTblCol{};
    r->kind = kind;
    r->id = id;
    r->defined = 1;
    r->defPos = defPos;
    Copy64(r->name, name);
    Copy64(r->attr, attr);
  }
  return 0;
}

void CdTblColInit(int kind) {
  if (kind == 0) {
    CdTblColFree(0);
    for (const KindDef& k : kKinds) BuildKind(k);
    return;
  }
  // Kind 4 is no table kind, although a set 4 exists; without this test it would reset the working
  // set of kind 6.
  if (kind < 1 || kind > 7 || kind == 4) return;
  const int def = CdTblColTypGet(kind, 0);
  const int work = def + kCdTblColWorkOfs;
  const JsCdTblColSet& d = JgzTbl[def];
  for (int i = 0; d.recs && i < d.count; ++i) {
    // Matched by id and not by position. An unregistered default slot has id 0, for which Rec
    // gives null, so it is passed over, as is an id the working set has no room for.
    JsCdTblCol* w = Rec(work, d.recs[i].id);
    if (!w) continue;
    w->defPos = d.recs[i].defPos;
    std::memcpy(w->flags, d.recs[i].flags, sizeof(w->flags));
  }
}

int CdTblColNameToAttr(int kind, const char* name, char* out, int size) {
  if (!name || !out || size < 1) return DbErrLog(kDbErrNullArg, "CdTblColNameToAttr");
  const int set = LookupSet(kind);
  if (!SetInRange(set)) return DbErrLog(kDbErrBadArg, "CdTblColNameToAttr");
  const JsCdTblCol* r = Find(set, name, false);
  // No match is no error: a name from outside the catalogue comes back unchanged with status 0.
  JkStrCpy(out, r ? r->attr : name, size);
  return 0;
}

int CdTblColAttrToIndex(int kind, const char* attr, int* id) {
  return NameToIndex(kind, attr, id, true, "CdTblColAttrToIndex");
}

int CdTblColNameToIndex(int kind, const char* name, int* id) {
  return NameToIndex(kind, name, id, false, "CdTblColNameToIndex");
}

int CdTblColIndexToName(int kind, int id, char* out, int size) {
  return IndexToText(kind, id, out, size, false, "CdTblColIndexToName");
}

int CdTblColIndexToAttr(int kind, int id, char* out, int size) {
  return IndexToText(kind, id, out, size, true, "CdTblColIndexToAttr");
}
