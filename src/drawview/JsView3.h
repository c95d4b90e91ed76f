#pragma once
// The drawing-view record (class 87): one view of a part or assembly on a
// drawing sheet, its placement, scale, label settings, line categories and
// the object-manager groups holding its generated geometry; its view types
// and line categories, the stored size of each revision, the upgrade of
// older records and the post-load fix-ups a sheet's upgrade runs.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/JsAttr.h"
#include "om/OmTypes.h"
#include "view/JsV3Attr.h"

constexpr int kCdView3Class = 87;
constexpr int kCdView3Revision = 28;
constexpr int kCdView3NameBytes = 32;
constexpr int kCdView3Categories = kV3LineKinds;  // 18 line categories
constexpr int kCdView3LayerFollow = -3;           // a category layer that follows the view's layer
constexpr int kCdView3Version = 2310;             // the program version new views carry (times 100)

// View types (byte 567) the code branches on.
enum JeCdView3Type : uint8_t {
  kCdV3TypeNamed9 = 9,      // printed under its first name
  kCdV3TypeProjFirst = 10,  // 10 to 17: projected views
  kCdV3TypeProjLast = 17,
  kCdV3TypeAux = 18,        // auxiliary view (with 36)
  kCdV3TypeDetail = 19,     // detail view with a boundary
  kCdV3TypeSection = 20,    // section view
  kCdV3TypeDetailDep = 21,  // detail view without its own sequence number
  kCdV3TypeSect22 = 22,     // 22, 23, 25, 27, 35: section views on their base view
  kCdV3TypeSect23 = 23,
  kCdV3TypeSect25 = 25,
  kCdV3TypeDep26 = 26,  // dependent view with label prefix kind 1
  kCdV3TypeSect27 = 27,
  kCdV3TypeSect35 = 35,
  kCdV3TypeAux36 = 36,
  kCdV3TypeBrkOut = 37,  // broken-out (break section) view
  kCdV3TypeOwnMat = 38,  // view with its own matrix object
};
// 1 for the dependent view types 21, 22, 23, 25, 26, 27 and 35.
TARVO_DB_API int CdView3TypeIsDependent(int type);

// Line categories (index into lines and layers).
enum JeCdView3Cat : int {
  kCdV3CatVisible = 0,
  kCdV3CatHidden = 1,
  kCdV3CatList4 = 2,
  kCdV3CatSectArrow = 3,
  kCdV3CatDetailBorder = 4,
  kCdV3CatCenter = 5,
  kCdV3CatThread = 6,
  kCdV3CatAuxArrow = 7,
  kCdV3Cat3DCurve = 8,
  kCdV3CatHidList5 = 9,
  kCdV3CatHid3DCurve = 10,
  kCdV3CatHidCenter = 11,
  kCdV3CatHidThread = 12,
  kCdV3CatBend = 13,
  kCdV3CatHidBend = 14,
  kCdV3CatThreadEnd = 15,
  kCdV3CatHidThreadEnd = 16,
  kCdV3CatList27 = 17,
};

