#pragma once
// Component objects (class 88): the stored record that places one root
// object of a file (a part, a sketch profile or a sheet) inside an assembly
// or a drawing view, its description, creation and the basic queries and
// setters.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "common/JsAttr.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"

constexpr int kCdCompClass = kCdClsComp;
constexpr int kCdCompRevision = 5;
// Stored record sizes: revisions 0 to 3, revision 4, revision 5.
constexpr int kCdCompSizeRev3 = 208;
constexpr int kCdCompSizeRev4 = 332;
constexpr int kCdCompSizeRev5 = 352;
// The stream version the writer gives its records.
constexpr uint8_t kCdCompIoVersion = 2;

// The stored record (revision 5, 352 bytes). "Index" is an object index in
// the component's bin (-1 or 0 none), "group" a group or net head.
struct JsCdComp {
  JsOmName base;       // the component's own name, also its first alternate's
  JsOmName file;       // file (bin) holding the referenced root object
  JsOmName root;       // the referenced root object in that file
  JsOmName alt;        // active alternate; equals base while the first is active
  int32_t rtMat;       // run-time matrix before the placement; not stored, -1 in undo copies
  int32_t dep;         // dependent object index; -1 at creation
  JsUid uid;           // unique id: two base words, then the counter
  uint8_t kind;        // kind code
  uint8_t expStep;     // explosion step
  uint8_t b150;        // flag byte
  uint8_t b151;        // flag byte (copied into the description)
  uint8_t eqSupp;      // equation suppression result
  uint8_t render;      // render mode; 0 at creation
  uint8_t eqDriven;    // suppression is driven by an equation
  uint8_t subPart;     // 0 the root lives in another file; 2 a feature set
  uint8_t b156;        // flag byte (description byte 780)
  uint8_t b157;        // flag byte
  uint8_t alignRoute;  // below 255: alignments through group 172
  uint8_t rtFlag;      // run-time flag; cleared in undo copies
  int32_t failTime;    // time of the last failed attempt to locate the file
  int32_t owner;       // the part (89) or drawing view (87) holding the component
  int32_t mat;         // placement matrix object
  int32_t alignGrp;    // alignments group
  int32_t asmFtr;      // assembly feature that created the component
  int32_t expMat;      // explosion matrix
  int32_t altGrp;      // alternates group
  int32_t i188;        // stored, not interpreted
  int16_t rootCls;     // class of the referenced root (89, 70 or 90)
  JsWireAt wire;       // wire attribute; its last byte negative: blanked
  uint8_t layer;       // layer
  uint8_t b199;        // attribute byte of message 35
  uint8_t b200;        // attribute byte (description byte 779)
  uint8_t b201;        // flag byte
  uint8_t suppressed;  // suppressed
  uint8_t merged;      // merged
  uint8_t b204;        // flag byte
  int8_t reentry;      // run-time re-entry counter; not stored, 0 in undo copies
  uint8_t pad206[2];   // unused
  int32_t i208;        // stored, not interpreted
  int32_t level;       // low byte stored (1 at creation); bits 8-15 a run-time display level
  uint8_t unresolved;  // the last attempt to reach the file failed
  uint8_t b217;        // flag byte
  uint8_t cfgFlags;    // per-configuration data: bit 0 suppression, 1 part configuration, 2 colour
  uint8_t b219;        // flag byte
  uint8_t bom;         // BOM structure
  uint8_t flex;        // a flexible sub-assembly
  uint8_t b222[2];     // flag bytes
  int32_t i224;        // index (remapped after copy)
  int32_t i228;        // stored, not interpreted
  int32_t expGrp;      // explosion group
  int32_t partState;   // part state id the component shows
  int32_t pnameGrp;    // P-name group
  int32_t cfgGrp;      // per-configuration data group
  int32_t i248;        // index (remapped after copy)
  int32_t stamp;       // time stamp
  int32_t relPath;     // string object holding the relative path
  int32_t i260;        // stored, not interpreted
  int32_t i264;        // stored, not interpreted
  char version[32];    // file-version text of the referenced file as last seen
  JsSurfAt surf;       // surface attributes; bytes 340-342 the component colour
  uint8_t pad349[3];   // unused
};
static_assert(sizeof(JsCdComp) == kCdCompSizeRev5, "a component record is 352 bytes");
static_assert(offsetof(JsCdComp, rtMat) == 128 && offsetof(JsCdComp, uid) == 136 &&
                  offsetof(JsCdComp, failTime) == 160 && offsetof(JsCdComp, rootCls) == 192 &&
                  offsetof(JsCdComp, wire) == 194 && offsetof(JsCdComp, reentry) == 205 &&
                  offsetof(JsCdComp, level) == 212 && offsetof(JsCdComp, bom) == 220 &&
                  offsetof(JsCdComp, i224) == 224 && offsetof(JsCdComp, stamp) == 252 &&
                  offsetof(JsCdComp, version) == 268 && offsetof(JsCdComp, surf) == 300,
              "component fields");

