// Shaders and materials, recorded.
#include "disp/DispShader.h"

#include <cstring>
#include <memory>

#include "disp/DispGlobals.h"
#include "disp/DispInt.h"

namespace {

// Holds the shader programs, their uniform values and the materials of the display, and records
// the calls that use them. Switching a shader on makes its program on first use and publishes it
// as DspShdrActive; uniforms set on a program, or through a Shader while one is active, are kept
// under that program's address. Materials are registered as prototypes that the registry owns, and
// running one clones it, sets the clone up, logs its program parts and keeps the clone as the
// running material. Uniforms are keyed by raw pointer, so they have to be cleared together with
// the programs.
struct Registry {
  std::map<int, std::unique_ptr<YsDi::GLSLProgram>> programs;
  std::map<const YsDi::GLSLProgram*, std::map<std::string, double>> uniforms;
  std::map<std::string, std::unique_ptr<YsDi::Material>> materials;
  std::unique_ptr<YsDi::Material> running;  // the material of the face being drawn
  int nextTexture = 100;
};

Registry& Reg() {
  static Registry r;
  return r;
}

// The program of shader n, made on first use.
YsDi::GLSLProgram* Program(int n) {
  // The lookup inserts an empty slot for a new number. Should the allocation throw, that slot
  // stays empty and the next call fills it.
  auto& p = Reg().programs[n];
  if (!p) p = std::make_unique<YsDi::GLSLProgram>(n);
  return p.get();
}

int ShaderOn(const char* call, int n) {
  return DiGuard(call, [&] {
    // Program can throw, so it runs before the ids change. The active number is held in three
    // places besides the pointer, and diShaderOff has to clear the same ones.
    DspShdrActive = Program(n);
    JgDspShdrActiveId = n;
    DiSt().shader = n;
    GlRecStateGet()->shader = n;
    return Rec(call).i(n).done(0);
  });
}

int Uniform(const YsDi::GLSLProgram* prog, const char* call, const char* name, const double* v, int n) {
  // Checked before the name becomes a map key, since a std::string cannot be built from null.
  if (!name) {
    DiErrLog(kDispErrNullArg, call);
    return Rec(call).done(1);
  }
  return DiGuard(call, [&] {
    // Keeps the first component alone, which is what getUniform answers; the log gets up to 8.
    // Setting {0.5, 0.2, 0.1} logs three values and keeps 0.5. Without an active program the call
    // is just recorded.
    if (prog && n > 0) Reg().uniforms[prog][name] = v[0];
    Rec r(call);
    r.t(name);
    for (int k = 0; k < n && k < 8; ++k) r.r(v[k]);
    return r.done(0);
  });
}

}  // namespace

void DiShaderResetAll() {
  Registry& r = Reg();
  // Dropping the programs leaves DspShdrActive dangling, hence the null below. Old uniforms must
  // go too, or a new program allocated at a reused address would inherit them.
  r.running.reset();
  r.materials.clear();
  r.uniforms.clear();
  r.programs.clear();
  r.nextTexture = 100;
  DspShdrActive = nullptr;
  JgDspShdrActiveId = 0;
}

