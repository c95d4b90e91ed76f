#pragma once
// The switches of a part's face, edge and reference display and picking:
// the parts read them while they draw and pick; start-up resets them and the
// configuration and the host set them.
#include "DbApi.h"

// Ray picking of faces: 0 never, 1 always, 2 in shaded display (configured).
extern TARVO_DB_API int JgPickRay;
// Non-zero: faces are drawn however small they appear (no small-object cull).
extern TARVO_DB_API int JgCdRefineAll;
// Set while a reference object draws with a transparent surface attribute.
extern TARVO_DB_API int JgCdErefTransEcho;
// Non-zero: faces are drawn without the back-face cone test.
extern TARVO_DB_API int YgCdFaceSkipCheckBack;
// Non-zero: the planar-highlight analysis of faces is skipped.
extern TARVO_DB_API int YgCdFaceSkipHi;
// Filter of a face pick: 0 accepts any face, 4 only the faces of hole
// features without a feature index, 5 only faces with one; others refuse.
extern TARVO_DB_API int JgQuickPickIdx;
// Factor on the curve display tolerance when part edges and face isolines
// are refined for the vertex buffers.
extern TARVO_DB_API double JgVBOPartEdgeTolFac;
// Tolerance of the height-band lookup of the planar-highlight analysis, in
// document units before the unit factor.
extern TARVO_DB_API double JgInqRetTol;
// Non-zero while an open shell is drawn (faces are drawn double-sided).
extern TARVO_DB_API int JgCdActOpenShellFlag;
// Non-zero while a transparent shell is drawn (faces are drawn double-sided).
extern TARVO_DB_API int JgCdTransShell;
// Non-zero while components are drawn in the component render mode.
extern TARVO_DB_API int JgCdCompRender;
