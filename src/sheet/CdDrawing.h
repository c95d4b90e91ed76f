#pragma once
// The drawing object (class 169): one page of a sheet with one group per
// kind of content, its format groups, paper, limits, scale, template and
// configuration names, background and next view labels. Its stored record,
// the drawing data record it is made from, its creation and the operations
// of its message handlers that others call.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "access/CdIo.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"
#include "sheet/CdDrawingBorder.h"

constexpr int kCdDrawingClass = 169;
constexpr int kCdDrawingRevision = 4;
constexpr int kCdDrawingOldSize = 1112;  // the stored size of revisions 0 to 3
constexpr int kCdDrawingLabelBytes = 32;
constexpr int kCdDrawingTextBytes = 96;
constexpr int kCdDrawingCfgBytes = 32;
constexpr int kCdDrawingSizeNameBytes = 16;

// Variables of message 27 (a negative number reads, a positive one writes).
enum JeCdDrawingVar : int {
  kCdDwgVarScale = 2,
  kCdDwgVarSizeName = 3,
  kCdDwgVarPaper = 4,
  kCdDwgVarOrigin = 5,
  kCdDwgVarCenter = 11,
  kCdDwgVarActive = 37,
  kCdDwgVarText = 55,
  kCdDwgVarViewGrp = 66,
  kCdDwgVarDimGrp = 94,    // read only
  kCdDwgVarGeomGrp = 100,  // read only
  kCdDwgVarVersion = 103,
  kCdDwgVarBg = 172,
  kCdDwgVarProfGrp = 244,
  kCdDwgVarTblGrp = 245,
  kCdDwgVarLabel1 = 246,
  kCdDwgVarLabel2 = 247,
  kCdDwgVarLabel3 = 248,
  kCdDwgVarShadow = 253,
  kCdDwgVarTextGrp = 278,  // read only
  kCdDwgVarExtra = 501,
};

// The drawing record: class 169, revision 4, 1120 bytes, stored raw.
struct JsDrawing {
  JsOmName name;                           // 0: the drawing's name
  char sizeName[kCdDrawingSizeNameBytes];  // 32: paper-size name (variable 3)
  double scale;                            // 48: drawing scale (variable 2)
  double zoom;                             // 56: display zoom saved with the view matrix
  double lim[4];                           // 64: limits box xmin, xmax, ymin, ymax (message 62)
  double center[3];                        // 96: centre point (variable 11)
  double paper[4];                         // 120: paper box xmin, xmax, ymin, ymax (variable 4)
  double origin[2];                        // 152: origin of the page (variable 5)
  double carried168[10];                   // 168: kept through upgrades
  int32_t sheet;                           // 248: owning sheet (messages 33 and 36)
  int32_t geomGrp;                         // 252: geometry (variable 100)
  int32_t dimGrp;                          // 256: dimensions (variable 94)
  int32_t textGrp;                         // 260: texts (variable 278)
  int32_t hatchGrp;                        // 264: hatches
  int32_t symGrp;                          // 268: symbols
  int32_t viewGrp;                         // 272: drawing views (variable 66)
  int32_t grp2d;                           // 276: 2D groups
  int32_t eqnGrp;                          // 280: equations
  int32_t tblGrp;                          // 284: tables (variable 245)
  int32_t tenthGrp;                        // 288: tenth content group, never traversed here
  int32_t borderGrp;                       // 292: format border group
  int32_t blockGrp;                        // 296: format block group
  int32_t placeholder;                     // 300: placeholder object made at creation
  int32_t version;                         // 304: application version that made it (variable 103)
  int32_t activeView;                      // 308: active drawing view (revision 2)
  int32_t profGrp;                         // 312: profiles (variable 244; revision 3)
  int32_t carried316[8];                   // 316: kept through upgrades
  uint8_t useLim;                          // 348: the drawing's copy of JgCdLnUseLim
  uint8_t active;                          // 349: 1 while the drawing is the active page (variable 37)
  int8_t state;                            // 350: state byte; activation resets a negative value
  uint8_t byte351;                         // 351: added in revision 1
  JsOmName templ;                          // 352: template name
  char cfgName[kCdDrawingCfgBytes];        // 384: configuration name
  char text[kCdDrawingTextBytes];          // 416: text of variable 55
  char label[3][kCdDrawingLabelBytes];     // 512: next view label and the two next-label strings (246..248)
  char carried608[96];                     // 608: kept through upgrades
  uint8_t shadow;                          // 704: paper-shadow switch (variable 253)
  uint8_t rescale;                         // 705: 1 when the scale changed while the drawing was not active
  uint8_t carried706[14];                  // 706: kept through upgrades
  JsMat3 viewMat;                          // 720: display view matrix saved for the page
  JsIoRec288 bg;                           // 824: background of the page (variable 172)
  int32_t extra;                           // 1112: drawing-extra object (variable 501; revision 4)
  int32_t pad1116;                         // 1116: padding
};
static_assert(sizeof(JsDrawing) == 1120, "the drawing record is 1120 bytes");
static_assert(offsetof(JsDrawing, sheet) == 248 && offsetof(JsDrawing, carried316) == 316 &&
                  offsetof(JsDrawing, templ) == 352 && offsetof(JsDrawing, label) == 512 &&
                  offsetof(JsDrawing, shadow) == 704 && offsetof(JsDrawing, viewMat) == 720 &&
                  offsetof(JsDrawing, bg) == 824 && offsetof(JsDrawing, extra) == 1112,
              "drawing fields at their places");

