#pragma once
// The part's message handlers (class 89): what the part does for each
// numbered message of the object manager. Every handler takes the part's
// (or a part state's) handle and the message block and answers 0 (done, or
// nothing to do), 1 (failure) or, where it passes the message on, the first
// non-zero answer of a receiver.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"
#include "common/JsAttr.h"
#include "pick/JsPickPath.h"

// The message block: the words each handler reads are given beside it. The
// last word (end) is the configuration field of a message passed to a
// state's objects: -1 for every configuration, else the state id of the
// state walked. A handler that sets it puts the caller's value back on every
// path. flag is the set flag (non-zero: write) where a handler has one.

// ---- settings by code (CdPartMsgSetting.cpp) ---------------------------------
// Message 27: arg1 int32_t* the setting code (negative reads), arg2 the
// value (read into, or written from). A write marks the part (for a state
// field, the current state) changed and stores the value; a value equal to
// the stored one changes nothing. An unknown code becomes 0 and the answer
// is 0. 1 for a part or state that cannot be loaded, a failed touch or a
// failed effect; a failure leaves the field as it was.
TARVO_DB_API int CdPartSetting(JsObjHandle* h, JsObjMsg* msg);
// The smallest change of the point tolerance (setting 10) that is stored.
constexpr double kCdPartTolChange = 0.0001;

// ---- time stamps and boxes (CdPartMsgBox.cpp) --------------------------------
// Message 51: arg1 int32_t* the answer: 1 when the part changed since mark 2
// (flag set: time_modified not older than time_mark2, or mod_bits set) or
// since mark 1 (flag clear); else 0.
TARVO_DB_API int CdPartIsModified(JsObjHandle* h, JsObjMsg* msg);
// Message 52: arg1 int32_t* the time value, or null for a change notice.
// Without the set flag the value takes time_modified; with it the value
// takes time_modified when that is newer, then the message goes to the
// component groups. A change notice touches the part and the current
// state, stamps time_modified, counts n_changes and makes the state's box
// invalid (x min 1e20, x max -1e20).
TARVO_DB_API int CdPartModified(JsObjHandle* h, JsObjMsg* msg);
// While set, change notices (message 52 without a value) change nothing.
extern TARVO_DB_API int JgCdPartNoticeOff;
// Message 55: with the flag set *arg1 := time_mark2; else time_mark2 = now
// and time_modified kept older.
TARVO_DB_API int CdPartMark2(JsObjHandle* h, JsObjMsg* msg);
// Message 58: with the flag set *arg1 := time_mark1; else time_mark1 = now,
// time_modified and time_mark2 kept older than it.
TARVO_DB_API int CdPartMark1(JsObjHandle* h, JsObjMsg* msg);
// Message 62: arg1 const double[6] a box to store into the state (the part
// and the state touched), arg2 double[6] the box answered, arg3 int32_t*
// the kind word (2: the full content), the flag the recompute request. A
// stored box is answered only from data level 7 and while valid; else the
// box is collected by message 73 and stored when valid.
TARVO_DB_API int CdPartBoxGet(JsObjHandle* h, JsObjMsg* msg);
// Message 73: arg1 double[6] the box (x min, x max, y min, ...) grown by
// the state's brep, idx_anno, idx_hist, the state's idx_hist_dims and
// idx_hist_objs, idx_assy, the state's idx_assy2, idx_pmi_mgr, idx_extra,
// the state's idx_visu and idx_kernel_pmi, idx_geom and idx_net_link.
TARVO_DB_API int CdPartTravAll(JsObjHandle* h, JsObjMsg* msg);
// Message 109: arg1 double[6] := the box message 73 collects from the
// state's brep, idx_hist, idx_hist_objs, idx_assy and idx_assy2.
TARVO_DB_API int CdPartContentBox(JsObjHandle* h, JsObjMsg* msg);
// Message 120: the message to the state's brep, idx_hist, idx_hist_objs,
// idx_assy and idx_assy2.
TARVO_DB_API int CdPartGeomPass(JsObjHandle* h, JsObjMsg* msg);

