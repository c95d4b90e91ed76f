#pragma once
// The sheet object (class 90), root of a drawing document's bin: its stored
// record, its creation with its attribute objects and first drawing, the
// touch every write goes through, the small accessors, the grid and the
// echo, and its class registration.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "access/CdIo.h"
#include "om/OmTypes.h"

constexpr int kCdSheetClass = 90;
constexpr int kCdSheetRevision = 9;
constexpr int kCdSheetLevel = 18;              // the content level of a new sheet
constexpr uint32_t kCdSheetWire = 0x00FFFEFD;  // the wire word of a new sheet: colour 253, type 254, width 255
constexpr int kCdSheetMassUnitOld = 12;        // the mass unit of sheets stored below revision 8
// Stored sizes by revision (message 0): 0 to 3, 4, 5, 6 to 8, 9.
constexpr int kCdSheetSize0 = 456;
constexpr int kCdSheetSize4 = 744;
constexpr int kCdSheetSize5 = 792;
constexpr int kCdSheetSize6 = 888;
constexpr int kCdSheetNameBytes = 32;
constexpr int kCdSheetTextBytes = 96;
constexpr int kCdSheetLayerBytes = 32;

// Variables of message 27 (a negative number reads, a positive one writes).
enum JeCdSheetVar : int {
  kCdSheetVarGridSpc = 1,
  kCdSheetVarScale = 2,     // forwarded to the active drawing
  kCdSheetVarSizeName = 3,  // forwarded
  kCdSheetVarExtents = 4,   // forwarded
  kCdSheetVarGridOrg = 5,   // forwarded
  kCdSheetVarUnit = 6,
  kCdSheetVarConstruct = 9,
  kCdSheetVarTol = 10,
  kCdSheetVarViewPnt = 11,  // forwarded
  kCdSheetVarActive = 37,
  kCdSheetVarText = 55,
  kCdSheetVarViewGrp = 66,  // forwarded
  kCdSheetVarLayerGrp = 93,
  kCdSheetVarDimGrp = 94,  // read only
  kCdSheetVarVersion = 103,
  kCdSheetVarObjIdx = 134,
  kCdSheetVarVerTime = 154,
  kCdSheetVarBg = 172,
  kCdSheetVarActDwg = 242,
  kCdSheetVarDwgFolder = 243,
  kCdSheetVarTblGrp = 245,  // forwarded
  kCdSheetVarOwned = 250,
  kCdSheetVarProjMethod = 257,
  kCdSheetVarMassUnit = 330,
  kCdSheetVarExtra = 501,  // always forwarded: the active drawing's extra object
};

// The sheet record: class 90, revision 9, 896 bytes, stored raw.
struct JsSheet {
  JsOmName name;                       // 0: the object name
  char text32[32];                     // 32: carried through every upgrade; read by no sheet operation
  char sizeName[16];                   // 64: sheet size name (variable 3)
  double lim[4];                       // 80: limits box x0, x1, y0, y1 (message 62)
  double viewPnt[3];                   // 112: view point (variable 11)
  double tol;                          // 136: point tolerance (variable 10)
  double gridSpc;                      // 144: grid spacing (variable 1)
  double scale;                        // 152: drawing scale of a sheet without drawings (variable 2)
  double ext[4];                       // 160: sheet extents x0, x1, y0, y1 (variable 4)
  double gridOrg[2];                   // 192: grid origin x, y (variable 5)
  double carried208[12];               // 208: carried through every upgrade
  int32_t tCreate;                     // 304: creation time (message 58)
  int32_t tMod;                        // 308: modification time (message 52, variable 10)
  int32_t geomGrp;                     // 312: geometry group
  int32_t net;                         // 316: the sheet's net; -1 while the sheet is touched
  int32_t dimGrp;                      // 320: dimension group (variable 94)
  int32_t textGrp;                     // 324: text group
  int32_t hatchGrp;                    // 328: hatch group
  int32_t symGrp;                      // 332: symbol group
  int32_t viewGrp;                     // 336: drawing-view group (variable 66)
  int32_t layerGrp;                    // 340: layer group (variable 93)
  int32_t notes;                       // 344: notes object (a null object, search key "idx_notes")
  int32_t echo;                        // 348: echo object (a null object)
  int32_t grpGrp;                      // 352: group-object group
  int32_t objIdx;                      // 356: object index (variable 134)
  int32_t tVersion;                    // 360: version time (variable 154)
  int32_t version;                     // 364: program version times 100 (variable 103)
  int32_t dmat;                        // 368: dimension-attribute object (class 109)
  int32_t tat;                         // 372: text-attribute object (class 110)
  int32_t htat;                        // 376: hatch-attribute object (class 122)
  int32_t v3at;                        // 380: view-attribute object (class 143)
  int32_t eqnGrp;                      // 384: equation group
  int32_t tblGrp;                      // 388: table group (variable 245)
  int32_t pat;                         // 392: point-attribute object (class 149)
  int32_t tenthGrp;                    // 396: tenth content group
  int32_t tbat;                        // 400: table-attribute object (class 167)
  int32_t owned;                       // 404: owned object (variable 250)
  int32_t activeDwg;                   // 408: active drawing (variable 242)
  int32_t dwgFolder;                   // 412: drawing folder group (variable 243)
  int32_t carried416[7];               // 416: carried through upgrades
  uint8_t wire[3];                     // 444: wire attribute: colour, line type, width (message 35)
  uint8_t wireKept;                    // 447: kept when the wire attribute is stored
  uint8_t active;                      // 448: 1 while the sheet is the active target (variable 37)
  uint8_t useLim;                      // 449: limits-box display switch
  uint8_t construct;                   // 450: construction switch (variable 9)
  uint8_t gridStyle;                   // 451: grid style, 0 off
  uint8_t layerNum;                    // 452: active layer number
  char layerName[kCdSheetLayerBytes];  // 453: active layer name
  uint8_t unit;                        // 485: linear unit code (variable 6)
  uint8_t flag;                        // 486: flag byte (message 88)
  uint8_t level;                       // 487: content level
  int8_t projMethod;                   // 488: projection method (variable 257): 1, 2; 0 the standard's
  uint8_t massUnit;                    // 489: mass unit code (variable 330)
  uint8_t carried490[8];               // 490: carried through upgrades
  uint8_t pad498[6];                   // 498: padding
  JsIoRec288 bg;                       // 504: paper background record (variable 172)
  char text[kCdSheetTextBytes];        // 792: sheet text (variable 55)
  int32_t obj888;                      // 888: object index (dumped, remapped, passed net messages)
  int32_t unused892;                   // 892: unused
};
static_assert(sizeof(JsSheet) == 896, "the sheet record is 896 bytes");
static_assert(offsetof(JsSheet, tCreate) == 304 && offsetof(JsSheet, dmat) == 368 && offsetof(JsSheet, wire) == 444 &&
                  offsetof(JsSheet, layerName) == 453 && offsetof(JsSheet, massUnit) == 489 &&
                  offsetof(JsSheet, bg) == 504 && offsetof(JsSheet, text) == 792 && offsetof(JsSheet, obj888) == 888,
              "sheet fields at their places");

