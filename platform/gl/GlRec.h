#pragma once
// The draw log shared by the OpenGL-state layer and the display layer.

// Every call the layers are asked to make is appended, in order, with its
// arguments and a copy of the drawing state in force (the matrix on top of
// the display's stack, colour and line attributes, the colour-pick
// identifier, the draw set-up, the shader, the device). Tests read it back
// through the calls below; nothing here is text to parse.
#include <cstdint>

#include "core/JsGeom.h"
#include "gl/GlApi.h"

// Drawing state copied into every entry. The display layer keeps it up to
// date as matrices, attributes and set-ups change.
struct GlRecState {
  JsMat3 matrix;       // top of the display's matrix stack
  int32_t colorIndex;  // palette index whose colour is in force, -1 none matches
  uint8_t flag;        // flag byte of the wire attribute in force
  uint8_t rgb[3];      // colour in force
  uint8_t lineStyle;
  uint8_t lineWidth;
  uint8_t pad[2];
  int32_t pickId;     // colour-pick identifier in force, 0 outside a colour pick
  int32_t setupMode;  // last draw set-up (DiSetupMode of the display layer), 0 none
  int32_t shader;     // shader switched on, 0 none
  int32_t device;     // display device selected
  int32_t pickPass;   // non-zero while a pick pass runs
};

// One recorded call. Pointers stay valid until GlRecClear.
struct GlRecEntry {
  const char* call;  // the name of the call, e.g. "diMatPush", "entry.polyline"
  int32_t nInts;
  int32_t ints[8];  // integer arguments, in order
  int32_t nReals;
  double reals[8];  // scalar real arguments, in order
  int32_t dim;      // coordinates per point (2 or 3), 0 when no points
  int32_t nPoints;
  const double* points;  // nPoints * dim doubles (floats widened)
  const char* text;      // text argument (name, file, string), "" when none
  int32_t status;        // what the call returned
  GlRecState state;      // drawing state when the call was made
};

// The index the log calls answer for no entry.
constexpr int kGlRecNone = -1;

// Appends an entry and returns its index (kGlRecNone, logged, when it cannot
// be kept). ints/reals/points may be null when their count is 0; counts
// beyond 8 scalars are cut to 8.
TARVO_GL_API int GlRecAdd(const char* call, const int* ints, int nInts, const double* reals, int nReals, int dim,
                          const double* points, int nPoints, const char* text, int status);
// The state that the next entries copy (never null).
TARVO_GL_API GlRecState* GlRecStateGet();
// Back to the start state: identity matrix, no colour, no pick id, no set-up.
TARVO_GL_API void GlRecStateReset();

// Read-back.
TARVO_GL_API int GlRecCount();
// 0 and a copy of entry i (0 oldest); non-zero when i is out of range.
TARVO_GL_API int GlRecGet(int i, GlRecEntry* out);
// Index of the first entry of that call at or after index from, kGlRecNone
// when none.
TARVO_GL_API int GlRecFind(const char* call, int from);
// Index of the last entry of that call, kGlRecNone when none.
TARVO_GL_API int GlRecFindLast(const char* call);
// Number of entries of that call.
TARVO_GL_API int GlRecCountOf(const char* call);
// Forgets every entry (the state is kept).
TARVO_GL_API void GlRecClear();