// The drawing data record (1920 bytes): what a drawing is made from and
// what CdDrawingDataGet reads of one (zero-filled before use).
struct JsDrawingData {
  char name[256];                          // 0: the drawing's name
  char sizeName[kCdDrawingSizeNameBytes];  // 256: paper-size name
  uint8_t shadow;                          // 272: paper-shadow switch (variable 253)
  uint8_t pad273[7];                       // 273: padding
  double scale;                            // 280: scale (variable 2)
  double lim[4];                           // 288: limits box x0, x1, y0, y1
  double center[3];                        // 320: view point (variable 11)
  double paper[4];                         // 344: sheet extents x0, x1, y0, y1 (variable 4)
  double origin[2];                        // 376: grid origin (variable 5)
  char templ[256];                         // 392: template name
  JsIoRec288 bg;                           // 648: paper background (variable 172)
  char text[kCdDrawingTextBytes];          // 936: sheet text (variable 55)
  char cfgName[kCdDrawingCfgBytes];        // 1032: configuration name
  JsDrawingBorderAt border;                // 1064: border attributes, zero without a border; a border is made
                                           // only when its frame byte (1096) is set; its margins are the
                                           // block offsets
  char blockTempl[3][256];                 // 1152: template names of the title, additional-list and
                                           // code-list blocks; empty: no such block
};
static_assert(sizeof(JsDrawingData) == 1920, "the drawing data record is 1920 bytes");
static_assert(offsetof(JsDrawingData, scale) == 280 && offsetof(JsDrawingData, templ) == 392 &&
                  offsetof(JsDrawingData, bg) == 648 && offsetof(JsDrawingData, cfgName) == 1032 &&
                  offsetof(JsDrawingData, border) == 1064 && offsetof(JsDrawingData, blockTempl) == 1152 &&
                  offsetof(JsDrawingData, border.frame) == 1096,
              "drawing data fields at their places");

// The drawing's record behind a handle of the active bin after the class
// check (reported when report is set), null when it fails.
TARVO_DB_API JsDrawing* CdDrawingRec(JsObjHandle* drawing, int report);

// Creates a drawing in the active document from the drawing data: with a
// template name, the template replacement makes it (its name, template
// name, text and labels then set from the data); when that fails, or
// without a template, a plain drawing: names, paper, scale, limits,
// centre, origin, configuration, background, shadow and text from the
// data, every group and index -1, the display's view matrix and zoom, a
// placeholder object, labels "A", active. With a configuration name the
// page format is built after (its result ignored). *drawing := the new
// drawing ({-1} first). 1 when a name, the placeholder or the object
// cannot be made (nothing left); the current bin is as it was on every
// path.
TARVO_DB_API int CdDrawingCreate(const JsDrawingData* data, JsObjHandle* drawing);
// Clears a negative state byte of a drawing (touching it, the bin's change
// word kept); 0 also when there is nothing to do or the object is no
// drawing.
TARVO_DB_API int CdDrawingStateReset(JsObjHandle* drawing);
// The owning sheet of an object of the root bin (slot 4): parents are
// climbed while the object is a folder (class 172); *sheet := the sheet, or
// -1 and 1 when none is reached (a failing parent lookup: its status).
TARVO_DB_API int CdDrawingGetShtPar(int index, int* sheet);
// The active drawing of a sheet in the root bin: the sheet's variable 242,
// or the sheet itself when it has no drawings. *out {-1} first; 1 for a
// handle that is no sheet (reported) or when the variable cannot be read.
TARVO_DB_API int CdDrawingActiveGet(JsObjHandle* sheet, JsObjHandle* out);

// One display group pass of a drawing (CdDispObjMsg); a failure is
// reported (error 21 with the group's class and index) at most once in 30
// seconds and swallowed: always 0.
TARVO_DB_API int CdDrawingGrpDisp(int group, JsObjMsg* msg);
// The text group's pass with the text-pass byte of the display settings
// set for its length: -1 from the texts is returned, any other failure is
// reported as above (its own 30-second clock) and 0 returned.
TARVO_DB_API int CdDrawingTextGrpDisp(int group, JsObjMsg* msg);
// The display pass over a sheet's drawing for the viewport redraw: the
// sheet's active drawing (the sheet itself without drawings) gets display
// message 6; its status. 1 for an object that is no sheet.
TARVO_DB_API int CdDrawingViewsDisp(JsObjHandle* sheet, int flag);

// Upgrade on load of revisions 0 to 3.
TARVO_DB_API int CdDrawingRevise(intptr_t ignored, JsOmObj* head);
// The registrar of class 169.
TARVO_DB_API void CdDrawingClassSetup();
