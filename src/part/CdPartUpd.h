#pragma once
// The data-level update of a part: a part written by an older version is
// brought up to the current data level step by step, each step an upgrade of
// the objects the part owns; with the callbacks and operations the steps use.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"
#include "part/CdPart.h"
#include "part/CdPartAt.h"

// The first data level of each step: a step runs while the part's data level
// is below its number.
enum CdPartUpdStep : int {
  kCdUpdAlign2 = 4,       // the alignments' second update
  kCdUpdBox = 5,          // the part's box rebuilt from its shells
  kCdUpdDimStr = 6,       // dimension texts converted (stops the update on failure)
  kCdUpdBoxInvalid = 7,   // the box made invalid
  kCdUpdEnclosing = 8,    // the brep's enclosure data recomputed
  kCdUpdFtrIcon = 9,      // feature icons set
  kCdUpdDimAng = 10,      // dimension angles converted (stops)
  kCdUpdAlign23 = 11,     // the alignments' second and third updates
  kCdUpdProfAng = 12,     // sketch angles converted (stops)
  kCdUpdNotGeom = 15,     // features that make no geometry marked
  kCdUpdAlignFtr = 16,    // feature uids handed to alignments (stops)
  kCdUpdChanges = 17,     // the change counter cleared
  kCdUpdAsmMode = 18,     // the assembly mode cleared
  kCdUpdBackupPar = 19,   // backup parents fixed, not-geometry flags set
  kCdUpdEdgeSh = 20,      // edge shading data initialised (parts below version 1200)
  kCdUpdGeom = 21,        // geometry updated (stops)
  kCdUpdEntAtMap = 22,    // the entity-attribute map updated
  kCdUpdAnnoCfgPmi = 23,  // annotations, frozen bar, configurations, PMI manager (stops)
  kCdUpdCounters = 24,    // name counters of kinds 200 to 299 reset to 1
  kCdUpdAssy2 = 25,       // components moved to the second component group (stops)
  kCdUpdCfgData = 26,     // the part attribute and configuration data in their current form
  kCdUpdStaleLinks = 27,  // explicit components updated, stale links dropped
  kCdUpdCleanup = 28,     // explicit-brep and attribute clean-up
};

// The feature version from which the edge shading data is current.
constexpr int kCdUpdEdgeShVersion = 1200;
// Name counters of kinds 200 to 299 start again at this number.
constexpr int kCdUpdCounterStart = 1;

// Object variables the steps read and write.
constexpr int kCdFtrVarType = 38;      // feature: its type
constexpr int kCdFtrVarText40 = 40;    // feature: its second text ("not_geom" for no geometry)
constexpr int kCdFtrVarIcon = 160;     // feature: its icon character (a byte)
constexpr int kCdFtrVarNotGeom = 238;  // feature: 1 when it makes no geometry (a byte)
constexpr int kCdExplRefVarObj = 378;  // explicit-brep entry (class 191): the object it names
// The text of variable 40 of a feature that makes no geometry.
constexpr const char* kCdFtrNotGeom = "not_geom";
// The icon character of a marker feature.
constexpr char kCdFtrIconMarker = ' ';
// Bytes of a feature's template name.
constexpr int kCdFtrTplBytes = 32;
// The display bits of an object's flags the clean-up clears (0, 1, 2 and 5),
// and those of which one must be set for it to clear them (0 or 1).
constexpr uint8_t kCdUpdDispBits = 0x27;
constexpr uint8_t kCdUpdDispBitsSet = 0x03;

// An element of the uid pair list of the feature-to-alignment step.
struct JsCdUidPair {
  int32_t idx;  // the feature's index
  JsUid uid;    // the feature's unique id
};
static_assert(sizeof(JsCdUidPair) == 16, "a uid pair is 16 bytes");
// The growth step of the uid pair list.
constexpr int kCdUidPairGrow = 10;

// Brings the part's contents up to the current data level (28). A handle
// that is no part, or a part that cannot be loaded, is left (1, logged by the
// load); a part at level 28 or above is left (0). Otherwise the part is
// touched and every step whose number is above its data level runs in order
// with the document's undo recording switched on (unless the current
// document is the global one or a file operation runs) and the error
// reporting as it was; both are put back on every exit. A step that stops
// the update (the dimension, sketch and geometry conversions, the feature
// uids, the configurations and the components) answers 1 and leaves
// data_level as it was, so that the update runs again; the steps done before
// it stay done. A step that does not stop the update goes on after a
// failure (logged where it arose). 0 with data_level 28 when the last step
// ran.
TARVO_DB_API int CdPartUpdate(JsObjHandle* part);

