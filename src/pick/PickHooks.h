#pragma once
// The hooks the pick paths and object filters call upward: the label
// operations, the document's pick list, a feature's template name and the
// label lines of a dump (src/README.md, Hooks).
#include "common/DbHookTypes.h"
#include "pick/JsPickPath.h"

// The label lines of a dump (a label's 0-terminated words, the dump
// context -> 0) for the classes below the dump printers. Null until
// start-up installs the printers' own; a dump then leaves its label lines
// out and logs the missing service.
TARVO_DB_API extern int (*JkDbPrtLbl)(const int* label, JsObjMsg* ctx);

// The document's pick list as the highlight test of a drawing reads it
// (pick/CdPickListObj): it is held in the library's private variable block of
// the document (settings, above pick): whether the list holds any entry, and
// whether it holds the path of count words. While null the list counts as
// empty.
struct JsDbPickListCalls {
  int (*active)();
  int (*has)(int count, const int32_t* words);
};
TARVO_DB_API extern JsDbPickListCalls JgDbPickListCalls;

// The template name of a feature (class 48) for the object filters:
// (feature handle, out name of 32 bytes) -> 0, or 1 when it cannot be read.
// Installed by the feature subsystem; while null no template can be read.
TARVO_DB_API extern int (*JkDbFtrInqTpl)(JsObjHandle* ftr, char* name);

// The label operations that the pick paths call: whether words start a
// valid label, a path (count words) to a label (a JkMemAlloc copy the
// caller frees, its words), a label to a path (a count and at most 200
// words) and the same with the pick flags overridden (override, 0, label,
// out). Installed at start-up;
// a null hook answers "no label" (0) or fails (1).
struct JsDbLblCalls {
  int (*isValid)(const int* words);
  int (*fromPath)(int count, const int* path, int** label, int* len);
  int (*toPath)(const int* label, int* count, int* path);
  int (*toPathUtil)(int override, int reserved, const int* label, int* count, int* path);
};
TARVO_DB_API extern JsDbLblCalls JgDbLblCalls;

// The pick display a pick-path object (class 82) takes its entity's
// highlight off with (CdPickDisp of display: count, words, mode, noDraw,
// unhighlight, colour top byte -> status). Filled by the display data
// (above pick); while null the highlight cannot be taken off: 1, logged
// as a missing service.
struct JsDbPpathCalls {
  int (*pickDisp)(int count, const int* words, int mode, int noDraw, int unhighlight, int colourTop);
};
TARVO_DB_API extern JsDbPpathCalls JgDbPpathCalls;

// The blanking of a layer's objects when a layer is hidden or shown
// (CdLyrFrozenVisible mode 2): (mode 0 blanks, -2 shows; the layer number;
// 1) -> status. The blocks subsystem's CdBlankAll; while null mode 2 logs
// the missing service and answers 1.
constexpr int kCdBlankHide = 0;
constexpr int kCdBlankShow = -2;
struct JsCdLayerCalls {
  int (*blankAll)(int mode, int layer, int flag);
};
TARVO_DB_API extern JsCdLayerCalls JgCdLayerCalls;

// What the object filters ask of edges, the part objects': the faces of an
// edge for the feature-kind tests (edge handle, out first and second face,
// -1 when none) -> status, CdEdgeGetFace, while null an edge matches no
// feature kind; whether an edge is open (1 open, 0 closed), CdEdgeIsOpen,
// while null codes 38 and 97 do not apply to edges.
struct JsDbFiltCalls {
  int (*edgeGetFace)(JsObjHandle* edge, int face[2]);
  int (*edgeIsOpen)(JsObjHandle* edge);
};
TARVO_DB_API extern JsDbFiltCalls JgDbFiltCalls;

// The sheet filters of the drawing views for the criterion codes 77 (a
// view's label texts and its unassociated generated geometry refused as
// free objects), 78 and 79 (the view-label texts of label kind 1, resp.
// 2): (code, object, pick path or null) -> 1 the object passes, 0 it is
// refused. Filled by the drawing views (above pick); while null the codes
// do not apply (skipped, not counted).
struct JsDbFiltViewCalls {
  int (*viewFilt)(int code, int obj, const JsPickPath* path);
};
TARVO_DB_API extern JsDbFiltViewCalls JgDbFiltViewCalls;
