// The material shaders that draw an image: Chrome (its environment image),
// Texture and Threads (the texture map's image) and DispTexture (a display
// texture's image).
#include "core/JkMem.h"
#include "disp/DispShader.h"
#include "dispdata/CdDispTexture.h"
#include "dispdata/CdMatlInt.h"
#include "dispdata/CdMatlShdr.h"
#include "drawtable/CdTMap.h"

using namespace cd_matl;

namespace {

// The colour-map uniforms of Texture and Threads from the texture map's
// data; nothing at all when that cannot be read.
void TextureMap(YsDi::Material& m, bool trans) {
  int mode1 = 0, repeat = 0, mode2 = 0;
  float alpha = 1.0f;
  char* file = nullptr;
  const int st = CdTMapGetData(InputData(m), &mode1, &repeat, &mode2, &alpha, &file);
  if (st == 0) {
    const YsDi::_DfaceAt& at = FaceAt();
    const ImageBind image(mode1, mode2, repeat, alpha, file);
    m.AddUniValue("yeuColorMap", image.id());
    if (trans) m.AddUniValue("yeuTrans", alpha);
    m.AddUniValue("yeuColor", Times(at.diffuseColor, at.diffuse));
    m.AddUniValue("yeuBackColor", at.backColor);
    Tail(m, at);
  }
  // The path is the caller's after a failure too.
  if (file) JkMemFree(&file);
}

}  // namespace

void Chrome::UpdateUniforms() {
  const int data = InputData(*this);
  const YsDi::_DfaceAt& at = FaceAt();
  char* file = nullptr;
  if (CdShdrChromeFileName(data, 2, &file) == 0) {
    {
      const ImageBind env(2, 2, 1, 1.0, file);
      AddUniValue("yeuEnvMap", env.id());
      AddUniValue("yeuEnvRatio", Flt(data, 21, Defaults().chromeEnvRatio));
    }
    JkMemFree(&file);
  }
  AddUniValue("yeuColor", Times(at.diffuseColor, at.diffuse));
  Tail(*this, at);
}
std::vector<int32_t> Chrome::GetSourceIds() const { return {10, 11}; }
int Chrome::GetKindId() const { return 2; }
int Chrome::OverrideColor() const { return 0; }

void Texture::UpdateUniforms() { TextureMap(*this, true); }
std::vector<int32_t> Texture::GetSourceIds() const { return {10, 11}; }
int Texture::GetKindId() const { return 2; }
int Texture::OverrideColor() const { return Material::OverrideColor(); }

void Threads::UpdateUniforms() { TextureMap(*this, false); }
std::vector<int32_t> Threads::GetSourceIds() const { return {10, 11}; }
int Threads::GetKindId() const { return 2; }
int Threads::OverrideColor() const { return Material::OverrideColor(); }

// The display texture's four values are its dimension, repeat, second
// decal mode and transparency (a whole number, passed on as it is).
void DispTexture::UpdateUniforms() {
  int dimension = 0, repeat = 0, mode2 = 0, alpha = 0;
  char file[kPathSize] = {};
  if (CdDispTextureGetData(InputIndex(), &dimension, &repeat, &mode2, &alpha, sizeof file, file) != 0) return;
  const YsDi::_DfaceAt& at = FaceAt();
  const float trans = static_cast<float>(alpha);
  const ImageBind image(dimension, mode2, repeat, trans, file);
  AddUniValue("yeuDim", dimension);
  AddUniValue(dimension == 2 ? "yeuColorMap" : "yeuColorMap1D", image.id());
  AddUniValue("yeuTrans", trans);
  AddUniValue("yeuColor", Times(at.diffuseColor, at.diffuse));
  AddUniValue("yeuBackColor", at.backColor);
  Tail(*this, at);
}
std::vector<int32_t> DispTexture::GetSourceIds() const { return {10, 11}; }
int DispTexture::GetKindId() const { return 2; }
int DispTexture::OverrideColor() const { return Material::OverrideColor(); }