// ---- network, remap, check and unique ids (CdPartMsgNet.cpp) -----------------
// Message 5: the net message to the objects the part or state owns (see the
// order in the file). A state that is neither the active state nor the
// default one passes nothing while JgCdPartInactiveStateOff is set.
TARVO_DB_API int CdPartNetPass(JsObjHandle* h, JsObjMsg* msg);
// While set, a state that is not current passes no net message (message 5).
extern TARVO_DB_API int JgCdPartInactiveStateOff;
// While set, message 5 leaves out idx_assy_own_at.
extern TARVO_DB_API int JgCdPartAsmOwnAtNetOff;
// Message 2: arg4 the copy's name map. The part is touched, its names, index
// fields and uid mapped, then its labels; 1 when the label map fails.
TARVO_DB_API int CdPartRemap(JsObjHandle* h, JsObjMsg* msg);
// Message 14: repairs a transient network link left in the record (alert
// kCdPartErrNetLink, counted) and the index fields and groups the part
// stores. Always 0.
TARVO_DB_API int CdPartCheck(JsObjHandle* h, JsObjMsg* msg);
// Alert of a part stored with its transient network link.
constexpr int kCdPartErrNetLink = 434;
// Message 15: arg1 JsUid* the counter (id0 the first word, seq the count,
// counted up) numbers a part whose uid word 136 is below 1; arg2 JsUid* is
// given the uid; with neither both words are cleared. A state does nothing.
TARVO_DB_API int CdPartUidAssign(JsObjHandle* h, JsObjMsg* msg);
// Message 59: drops the network link: an inactive link object is forgotten,
// a live one deleted (the part touched) unless drawing is under way.
TARVO_DB_API int CdPartNetUnlink(JsObjHandle* h, JsObjMsg* msg);
// Set while the part is drawn: message 59 leaves a live link.
extern TARVO_DB_API int JgCdPartDrawing;

// ---- names and small answers (CdPartMsgInfo.cpp) -----------------------------
// Message 1: the dump: class line, the names and text, a state's id and
// owner, the configuration, uid, creation time and version / 100, then one
// line per index field.
TARVO_DB_API int CdPartDump(JsObjHandle* h, JsObjMsg* msg);
// Message 9: arg2 := the class name text (the alternative one when
// setting_186 is set).
TARVO_DB_API int CdPartClassName(JsObjHandle* h, JsObjMsg* msg);
// Message 32: arg1 const char* a new name (the part touched and renamed),
// or null; arg2 the JsOmName* given the name when arg1 is null.
TARVO_DB_API int CdPartNameMsg(JsObjHandle* h, JsObjMsg* msg);
// Message 33: arg2 JsObjHandle* := {idx_1156}.
TARVO_DB_API int CdPartIdx1156Get(JsObjHandle* h, JsObjMsg* msg);
// Message 36: arg1 JsObjHandle* the new idx_1156 (written when different).
TARVO_DB_API int CdPartIdx1156Set(JsObjHandle* h, JsObjMsg* msg);
// Message 37: arg2 JsObjHandle* := {the state's idx_brep}.
TARVO_DB_API int CdPartBrepGet(JsObjHandle* h, JsObjMsg* msg);
// Message 66: arg1 int32_t* := 1 when the state's idx_hist_dims holds two
// or more objects, else 0.
TARVO_DB_API int CdPartHasHistDims(JsObjHandle* h, JsObjMsg* msg);
// Message 67: arg1 int32_t* := 1 when the state's idx_hist_objs holds an
// object or the state's brep has edges, else 0.
TARVO_DB_API int CdPartHasEdges(JsObjHandle* h, JsObjMsg* msg);
// Message 88: arg1 uint8_t*: with the flag set its value is written into
// setting_m88 (the part touched when it changes); then it takes the stored
// value.
TARVO_DB_API int CdPartByte1096(JsObjHandle* h, JsObjMsg* msg);