namespace YsDi {

GLSLProgram::GLSLProgram(int id) : id_(id) {}

int GLSLProgram::setUniform(const char* name, int v) {
  const double d = v;
  return Uniform(this, "setUniform", name, &d, 1);
}

int GLSLProgram::setUniform(const char* name, float v) {
  const double d = v;
  return Uniform(this, "setUniform", name, &d, 1);
}

int GLSLProgram::setUniform(const char* name, const float* v, int n) {
  // A null array is accepted when n is 0 or less: there is nothing to read then, and the name
  // alone is recorded.
  if (!v && n > 0) {
    DiErrLog(kDispErrNullPoints, "setUniform", n);
    return Rec("setUniform").done(1);
  }
  double d[8] = {};
  for (int k = 0; k < n && k < 8; ++k) d[k] = v[k];
  // Passes at most the 8 values that were copied: n = 12 becomes 8, so Uniform does not read past
  // d.
  return Uniform(this, "setUniform", name, d, n < 8 ? n : 8);
}

int GLSLProgram::setTexture2D(const char* name, int texture, int unit) {
  // The texture comes first because the first component is the one kept: texture 101 on unit 2
  // reads back as 101, and the unit is found in the log alone.
  const double d[2] = {static_cast<double>(texture), static_cast<double>(unit)};
  return Uniform(this, "setTexture2D", name, d, 2);
}

int GLSLProgram::getUniform(const char* name, double* v) const {
  if (!name || !v) return DiErrLog(kDispErrNullArg, "getUniform");
  // Uses find rather than the index operator, so that asking for a value never creates one. The
  // output is left untouched when the answer is 1.
  auto& u = Reg().uniforms;
  auto it = u.find(this);
  if (it == u.end()) return 1;
  auto jt = it->second.find(name);
  if (jt == it->second.end()) return 1;
  *v = jt->second;
  return 0;
}

Shader::Shader() { name_[0] = 0; }
Shader::~Shader() = default;

void Shader::SetName(const char* name) {
  std::strncpy(name_, name ? name : "", sizeof name_ - 1);
  // strncpy writes no terminator when the name fills the 127 bytes it may copy, so longer names
  // are cut here.
  name_[sizeof name_ - 1] = 0;
}

int Shader::AddUniValue(const char* name, float v) {
  const double d = v;
  // The value goes to whichever program is active at the time of the call, as a Shader holds no
  // program of its own. Switch the shader on first, or the value is recorded without being kept.
  return Uniform(DspShdrActive, "AddUniValue", name, &d, 1);
}

int Shader::AddUniValue(const char* name, const _Dcolorf& c) {
  const double d[3] = {c.r, c.g, c.b};
  return Uniform(DspShdrActive, "AddUniValue", name, d, 3);
}

int Shader::AddUniValue(const char* name, const _Dpt3f& p) {
  const double d[3] = {p.x, p.y, p.z};
  return Uniform(DspShdrActive, "AddUniValue", name, d, 3);
}

int Shader::AddUniValue(const char* name, int v) {
  const double d = v;
  return Uniform(DspShdrActive, "AddUniValue", name, &d, 1);
}

void Shader::UpdateUniforms() {}

int Shader::GetTypes(int* types, int max) const {
  // Both stages or nothing: with room for fewer than two, the array is not written.
  if (!types || max < 2) return 0;
  types[0] = kGLShaderVertex;
  types[1] = kGLShaderFragment;
  return 2;
}

Material::Material() = default;
Material::~Material() = default;

int Material::Init(int inputIndex, const char* name) {
  input_ = inputIndex;
  SetName(name);
  return 0;
}

std::vector<int32_t> Material::GetSourceIds() const { return {}; }
int Material::GetKindId() const { return 0; }

Material* Material::Clone() const {
  // Makes a plain Material with this one's index and name. A derived class has to override Clone,
  // because diShdrMaterialOn asks the clone, not the prototype, for its kind and parts. The caller
  // owns the result.
  Material* m = new (std::nothrow) Material();
  if (m) m->Init(input_, Name());
  return m;
}

int Material::OverrideColor() const { return DiSt().answers.materialOverride; }

// A null prototype registers the name with no material: the caller could
// not make one, and faces asking for the name then draw without it.
int diMaterialRegister(const char* name, Material* proto) {
  if (!name) {
    DiErrLog(kDispErrNullArg, "diMaterialRegister");
    return Rec("diMaterialRegister").done(1);
  }
  return DiGuard("diMaterialRegister", [&] {
    // Registering another prototype, or null, under a known name deletes the former one, so
    // callers must not hold on to its pointer. The running material is a clone and is not
    // affected.
    auto& slot = Reg().materials[name];
    if (slot.get() != proto) slot.reset(proto);  // the same prototype again: it is owned already
    return Rec("diMaterialRegister").i(proto ? 1 : 0).t(name).done(0);
  });
}

}  // namespace YsDi

int diMaterialRegister(const char* name, YsDi::Material* proto) { return YsDi::diMaterialRegister(name, proto); }

int diShaderOn(int n) { return ShaderOn("diShaderOn", n); }
int diShdrOn(int n) { return ShaderOn("diShdrOn", n); }
// The analysis shader has its own number in the shader table.
int diShdrAnalysisOn() { return ShaderOn("diShdrAnalysisOn", 10); }

int diShaderOff() {
  // The program and its uniforms stay in the registry, so switching the same number on again finds
  // the earlier values.
  DspShdrActive = nullptr;
  JgDspShdrActiveId = 0;
  DiSt().shader = 0;
  GlRecStateGet()->shader = 0;
  return Rec("diShaderOff").done(0);
}

