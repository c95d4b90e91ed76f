// What the material shaders share: their inputs with the display's
// defaults, the common closing uniforms, the image binding scope.
#include <cstring>

#include "core/JkPath.h"
#include "disp/DispGlobals.h"
#include "disp/DispText.h"
#include "dispdata/CdMatlInt.h"
#include "dispdata/CdMatlShdr.h"
#include "input/JkInp.h"
#include "om/OmHandle.h"

namespace cd_matl {

namespace {

// Holds both sets of start values so that one construction fills them together.
struct Start {
  Start() {
    DiShdrFaceAtInit(&at);
    DiShdrDefaultsInit(&def);
  }
  YsDi::_DfaceAt at;
  DiShdrDefaults def;
};

// Built on the first call and kept until the program ends, which lets FaceAt and Defaults hand out
// references into it.
const Start& StartValues() {
  static const Start s;
  return s;
}

}  // namespace

// The reference points into the display's own record when there is one, so it shows the current
// values and is not a snapshot.
const YsDi::_DfaceAt& FaceAt() {
  const YeDispPubVars* v = YeDispPubVars::get(nullptr);
  return v ? v->shdrFaceAt : StartValues().at;
}

const DiShdrDefaults& Defaults() {
  const YeDispPubVars* v = YeDispPubVars::get(nullptr);
  return v ? v->shdrDef : StartValues().def;
}

// The class is tested here before CdShdrGetIdx is called, since that function logs an error for
// any other class and plain input data is an ordinary case. When the lookup fails the index itself
// is returned, so callers get no sign of the failure.
int InputData(const YsDi::Material& m) {
  const int index = m.InputIndex();
  JsObjHandle h{index, nullptr, 0};
  if (index < 1 || OmUpdHandle(&h) != 0 || !h.obj) return index;
  if (h.obj->classId != kCdShdrClsFeature && h.obj->classId != kCdShdrClsTexture) return index;
  int data = index;
  return CdShdrGetIdx(index, &data) == 0 ? data : index;
}

YsDi::_Dcolorf Clr(int data, int field, int def) {
  // Starts at black, so the result is defined even if the read writes nothing.
  float rgb[3] = {0, 0, 0};
  JkInpClr_ActBin(data, field, def, rgb);
  return {rgb[0], rgb[1], rgb[2]};
}

float Flt(int data, int field, double def) {
  float v = 0;
  JkInpFlt_ActBin(data, field, static_cast<float>(def), &v);
  return v;
}

// Scales without clamping: a factor above 1 can take a part above 1.
YsDi::_Dcolorf Times(const YsDi::_Dcolorf& c, float f) { return {c.r * f, c.g * f, c.b * f}; }

int CurTexture() {
  const YeDispPriVars* pv = YeDispPriVars::get(nullptr);
  return pv ? pv->curTexture : 0;
}

void Tail(YsDi::Material& m, const YsDi::_DfaceAt& at) {
  m.AddUniValue("yeuSpecularColor", Times(at.specularColor, at.specular));
  m.AddUniValue("yeuShininess", at.shininess);
  // The shaders take opacity, the face attributes hold transparency: 0.25 becomes an alpha of
  // 0.75.
  m.AddUniValue("yeuAlpha", 1.0f - at.transparency);
  m.AddUniValue("yeuEmission", at.emission);
}

// The target in use is saved in the initialiser, before the body overwrites it.
ImageBind::ImageBind(int mode1, int mode2, int repeat, double alpha, const char* file) : saved_(JgGLTextureType) {
  JgGLTextureType = kTexture2D;
  int result = 0;
  // A refused image binds nothing: its uniform names no texture rather
  // than the one bound before.
  if (file && diTxtrDecalEnable(mode1, mode2, 1, repeat, alpha, 0, file, &result) == 0) id_ = CurTexture();
}

// Runs for a refused image too, since the target was changed in either case. Uniforms that need
// the image must be set while the scope lives.
ImageBind::~ImageBind() {
  diTxtrDisable();
  JgGLTextureType = saved_;
}

// Once filled is set the file argument is ignored, so each cache and flag pair must serve one file
// only.
const char* ShaderImage(char (&cache)[kPathSize], bool& filled, const char* file) {
  if (filled) return cache;
  char path[kPathSize] = "shaders";
  // Only when the search fails and has left the bare folder name is the path made absolute.
  if (JkPathFind(path, sizeof path) != 0 && std::strcmp(path, "shaders") == 0)
    JkPathReal(nullptr, "shaders", path, sizeof path);
  JkPathCompose(path, sizeof path, "textures", 0);
  JkPathCompose(path, sizeof path, file, 0);
  std::memcpy(cache, path, sizeof path);
  filled = true;
  return cache;
}

}  // namespace cd_matl