// ---- walks (CdPartMsgWalk.cpp) -----------------------------------------------
struct JsCdPartPickTrav;
// The callbacks of the pick-path traversal: the walk and the object
// visited; the pre-order answer 1 stops the walk, -1 skips the contents.
using JfCdPartPickVisit = int (*)(JsCdPartPickTrav* walk, JsObjHandle* visited);
// Message 86: arg1 the walk.
struct JsCdPartPickTrav {
  JsPickPath path;         // the path down to the visited object; each part is pushed while visited
  uint8_t visitNotRoot;    // first flag: parts whose not_root is set are visited too
  uint8_t skipLinked;      // second flag: parts whose not_root is 2 are skipped all the same
  uint8_t descend;         // the contents of a visited part are visited
  uint8_t pad;             // zero
  JfCdPartPickVisit pre;   // called before the contents (null: none)
  JfCdPartPickVisit post;  // called after the contents (null: none)
  void* user;              // the caller's data
  // What a component (class 88) on the way does: components are skipped
  // when suppressed (also for the message's configuration), unresolved,
  // merged, sub-parts or feature sets as these bytes ask; levels 0 walks
  // every level, 1 stops at the components met, n above 1 lets n - 1
  // levels below each component be walked. error is set when a component
  // was met again inside itself.
  uint8_t skipSuppressed;  // skip suppressed components
  uint8_t skipUnresolved;  // skip components whose file was not found
  uint8_t skipMerged;      // skip merged components
  uint8_t skipSubParts;    // skip sub-part components (byte 155 = 1)
  uint8_t skipFtrSets;     // skip feature-set components (byte 155 = 2)
  uint8_t error;           // set by a component that refuses to be entered again
  uint8_t pad2[2];         // zero
  int32_t levels;          // component levels left, 0 no limit
};
// A part whose not_root is set is skipped unless the first flag is set (and
// one whose not_root is 2 while the second flag is set). Otherwise the part
// is pushed, the pre-order callback runs, the contents are visited (the
// component groups with comp_grp_mode, else idx_hist and the state's
// idx_hist_objs; then idx_extra), the post-order callback runs, and the part
// is popped on every path. 1 when the path is full.
TARVO_DB_API int CdPartPickTrav(JsObjHandle* h, JsObjMsg* msg);
// Message 87: while disp_level is not negative, the state's brep shells; with
// arg1 non-zero (owned objects asked) also idx_hist, idx_assy and the
// state's idx_assy2.
TARVO_DB_API int CdPartShellTrav(JsObjHandle* h, JsObjMsg* msg);
// Message 96: arg1 the sub-code: 1 to idx_hist, the dimensions, the replay
// objects, idx_pmi_mgr and idx_extra; 2 to idx_extra only; others nothing.
TARVO_DB_API int CdPartUnitMsg(JsObjHandle* h, JsObjMsg* msg);
// Message 70: the shell traversal (CdPartTravShells).
TARVO_DB_API int CdPartShellsMsg(JsObjHandle* h, JsObjMsg* msg);
// Message 78: arg1 JsCdPartTtMergeTrav*.
struct JsCdPartTtMergeTrav {
  int32_t count;      // counted up for each part whose brep was merged
  int32_t brep;       // the last brep merged
  char docName[256];  // the current document's name at that merge
};
// A state with a brep merges its tables (CdTtMerge, one pass, not final)
// and is recorded;
// then the component groups get the message. 0 when every receiver
// answered 0, else 1.
TARVO_DB_API int CdPartTtMergeTrav(JsObjHandle* h, JsObjMsg* msg);

