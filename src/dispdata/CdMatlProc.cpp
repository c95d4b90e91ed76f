// The patterned material shaders: Checker, Granite, Marble, Plastic and
// Wood, each from colour and number fields of its input data with the
// display's defaults.
#include "disp/DispMaterial.h"
#include "dispdata/CdMatlInt.h"
#include "dispdata/CdMatlShdr.h"

using namespace cd_matl;

namespace {

// Checker squares are scaled as given up to this value and ten times
// faster above it.
constexpr float kCheckerScaleKnee = 50.0f;

}  // namespace

// Fields 11 and 12 give the two colours of the squares and field 21 their scale. A field number
// has its meaning only within one shader: field 22 is the noise scale for Granite but the
// refraction index for Plastic.
void Checker::UpdateUniforms() {
  const DiShdrDefaults& d = Defaults();
  const int data = InputData(*this);
  AddUniValue("yeuColor1", Clr(data, 11, d.checkerColor1));
  AddUniValue("yeuColor2", Clr(data, 12, d.checkerColor2));
  float s = Flt(data, 21, d.checkerScale);
  // The excess over 50 is added ten more times, so 50 stays 50 and 60 becomes 60 + 10 * 10 = 160.
  // The two branches meet at 50, which keeps the scale from jumping there.
  if (s > kCheckerScaleKnee) s += (s - kCheckerScaleKnee) * 10.0f;
  AddUniValue("yeuScale", s);
  Tail(*this, FaceAt());
}
std::vector<int32_t> Checker::GetSourceIds() const { return {10, 11}; }
int Checker::GetKindId() const { return 2; }
int Checker::OverrideColor() const { return Material::OverrideColor(); }

// Granite sends no colour of its own: apart from the closing uniforms the input sets just the two
// scales.
void Granite::UpdateUniforms() {
  const DiShdrDefaults& d = Defaults();
  const int data = InputData(*this);
  // The noise texture goes in by its global identifier. There is no ImageBind scope here, so this
  // method neither binds nor unbinds it.
  AddUniValue("yeuNoiseMap", JgNoiseId);
  AddUniValue("yeuScale", Flt(data, 21, d.graniteScale));
  AddUniValue("yeuNoiseScale", Flt(data, 22, d.graniteNoiseScale));
  Tail(*this, FaceAt());
}
std::vector<int32_t> Granite::GetSourceIds() const { return {10, 11}; }
int Granite::GetKindId() const { return 2; }
// Answers 0 outright instead of asking the base class as the other shaders of this file do;
// Granite has no base colour uniform either.
int Granite::OverrideColor() const { return 0; }

void Marble::UpdateUniforms() {
  const DiShdrDefaults& d = Defaults();
  const int data = InputData(*this);
  AddUniValue("yeuNoiseMap", JgNoiseId);
  AddUniValue("yeuMarbleColor", Clr(data, 11, d.marbleColor));
  AddUniValue("yeuVeinColor", Clr(data, 12, d.veinColor));
  AddUniValue("yeuScale", Flt(data, 21, d.marbleScale));
  Tail(*this, FaceAt());
}
std::vector<int32_t> Marble::GetSourceIds() const { return {10, 11}; }
int Marble::GetKindId() const { return 2; }
int Marble::OverrideColor() const { return Material::OverrideColor(); }

// Plastic takes the marble colour as its default colour.
void Plastic::UpdateUniforms() {
  const DiShdrDefaults& d = Defaults();
  const int data = InputData(*this);
  AddUniValue("yeuColor", Clr(data, 11, d.marbleColor));
  AddUniValue("yeuRoughness", Flt(data, 21, d.plasticRoughness));
  AddUniValue("yeuRefractionIdx", Flt(data, 22, d.plasticRefractionIdx));
  Tail(*this, FaceAt());
}
std::vector<int32_t> Plastic::GetSourceIds() const { return {10, 11}; }
// Kind 4, as for Metal, MetalCast and MetalMatte; the other patterned shaders are kind 2.
int Plastic::GetKindId() const { return 4; }
int Plastic::OverrideColor() const { return Material::OverrideColor(); }

void Wood::UpdateUniforms() {
  const DiShdrDefaults& d = Defaults();
  const int data = InputData(*this);
  AddUniValue("yeuNoiseMap", JgNoiseId);
  AddUniValue("yeuLightWoodColor", Clr(data, 11, d.lightWoodColor));
  AddUniValue("yeuDarkWoodColor", Clr(data, 12, d.darkWoodColor));
  AddUniValue("yeuRingFreq", Flt(data, 21, d.woodRingFreq));
  AddUniValue("yeuNoisiness", Flt(data, 22, d.woodNoisiness));
  // Three number fields make one vector, and each falls back separately: with field 24 alone set,
  // the first and third parts come from the defaults.
  const YsDi::_Dpt3f noise{Flt(data, 23, d.woodNoiseScale[0]), Flt(data, 24, d.woodNoiseScale[1]),
                           Flt(data, 25, d.woodNoiseScale[2])};
  AddUniValue("yeuNoiseScale", noise);
  AddUniValue("yeuScale", Flt(data, 26, d.woodScale));
  Tail(*this, FaceAt());
}
std::vector<int32_t> Wood::GetSourceIds() const { return {10, 11}; }
int Wood::GetKindId() const { return 2; }
int Wood::OverrideColor() const { return Material::OverrideColor(); }