// The sheet's record behind a handle of the active bin after the class
// check (reported when report is set), null when it fails.
TARVO_DB_API JsSheet* CdSheetRec(JsObjHandle* sheet, int report);

// Creates a sheet in the active bin: the record with its defaults, the six
// attribute objects (dimension, text, hatch, view, point, table) named
// after the sheet, an echo and a notes object, the layer "Layer0000" in the
// layer group, the first drawing, then the default drafting standard made
// active, the projection method and layout settings taken from it, the
// view attributes updated from it and the styles stored into the sheet.
// *out := the sheet, {-1} first. 1 when a step fails: a failure before the
// sheet is added leaves nothing (the objects made for it are deleted);
// after it the sheet stays with what was made (its handle in *out).
TARVO_DB_API int CdSheetCreate(const char* name, JsObjHandle* out);
// Creates the first drawing of a sheet from the default drawing data and
// makes it the active drawing: 1 when the drawing folder holds two or more
// objects already (nothing made), when the data cannot be had or a step
// fails (a drawing made is left in the folder, the sheet's active drawing
// unchanged).
TARVO_DB_API int CdDrawingDefaultCreate(JsObjHandle* sheet, JsObjHandle* outDrawing);
// Marks the sheet changed (OmDocObjTouch); its net word reads -1 for the
// length of the call. With report set a wrong class is reported, otherwise
// it fails silently; 1 on failure, nothing changed.
TARVO_DB_API int CdDocSheetTouch(JsObjDoc* om, JsObjBin* bin, int report, JsObjHandle* sheet);

// The attribute objects of a sheet; -1 (the class error reported) for a
// handle that is no sheet.
TARVO_DB_API int CdSheetGetDmat(JsObjHandle* sheet);
TARVO_DB_API int CdSheetGetTat(JsObjHandle* sheet);
TARVO_DB_API int CdSheetGetHtat(JsObjHandle* sheet);
TARVO_DB_API int CdSheetGetV3at(JsObjHandle* sheet);
TARVO_DB_API int CdSheetGetPat(JsObjHandle* sheet);
TARVO_DB_API int CdSheetGetTbat(JsObjHandle* sheet);

// The active layer: set 0 copies the 32-character name out (empty first)
// and the number; otherwise the sheet is touched and name and number
// stored. 1 for a handle that is no sheet or a failed touch (nothing
// stored); 1 (logged) for a null argument.
TARVO_DB_API int CdSheetActLyr(JsObjHandle* sheet, int set, char* name, uint8_t* layerNumber);
// The grid style (0 off): set keeps the previous style as the last grid
// style and stores the new one without a touch; show reads it.
TARVO_DB_API int CdSheetSetGrid(JsObjHandle* sheet, int style);
TARVO_DB_API int CdSheetShowGrid(JsObjHandle* sheet, int* outStyle);
// Touches the sheet and switches its grid: off (the style kept, erased
// through the host's grid redraw, function 107) or on again (the kept
// style, else JgCdGridStyle, else 1; drawn at the sheet's spacing).
TARVO_DB_API int CdSheetTogGrid(JsObjHandle* sheet);
// The echo of the active target sheet: count items of 3D geometry (the
// float stream of CdCop3CreateDuringDisplay) copied into its echo object
// and drawn; 1 for count below 1, no list, or a target that is no sheet.
TARVO_DB_API int CdSheetSetEcho(int count, const float* list);
// Erases the echo of the active target sheet and empties it (undo off).
TARVO_DB_API int CdSheetClearEcho();

// Answers of CdSheetSearch.
constexpr int kCdSheetSearchNoKey = 2;  // a key the sheet does not answer: out untouched, nothing logged
// The search handler: "name" (32 bytes of the stored name), "idx_notes"
// (the notes object) and "is_root" (1) from a stored record of any
// revision; 0 when answered.
TARVO_DB_API int CdSheetSearch(JsOmObj* head, const char* key, void* out);
// Upgrade on load of revisions 0 to 8.
TARVO_DB_API int CdSheetRevise(intptr_t ignored, JsOmObj* head);
// The registrar of class 90.
TARVO_DB_API void CdClass90Setup();