// ---- activation (CdPartMsgActivate.cpp) --------------------------------------
// The application's editing environment a part gives when it becomes the
// current part and takes back when it stops being it, for what no other
// layer holds (the units, the point tolerance, the label method, the
// automatic merge and the second drafting-default set live in their own
// layers).
struct JsCdPartEnv {
  uint8_t activeLayer;       // the active layer
  char activeLayerName[32];  // its name
  uint8_t dispFlags[3];      // the display flags
  uint8_t setting45;         // the byte of setting 45 (record byte 1097)
  uint8_t setting1102;       // the byte the visual environment keeps (record byte 1102)
  uint8_t compGrpMode;       // the component-group mode of the current part
  JsSurfAt surfAttr;         // the surface attribute new faces take
  char nameText[32];         // the text kept beside the part's names
};
extern TARVO_DB_API JsCdPartEnv JgCdPartEnv;
// Application base functions called when a part stops being current.
constexpr int kCdApPartLeave = 195;  // (part index) -> void
constexpr int kCdApPartLeft = 119;   // () -> void
// Message 34: arg1 int32_t* the leave word (non-zero: the part stops being
// current); the flag keeps is_current set while leaving.
// Leaving: message 59 to the part, the label method back to the default,
// the application's environment saved into the record, the skip-to-feature
// table cleared, the application base told. Entering: is_current set, the
// label method, a unique id for a part without one (numbered with the
// recording off), the units (a unit the table lacks falls back to 0), the
// dimension units (scale 1.0), message 96 (sub-code 2) to the part extra,
// the point tolerance, the automatic merge, the drafting defaults and the
// environment given to the application; a missing material or rendering
// attribute is made again under the part's name. The part is touched first
// unless drawing is under way. 1 at the first failing step.
TARVO_DB_API int CdPartActivate(JsObjHandle* h, JsObjMsg* msg);

// ---- drawing and display (CdPartMsgDraw.cpp) ---------------------------------
// Messages 6, 114, 115, 116 and 117: arg1 int32_t* the nesting counter (null:
// none), arg2 the deepest nesting drawn. With JgCdPartDrawing set for the
// call: a part whose data level is below 28 is brought up to date first
// (CdPartUpdate, whose failure leaves the part as it is; 0 without drawing while
// JgCdPartDrawNoUpdate is set); nothing is drawn while disp_level is
// negative or the counter, counted up, exceeds the deepest level; then the
// component groups (with comp_grp_mode), idx_anims, idx_extra, the state's
// brep, idx_net_link, idx_anno and idx_hist with JgFtrMsgOff 1 get the
// message. A receiver's -1 ends the drawing (0).
TARVO_DB_API int CdPartDraw(JsObjHandle* h, JsObjMsg* msg);
// While set, a part whose data is older is not updated for drawing and is
// not drawn.
extern TARVO_DB_API int JgCdPartDrawNoUpdate;
// Message 25: while disp_level is not negative, the component groups (with
// comp_grp_mode), idx_hist, idx_aux_ftrs, the state's brep, idx_refs, the
// state's idx_hist_objs, idx_visu and idx_kernel_pmi, the state's
// idx_hist_dims, idx_lights, idx_net_link, idx_anno, idx_extra, idx_pmi_mgr
// and idx_geom.
TARVO_DB_API int CdPartDisplay(JsObjHandle* h, JsObjMsg* msg);
// Message 40: while disp_level is not negative, idx_layers, idx_views,
// idx_pmi_mgr, idx_hist, idx_aux_ftrs, the state's idx_hist_objs, idx_refs,
// idx_replay, the state's brep, the component groups (with comp_grp_mode),
// idx_geom, idx_net_link, idx_anno and idx_lights.
TARVO_DB_API int CdPartDisplay2(JsObjHandle* h, JsObjMsg* msg);

// ---- surface attribute and assembly-owned attributes (CdPartMsgInfo.cpp) ----
// The request of message 35 (argument word 1).
struct JsCdPartSurfMsg {
  uint8_t dispFlag;   // the first display-flag byte
  uint8_t surfByte;   // the byte kept with the surface attribute
  uint8_t has[3];     // presence of dispFlag, surfAttr and surfByte
  uint8_t toShells;   // a write is passed on to the shells too
  JsSurfAt surfAttr;  // the surface attribute
};
// Message 35: with the flag set the part is touched and the values whose
// presence flags are set are written (then, with toShells, the message goes
// to the shells); without it the three values are given with all three
// presence flags set.
TARVO_DB_API int CdPartSurfAttr(JsObjHandle* h, JsObjMsg* msg);
// Message 24: the part's assembly-owned attributes loaded into the current
// assembly context.
TARVO_DB_API int CdPartAsmOwnAtLoad(JsObjHandle* h, JsObjMsg* msg);

