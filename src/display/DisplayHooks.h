#pragma once
// The hooks the display data call upward: the part's face and shell
// operations (src/README.md, Hooks).
#include "DbApi.h"
#include "om/OmTypes.h"

// The face and shell operations of the part subsystem that the display
// accessors call: whether a face is permanently blanked (face handle -> 0
// or 1), the shell that holds a face (face index, out shell index ->
// status) and taking the display's shell-wide settings from a shell (shell
// index -> status). Installed by that subsystem; while null a face is
// judged by its own mode alone and has no shell.
struct JsDbDispPartCalls {
  int (*faceIsPermaBlanked)(JsObjHandle* face);
  int (*faceInqShell)(int face, int* shell);
  int (*shellSetGlob)(int shell);
};
TARVO_DB_API extern JsDbDispPartCalls JgDbDispPartCalls;
