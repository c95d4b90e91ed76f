#pragma once
// Lights, textures, images, screen text and small drawing helpers.
#include "disp/DispApi.h"
#include "disp/DispTypes.h"

// Drops the display's own lights; the display settings' light slots and
// count stay as the caller set them.
TARVO_DISP_API int diResetLites();
TARVO_DISP_API int diLiteDefaultSet(int type);
TARVO_DISP_API int diUpdEyeLite();
// Binds an image file as a decal texture; *id receives its identifier
// (also kept as YeDispPriVars::curTexture). 1, logged, when the file cannot
// be read as an image.
TARVO_DISP_API int diTxtrDecalEnable(int mode1, int mode2, int on, int repeat, double alpha, int flags,
                                     const char* path, int* id);
TARVO_DISP_API int diTxtrDecalExist(int mode1, int on, double alpha, int flags, const char* path);
// Forgets the decal of path; 1 (an answer, not logged) when there is none.
TARVO_DISP_API int diTxtrDecalDel(int mode1, int on, double alpha, int flags, const char* path);
TARVO_DISP_API int diTxtrDisable();
// Size of the texture bound last; 1 (an answer, not logged) when none is
// bound, with the default size the test set.
TARVO_DISP_API int diTxtrImageSize(int* w, int* h);
// 1 when the display can read the image file (a probe: nothing is logged).
TARVO_DISP_API int diImageFileExists(const char* path);
// The image's size; 1, logged, with the default size the test set when the
// file cannot be read as an image.
TARVO_DISP_API int diImageSize(const char* path, int* w, int* h);
TARVO_DISP_API int diDrawSysText(const float pos[3], const char* text);
TARVO_DISP_API int diDrawScreenSymbText(const float pos[3], int mode, const char* text, const char* font, int size,
                                        const DiColor* color);
TARVO_DISP_API int diDrawScreenTextBackground(const float pos[3], const char* text, const char* font, int size);
TARVO_DISP_API int diDrawScreenPMILeaderText(const float p0[3], const float p1[3], const char* text);
// Width in pixels of a screen text: 0.6 of the size per character.
TARVO_DISP_API double diGetScreenSymbTextWidth(const char* text, const char* font, int size);
// Line height in pixels of a font size: 1.2 times the size.
TARVO_DISP_API double glFontLineHeight(const char* font, int size);
TARVO_DISP_API int diDrawLine(const float p0[3], const float p1[3]);
TARVO_DISP_API int diDrawArrowHead(double size, const float tip[3], const float dir[3]);
TARVO_DISP_API int diDrawMarkerCube(double size, const float centre[3]);
// Arrow size in world units of the current view (15 pixels).
TARVO_DISP_API double diArrowSize();
// Length in floats of a copious-data stream: its first word holds the count
// of floats that follow; non-zero for a null or malformed stream.
TARVO_DISP_API int diInqCopSize(const float* stream, int* size);
// The inquiry tolerance for values shown as text, and their decimals.
TARVO_DISP_API double diGetInqRetTol(int* decimals);