// ---- label search and rename (CdPartMsgName.cpp) -----------------------------
// Message 48: arg1 a JsLblSearch. With the application's label method set to
// the part's lbl_method for the call, the search goes, once per search of
// this part, to: for a label of a dimension (class 77) idx_hist_dims,
// idx_hist_objs and idx_hist; for a label of a shell, face, loop, edge,
// vertex or classes 129, 173, 181 and 305, the state's brep and idx_geom;
// for any other label idx_hist_objs, idx_hist_dims, idx_geom, the component
// groups and idx_hist_ftrs. A label's class is that of the object its first
// word names (1 or more). A search that comes back into a part already
// searching is answered by the common label match (CdObjLblMatchLog). The
// first non-zero answer is returned.
TARVO_DB_API int CdPartLblFind(JsObjHandle* h, JsObjMsg* msg);
// The request of message 16 (argument word 1), by its byte offsets.
struct JsCdPartRename {
  uint8_t countOnly;      // 0: rename; else only count the hits
  uint8_t owned;          // the owned objects get the message too
  uint8_t pad2[2];        // zero
  char docPath[256];      // at 4: the document the rename is restricted to
  int32_t hits;           // names that equal the old name, counted up
  char rsv264[256];       // zero
  char oldName[256];      // at 520
  char newName[256];      // at 776
  uint8_t rsv1032[73];    // zero
  uint8_t onlyInDoc;      // at 1105: 1 renames only in the document of docPath
  uint8_t rsv1106[2];     // zero
  uint8_t onlyEmptyPath;  // at 1108: a non-empty docPath other than the bin's blocks the rename
  uint8_t notTargetName;  // at 1109: blocked while the bin's target name equals the old name
  uint8_t rsv1110[2];     // zero
};
static_assert(offsetof(JsCdPartRename, oldName) == 520 && offsetof(JsCdPartRename, newName) == 776 &&
                  offsetof(JsCdPartRename, onlyInDoc) == 1105 && offsetof(JsCdPartRename, notTargetName) == 1109,
              "the rename request's fields at their offsets");
// Message 16: for a part (not a state) whose names equal the old name, the
// name (unless a restriction applies: a document path equal to the bin's
// name lifts them), the second name (a stored "#" prefix dropped from the
// new one) and the third name take the new name and the hits are counted;
// the name and the second name also set standard items 1 and 13. Then the
// linked names are renamed (CdLinkModNames) and, when asked, the owned
// groups get the message (a state's: its idx_hist_objs only). 1 at the
// first failure.
TARVO_DB_API int CdPartRename(JsObjHandle* h, JsObjMsg* msg);

// ---- matrix (CdPartMsgInfo.cpp) ----------------------------------------------
// Kinds of message 72 (argument word 1); word 2 the JsMat3 answered.
constexpr int kCdPartMatIdent = 0;   // the identity
constexpr int kCdPartMatDisp = 1;    // the display's current matrix
constexpr int kCdPartMatTarget = 2;  // the display's current matrix times the active target's
// Message 72: the matrix of the kind; 1 for another kind or when the
// display's matrix cannot be read (the answer is left).
TARVO_DB_API int CdPartMatrix(JsObjHandle* h, JsObjMsg* msg);

// ---- reference point (CdPartMsgInfo.cpp) -------------------------------------
// Message 30: arg1 int32_t* the point counter, arg2 double[3] the point
// (cleared first). A counter that is not 0 becomes -1 and nothing else is
// done. Else, when the state's brep's first shell has a single face (its
// faces asked through the shell's face walk) whose first loop's first
// coedge has an edge, the edge answers the message (its critical point).
// 0 when there is no such edge.
TARVO_DB_API int CdPartRefPoint(JsObjHandle* h, JsObjMsg* msg);
