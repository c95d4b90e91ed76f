#pragma once
// Drafting standards and the style managers that hold them, the drafting
// standard configured at start-up and the style module's start-up.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "DbApi.h"
#include "style/YsStyAnnoRecs.h"
#include "style/YsStyDimRecs.h"
#include "style/YsStyPlainRecs.h"

constexpr int kStyStdMax = 64;   // drafting standards of a manager
constexpr int kStyRefMax = 64;   // references a standard holds (0 to 31 in use)
constexpr int kStyRecMax = 128;  // styles of one type in a manager
constexpr int kStyRefUsed = 32;  // references in use: the type codes 2 to 33

// Style type codes: 1 the drafting standard, 2 to 35 the style types. The
// reference a standard holds for a type has the index code - 2; point and
// line styles have none.
enum CdStyType : int {
  kStyStd = 1,
  kStyLabel = 2,
  kStyBln = 3,
  kStyDtmF = 4,
  kStyDtmT = 5,
  kStyFCS = 6,
  kStyCLCM = 7,
  kStyLnr = 8,
  kStyAng = 9,
  kStyDiaRad = 10,
  kStyArcL = 11,
  kStyChmf = 12,
  kStyHLCall = 13,
  kStyOrd = 14,
  kStyTblUsr = 15,
  kStyTblBom = 16,
  kStyTblHole = 17,
  kStyTblEdm = 18,
  kStyTblWdSeg = 19,
  kStyTblWeld = 20,
  kStyBasVu = 21,
  kStyPrjVu = 22,
  kStyAuxVu = 23,
  kStySecVu = 24,
  kStyDetVu = 25,
  kStyBrkVu = 26,
  kStyWeld = 27,
  kStyCatpl = 28,
  kStyEndTt = 29,
  kStySurF = 30,
  kStyIntSec = 31,
  kStyText = 32,
  kStyHat = 33,
  kStyPoint = 34,
  kStyLine = 35,
};
constexpr int kStyTypeMax = 35;

// State flags of styles and standards.
constexpr uint8_t kStyUsed = 1;      // the document uses it: written into the sheet's style block
constexpr uint8_t kStyLibrary = 2;   // present in, or come from, the standard style library
constexpr uint8_t kStyReplaced = 2;  // the replace mark of a read style that replaced one of its name

// One drafting standard: for each style type the style it names, the
// projection method, the standard view layout and the view settings.
struct YsDftStd {
  int32_t ID;                // 1 to 64; 0 an empty slot
  int32_t Create_Time;       // creation stamp (JkTime)
  int32_t Base;              // the built-in standard it derives from, 1 to 5
  int32_t Config_Version;    // version of the definition, 1 when a file gives none
  uint8_t Default;           // non-zero: a standard of the default set
  uint8_t state;             // bit 0 used, bit 1 from the standard style library
  uint8_t replaced;          // 2 when read by name over a standard of the same name
  int8_t Projection_method;  // 1 or 2: the view codes of the standard layout
  int8_t Center_View;        // the value of the layout's centre slot
  int8_t Bottom_View;        // layout switches: non-zero lays the view out
  int8_t Right_View;         // (as above)
  int8_t Left_View;          // (as above)
  int8_t Back_View;          // (as above)
  int8_t ISO_View;           // (as above)
  int8_t Top_View;           // (as above)
  int8_t view[16];           // DispMode, NoProp, NoRegen, Biarc, Filter, HiddenLn, CenterLn, Thread,
                             // ShwDim, ShwAnno, Wirefrm, Shw3DOrg, BendLn, ThreadSty, ShwPmi, Beads
  char Standard_Name[256];   // name
  char Description[256];     // free text
  int32_t refs[kStyRefMax];  // the style of each reference index (type code - 2), 0 none
};
static_assert(sizeof(YsDftStd) == 812 && offsetof(YsDftStd, view) == 27 && offsetof(YsDftStd, Standard_Name) == 43 &&
                  offsetof(YsDftStd, refs) == 556,
              "drafting standard fields at their places");

