// The material shaders' display state: default values, the metal presets
// (each lookup recorded in the draw log) and the noise texture identifier.
#include "disp/DispMaterial.h"

#include <cstring>

#include "disp/DispInt.h"

int JgNoiseId = 90;

namespace {

// The presets are filled by position, so the order of the values must follow the fields of
// _DfaceAt. Reordering its float fields would still compile and silently give each metal wrong
// values.
struct Preset {
  const char* name;
  YsDi::_DfaceAt at;
};

// diffuse, transparency, specular, emission, envRatio, refraction,
// shininess, roughness, scale, diffuse, specular and back colours.
const Preset kPresets[] = {
    {"Gold",
     {0.9f,
      0.0f,
      1.0f,
      0.0f,
      40.0f,
      0.47f,
      0.8f,
      0.2f,
      1.0f,
      {1.0f, 0.77f, 0.34f},
      {1.0f, 0.9f, 0.6f},
      {0.5f, 0.4f, 0.2f}}},
    {"Silver",
     {0.8f,
      0.0f,
      1.0f,
      0.0f,
      60.0f,
      0.16f,
      0.9f,
      0.1f,
      1.0f,
      {0.97f, 0.96f, 0.91f},
      {1.0f, 1.0f, 1.0f},
      {0.5f, 0.5f, 0.5f}}},
    {"Copper",
     {0.85f,
      0.0f,
      0.9f,
      0.0f,
      35.0f,
      1.1f,
      0.7f,
      0.3f,
      1.0f,
      {0.95f, 0.64f, 0.54f},
      {1.0f, 0.8f, 0.7f},
      {0.5f, 0.3f, 0.2f}}},
    {"Steel",
     {0.7f,
      0.0f,
      0.8f,
      0.0f,
      30.0f,
      2.5f,
      0.6f,
      0.35f,
      1.0f,
      {0.56f, 0.57f, 0.58f},
      {0.9f, 0.9f, 0.9f},
      {0.3f, 0.3f, 0.3f}}},
};

// The generic metal: what a name without a preset gets.
const YsDi::_DfaceAt kGenericMetal = {
    0.8f, 0.0f, 0.8f, 0.0f, 30.0f, 1.5f, 0.6f, 0.3f, 1.0f, {0.7f, 0.7f, 0.7f}, {1.0f, 1.0f, 1.0f}, {0.4f, 0.4f, 0.4f}};

}  // namespace

// Fills the record with the start values of the material shaders; a null pointer is ignored. The
// whole-record assignment has to stay first: it gives every field not named below its initial
// value and would wipe anything set before it.
void DiShdrDefaultsInit(DiShdrDefaults* d) {
  if (!d) return;
  *d = DiShdrDefaults{};
  d->checkerColor1 = 0xFFFFFF;
  d->checkerColor2 = 0x000000;
  d->checkerScale = 10.0;
  d->chromeEnvRatio = 0.8;
  d->graniteScale = 5.0;
  d->graniteNoiseScale = 2.0;
  d->marbleColor = 0xE0E0E0;
  d->veinColor = 0x404040;
  d->marbleScale = 4.0;
  d->metalColor = 0xB4B4B4;
  d->metalSpecColor = 0xFFFFFF;
  // Whole percentages, where the face attributes hold fractions: 80 here against the diffuse 0.8
  // of kGenericMetal.
  d->metalColorPct = 80;
  d->metalSpecPct = 90;
  d->metalShinePct = 60;
  d->metalEnvPct = 30;
  d->metalRefractionIdx = 1.5;
  d->metalRoughness = 0.3;
  d->metalScale = 1.0;
  d->plasticRefractionIdx = 1.46;
  d->plasticRoughness = 0.4;
  // With red in the low byte, as in a Windows COLORREF, 0x5A9BD2 is red 210, green 155, blue 90, a
  // light tan.
  d->lightWoodColor = 0x5A9BD2;
  d->darkWoodColor = 0x1E3C6E;
  d->woodRingFreq = 8.0;
  d->woodNoisiness = 3.0;
  d->woodNoiseScale[0] = 1.0;
  d->woodNoiseScale[1] = 2.0;
  d->woodNoiseScale[2] = 0.5;
  d->woodScale = 2.0;
}

void DiShdrFaceAtInit(YsDi::_DfaceAt* at) {
  if (!at) return;
  *at = YsDi::_DfaceAt{0.8f,
                       0.0f,
                       0.5f,
                       0.0f,
                       0.0f,
                       1.0f,
                       32.0f,
                       0.5f,
                       1.0f,
                       {0.8f, 0.8f, 0.8f},
                       {1.0f, 1.0f, 1.0f},
                       {0.5f, 0.5f, 0.5f}};
}

// Finds a preset by exact, case-sensitive name: "Gold" gives the gold values, "gold" or null the
// generic metal. The result is never null and points at constant static data, so callers may keep
// it and must not free it.
const YsDi::_DfaceAt* ShdrMetalData(const char* name) {
  for (const Preset& p : kPresets) {
    if (name && std::strcmp(name, p.name) == 0) {
      Rec("ShdrMetalData").t(name).done(0);
      return &p.at;
    }
  }
  // Status 1 marks the fallback in the draw log only; the caller still gets usable values and no
  // error is logged. A null name is recorded as empty text.
  Rec("ShdrMetalData").t(name).done(1);
  return &kGenericMetal;
}
