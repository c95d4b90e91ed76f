#pragma once
// The hooks the topology queries call, and the face-label hooks of the
// topology code that the queries, edits, sewing, healing and splits call
// (all of them reach query), which the label code fills (src/README.md,
// Hooks).
#include "common/DbHookTypes.h"

// The label hooks the topology code calls as faces are made, split, merged
// and changed: a new face label (from a label block or null, and a label
// number or null), the next increment of a face's label, a compound label
// (four words handed on), the labels of the pieces of a split face (face
// indices of the shell, or {shell, face} pairs), the label of a merged face
// (face indices of the shell, or a kind and {shell, face} pairs with an out
// flag), a changed face label, an object's label (index, out JkMemAlloc
// words), whether labels may be made now (feature version, label version
// -> 1 yes, 0 no) and the identifier cache of labelling (1 on, 0 off).
// Start-up sets them as DbLblOn does; null before.
TARVO_DB_API extern int (*JkDbLblFaceNew)(JsApplTopTable* tt, int shell, int face, const int* label, int* number);
TARVO_DB_API extern int (*JkDbLblFaceIncr)(JsApplTopTable* tt, int shell, int face, int step);
TARVO_DB_API extern int (*JkDbLblCompound)(void* a, void* b, void* c, void* d);
TARVO_DB_API extern int (*JkDbLblFaceSplit)(JsApplTopTable* tt, int shell, int face, int count, const int* faces);
TARVO_DB_API extern int (*JkDbLblFaceSplit2)(JsApplTopTable* tt, int shell, int face, int count, const JsXRef2* pieces);
TARVO_DB_API extern int (*JkDbLblFaceMrg)(JsApplTopTable* tt, int shell, int count, const int* faces, int** label);
TARVO_DB_API extern int (*JkDbLblFaceMrg2)(int kind, JsApplTopTable* tt, int shell, int count, const JsXRef2* sources,
                                           int** label, int* flag);
TARVO_DB_API extern int (*JkDbLblMod)(JsApplTopTable* tt, int shell, int face, const int* label);
TARVO_DB_API extern int (*JkDbLblGet)(int index, int** label);
TARVO_DB_API extern int (*JkDbLblOkay)(int ftrVersion, int lblVersion);
TARVO_DB_API extern int (*JkDbLblUidCache)(int on);

// Whether a surface is a fillet, a hook this library offers other libraries
// too: (the second word of the face's database index record, its document
// entry; out answer) -> status; answers 0 with 0 until the host installs
// another.
TARVO_DB_API extern int (*JkDbInqSrfFllt)(int word, int* answer);
