#pragma once
// Drawing and picking the icons of 2D and 3D constraints: the image files
// of a kind with their caches, the icons handed to the display in status
// or highlight colours, the point marker of an explicit coincidence, and
// the highlight passed on to the geometry a constraint binds.
#include <cstdint>

#include "DbApi.h"
#include "sketch/CdCns2.h"
#include "sketch/CdCns2Icon.h"
#include "om/OmTypes.h"

// Image modes of CdCns2IconFind.
constexpr int kCdCns2IconPlain = 0;      // "CONS_<name>.png" with transparent icons on, else ".bmp"
constexpr int kCdCns2IconHilite = 1;     // "CONS_<name>.bmp", for a highlighted drawing
constexpr int kCdCns2IconHiliteImg = 2;  // "HIGHLIGHT_CONS_<name>.bmp"
// Characters of an image path, its end included.
constexpr int kCdCns2IconPath = 256;
// Answers of the two finders.
constexpr int kCdCns2IconFound = 1;
constexpr int kCdCns2IconMissing = 0;

// The image of a 2D constraint kind in that mode into path (256
// characters): kCdCns2IconFound with the path when the file is found or was
// found before (kept for the library's life), kCdCns2IconMissing with path
// "" when it cannot be found, for a kind without an icon (0, 25 and 33 and
// above never have one drawn) or an unknown mode.
TARVO_DB_API int CdCns2IconFind(int kind, int mode, char* path);
// Forgets every image found before, 2D and 3D (the library's exit does, so
// that a restart looks the images up again).
TARVO_DB_API void CdCnsIconCacheClear();
// The status-coloured image "CONS_<name>.bmp" from the cache of that colour
// index (1, 2 and 6 each have one, the other colours share one) and the
// colour's red, green and blue from the display's colour environment
// (rgb set also when the image is missing).
TARVO_DB_API int CdCns2IconFindClr(int kind, int colour, char* path, uint8_t rgb[3]);

// Draws every icon of the list for the constraint record: in the
// highlight colour while the display highlights, else in the status colour
// of its colour code while status colours are on and the status is shown,
// else in colour 15. Nothing while printing unless the target is shaded
// (0). 1 when the image cannot be found (nothing drawn), or for a null
// argument (logged).
TARVO_DB_API int CdCns2IconDraw(const JsCdCns2* rec, const JsCns2IconList* list, int serial);
// Non-zero when a curve the constraint binds is too small on screen (or
// its wire cannot be read): a line by its length, an arc or circle by its
// radius, a NURBS or interpolated curve by the distance of its end control
// points; reference datums are not measured. 0 for a null record.
TARVO_DB_API int CdCns2SmallSkip(const JsCdCns2* rec);

// The handlers of class 98: drawing (methods 6, 115, 117), pick drawing
// (25) and the placement without drawing (113); and of class 193: drawing
// and pick drawing. The drawing handlers answer 0 also when a constraint
// cannot be placed or its image is missing (2D) and 1 then (3D).
TARVO_DB_API int CdCns2Disp(JsObjHandle* h, JsObjMsg* msg);
TARVO_DB_API int CdCns2Pick(JsObjHandle* h, JsObjMsg* msg);
TARVO_DB_API int CdCns2IconPrep(JsObjHandle* h, JsObjMsg* msg);
TARVO_DB_API int CdCns3Disp(JsObjHandle* h, JsObjMsg* msg);
TARVO_DB_API int CdCns3Pick(JsObjHandle* h, JsObjMsg* msg);

// What the constraint drawing reaches of subsystems not built yet.
struct JsCdCnsDrawCalls {
  // 1 when the object is a profile entity standing for a reference datum.
  int (*pentIsRefDtm)(JsObjHandle* h);
};
extern TARVO_DB_API JsCdCnsDrawCalls JgCdCnsDrawCalls;
