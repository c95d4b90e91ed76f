#pragma once
// What the display keeps for the library's material shaders: the face
// attributes of the face being drawn, the shader parameter defaults, the
// metal presets and the noise texture.
#include <cstdint>

#include "disp/DispApi.h"
#include "disp/DispShader.h"

namespace YsDi {

// Lighting attributes of the face being drawn, as the material shaders read
// them (all floats).
struct _DfaceAt {
  float diffuse;           // diffuse factor
  float transparency;      // 0 opaque to 1 clear
  float specular;          // specular factor
  float emission;          // emitted light
  float envRatio;          // environment reflection, percent
  float refractionIdx;     // index of refraction
  float shininess;         // specular exponent
  float roughness;         // surface roughness
  float scale;             // pattern scale
  _Dcolorf diffuseColor;   // front colour
  _Dcolorf specularColor;  // highlight colour
  _Dcolorf backColor;      // colour of the back side
};

}  // namespace YsDi

// One default per material-shader parameter. Colours are 24-bit values
// (red in the low byte, then green, then blue); percentages are integers.
struct DiShdrDefaults {
  int32_t checkerColor1;        // first checker colour
  int32_t checkerColor2;        // second checker colour
  double checkerScale;          // checker square scale
  double chromeEnvRatio;        // chrome environment ratio
  double graniteScale;          // granite pattern scale
  double graniteNoiseScale;     // granite noise scale
  int32_t marbleColor;          // marble base colour (also the plastic colour)
  int32_t veinColor;            // marble vein colour
  double marbleScale;           // marble pattern scale
  int32_t metalColor;           // metal colour
  int32_t metalSpecColor;       // metal specular colour
  int32_t metalColorPct;        // metal colour percentage
  int32_t metalSpecPct;         // specular percentage
  int32_t metalShinePct;        // shininess percentage
  int32_t metalEnvPct;          // environment percentage
  double metalRefractionIdx;    // metal index of refraction
  double metalRoughness;        // metal roughness
  double metalScale;            // metal pattern scale
  double plasticRefractionIdx;  // plastic index of refraction
  double plasticRoughness;      // plastic roughness
  int32_t lightWoodColor;       // light wood colour
  int32_t darkWoodColor;        // dark wood colour
  double woodRingFreq;          // ring frequency
  double woodNoisiness;         // ring noisiness
  double woodNoiseScale[3];     // noise scale along x, y and z
  double woodScale;             // wood pattern scale
};

// The start values of the defaults and of the face attributes.
TARVO_DISP_API void DiShdrDefaultsInit(DiShdrDefaults* d);
TARVO_DISP_API void DiShdrFaceAtInit(YsDi::_DfaceAt* at);

// The face attributes of a named metal preset (recorded); a name the
// display has no preset for gets the generic metal. Never null.
TARVO_DISP_API const YsDi::_DfaceAt* ShdrMetalData(const char* name);

// Identifier of the display's noise texture.
extern TARVO_DISP_API int JgNoiseId;
