#pragma once
// Display state of the library that the start-up resets: the grid record,
// the default light, the component render path and the display switches.
#include <cstdint>

#include "DbApi.h"
#include "core/JsGeom.h"
#include "pick/JsPickPath.h"

// The sheet grid: its switches and its placement.
struct JsCdGridRec {
  uint8_t sw[4];  // the first two are on after start-up
  JsMat3 xform;   // a copy of the display's identity, its flag cleared
};
extern TARVO_DB_API JsCdGridRec JgCdGrid;

// A scene light as a light object stores it (class 118, revision 2).
struct JsCdLite {
  char name[32];          // the light's name (a generated one when made blank)
  int32_t type;           // 1 ambient, 2 directional, 3 point, 4 spot, 5 eye light
  int32_t reserved0;      // reserved; kept for the stored form
  double pos[3];          // position
  double dir[3];          // direction
  float factor;           // intensity factor handed to the display
  float spotAngle;        // cone angle of a spot light
  float extra;            // carried through upgrades, not handed to the display
  float spotExponent;     // fall-off exponent of a spot light
  float atten[3];         // attenuation of point and spot lights
  uint8_t reserved1[12];  // reserved; kept for the stored form
  uint8_t rgb[3];         // colour: red, green, blue
  uint8_t flagA;          // carried through upgrades
  uint8_t off;            // non-zero: switched off
  uint8_t hideIcon;       // non-zero: no icon is drawn
  uint8_t flagB;          // carried through upgrades
  uint8_t flagC;          // carried through upgrades
  double target[3];       // pos + dir
  int32_t displayWord;    // handed to and from the display's light entry
  int32_t reserved2;      // reserved; kept for the stored form
};
static_assert(sizeof(JsCdLite) == 168, "a light record is 168 bytes");

// The library's default light and the vectors kept with it.
extern TARVO_DB_API JsCdLite JgCdLite;
extern TARVO_DB_API double JgLiteDir[3];
extern TARVO_DB_API double JgLitePos[3];
extern TARVO_DB_API double JgLiteTarg[3];
extern TARVO_DB_API int JgLiteDefaultType;
extern TARVO_DB_API int JgLiteEchoOn;
// The ambient and the eye light a light walk noted last (-1 none).
extern TARVO_DB_API int JgLiteAmbIdx;
extern TARVO_DB_API int JgLiteEyeIdx;

// Component render: the path of the component whose render mode is in
// force, and the running animation (-1 none).
extern TARVO_DB_API JsPickPath JgCdCompRenderPpath;
extern TARVO_DB_API int JgActiveAnim;

// Size of the frame glyphs, as a fraction of the view size.
extern TARVO_DB_API float JgCdFrameScale;
// Switches of the display code.
extern TARVO_DB_API int JgAutoRefacet;
extern TARVO_DB_API int JgCdFacePick;
extern TARVO_DB_API int JgCdFtrMirror;
extern TARVO_DB_API int JgCdMatEchoIdx;       // -1 none
extern TARVO_DB_API int JgDisplayingThisIdx;  // the object being drawn, -1 none
// External references are shown: objects in display state 254 are drawn,
// and no hidden object is picked.
extern TARVO_DB_API int JgCdErefDisp;
