#pragma once
// Drafting standards and the style managers that hold them, the drafting
// standard configured at start-up and the style module's start-up.
#include <cstdint>
#include <map>
#include <string>

#include "DbApi.h"

constexpr int kStyStdMax = 64;
constexpr int kStyRefMax = 64;

// One drafting standard: for each style type the style it names, the
// projection method, the standard view layout and the view settings.
struct YsDftStd {
  int32_t ID;  // 1 to 64; 0 an empty slot
  int32_t Create_Time;
  int32_t Base;  // the built-in standard it derives from, 1 to 5
  int32_t Config_Version;
  uint8_t Default;
  uint8_t state;     // bit 0 used, bit 1 from the standard style library
  uint8_t replaced;  // 2 when read by name over a standard of the same name
  int8_t Projection_method;
  int8_t Center_View;
  int8_t Bottom_View;
  int8_t Right_View;
  int8_t Left_View;
  int8_t Back_View;
  int8_t ISO_View;
  int8_t Top_View;
  int8_t view[16];  // DispMode, NoProp, NoRegen, Biarc, Filter, HiddenLn, CenterLn, Thread,
                    // ShwDim, ShwAnno, Wirefrm, Shw3DOrg, BendLn, ThreadSty, ShwPmi, Beads
  char Standard_Name[256];
  char Description[256];
  int32_t refs[kStyRefMax];  // the style of each reference index, 0 none
};

// A style set: its versions, the active standard, the default style per
// type and the standards. All-zero bytes are an empty manager; a manager
// holds no pointers, so a block copy is an independent set.
struct YsStdStyMgr {
  int32_t version;
  int32_t appVersion;
  int32_t activeStd;     // id of the active standard, 1 to 64
  int32_t defStyle[64];  // by type code minus 2; 0 or less: the active standard's reference
  YsDftStd std[kStyStdMax];
};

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

// The base standard (1 to 5) of the standard of that name (ignoring case)
// in YgDefStdSty: its id when below 6, else its Base; 0 when none has the
// name (also for a null or empty name).
TARVO_DB_API int CdStyGetStdIdByName(const char* name);
// Starts the style module once, for the configured standard's name: reads
// the style font ("Jk.StyleFont", else the language's default font, stored
// back into the configuration) and loads the standard style library
// "YeDefStdSty.yestd". 1 when the library cannot be found or read (a later
// call tries again; start-up goes on without it), kCdStyStartFailed when the
// start-up itself failed (a configuration read or write, out of memory),
// else 0.
constexpr int kCdStyStartFailed = 2;
TARVO_DB_API int CdStyStartUp(const char* standard);
