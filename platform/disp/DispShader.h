#pragma once
// Shaders and materials of the display. Switching a shader on makes its
// program the active one (DspShdrActive); uniforms set on it are recorded
// in the draw log and kept on the program.
#include <cstdint>
#include <vector>

#include "disp/DispApi.h"

namespace YsDi {

struct _Dcolorf {
  float r;
  float g;
  float b;
};
struct _Dpt3f {
  float x;
  float y;
  float z;
};

// Stage kinds of a shader program.
enum JeGLGLShaderType : int { kGLShaderVertex = 1, kGLShaderFragment = 2, kGLShaderGeometry = 3 };

class TARVO_DISP_API GLSLProgram {
 public:
  explicit GLSLProgram(int id);
  int id() const { return id_; }
  int setUniform(const char* name, int v);
  int setUniform(const char* name, float v);
  int setUniform(const char* name, const float* v, int n);
  // Binds a texture to a sampler uniform on a texture unit.
  int setTexture2D(const char* name, int texture, int unit);
  // 0 and the last value set under that name (first component); 1 (an
  // answer, not logged) when never set.
  int getUniform(const char* name, double* v) const;

 private:
  int id_;
};

class TARVO_DISP_API Shader {
 public:
  Shader();
  virtual ~Shader();
  const char* Name() const { return name_; }
  void SetName(const char* name);
  int AddUniValue(const char* name, float v);
  int AddUniValue(const char* name, const _Dcolorf& c);
  int AddUniValue(const char* name, const _Dpt3f& p);
  int AddUniValue(const char* name, int v);
  // Hands the shader's values to its program; the base has none.
  virtual void UpdateUniforms();
  // The stage kinds of the shader (count written, at most max).
  virtual int GetTypes(int* types, int max) const;

 private:
  char name_[128];
};

class TARVO_DISP_API Material : public Shader {
 public:
  Material();
  ~Material() override;
  // Sets the index of the input-data object the material reads and its name.
  int Init(int inputIndex, const char* name);
  int InputIndex() const { return input_; }
  // The program parts the material's program is built from, in order, and
  // the kind of program; the base has none (kind 0).
  virtual std::vector<int32_t> GetSourceIds() const;
  virtual int GetKindId() const;
  // A new material of the same class for one face; null when out of memory.
  virtual Material* Clone() const;
  virtual int OverrideColor() const;

 private:
  int input_ = 0;
};

// Registers a prototype material under a name (the registry owns it; null
// registers the name with no material).
TARVO_DISP_API int diMaterialRegister(const char* name, Material* proto);

}  // namespace YsDi

TARVO_DISP_API int diMaterialRegister(const char* name, YsDi::Material* proto);

TARVO_DISP_API int diShaderOn(int n);
TARVO_DISP_API int diShaderOff();
// Shader n through the shader table (the geometry-shader passes).
TARVO_DISP_API int diShdrOn(int n);
TARVO_DISP_API int diShdrAnalysisOn();
// Runs the registered material of that name for the input-data object index.
TARVO_DISP_API int diShdrMaterialOn(int index, const char* name);
TARVO_DISP_API int diShdrSetAlign();
TARVO_DISP_API int diShdrSetHilite(int on);
// Binds the environment map; the texture id goes to YeDispPriVars::curTexture.
TARVO_DISP_API int diShdrAddEnv();
TARVO_DISP_API int diShdrDelAllShaders();
// The active shader's projection times model-view matrix, 16 doubles
// column by column, for the current view and matrix.
TARVO_DISP_API int diShdrMat_ProjModelView(double out[16]);