// The drawing-view record: class 87, revision 28, 1072 bytes, stored raw.
// D+n and A+n name the fields of the view data record and of JsV3Attr
// that creation takes a field from.
struct JsView3 {
  char name1[kCdView3NameBytes];       // 0: first name (D+804)
  char name2[kCdView3NameBytes];       // 32: second name (D+836)
  char label[kCdView3NameBytes];       // 64: view label name (D+868)
  char name3[kCdView3NameBytes];       // 96: third name (D+900)
  double lim[4];                       // 128: view limits xmin, xmax, ymin, ymax
  double rect[4];                      // 160: rectangular boundary (D+1016)
  double circCenter[2];                // 192: circular boundary centre (D+1048)
  double radius;                       // 208: circular boundary radius (D+1064)
  double origin[3];                    // 216: view origin on the sheet (D+968)
  double scale;                        // 240: view scale (D+1072)
  double angle;                        // 248: angle (D+1080 in the reference operations)
  double vals256[3];                   // 256: three values (D+1088)
  double refPnt[3];                    // 280: reference point (D+992)
  double angle2;                       // 304: angle, zero at creation
  double offset[3];                    // 312: offset (D+1296), in force while offsetFlag is set
  double val336;                       // 336: value of view type 37 (D+1112)
  double slantAngle;                   // 344: label slant angle (A+288)
  double charAspect;                   // 352: label character aspect (A+296)
  double charSpacing;                  // 360: label character spacing (A+304)
  double lineSpacing;                  // 368: label line spacing (A+312)
  double arrowSize1;                   // 376: arrow size 1 (A+320)
  double arrowLen1;                    // 384: arrow length 1 (A+328)
  double arrowSize2;                   // 392: arrow size 2 (A+336)
  double arrowLen2;                    // 400: arrow length 2 (A+344)
  uint8_t rsv408[72];                  // 408: not written
  int32_t grp25;                       // 480: geometry list kind 25
  int32_t grp26;                       // 484: geometry list kind 26 (weld beads)
  int32_t tRegen;                      // 488: time of the last regeneration
  int32_t comp;                        // 492: the component the view shows
  int32_t base;                        // 496: the base view, -1 none
  int32_t grp1;                        // 500: geometry list kind 1
  int32_t dimGrp;                      // 504: the view's dimensions
  int32_t labelGrp;                    // 508: the view's label texts
  int32_t projSrc;                     // 512: projection source of an auxiliary view (D+1124)
  int32_t grp7;                        // 516: geometry list kind 7 (D+1120)
  int32_t grp2;                        // 520: geometry list kind 2 (visible edges)
  int32_t grp3;                        // 524: geometry list kind 3 (hidden edges)
  int32_t grp4;                        // 528: geometry list kind 4
  int32_t grp5;                        // 532: geometry list kind 5
  int32_t compDir;                     // 536: component directory
  int32_t obj540;                      // 540: object
  int32_t grp6;                        // 544: geometry list kind 6 (threads)
  int32_t grp8;                        // 548: geometry list kind 8 (centre lines)
  uint8_t oldWire[3];                  // 552: colour, line type, width of revisions 0 and 1
  uint8_t dispState;                   // 555: display state; 255 hidden
  uint8_t rsv556[4];                   // 556: not written (inserted at revision 28)
  uint8_t layer;                       // 560: layer number
  uint8_t rsv561;                      // 561: not written
  uint8_t sectMeth;                    // 562: section method code (D+1132)
  uint8_t bndKind;                     // 563: boundary kind 1 rectangle, 2 circle, 3 and 4 polygon (D+1134)
  uint8_t dtlLabelType;                // 564: detail label type (A+280 for type 21; D+1133)
  uint8_t subOpt;                      // 565: view sub-option (D+4)
  uint8_t dispMode;                    // 566: display mode 0 to 3 (D+1137)
  uint8_t type;                        // 567: view type (D+0)
  uint8_t opt568[2];                   // 568: two options (D+1135)
  uint8_t opt570;                      // 570: option (A+8)
  uint8_t opt571;                      // 571: option (A+7)
  uint8_t opt572;                      // 572: option (A+4; a colour in revisions 0 and 1)
  uint8_t showLabel;                   // 573: show view label (A+10)
  uint8_t showScale;                   // 574: show scale label (A+11)
  uint8_t textColor;                   // 575: label text colour (A+5)
  uint8_t showDim;                     // 576: show dimensions (A+9)
  uint8_t state577;                    // 577: state byte compared with the base view's variable 74
  uint8_t side;                        // 578: 1 when the reference point lies left of the first points (D+1138)
  uint8_t opt579;                      // 579: option (A+14)
  uint8_t showThreads;                 // 580: show threads (A+15)
  uint8_t show3DCurves;                // 581: show 3D curves (A+18)
  uint8_t opt582;                      // 582: option (A+19)
  uint8_t show3DAnno;                  // 583: show 3D annotations (A+20)
  uint8_t showCenterLines;             // 584: show centre lines and marks (A+16)
  uint8_t scaleFormat;                 // 585: scale format (A+22)
  uint8_t labelPrefix;                 // 586: label prefix kind (A+220)
  uint8_t sectOpt;                     // 587: section option (D+1148)
  uint8_t opt37;                       // 588: option of type 37: 0 value, 1 object, 2 name (D+1189)
  uint8_t scaleType;                   // 589: scale type (A+225)
  uint8_t hiddenLines;                 // 590: show hidden lines (A+226)
  uint8_t scalePrefix;                 // 591: scale prefix (A+227)
  uint8_t labelFormat;                 // 592: label format (A+228)
  uint8_t noteAlign;                   // 593: note alignment (A+229)
  uint8_t noteLoc;                     // 594: note location (A+230)
  uint8_t sameArrow;                   // 595: use same arrow (A+231)
  uint8_t arrowType1;                  // 596: arrow type 1 (A+232)
  uint8_t arrowType2;                  // 597: arrow type 2 (A+233)
  uint8_t arrowFormat;                 // 598: arrow format (A+234; A+235 for type 26 in CdView3Ref)
  uint8_t showArrow;                   // 599: show arrow (A+236)
  uint8_t showEntireLine;              // 600: show entire section line (A+237)
  char fontName[37];                   // 601: label font name (A+238)
  uint8_t bold;                        // 638: label bold (A+275)
  uint8_t underline;                   // 639: label underline (A+276)
  uint8_t horAlign;                    // 640: label horizontal alignment (A+277)
  uint8_t arrowOpt;                    // 641: arrow option
  uint8_t showBendLines;               // 642: show bend lines and notes (A+17)
  uint8_t opt643;                      // 643: option, 1 when D+1187 is not zero
  uint8_t opt644;                      // 644: option of view type 38 (D+1190)
  uint8_t lblMethod;                   // 645: the label method in force at creation
  uint8_t showPmi;                     // 646: show manufacturing dimensions and symbols (A+12)
  uint8_t opt647;                      // 647: option, 1 at creation
  uint8_t showWeldBeads;               // 648: show weld beads (A+21)
  uint8_t opt649;                      // 649: option (D+1186)
  uint8_t byte650;                     // 650: a byte variable 385 reads and writes
  uint8_t objMode;                     // 651: object mode (A+279)
  uint8_t flags;                       // 652: bit 0 show shells, bit 1 detail border of type 19
  uint8_t rsv653[3];                   // 653: not written
  float charHeight;                    // 656: label character height (A+72)
  int32_t scaleNum;                    // 660: scale numerator
  int32_t scaleDen;                    // 664: scale denominator
  JsWireAt lines[kCdView3Categories];  // 668: line attribute of each category (A+76)
  int32_t layers[kCdView3Categories];  // 740: layer of each category (A+148)
  int32_t grp9;                        // 812: geometry list kind 9 (centre marks)
  int32_t defGrp;                      // 816: definition points, the boundary polygon (D+1144)
  int32_t obj820;                      // 820: object (D+1152)
  int32_t version;                     // 824: program version that created the view, times 100
  uint8_t opt828;                      // 828: option (D+1181)
  uint8_t opt829;                      // 829: option (D+1182)
  uint8_t opt830;                      // 830: option (D+1183)
  uint8_t byte831;                     // 831: a byte only variable 214 writes
  uint8_t offsetFlag;                  // 832: the offset at 312 in force (D+1184)
  uint8_t opt833;                      // 833: option (D+1185)
  uint8_t echo;                        // 834: echo (highlight) flag
  uint8_t opt835;                      // 835: option (D+1180)
  uint8_t show3DPoints;                // 836: show 3D points (A+221)
  uint8_t rsv837[3];                   // 837: not written
  int32_t assocDimGrp;                 // 840: associated dimensions
  int32_t assocEntGrp;                 // 844: associated entities
  int32_t grp17;                       // 848: geometry list kind 17 (3D annotations)
  int32_t pnt3Grp;                     // 852: 3D points
  int32_t grp11;                       // 856: geometry list kind 11 (hidden 3D curves)
  int32_t obj860;                      // 860: object (D+1160)
  int32_t grp10;                       // 864: geometry list kind 10 (3D curves)
  int32_t obj868;                      // 868: object (D+1156)
  int32_t grp12;                       // 872: geometry list kind 12 (hidden centre marks)
  int32_t grp13;                       // 876: geometry list kind 13 (hidden centre lines)
  int32_t grp14;                       // 880: geometry list kind 14 (hidden threads)
  int32_t grp15;                       // 884: geometry list kind 15 (3D point lists)
  int32_t grp16;                       // 888: geometry list kind 16
  int32_t seq;                         // 892: view sequence number within the drawing
  int32_t obj896;                      // 896: object (D+1164)
  int32_t obj900;                      // 900: object of option 1 of type 37 (D+1128)
  int32_t styleId;                     // 904: view style identifier (A+352)
  int32_t grp18;                       // 908: geometry list kind 18
  int32_t obj912;                      // 912: object (D+1168)
  int32_t rotMat;                      // 916: rotation matrix object (D+1176)
  int32_t grp19;                       // 920: geometry list kind 19 (bend lines)
  int32_t grp20;                       // 924: geometry list kind 20 (hidden bend lines)
  int32_t brkGrp;                      // 928: break-line objects
  int32_t grp21;                       // 932: geometry list kind 21 (thread ends)
  int32_t grp22;                       // 936: geometry list kind 22 (hidden thread ends)
  int32_t mat38;                       // 940: matrix object of view type 38 (D+1192)
  int32_t grp23;                       // 944: geometry list kind 23 (bend notes)
  int32_t grp24;                       // 948: geometry list kind 24 (hidden bend notes)
  int32_t pmiDimGrp;                   // 952: manufacturing dimensions
  int32_t pmiSymGrp;                   // 956: manufacturing symbols
  int32_t val960;                      // 960: value (D+1320)
  int32_t val964;                      // 964: value cleared with the regeneration time by a rename
  int32_t grp27;                       // 968: geometry list kind 27
  int32_t owner;                       // 972: the owner, the sheet (messages 33 and 36)
  int32_t obj976;                      // 976: object
  int32_t obj980;                      // 980: object
  int32_t profGrp;                     // 984: the view's sketches
  int32_t obj988;                      // 988: object
  int32_t shellDir;                    // 992: shell directory
  uint8_t rsv996[4];                   // 996: not written
  uint8_t carried1000[24];             // 1000: carried over from older revisions
  uint8_t rsv1024[12];                 // 1024: not written
  char name4[kCdView3NameBytes];       // 1036: fourth name (D+932)
  uint8_t rsv1068[4];                  // 1068: not written
};
static_assert(sizeof(JsView3) == 1072, "the drawing-view record is 1072 bytes");
static_assert(offsetof(JsView3, grp25) == 480 && offsetof(JsView3, oldWire) == 552 && offsetof(JsView3, layer) == 560 &&
                  offsetof(JsView3, type) == 567 && offsetof(JsView3, fontName) == 601 &&
                  offsetof(JsView3, flags) == 652 && offsetof(JsView3, charHeight) == 656 &&
                  offsetof(JsView3, lines) == 668 && offsetof(JsView3, layers) == 740 &&
                  offsetof(JsView3, grp9) == 812 && offsetof(JsView3, assocDimGrp) == 840 &&
                  offsetof(JsView3, seq) == 892 && offsetof(JsView3, grp27) == 968 &&
                  offsetof(JsView3, shellDir) == 992 && offsetof(JsView3, name4) == 1036,
              "drawing-view fields at their places");

