#pragma once
// Internal to the folder: what the table's operations share: the active
// bin, the class check of a table handle, the stored record, the lists of
// index lists and groups, the real arrays of the sizes.
#include <vector>

#include "annotobj/CdCell.h"
#include "core/JkList.h"
#include "om/OmTypes.h"
#include "tablesym/CdTable.h"

namespace Halvern::Tarvo::Db::TableSym {

JsObjBin* ActiveBin();
// The handle names a live table with a whole record (the class error
// reported when report is set).
bool IsTable(JsObjHandle* h, bool report);
inline JsCdTableRec* TableRec(JsObjHandle* h) { return static_cast<JsCdTableRec*>(h->obj->record); }
// The class and the touch of a table that changes; false when either fails.
bool TouchTable(JsObjHandle* h);
// The entries of an index list (none below 1); 1 when it cannot be read.
int ListEntries(int list, std::vector<int>* out);
// The members of a group (none below 1); 1 when it cannot be listed.
int GroupMembers(int group, std::vector<int>* out);
// A new real array from the f64 elements of a list; 1 when it cannot be
// made or the list's elements are not f64 (reported).
int RealsMake(const JsListObj* list, int* index);
// A new f64 list of the elements of real array index (its byte length / 8);
// 1 when it cannot be read or made.
int RealsRead(int index, JsListObj** out);
// Deletes the objects an index list names (each with its net), then the
// list; *field -1. The first failure's status.
int ListDelete(int* field);
// The plain format words, the format indices (0 stored as -1), the format
// count (1 when not positive), the reals, the label prefix ("A" when empty)
// and the component from fmt into the record, and back.
void FmtToRec(const JsCdTblFmt& fmt, JsCdTableRec* r);
void RecToFmt(const JsCdTableRec& r, JsCdTblFmt* fmt);

// The display object of the first member of the dimension a cell shows
// (the sheet's bin active meanwhile), built first when it is still a
// placeholder: 0 with *dat and *cop set; 1 when that build failed; -1 when
// the cell names no dimension member with a display object.
int CellDimDisp(const JsCdCell& cell, JsObjHandle* dat, JsObjHandle* cop);

// Installs the handlers of methods 1, 2, 5, 16, 25, 27, 32, 35, 77 and 110
// (CdTableObjMsg.cpp); the class set-up calls it.
void TableObjMsgSetup();

}  // namespace Halvern::Tarvo::Db::TableSym
