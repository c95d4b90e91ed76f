#pragma once
// The operations on a shell object: its chain and tree links, its faces,
// edges and entities, its display bytes and flags, its ids, labels and
// table index, its box and calculated values, and the traversal callbacks
// the brep and the part run over their shells. An index or handle names an
// object of the active bin; a handle is refreshed by the call. What a
// non-shell answers is said with each.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"
#include "part/CdShell.h"

// ---- links and faces (CdShellOps.cpp) -----------------------------------------
// *next := the next shell of the chain (-1 at the end); 1 (class error,
// *next -1) for a non-shell.
TARVO_DB_API int CdShellNextShell(int shell, int* next);
// Adds the face to the shell's face group and names the shell in the face
// (its shell reference); 1 for a non-shell or a non-face, nothing changed.
TARVO_DB_API int CdShellAddFace(int shell, int face);
// Makes inner the last shell enclosed by outer (its tree: the first inner
// word at 108, then the sibling words at 104) and names outer in it. inner
// may be in no other tree and not be outer or above it: 1, nothing
// changed. 1 for a non-shell.
TARVO_DB_API int CdShellAddInner(int outer, int inner);
// *count and *shells := every shell below the shell in its tree: the first
// inner shell and, depth first, each listed shell's inner shells and next
// sibling; the shell itself is not listed. A JkMemAlloc array the caller
// frees, null with count 0 when there are none. A non-shell reports a class
// error and answers 0 with nothing listed; a tree that comes back to a
// shell already listed is walked once (each shell listed once). 1 when the
// array cannot be made (nothing listed).
TARVO_DB_API int CdShellInqTree(int shell, int* count, int** shells);
// *root := the topmost shell above the shell (its outer links followed;
// the shell itself when it is a root). 1 (class error, *root -1) for a
// non-shell; a cycle of outer links stops at the shell met twice.
TARVO_DB_API int CdShellInqRootShell(int shell, int* root);
// The request to every face of the shell (a traversal message of method 11
// hands each face to its callback; any other message is sent to each); the
// first non-zero answer is returned (a callback's -1 stops with 0). 1 for a
// non-shell.
TARVO_DB_API int CdShellTravFaces(int shell, JsObjMsg* request);
// The same for every edge of the shell's faces, each edge once.
TARVO_DB_API int CdShellTravEdges(int shell, JsObjMsg* request);
// The number of faces of the shell; 0 for a non-shell (quiet).
TARVO_DB_API int CdShellNumFaces(int shell);
// *face := the shell's single face, -1 when it has none or several. 1
// (class error) for a non-shell.
TARVO_DB_API int CdShellInqSnglFace(int shell, int* face);
// The entities of the shell (mode 0; other modes are kept for callers and
// read as 0): the shell itself, its faces' loops, the edges of their coedges, those edges'
// vertices and the faces' and edges' geometry, each once, as a JkMemAlloc
// array the caller frees (null with count 0 when none). 1 for a non-shell
// or when the list cannot be made (nothing listed).
TARVO_DB_API int CdShellEnt(int shell, int mode, int* count, int** entities);
// In the bin (null: the active one): *open := 1 when an edge of the shell
// is used by one coedge of the shell only, else 0. 1 (*open 0) for a
// non-shell and when a loop's coedges cannot be listed.
TARVO_DB_API int CdShellInqOpen(JsObjBin* bin, int shell, int* open);

