#pragma once
// The names of a sheet's drawings and folders: a unique name made from a
// base, the default names of new drawings and folders, their renumbering,
// and the default names of a drawing's border, blocks and their sketches.
#include "DbApi.h"
#include "om/OmTypes.h"

constexpr int kCdSheetNameKindDrawing = 1;  // the drawings of the folder group (folders descended)
constexpr int kCdSheetNameKindFolder = 3;   // the folders of the folder group
constexpr int kCdSheetDrawingNameBytes = 256;
constexpr int kCdSheetFolderNameBytes = 32;

// A name made from base that no listed object has (folders for kind 3,
// drawings otherwise): base itself when no name starts with it; else base
// followed by one more than the highest number after base among the names
// that start with it ("Sheet", "Sheet2" -> "Sheet3"); with underscore set
// the number follows base + "_" and counts only the names that start with
// that ("Base", "Base_4" -> "Base_5"). Numbers beyond the integer range
// count as the largest integer. The base is shortened by its last character
// until the name fits in outSize (with its end) and stays below 256
// characters, so the name written is the unique one. An empty base: 0, out
// untouched. 1 when the objects cannot be listed or even a one-character
// base does not fit (out untouched).
TARVO_DB_API int CdSheetUniqueNameMake(int folderGroup, int kind, int underscore, const char* base, char* out,
                                       int outSize);
// The default name of a new drawing (256 bytes): the text of message 1798
// made unique among the sheet's drawings. 1 when the sheet's drawing folder
// index is negative (or the handle no sheet).
TARVO_DB_API int CdSheetMakeDrawingName(JsObjHandle* sheet, char* out);
// The same for a new folder with message 1912 (32 bytes).
TARVO_DB_API int CdSheetMakeFolderName(JsObjHandle* sheet, char* out);
// Names drawing i of the sheet (1-based, list order) and folder i of its
// drawing folder the default name (message 1798 or 1912) followed by i, at
// most 32 characters, and gives each drawing's format its default names.
// 0 for an object that is no sheet; 1 when a list cannot be read.
TARVO_DB_API int CdSheetFixDrawingName(JsObjHandle* sheet);
// The drawing's border (message 1808) and its sketch (1814), and each of
// its blocks of kinds 0, 1, 2 (1811 + kind) and their sketches (1815 +
// kind), named; at most 32 characters. Always 0.
TARVO_DB_API int CdDrawingFormatNames(JsObjHandle* drawing);
