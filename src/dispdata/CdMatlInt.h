#pragma once
// Internal to the material shaders: reading their inputs and defaults,
// the uniforms several of them share, binding an image around uniforms.
#include "disp/DispMaterial.h"
#include "disp/DispPubVars.h"
#include "disp/DispShader.h"

namespace cd_matl {

// The texture target the shaders bind their images to (two-dimensional).
constexpr int kTexture2D = 0x0DE1;
// Bytes of an image path the shaders build or read.
constexpr int kPathSize = 512;

// The display's face attributes and defaults (the start values when the
// display has no record).
const YsDi::_DfaceAt& FaceAt();
const DiShdrDefaults& Defaults();

// The input data a material reads: a feature or texture object it was
// switched on for stands for its input data; any other index is the input
// data itself.
int InputData(const YsDi::Material& m);

// A colour field as three floats (each byte / 255), else the 24-bit default.
YsDi::_Dcolorf Clr(int data, int field, int def);
// A number field as a float, else the default.
float Flt(int data, int field, double def);
YsDi::_Dcolorf Times(const YsDi::_Dcolorf& c, float f);
// The identifier of the texture bound last.
int CurTexture();

// "yeuSpecularColor", "yeuShininess", "yeuAlpha", "yeuEmission" from the
// face attributes.
void Tail(YsDi::Material& m, const YsDi::_DfaceAt& at);

// Binds an image as a decal on the two-dimensional target for the life of
// the scope, then unbinds it and puts the texture target back. id() is the
// bound texture, 0 when the image could not be bound.
class ImageBind {
 public:
  ImageBind(int mode1, int mode2, int repeat, double alpha, const char* file);
  ~ImageBind();
  ImageBind(const ImageBind&) = delete;
  ImageBind& operator=(const ImageBind&) = delete;
  int id() const { return id_; }

 private:
  int saved_;
  int id_ = 0;
};

// The path of an image shipped with the shaders: the "shaders" folder found
// on the search path (else made absolute from the current folder), then
// "textures" and the file. Built into cache on the first call (filled set)
// and kept.
const char* ShaderImage(char (&cache)[kPathSize], bool& filled, const char* file);

}  // namespace cd_matl