// The component description that creation takes and CdCompInqComp gives.
constexpr int kCdCompNameCap = 256;
struct CdCompDesc {
  char base[kCdCompNameCap];  // base name
  char file[kCdCompNameCap];  // file name
  char root[kCdCompNameCap];  // root object name
  int32_t mat;                // placement matrix index
  int32_t partState;          // part state id
  int16_t rootCls;            // class of the root object
  uint8_t blanked;            // non-zero: blanked
  uint8_t b200;               // record byte 200
  uint8_t b156;               // record byte 156
  uint8_t merged;             // merged
  uint8_t suppressed;         // suppressed
  uint8_t unresolved;         // unresolved
  uint8_t b151;               // record byte 151
  uint8_t kind;               // kind code
  uint8_t b212;               // record byte 212
  uint8_t flex;               // flexible
  uint8_t asmAt;              // the datum byte of the assembly-owned attributes
  uint8_t pad[3];             // unused
  int32_t stamp;              // time stamp; below 1: now
};
static_assert(sizeof(CdCompDesc) == 796, "a component description is 796 bytes");

// Creation. CdCompCreate adds a component to the active bin from the
// description (names, matrix, part state, root class, the blanked, 200, 156,
// suppressed, unresolved and flex bytes; the wire attribute JgCdWireAt with
// its last byte 255 when blanked, the active layer, the sub-part kind
// JgCreateSubPart, the surface block JgCdSurfAt with the colour bytes
// cleared, the stamp or now). 0; 1 (logged) for a null argument; 1 when a
// name cannot be made or the add fails: the names made are deleted again,
// nothing is left.
TARVO_DB_API int CdCompCreate(const CdCompDesc* desc, int* idx);
// Creates the component in the target's bin and adds it to the active
// target; 1 without a target bin (nothing made) or when a step fails.
TARVO_DB_API int CdAddComp(const CdCompDesc* desc, int* idx);
// A copy of the component placed by a new matrix object holding matrix,
// shown, named old name + suffix. 1 when a step fails.
TARVO_DB_API int CdCompInstCpy(JsObjHandle* h, const JsMat3* matrix, const char* suffix, int* idx);
// The description of component idx. CdCompInqComp reads it in the target's
// bin (slot 4) when one is bound, leaving that bin active; the _ActBin form
// in the active bin. Blanked from bit 7 of byte 197. 1 for another class.
TARVO_DB_API int CdCompInqComp(int idx, CdCompDesc* desc);
TARVO_DB_API int CdCompInqComp_ActBin(int idx, CdCompDesc* desc);

// Queries and setters; all check class 88. The boolean queries answer 0
// for another class, the others 1. A null handle to CdIsCompMerged,
// CdCompIsSuppressed or CdCompIsFtrset is a bad argument that reads as no,
// as callers test them as conditions: 0 (logged).
TARVO_DB_API int CdCompIsValid(int idx, JsObjHandle* h);
TARVO_DB_API int CdIsCompMerged(JsObjHandle* h);
TARVO_DB_API int CdCompIsSuppressed(JsObjHandle* h);
TARVO_DB_API int CdCompIsFtrset(JsObjHandle* h);
TARVO_DB_API int CdCompGetFlex(JsObjHandle* h, int* flex);
TARVO_DB_API int CdCompSetFlex(JsObjHandle* h, int flex);
TARVO_DB_API int CdCompBomStructGet(JsObjHandle* h);
TARVO_DB_API int CdCompBomStructSet(JsObjHandle* h, int bom);
TARVO_DB_API int CdCompGetRender(JsObjHandle* h, int* render);
TARVO_DB_API int CdCompSetRender(JsObjHandle* h, int render);
TARVO_DB_API int CdCompPartStateIdInq(int idx);
TARVO_DB_API int CdCompPartStateIdSet_Bin(JsObjBin* bin, int idx, int id);
// Sets the placement matrix index without deleting the old matrix.
TARVO_DB_API int CdCompReplaceMatIdxWithoutDel(JsObjHandle* h, int matIdx);
// The placement of matrix object idx as a 4x4 matrix (in the target's bin
// as CdCompInqComp).
TARVO_DB_API int CdCompInqXform(int idx, double* matrix);
// The members of the alignments group (a JkMemAlloc'd list the caller
// frees; 0 and null when none).
TARVO_DB_API int CdCompOldAlign(JsObjHandle* h, int* count, int** list);
// 1 when the component names an assembly feature that says it is one.
TARVO_DB_API int CdCompFromAsmFtr(JsObjHandle* h);
// The global combine flag (messages 52 and 55) and feature-pick mode.
TARVO_DB_API int CdCompCombFlagSet(int flag);
TARVO_DB_API int CdCompFtrPick(int mode);
extern TARVO_DB_API int JgCdCompCombFlag;
extern TARVO_DB_API int JgCdCompFtrPick;
// The P-name group: add a member; copy its second member's text into buf
// (empty and 0 without a group; 1 with fewer than two members); delete it.
TARVO_DB_API int CdCompAddPName(int idx, int stringIdx);
TARVO_DB_API int CdCompGetPName(int idx, char* buf, int size);
TARVO_DB_API int CdCompDelPName(int idx);
// The three bits of byte 218 (outputs may be null).
TARVO_DB_API int CdCompCheckConfig(JsObjHandle* h, int* supp, int* partCfg, int* colour);
// Marks a component changed with undo, the undo copy holding none of the
// run-time fields (205 := 0, 128 := -1, 159 := 0, 212 := its low byte; all
// put back afterwards). 1 when the mark is refused, the record unchanged.
TARVO_DB_API int CdDocCompTouch(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h);