// The view's record behind a handle of the active bin after the class check
// (reported when report is set), null when it fails.
TARVO_DB_API JsView3* CdView3Rec(JsObjHandle* view, int report);
// The stored size of a revision (440, 544, 624, 656, 752, 784, 984, 1032,
// 1064 by layout; 1072 from revision 28).
TARVO_DB_API int CdView3RecSizeOf(int revision);

// Upgrade on load of revisions 0 to 27; a revision above 28 is kept.
TARVO_DB_API int CdView3Revise(intptr_t ignored, JsOmObj* head);
// The defaults of the fields newer than the stored revision rev, in a
// record already moved into the current layout.
TARVO_DB_API void CdView3RevDefaults(int rev, JsView3* r);
// Post-load fix-ups a sheet's upgrade runs over its views (traversal
// callbacks of method 11; 0 goes on). ConvOldPoints: a view loaded from
// revision 0 with a group 516 gets its points taken into its base view's
// frame as smart and 3D points; 1 (message 770 shown) when that fails.
// HideOldGeom: a view in display state 255 sends message 65 to its
// geometry groups with the display updates off.
TARVO_DB_API int CdView3ConvOldPoints(JsObjHandle* view, JsObjMsg* msg);
TARVO_DB_API int CdView3HideOldGeom(JsObjHandle* view, JsObjMsg* msg);
// 1 while the view (of the active bin) was loaded from revision 0 and its
// old points are not converted yet.
TARVO_DB_API int CdView3IsRev0(JsObjHandle* view);
// The registrar of class 87.
TARVO_DB_API void CdView3ClassSetup();