// ---- display, flags and attributes (CdShellDisp.cpp) --------------------------
// *layer := byte 162, *mode := byte 171 (255 blanked, 253 suppressed);
// either may be null. 1 for a non-shell (quiet; the outputs untouched).
TARVO_DB_API int CdShellGetDisp(int shell, uint8_t* layer, uint8_t* mode);
// 1 when the shell's flag byte 156 is set and its display byte 171 is 253;
// 0 otherwise and for a non-shell (silent).
TARVO_DB_API int CdShellIsSuppressedIdx(int shell);
TARVO_DB_API int CdShellIsSuppressed(JsObjHandle* h);
// The shell transform: mode 1 marks the shell transparent, mode 0 clears
// the mark; marked changed only when the byte changes. 1 for a non-shell.
TARVO_DB_API int CdShellTrans(int shell, int mode);
// Takes the shell's display settings as the display's shell-wide ones: the
// global-display flag (set when byte 158 or 159 is set, also written into
// the display settings) and the second setting (byte 160). 0 for a
// non-shell (nothing taken); 1 when the handle does not refresh.
TARVO_DB_API int CdShellSetGlob(int shell);
// The display's shell-wide settings CdShellSetGlob takes: the global-display
// flag and the second setting.
extern TARVO_DB_API int JgCdShellGlobDisp;
extern TARVO_DB_API int JgCdShellGlobSetting;
// 1 when the shell is an electrode (byte 161 set); 0 otherwise and for a
// non-shell.
TARVO_DB_API int CdShellIsElectrode(int shell);
// 1 when the shell carries an attribute object (word 116 naming a live
// object), and the count of such shells JgCdShellAtCount goes up by one;
// else 0 (also for a non-shell).
TARVO_DB_API int CdShellHasAt(JsObjHandle* h);
extern TARVO_DB_API int JgCdShellAtCount;
// A standard numeric attribute by name: "density", "mass", "area",
// "volume" (the calculated ones only while valid). 1 for a non-shell, an
// unknown name or a value not calculated (*value untouched).
TARVO_DB_API int CdShellInqStdAt(JsObjHandle* h, int reserved, const char* name, double* value);

// The calculated values of a shell: flags (1 mass, 2 area, 4 volume, 8 box
// valid), then mass, area, volume and the box's minimum and maximum X, Y, Z.
struct JsCdShellCalAt {
  uint8_t flags;   // which values below hold
  uint8_t pad[7];  // 0
  double mass;     // valid with flag 1
  double area;     // valid with flag 2
  double volume;   // valid with flag 4
  double min[3];   // valid with flag 8
  double max[3];   // valid with flag 8
};
// The calculated values of the shell obj (part and configuration are kept
// for callers: the values are the shell's own). 1 for a non-shell (*out
// cleared).
TARVO_DB_API int CdShellGetCalAt(int part, JsObjHandle* obj, int configuration, JsCdShellCalAt* out);

// ---- ids, features, labels and the table (CdShellDisp.cpp) --------------------
// Sets the shell's brep (variable 59); 1 for a non-shell or a non-brep.
TARVO_DB_API int CdShellSetBrep(int shell, int brep);
// Sets the shell's id (variable 176); marked changed only when it changes.
TARVO_DB_API int CdShellIdSet(int shell, int id);
// Refreshes the shell's shape feature: a feature word naming an object
// that is gone is cleared (-1) and answers 1; otherwise 0 (no feature, or
// a live one, which flag 1 also gives to every face of the shell). 1 for a
// non-shell.
TARVO_DB_API int CdShellShapeFtr(int shell, int flag);
// The shell's labels. With label null: the shell's faces make their own
// labels (message 47 to each; flag is passed on in word 1). With label: a
// copy of the shell's label words (0-terminated, a JkMemAlloc block the
// caller owns; null when the shell has no label). 1 for a non-shell.
TARVO_DB_API int CdShellLblMk(JsObjHandle* h, int flag, void** label);
// *ttIdx := the shell's index in the current topology table (-1 none); 1
// (class error, *ttIdx -1) for a non-shell.
TARVO_DB_API int CdShellGetTtIdx(int shell, int* ttIdx);

// ---- traversal callbacks (CdShellDisp.cpp): method 11 handlers -----------------
// The tagging passes of the outer-shell walk; word 1 points to the pass:
// 1 marks every shell of the shell's tree 1 (enclosed); 2 marks 1 an
// untagged shell whose outer link names a live shell; 3 marks 3 an untagged
// shell whose display byte is 253 (listed, not counted). The mark is the
// header's processing index.
TARVO_DB_API int CdShellTagCb(JsObjHandle* h, JsObjMsg* msg);
// Word 1 points to the int that receives the shell that ends its chain (no
// next shell); that shell answers -1 (stop), the others 0.
TARVO_DB_API int CdShellLastCb(JsObjHandle* h, JsObjMsg* msg);
// Widens the box of word 1 ({x min, x max, y min, y max, z min, z max}) by
// the shell's box when that is valid.
TARVO_DB_API int CdShellUpdBox(JsObjHandle* h, JsObjMsg* msg);
// Sets the shell's display byte to the byte word 1 points to (0 or 253);
// marked changed when it changes.
TARVO_DB_API int ShellVisCb(JsObjHandle* h, JsObjMsg* msg);
// Prepares the shell for drawing: its display settings taken
// (CdShellSetGlob).
TARVO_DB_API int CdShellDrawCb(JsObjHandle* h, JsObjMsg* msg);