// A style set: its versions, the active standard, the default style per
// type, the standards and 128 records of every style type in type-code
// order (each type its own array, also where types share a record). All-zero
// bytes are an empty manager; a manager holds no pointers, so a block copy
// is an independent set. Some megabytes: keep managers in static storage.
struct YsStdStyMgr {
  int32_t version;                    // style data version (the root element's "version")
  int32_t appVersion;                 // application version (the root element's "app_version")
  int32_t activeStd;                  // id of the active standard, 1 to 64
  int32_t defStyle[64];               // by type code - 2; 0 or less: the active standard's reference
  YsDftStd std[kStyStdMax];           // drafting standards (type code 1)
  YsLabelSty label[kStyRecMax];       // 2 leader notes
  YsBlnSty bln[kStyRecMax];           // 3 balloons
  YsDtmFSty dtmF[kStyRecMax];         // 4 datum features
  YsDtmTSty dtmT[kStyRecMax];         // 5 datum targets
  YsFCSSty fcs[kStyRecMax];           // 6 feature control frames
  YsCLCMSty clcm[kStyRecMax];         // 7 centre lines and marks
  YsDimLnrSty lnr[kStyRecMax];        // 8 linear dimensions
  YsDimAngSty ang[kStyRecMax];        // 9 angular dimensions
  YsDimDiaRadSty diaRad[kStyRecMax];  // 10 diameter and radius dimensions
  YsDimArcLSty arcL[kStyRecMax];      // 11 arc length dimensions
  YsDimChmfSty chmf[kStyRecMax];      // 12 chamfer dimensions
  YsDimHLCallSty hlCall[kStyRecMax];  // 13 hole callouts
  YsDimOrdSty ord[kStyRecMax];        // 14 ordinate dimensions
  YsTblUsrSty tblUsr[kStyRecMax];     // 15 user tables
  YsTblUsrSty tblBom[kStyRecMax];     // 16 bills of materials
  YsTblUsrSty tblHole[kStyRecMax];    // 17 hole tables
  YsTblUsrSty tblEdm[kStyRecMax];     // 18 EDM tables
  YsTblUsrSty tblWdSeg[kStyRecMax];   // 19 weld bill-of-materials tables
  YsTblUsrSty tblWeld[kStyRecMax];    // 20 weld tables
  YsViewBasSty basVu[kStyRecMax];     // 21 base views
  YsViewBasSty prjVu[kStyRecMax];     // 22 projection views
  YsViewAuxSty auxVu[kStyRecMax];     // 23 auxiliary views
  YsViewSecSty secVu[kStyRecMax];     // 24 section views
  YsViewDetSty detVu[kStyRecMax];     // 25 detail views
  YsViewBrkSty brkVu[kStyRecMax];     // 26 break views
  YsWeldSty weld[kStyRecMax];         // 27 weld symbols
  YsCatplSty catpl[kStyRecMax];       // 28 caterpillars
  YsEndTtSty endTt[kStyRecMax];       // 29 end treatments
  YsSurFSty surF[kStyRecMax];         // 30 surface finishes
  YsIntSecSty intSec[kStyRecMax];     // 31 intersection symbols
  YsTextSty text[kStyRecMax];         // 32 texts
  YsHatSty hat[kStyRecMax];           // 33 hatches
  YsPointSty point[kStyRecMax];       // 34 points
  YsPointSty line[kStyRecMax];        // 35 lines
};
static_assert(sizeof(YsStdStyMgr) == 4602896 && offsetof(YsStdStyMgr, defStyle) == 12 &&
                  offsetof(YsStdStyMgr, std) == 268 && offsetof(YsStdStyMgr, label) == 52240 &&
                  offsetof(YsStdStyMgr, line) == 4534288,
              "style manager fields at their places");

// The working set of the current sheet, the standard style library as
// loaded, and its copy from which styles are merged.
extern TARVO_DB_API YsStdStyMgr YgStyMgr;
extern TARVO_DB_API YsStdStyMgr YgOrigStdSty;
extern TARVO_DB_API YsStdStyMgr YgDefStdSty;
// The built-in standards by number: 1 "ANSI", 2 "ISO", 3 "DIN", 4 "JIS",
// 5 "GB" (built when the library is loaded).
extern TARVO_DB_API const std::map<int, std::string> YgMapDwgStdStr;
// The configured drafting standard, 1 to 5 (0 before the configuration is
// read).
extern TARVO_DB_API int JgCdDwgStd;
// The style font (the configured "Jk.StyleFont").
extern TARVO_DB_API char YgStyDefFont[37];
// The state flags every style and standard read from XML receives: 1 while
// a sheet's style block is read, 2 while the standard style library is.
extern TARVO_DB_API uint8_t YgStyLoadInLocalFlg;

// The base standard (1 to 5) of the standard of that name (ignoring case)
// in YgDefStdSty: its id when below 6, else its Base; 0 when none has the
// name (also for a null or empty name).
TARVO_DB_API int CdStyGetStdIdByName(const char* name);
// The base standard (1 to 5) the style conversions take their defaults
// from: that of YgStyMgr's active standard; without an active standard
// JgCdDwgStd, or 1 when that is outside 1 to 5.
TARVO_DB_API int CdStyActiveBase();
// Starts the style module once, for the configured standard's name (every
// call first forgets the sheet whose style block was saved last): reads
// the style font ("Jk.StyleFont", else the language's default font, stored
// back into the configuration), loads the standard style library
// "YeDefStdSty.yestd" into YgOrigStdSty (state flags 2), makes the last
// standard whose name equals the configured one ignoring case its active
// standard, and copies it into YgDefStdSty. 1 when the library cannot be
// found or read (logged Db 9010, the managers empty; a later call tries
// again; start-up goes on without it), kCdStyStartFailed when the start-up
// itself failed (a configuration read or write, out of memory), else 0.
constexpr int kCdStyStartFailed = 2;
TARVO_DB_API int CdStyStartUp(const char* standard);
