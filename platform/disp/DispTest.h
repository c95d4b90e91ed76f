#pragma once
// What tests set and read of the display layer. The draw log itself is
// read through gl/GlRec.h (GlRecCount, GlRecGet, GlRecFind...).
#include <cstdint>

#include "disp/DispApi.h"
#include "gl/GlRec.h"

// Draw set-ups, as recorded in GlRecState::setupMode.
enum DiSetupMode : int {
  kDiSetupNone = 0,
  kDiSetupDefault,
  kDiSetupWire,
  kDiSetupWireHidden,
  kDiSetupWireThruFace,
  kDiSetupEdgeLight,
  kDiSetupFaceAll,
  kDiSetupFaceOpaque,
  kDiSetupFaceFrontAll,
  kDiSetupFaceBackAll,
  kDiSetupFaceTransFront,
  kDiSetupFaceTransBack,
  kDiSetupFaceFacetEdges,
  kDiSetupFaceSilhouettes,
  kDiSetupFaceSilhouettesHidden,
  kDiSetupFacetsOpaque,
  kDiSetupFacetsThruFace,
  kDiSetupFacetsTransFront,
  kDiSetupFacetsTransBack,
  kDiSetupHiddenSetup,
  kDiSetupColorPickFace,
};

// Answers the display gives to the library's questions. -1 in a field
// marked "computed" means the display works the answer out itself.
struct DiAnswers {
  int32_t skipSmall;      // diDispSkipSmall: -1 computed (size below 2 pixels)
  int32_t skipOffScreen;  // diDispSkipOffScreen: -1 computed
  int32_t boxCheck;       // diBoxCheck / diBox2Check: -1 computed against the view
  int32_t pickHitCall;    // the n-th drawing-entry call of a pick pass hits (1-based, 0 none)
  int32_t pickHitObject;  // entry calls while YeDispPubVars::curObject is this index hit (0 none)
  int32_t closestPoint;   // diInqClosestPoint and its like: -1 computed (nearest to the pick centre)
  int32_t pickSegment;    // the segment a polyline hit writes to YeDispPubVars::pickSegment (from 1):
                          // -1 computed (the segment nearest the pick centre)
  int32_t testPoint;      // diTestPoint: -1 computed (inside the aperture)
  int32_t testRect2;      // diTestRect2: -1 computed
  int32_t pntInVu;        // diPntInVu / diPntInVu2: -1 computed
  int32_t transCheck;     // diDrawTransCheck (default 0)
  int32_t imageW;         // diImageSize / diTxtrImageSize (default 0 x 0)
  int32_t imageH;
  int32_t copSize;           // diInqCopSize: -1 computed from the stream's header word
  int32_t rtDepthFail;       // non-zero: YE::OSR::RTDepth::make cannot make a target (default 0)
  int32_t materialOverride;  // YsDi::Material::OverrideColor, the base materials' answer (default 0)
};

#ifdef TARVO_TEST_HOOKS
// Everything back to its start: log, drawing state, matrix stack, buffers,
// answers, pick state, callbacks, globals and every display record.
TARVO_DISP_API void DiTestReset();
TARVO_DISP_API DiAnswers* DiTestAnswers();
// Identifiers diColorPickInqPickedIDs and diColorPickInqClosestPickedIDs
// answer (n < 0: the default, every identifier set during the last pick).
TARVO_DISP_API void DiTestSetPickedIds(const int* ids, int n);
// Image files diImageFileExists knows (path of a decal or a test image).
TARVO_DISP_API void DiTestAddImage(const char* path, int w, int h);

// Depth of the matrix stack (0 = only the base matrix).
TARVO_DISP_API int DiTestMatDepth();
#endif  // TARVO_TEST_HOOKS
// Identifiers set with diColorPickSetID since the last diColorPickStart:
// their count, and the i-th (kDiNoPickId when i is outside them).
constexpr int kDiNoPickId = -1;
#ifdef TARVO_TEST_HOOKS
TARVO_DISP_API int DiTestPickIdCount();
TARVO_DISP_API int DiTestPickId(int i);
#endif  // TARVO_TEST_HOOKS

// Vertex buffers. Kinds are the call families: "Arc", "Circle", "Curve",
// "Line", "LineDB", "Pline", "Edge", "ShEdge", "FaceDB", "Brep", "BrepEdge",
// "BrepFace", "BrepShEdge", "STL", "PinList", "PinHili", "PinPickList",
// "Set". Buffers keyed by a name use id 0; those keyed by file number and
// index use name "#<file>" and the index; sets use name "" and the set id.
struct DiVboInfo {
  int32_t exists;       // 1 while created and not deleted
  int32_t created;      // create calls
  int32_t loaded;       // load calls
  int32_t drawn;        // draws that drew
  int32_t deleted;      // delete calls that found it
  int32_t added;        // add calls (items, faces, vertices...)
  int32_t nValues;      // floats stored
  const float* values;  // the stored floats (valid until the buffer changes)
  int32_t wireTruFace;  // sets: true-face wire switch
};
#ifdef TARVO_TEST_HOOKS
// 0 and the buffer's counts; non-zero when no buffer of that key was ever made.
TARVO_DISP_API int DiTestVboInfo(const char* kind, const char* name, int id, DiVboInfo* out);
// Buffers of a kind that exist now.
TARVO_DISP_API int DiTestVboCount(const char* kind);

// Runs the registered display (slot 0) or pick (slot 1) traversal of the
// current display environment, or the pick count (slot 2); the status of
// the callback, non-zero when none is registered.
TARVO_DISP_API int DiTestRunDispTrav();
TARVO_DISP_API int DiTestRunPickTrav(int view);
TARVO_DISP_API int DiTestRunPickCount(int* count);
#endif  // TARVO_TEST_HOOKS