int diShdrMaterialOn(int index, const char* name) {
  if (!name) {
    DiErrLog(kDispErrNullArg, "diShdrMaterialOn");
    return Rec("diShdrMaterialOn").i(index).done(1);
  }
  return DiGuard("diShdrMaterialOn", [&] {
    Registry& r = Reg();
    // An empty name is a face without a material (its name lookup found
    // none), and a name registered without a prototype has none to run:
    // neither switches anything on, and neither is an error.
    if (!*name) return Rec("diShdrMaterialOn").i(index).t(name).done(1);
    // Unlike a name registered with null, an unknown name is an error. Using find keeps it from
    // being registered by the lookup.
    auto it = r.materials.find(name);
    if (it == r.materials.end()) {
      DiErrLog(kDispErrNoMaterial, "diShdrMaterialOn", name);
      return Rec("diShdrMaterialOn").i(index).t(name).done(1);
    }
    if (!it->second) return Rec("diShdrMaterialOn").i(index).t(name).done(1);
    std::unique_ptr<YsDi::Material> m(it->second->Clone());
    if (!m) {
      DiErrLog(kDispErrNoMemory, "diShdrMaterialOn");
      return Rec("diShdrMaterialOn").i(index).t(name).done(1);
    }
    // The clone carries the prototype's index and name; this gives it those of the face, and the
    // prototype stays unchanged for the next face.
    m->Init(index, name);
    Rec("diShdrMaterialOn").i(index).t(name).done(0);
    // The program the material runs: its kind, then its parts in order.
    Rec prog("diShdrMaterialProgram");
    prog.i(m->GetKindId()).t(name);
    for (int32_t id : m->GetSourceIds()) prog.i(id);
    prog.done(0);
    // Runs after the two log entries above, so uniforms recorded here follow the material and
    // program they belong to.
    m->UpdateUniforms();
    // Done last: on the failure paths above, the previous running material stays in place.
    r.running = std::move(m);
    return 0;
  });
}

int diShdrSetAlign() { return Rec("diShdrSetAlign").done(0); }
int diShdrSetHilite(int on) { return Rec("diShdrSetHilite").i(on).done(0); }

int diShdrAddEnv() {
  // Ids count up from 100, while decal ids in DispText.cpp start at 1; both end up in curTexture.
  const int id = Reg().nextTexture++;
  YeDispPriVars* pv = YeDispPriVars::get(nullptr);
  if (pv) pv->curTexture = id;
  return Rec("diShdrAddEnv").i(id).done(0);
}

int diShdrDelAllShaders() {
  return DiGuard("diShdrDelAllShaders", [&] {
    Registry& r = Reg();
    // Materials, the running clone and the texture counter are kept; only programs and their
    // values go.
    r.uniforms.clear();
    r.programs.clear();
    DspShdrActive = nullptr;
    JgDspShdrActiveId = 0;
    return Rec("diShdrDelAllShaders").done(0);
  });
}

int diShdrMat_ProjModelView(double out[16]) {
  if (!out) return DiErrLog(kDispErrNullArg, "diShdrMat_ProjModelView");
  const DiViewRec& v = DiCurView();
  JsMat3 inv;
  // A frame without an inverse is reported before out is written.
  if (DiMatInv(v.frame, &inv) != 0) return DiErrLog(kDispErrSingular, "diShdrMat_ProjModelView");
  JsMat3 mv;
  DiMatMul(inv, DiTop(), &mv);
  // Orthographic projection of the view box onto [-1, 1]^3.
  const double h = v.size > 0 ? v.size : 1.0;
  const double wpx = v.devRect[2] - v.devRect[0], hpx = v.devRect[3] - v.devRect[1];
  // The width follows the window's aspect: size 100 in an 800 by 600 window gives 133.3, so x
  // scales by 0.015 and y by 0.02. An empty height falls back to a square box.
  const double w = hpx > 0 ? h * wpx / hpx : h;
  const double d = v.depth > 0 ? v.depth : 1.0;
  const double s[3] = {2.0 / w, 2.0 / h, -2.0 / d};
  for (int c = 0; c < 4; ++c) {
    // Column-major order puts the translation in out[12] to out[14]; the last row is 0, 0, 0, 1.
    for (int r = 0; r < 3; ++r) out[c * 4 + r] = s[r] * mv.m[r][c];
    out[c * 4 + 3] = c == 3 ? 1.0 : 0.0;
  }
  return Rec("diShdrMat_ProjModelView").done(0);
}
