#pragma once
// The shell object (class 42): one connected set of faces of a body, its
// place in its shape's shell chain and in the shell tree of its brep, its
// display bytes, material and calculated values; its creation, upgrade and
// registrar. The shell operations are in CdShellOps.h.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"

constexpr int kCdShellClass = kCdClsShell;
constexpr int kCdShellRevision = 1;
constexpr int kCdShellSizeRev0 = 176;  // revision 0: everything up to the box

// The record (revision 1, 224 bytes), stored as it stands. The words at
// 104 and 108 and the bytes at 156, 162 and 171 are read at these offsets by
// the shell queries of other subsystems.
struct JsCdShell {
  int32_t faceGrp;       // 0: object group of the shell's faces (class 43); -1 none
  int32_t brep;          // 4: the brep container (class 40) that holds it; variable 59
  int32_t id;            // 8: the shell id, unique in its brep; variable 176
  int32_t nextShell;     // 12: next shell of its shape's chain, -1 at the end; variable 347
  int32_t ftr;           // 16: the feature that made the shell (its shape feature); -1 none
  int32_t sectionTag;    // 20: the section tag the shell-visibility callback reads; variable 166
  int32_t ttIdx;         // 24: the shell's index in the current topology table; -1 none
  int32_t tmap;          // 28: the texture map object; -1 none; variable 29
  double density;        // 32: the material density; variable 27
  char material[32];     // 40: the material name, 0-terminated; variable 26
  double area;           // 72: calculated area (valid with calcFlags 2)
  double volume;         // 80: calculated volume (valid with calcFlags 4)
  double mass;           // 88: calculated mass (valid with calcFlags 1)
  int32_t calcFlags;     // 96: which calculated values hold: 1 mass, 2 area, 4 volume, 8 box
  int32_t lockFlags;     // 100: lock flags, bit 0 hands the shell's attribute to new faces; variable 309
  int32_t nextSibling;   // 104: next shell of the same level of the shell tree; -1 none
  int32_t firstInner;    // 108: first shell enclosed by this one; -1 none
  int32_t outer;         // 112: the shell that encloses this one; -1 for a root shell
  int32_t atObj;         // 116: the shell's attribute object (class 149 and the like); -1 none
  int32_t reserved[9];   // 120: 0
  uint8_t suppressFlag;  // 156: set while the shell is suppressed
  uint8_t transparent;   // 157: set by the shell transform's transparent mode
  uint8_t globalDisp;    // 158: the shell's own display settings hold (first flag)
  uint8_t globalDisp2;   // 159: the same, the second flag
  uint8_t dispSetting;   // 160: the second shell-wide display setting
  uint8_t electrode;     // 161: set on an electrode shell
  uint8_t layer;         // 162: the shell's layer
  uint8_t pad0[8];       // 163: 0
  uint8_t mode;          // 171: display mode: 0 shown, 255 blanked, 253 suppressed
  uint8_t pad1[4];       // 172: 0
  double box[6];         // 176: x min, x max, y min, y max, z min, z max (valid with calcFlags 8)
};
static_assert(sizeof(JsCdShell) == 224, "a shell record is 224 bytes");
static_assert(offsetof(JsCdShell, nextSibling) == 104 && offsetof(JsCdShell, firstInner) == 108 &&
                  offsetof(JsCdShell, suppressFlag) == 156 && offsetof(JsCdShell, layer) == 162 &&
                  offsetof(JsCdShell, mode) == 171 && offsetof(JsCdShell, box) == kCdShellSizeRev0,
              "shell fields at their places");

// The display byte's values.
constexpr uint8_t kCdShellModeShown = 0;
constexpr uint8_t kCdShellModeSuppressed = 253;
constexpr uint8_t kCdShellModeBlanked = 255;
// Bits of calcFlags.
constexpr int kCdShellCalcMass = 1, kCdShellCalcArea = 2, kCdShellCalcVolume = 4, kCdShellCalcBox = 8;

// Object variables (method 27) of a shell.
constexpr int kCdShellVarMaterial = 26;  // the material name (32 characters)
constexpr int kCdShellVarDensity = 27;   // the density (f64)
constexpr int kCdShellVarTmap = 29;      // the texture map
constexpr int kCdShellVarBrep = 59;      // the brep
constexpr int kCdShellVarSection = 166;  // the section tag
constexpr int kCdShellVarId = 176;       // the shell id
constexpr int kCdShellVarLock = 309;     // the lock flags
constexpr int kCdShellVarNext = 347;     // the next shell of the chain

// Adds a shell with the initial record (no faces, brep as given, id 0, no
// next shell, feature, tree links, table index or texture map (-1), no
// material, density 0, every byte 0, an empty box) to the active bin;
// *index the new shell. 1 when the add fails (*index -1, nothing made);
// 1 (logged) for a null output or no active document.
TARVO_DB_API int CdShellCreate(int brep, int* index);

// Upgrades a stored record of revision 0 (176 bytes: kept, the box added
// empty and its valid bit cleared) to revision 1, marked changed. 1 when the
// new record cannot be made (the stored one kept); 1 (logged) for a record
// shorter than its revision's size.
TARVO_DB_API int CdShellRevise(intptr_t unused, JsOmObj* head);

// The registrar: revision 1 of 224 bytes with CdShellRevise, stored as it
// stands, and the message handlers.
TARVO_DB_API void CdShellClassSetup();
