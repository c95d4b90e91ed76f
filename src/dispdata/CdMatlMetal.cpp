// The metal material shaders: Metal with its environment map, MetalBrushed
// and MetalCast with a normal map besides, MetalMatte with neither. Their
// values come from a named preset when field 7 names one, else from the
// input's fields.
#include <cstring>

#include "disp/DispMaterial.h"
#include "disp/DispShader.h"
#include "dispdata/CdMatlInt.h"
#include "dispdata/CdMatlShdr.h"
#include "input/JkInp.h"

using namespace cd_matl;

namespace {

constexpr int kFieldPreset = 7;

// The nine metal uniforms, from the preset named in field 7 or from the
// fields (percentages divided by 100; field 28 is a fraction).
void MetalValues(YsDi::Material& m) {
  const int data = InputData(m);
  char preset[kPathSize] = {};
  if (JkInpStrUtil(data, kFieldPreset, sizeof preset, preset) != 0) preset[0] = '\0';
  if (preset[0]) {
    const YsDi::_DfaceAt& p = *ShdrMetalData(preset);
    m.AddUniValue("yeuColor", Times(p.diffuseColor, p.diffuse));
    m.AddUniValue("yeuSpecularColor", Times(p.specularColor, p.specular));
    m.AddUniValue("yeuShininess", p.shininess);
    m.AddUniValue("yeuAlpha", 1.0f - p.transparency);
    m.AddUniValue("yeuEmission", p.emission);
    m.AddUniValue("yeuRefractionIdx", p.refractionIdx);
    m.AddUniValue("yeuRoughness", p.roughness);
    m.AddUniValue("yeuEnvRatio", p.envRatio / 100.0f);
    m.AddUniValue("yeuScale", p.scale);
    return;
  }
  const DiShdrDefaults& d = Defaults();
  m.AddUniValue("yeuColor", Times(Clr(data, 11, d.metalColor), Flt(data, 22, d.metalColorPct) / 100.0f));
  m.AddUniValue("yeuSpecularColor", Times(Clr(data, 12, d.metalSpecColor), Flt(data, 27, d.metalSpecPct) / 100.0f));
  m.AddUniValue("yeuShininess", Flt(data, 24, d.metalShinePct) / 100.0f);
  m.AddUniValue("yeuAlpha", 1.0f - Flt(data, 28, 0.0));
  m.AddUniValue("yeuEmission", Flt(data, 23, 0.0) / 100.0f);
  m.AddUniValue("yeuRefractionIdx", Flt(data, 26, d.metalRefractionIdx));
  m.AddUniValue("yeuRoughness", Flt(data, 32, d.metalRoughness));
  m.AddUniValue("yeuEnvRatio", Flt(data, 25, d.metalEnvPct) / 100.0f);
  m.AddUniValue("yeuScale", Flt(data, 33, d.metalScale));
}

void EnvMap(YsDi::Material& m) {
  diShdrAddEnv();
  m.AddUniValue("yeuEnvMap", CurTexture());
}

// The metal values with a normal map bound around them.
void NormalMapped(YsDi::Material& m, const char* path) {
  EnvMap(m);
  const ImageBind normal(2, 2, 1, 1.0, path);
  m.AddUniValue("yeuNormalMap", normal.id());
  MetalValues(m);
}

}  // namespace

void Metal::UpdateUniforms() {
  EnvMap(*this);
  MetalValues(*this);
}
std::vector<int32_t> Metal::GetSourceIds() const { return {2, 10, 11}; }
int Metal::GetKindId() const { return 4; }
int Metal::OverrideColor() const { return Material::OverrideColor(); }

void MetalBrushed::UpdateUniforms() {
  static char path[kPathSize];
  static bool filled = false;
  NormalMapped(*this, ShaderImage(path, filled, "brushed_NRM.png"));
}
std::vector<int32_t> MetalBrushed::GetSourceIds() const { return {2, 3, 4, 10, 11}; }
int MetalBrushed::GetKindId() const { return 5; }
int MetalBrushed::OverrideColor() const { return Material::OverrideColor(); }

void MetalCast::UpdateUniforms() {
  static char path[kPathSize];
  static bool filled = false;
  NormalMapped(*this, ShaderImage(path, filled, "cast_NRM.png"));
}
std::vector<int32_t> MetalCast::GetSourceIds() const { return {2, 3, 5, 10, 11}; }
int MetalCast::GetKindId() const { return 4; }
int MetalCast::OverrideColor() const { return Material::OverrideColor(); }

void MetalMatte::UpdateUniforms() { MetalValues(*this); }
std::vector<int32_t> MetalMatte::GetSourceIds() const { return {10, 11}; }
int MetalMatte::GetKindId() const { return 4; }
int MetalMatte::OverrideColor() const { return Material::OverrideColor(); }