// ---- the callbacks the steps hand to their traversals (CdPartUpdFtr.cpp) ---
// Each is a method-11 callback: the object visited and the request; 0 goes
// on, 1 stops the traversal (and so fails the step).
// A feature (class 48) gets its icon character in variable 160: blank for a
// marker feature, else the icon of its type (variable 38) and name; other
// objects are passed (0). 1 when the icon look-up is not installed (logged)
// or a variable cannot be read or written.
TARVO_DB_API int CdPartFtrIconSet(JsObjHandle* h, JsObjMsg* msg);
// A feature whose template name begins with "Cd" or "Dm" followed by
// "PartDel", "TMap", "Blank", "Swap", "Sd", "LyrVis" or "LyrAssign", or that
// contains "EntSet", gets variable 40 "not_geom"; others are passed (0).
TARVO_DB_API int CdPartFtrNotGeomMark(JsObjHandle* h, JsObjMsg* msg);
// A feature appends its index and uid to the JsListObj (of JsCdUidPair)
// that the request's arg1 points to; 1 when the append fails.
TARVO_DB_API int CdPartFtrUidCollect(JsObjHandle* h, JsObjMsg* msg);
// An alignment (class 114) whose uid words are each one above those of the
// JsCdUidPair that the request's arg1 points to takes that feature as its
// own and stops the traversal (1, the step goes on with the next pair);
// others are passed (0).
TARVO_DB_API int CdPartAlignFtrSet(JsObjHandle* h, JsObjMsg* msg);
// A backup object (backup kind 2) becomes the current parent and its backup
// contents get the same request; an operation object met while a parent is
// current gets that parent. The request's arg1 points to the current
// parent's index (-1 none), which is put back when a backup's contents are
// done.
TARVO_DB_API int CdPartBackupParFix(JsObjHandle* h, JsObjMsg* msg);
// A feature whose variable 40 is "not_geom" gets variable 238 set to 1.
TARVO_DB_API int CdPartNotGeomFlag(JsObjHandle* h, JsObjMsg* msg);
// For a face (class 43): its inherited sub-objects of classes 127 and 73
// have the display bits 0, 1, 2 and 5 of their object flags cleared when bit
// 0 or 1 is set; stops (1) at the first sub-object that cannot be resolved.
// Other objects are passed (0).
TARVO_DB_API int CdPartFaceSubBitsClear(JsObjHandle* h, JsObjMsg* msg);

// ---- further operations of the steps ---------------------------------------
// The history gets message 11 with the second (CdPartAlignUpd2), or the
// second and then the third (CdPartAlignUpd3), alignment update callback.
// The traversal's status; 1 (logged) while a callback is not installed.
TARVO_DB_API int CdPartAlignUpd2(JsObjHandle* part);
TARVO_DB_API int CdPartAlignUpd3(JsObjHandle* part);
// For a part that is no state: an empty box collected over the shells of
// its brep becomes its box (the part touched first), then every component
// part in the same document that is no state and whose data level is below 3
// gets the same, through the component-tree walk (message 86) inside a
// forked assembly context; the current bin is put back after. Each part is
// rebuilt at most once per call, so a component that names its own part
// ends. 1 for a handle that is no part or a failing walk; a part whose
// shells cannot be walked keeps its box.
TARVO_DB_API int CdPartBoxRebuild(JsObjHandle* part);
// The part attribute and the configuration data in their current form: a
// part whose idx_attrib names no part attribute (class 301) gets one made
// from its old attribute record (items 1 to 17 and the custom items) with
// the part as parent; then each configuration of the part has its data
// converted. 1 when the handle is no part, the old record cannot be read or
// the new attribute cannot be made (idx_attrib as it was, the attribute made
// deleted again), or a configuration fails.
TARVO_DB_API int CdPartCfgDataUpdate(JsObjHandle* part);

// ---- the old part attribute record (read through JgCdPartUpdCalls) --------
// Bytes of each text of the old record.
constexpr int kCdPartOldAtText = 256;
// The texts of the old record: items 1 to 9, then items 10 and 13.
constexpr int kCdPartOldAtTexts = 11;
// The part attribute as older versions kept it outside an attribute object.
struct JsCdPartOldAt {
  char text[kCdPartOldAtTexts][kCdPartOldAtText];  // items 1 to 9, item 10, item 13; blank texts are skipped
  int32_t customCount;                             // custom items
  const JsCdAtItem* custom;                        // customCount items, owned by the reader
};
