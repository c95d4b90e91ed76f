#pragma once
// The assembly-owned attributes of a part (class-196 objects in the
// current state's idxAssyOwnAt, each labelled with the uids of a component
// path): resolving pick paths into component paths, finding, evaluating,
// creating, updating and deleting the attribute of a path, render modes,
// the context rebuild and feature messages through the attributes.
#include <cstdint>

#include "DbApi.h"
#include "access/CdAsmOwnPath.h"
#include "om/OmTypes.h"

struct JsPickPath;       // pick/JsPickPath.h
class JsAssemOwnCompAt;  // the overrides of one component instance (assemblies)

// The first entry of both paths the resolver takes.
constexpr int kCdPartAsmPathStart = -2;
// Results of RelativeAssemblyOwnPathResolve besides 0 and 1.
constexpr int kCdPartAsmPathNotMet = -1;    // the part that ends `from` is not met along `to`
constexpr int kCdPartAsmPathNoPrefix = -2;  // met, but `from` is no prefix of `to`

// The components of `to` after the part that ends `from` (met as a part
// with the same bin and object name, an animation or sketch, or a component
// that links to it), with their uids, into out (count and word 4 cleared
// first). 0 with at least one component; 1 on a failure, for a path not
// starting with kCdPartAsmPathStart, or with no component; a path past
// kJsAssemOwnCompPathMax components is refused (1). kCdPartAsmPathNotMet,
// kCdPartAsmPathNoPrefix as named. The target bin name and slot, the path
// environment and the assembly-context scopes are put back on every path.
TARVO_DB_API int RelativeAssemblyOwnPathResolve(JsObjBin* bin, JsPickPath* from, JsPickPath* to,
                                                JsAssemOwnCompPath* out);
// The attribute of the path in the part's current state: the first
// class-196 member of idxAssyOwnAt whose label starts with the path's uids
// (three words each) followed by 0. -1 when none, for a path without
// components or past kJsAssemOwnCompPathMax, a handle that is no part or a
// state that cannot be loaded.
TARVO_DB_API int CdInqAssemblyOwnAtObj(JsObjBin* bin, JsObjHandle* part, JsAssemOwnCompPath* path);
// Clears out, then fills it from the path's attribute, its index in *index
// (when given; -1 first). 1 for a handle that is no part or a state that
// cannot be loaded; 0 otherwise, found or not.
TARVO_DB_API int CdPartEvalAssemOwnComp(JsObjBin* bin, JsObjHandle* part, JsAssemOwnCompPath* path,
                                        JsAssemOwnCompAt* out, int* index);
// Updates the path's attribute with values, or creates one (and the
// state's group when it has none, the state marked changed); with rebuild
// set the assembly context rebuilds the state's data. 1 at the first
// failing step: an attribute or group the put made is deleted again, the
// state's group field as it was (an update that fails is not undone).
TARVO_DB_API int CdPartAssemOwnCompAtPut(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* part, JsAssemOwnCompPath* path,
                                         JsAssemOwnCompAt* values, int rebuild);
// Deletes the path's attribute (0 when it has none); a group left empty is
// deleted too, the state marked changed first and its idxAssyOwnAt -1. 1 at
// the first failing step.
TARVO_DB_API int CdPartAssemOwnCompAtDelete(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* part, JsAssemOwnCompPath* path);
// Sets the render mode of every attribute of the part's current state, then
// rebuilds the context and updates the part's last modification. 0 for an
// object that is no part; 1 when the state cannot be loaded or a step fails.
TARVO_DB_API int CdAsCtxModeAllSet(JsObjBin* bin, JsObjHandle* part, int mode);
// The assembly context rebuilds its assembly-owned data: of the current
// state for a part, of the shell for a shell (class 42); nothing (0) for
// anything else. 1 for a part whose state cannot be loaded.
TARVO_DB_API int CdAssemblyCtxNetRebuildAssOwnAt(JsObjBin* bin, JsObjHandle* object);
// For each attribute of the part's current state whose referred part has a
// history feature with the uid: the attribute's component label as a pick
// path is activated (path environment saved and put back, the placement
// pushed when JgCdErefDisp is set and it differs) and the feature gets the
// message with the four arguments. 0 when the state has no attributes; 1
// when the part cannot be loaded or a label is missing or unreadable.
TARVO_DB_API int CdPartOwnAtFtrMsg(JsObjHandle* part, const JsUid* uid, int message, uintptr_t a1, uintptr_t a2,
                                   uintptr_t a3, uintptr_t a4);
