// The procedural material shaders: each class's program and the uniforms
// it hands over in order, the values from fields, defaults and presets,
// and the images bound around them.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "MatlFixture.h"
#include "TempPathScope.h"
#include "core/JkMem.h"
#include "disp/DispGlobals.h"
#include "disp/DispMaterial.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "drawtable/CdTMap.h"
#include "feature/CdEmbed.h"

namespace {

using matl_test::MatlTest;
using matl_test::Uni;
using NameList = std::vector<std::string>;
using Vals = std::vector<double>;

// The closing uniforms of every shader but the metals, and the metals' nine.
const NameList kTail = {"yeuSpecularColor", "yeuShininess", "yeuAlpha", "yeuEmission"};
const NameList kMetal = {"yeuColor",         "yeuSpecularColor", "yeuShininess", "yeuAlpha", "yeuEmission",
                         "yeuRefractionIdx", "yeuRoughness",     "yeuEnvRatio",  "yeuScale"};

// The first list comes by value, so appending changes a copy and leaves kTail and kMetal as they
// are. Its names stay ahead of the second's, and the order counts because the lists are compared
// element by element.
NameList Cat(NameList a, const NameList& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The image of the texture maps made below.
constexpr const char* kMapImage = "/maps/wood.png";

class MatlUni : public MatlTest {
 protected:
  // The base set-up has to come first: it resets the display and fills pv, through which the face
  // attributes and presets below are written.
  void SetUp() override {
    MatlTest::SetUp();
    CdEmbedClassSetup();
    temp = std::make_unique<TempPathScope>("matlu");
    DiTestAddImage(kMapImage, 8, 8);
    // The built-in thread image, wherever the search found it.
    char thread[kCdTMapPathSize] = {};
    ASSERT_EQ(CdTMapDefBitmapGet(sizeof thread, thread), 0);
    threadImage = thread;
    DiTestAddImage(thread, 8, 8);
    // The values are exact in binary, so the uniforms can be compared with == after going from
    // float to double. Colours are sent multiplied by their factor: the specular {0.5, 1, 0.5} at
    // 0.5 arrives as {0.25, 0.5, 0.25}.
    pv->shdrFaceAt = YsDi::_DfaceAt{0.5f,
                                    0.25f,
                                    0.5f,
                                    0.125f,
                                    50.0f,
                                    1.5f,
                                    16.0f,
                                    0.75f,
                                    2.0f,
                                    {1.0f, 0.5f, 0.25f},
                                    {0.5f, 1.0f, 0.5f},
                                    {0.25f, 0.25f, 1.0f}};
    // A reference, so the assignments land in the display's own presets. Presets not set here,
    // such as the marble scale, keep what the reset left, and the cases read them back from pv.
    DiShdrDefaults& d = pv->shdrDef;
    d.checkerColor1 = 0x00FF00;
    d.checkerColor2 = 0x0000FF;
    d.checkerScale = 10.0;
    d.metalColor = 0x00FFFF;
    d.metalSpecColor = 0xFFFFFF;
    // The metal presets ending in Pct are percentages, and a shader sends them divided by 100: 40
    // becomes 0.4. The refraction index, roughness and scale are sent as they stand.
    d.metalColorPct = 50;
    d.metalSpecPct = 40;
    d.metalShinePct = 20;
    d.metalEnvPct = 30;
    d.metalRefractionIdx = 2.5;
    d.metalRoughness = 0.25;
    d.metalScale = 3.0;
    d.marbleColor = 0x0000FF;
    // The texture target is a global that outlives the fixture, so the value found here is kept
    // for TearDown. The made-up 0x1234 then shows whether a shader put back what it found or
    // merely some usual target.
    savedTarget = JgGLTextureType;
    JgGLTextureType = 0x1234;
  }
  void TearDown() override {
    JgGLTextureType = savedTarget;
    temp.reset();
    MatlTest::TearDown();
  }
  // A display texture (class 460) over an embedded image.
  int DispTex(int dimension) {
    // EXPECT is used because the ASSERT macros need a function that returns void. The image is
    // registered under the scope's path plus its file name, the path the shader binds, so the
    // binding finds it.
    int img = -1, t = -1;
    EXPECT_EQ(CdEmbedCreate("grain.png", "PNGgrain", 8, &img), 0);
    EXPECT_EQ(CdDispTextureCreate(img, 1, dimension, 3, 1, &t), 0);
    DiTestAddImage((temp->path() + "/grain.png").c_str(), 4, 4);
    return t;
  }
  // Gives the first entry of that call in the log. Run clears the log before it starts, so this is
  // the first such call of the latest run; a call that was never made fails here with its name.
  static GlRecEntry Entry(const char* call) {
    GlRecEntry e{};
    EXPECT_EQ(GlRecGet(GlRecFind(call, 0), &e), 0) << call;
    return e;
  }
  // A texture map's input data: the image, 50 per cent transparency,
  // repeat on.
  int TexMap() {
    // The 50 in field 6 comes back in two places: as 0.5 in the alpha of the binding and, for
    // Texture, as the uniform yeuTrans.
    const int data = Data("CdTMap");
    Str(data, 2, kMapImage);
    Num(data, 6, 50);
    Num(data, 20, 1);
    return data;
  }
  // The shader's own texture map: Threads draws an added thread.
  int MapOf(const std::string& shader) { return shader == "Threads" ? Data("CdThrdAdd") : TexMap(); }
  // Held by pointer so that it can be made in SetUp and released in TearDown, ahead of the base
  // class's own teardown.
  std::unique_ptr<TempPathScope> temp;
  std::string threadImage;
  int savedTarget = 0;
};

// Turns a class into a plain function pointer, which a table row can hold. The caller owns the
// object returned.
template <class T>
YsDi::Material* Make() {
  return new T();
}

TEST_F(MatlUni, EachClassItsProgramAndUniformOrder) {
  struct Case {
    const char* name;
    std::vector<int32_t> sources;
    int kind;
    int override0;  // 1 where the class returns 0 of its own
    NameList uniforms;
    YsDi::Material* (*make)();
  };
  // The uniforms stand in sending order, any texture ahead of the values. The kind does not mark
  // out the metals: Plastic shares 4 with three of them, while MetalBrushed has 5.
  const Case cases[] = {
      {"Checker", {10, 11}, 2, 0, Cat({"yeuColor1", "yeuColor2", "yeuScale"}, kTail), Make<Checker>},
      {"Chrome", {10, 11}, 2, 1, Cat({"yeuEnvMap", "yeuEnvRatio", "yeuColor"}, kTail), Make<Chrome>},
      {"Granite", {10, 11}, 2, 1, Cat({"yeuNoiseMap", "yeuScale", "yeuNoiseScale"}, kTail), Make<Granite>},
      {"Marble",
       {10, 11},
       2,
       0,
       Cat({"yeuNoiseMap", "yeuMarbleColor", "yeuVeinColor", "yeuScale"}, kTail),
       Make<Marble>},
      {"Metal", {2, 10, 11}, 4, 0, Cat({"yeuEnvMap"}, kMetal), Make<Metal>},
      {"MetalBrushed", {2, 3, 4, 10, 11}, 5, 0, Cat({"yeuEnvMap", "yeuNormalMap"}, kMetal), Make<MetalBrushed>},
      {"MetalCast", {2, 3, 5, 10, 11}, 4, 0, Cat({"yeuEnvMap", "yeuNormalMap"}, kMetal), Make<MetalCast>},
      {"MetalMatte", {10, 11}, 4, 0, kMetal, Make<MetalMatte>},
      {"Plastic", {10, 11}, 4, 0, Cat({"yeuColor", "yeuRoughness", "yeuRefractionIdx"}, kTail), Make<Plastic>},
      {"Texture", {10, 11}, 2, 0, Cat({"yeuColorMap", "yeuTrans", "yeuColor", "yeuBackColor"}, kTail), Make<Texture>},
      {"DispTexture",
       {10, 11},
       2,
       0,
       Cat({"yeuDim", "yeuColorMap", "yeuTrans", "yeuColor", "yeuBackColor"}, kTail),
       Make<DispTexture>},
      {"Threads", {10, 11}, 2, 0, Cat({"yeuColorMap", "yeuColor", "yeuBackColor"}, kTail), Make<Threads>},
      {"Wood",
       {10, 11},
       2,
       0,
       Cat({"yeuNoiseMap", "yeuLightWoodColor", "yeuDarkWoodColor", "yeuRingFreq", "yeuNoisiness", "yeuNoiseScale",
            "yeuScale"},
           kTail),
       Make<Wood>},
  };
  for (const Case& c : cases) {
    const std::string name = c.name;
    // The two texture shaders and Threads need data they can read, or they would send nothing at
    // all. The others get input data without fields, since a missing field falls back to a preset
    // and the uniform is still sent.
    const int data = name == "DispTexture"                    ? DispTex(2)
                     : name == "Texture" || name == "Threads" ? MapOf(name)
                                                              : Data("CdSdAny");
    const std::vector<Uni> u = Run(c.name, data);
    EXPECT_EQ(Names(u), c.uniforms) << c.name;
    GlRecEntry prog = Entry("diShdrMaterialProgram");
    EXPECT_EQ(prog.ints[0], c.kind) << c.name;
    // The first word is the kind and the rest are the source ids, with nInts counting both. Metal
    // logs 4, 2, 10, 11, so the range from the second word gives 2, 10, 11.
    EXPECT_EQ(std::vector<int32_t>(prog.ints + 1, prog.ints + prog.nInts), c.sources) << c.name;
    EXPECT_EQ(JgGLTextureType, 0x1234) << c.name << ": the texture target is put back";
    // The constants asked of the class itself; the display's own answer for
    // the override colour is made 7 to tell it from the classes' 0.
    DiTestAnswers()->materialOverride = 7;
    const std::unique_ptr<YsDi::Material> m(c.make());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->OverrideColor(), c.override0 ? 0 : 7) << c.name;
    EXPECT_EQ(m->GetSourceIds(), c.sources) << c.name;
    EXPECT_EQ(m->GetKindId(), c.kind) << c.name;
    // Back to 0 before the next shader in the loop runs, so that the 7 stays confined to the
    // direct questions above.
    DiTestAnswers()->materialOverride = 0;
  }
}

// Above 50 the excess is added ten times over: 60 gives 60 + 10 * 10 = 160 and 51 gives 51 + 10 =
// 61. Exactly 50 is still sent unchanged, and without the field the preset 10 is sent.
TEST_F(MatlUni, CheckerScaleGrowsTenfoldAboveFifty) {
  struct Case {
    double given;  // < 0: the field is absent
    double sent;
  };
  for (const Case& c : {Case{50, 50}, Case{60, 160}, Case{51, 61}, Case{12.5, 12.5}, Case{-1, 10}}) {
    const int data = Data("CdSdCheck");
    if (c.given >= 0) Num(data, 21, c.given);
    EXPECT_EQ(Value(Run("Checker", data), "yeuScale"), Vals{c.sent}) << c.given;
  }
}

TEST_F(MatlUni, ColourFieldsAndTheirDefaults) {
  const int data = Data("CdSdCheck");
  // This value reads the same from either end, so it cannot show the byte order. The default
  // 0x0000FF below does: it arrives as {1, 0, 0}, so red is the lowest byte.
  Num(data, 11, 0xFF00FF);  // red and blue bytes 255, green 0
  const std::vector<Uni> u = Run("Checker", data);
  EXPECT_EQ(Value(u, "yeuColor1"), (Vals{1.0, 0.0, 1.0}));
  EXPECT_EQ(Value(u, "yeuColor2"), (Vals{1.0, 0.0, 0.0})) << "the default 0x0000FF";
  // The closing uniforms come from the face attributes.
  EXPECT_EQ(Value(u, "yeuSpecularColor"), (Vals{0.25, 0.5, 0.25}));
  EXPECT_EQ(Value(u, "yeuShininess"), Vals{16.0});
  EXPECT_EQ(Value(u, "yeuAlpha"), Vals{0.75});
  EXPECT_EQ(Value(u, "yeuEmission"), Vals{0.125});
  // Plastic's colour defaults to the marble colour.
  EXPECT_EQ(Value(Run("Plastic", Data("CdSdPlastic")), "yeuColor"), (Vals{1.0, 0.0, 0.0}));
}

// A material switched on for a feature or texture object reads the
// object's input data, as its name was chosen from it.
TEST_F(MatlUni, AFeatureStandsForItsInputData) {
  const int data = Data("CdSdMarble");
  Num(data, 11, 0x00FF00);
  Num(data, 21, 7.5);
  // The direct run is the yardstick: both carriers must give the same uniforms in the same order,
  // not just the two values set here.
  const std::vector<Uni> direct = Run("Marble", data);
  EXPECT_EQ(Value(direct, "yeuMarbleColor"), (Vals{0.0, 1.0, 0.0}));
  EXPECT_EQ(Value(direct, "yeuScale"), Vals{7.5});
  EXPECT_EQ(Run("Marble", Carry(kCdShdrClsFeature, data)), direct);
  EXPECT_EQ(Run("Marble", Carry(kCdShdrClsTexture, data)), direct);
  // One whose input data cannot be taken reads the defaults.
  const std::vector<Uni> none = Run("Marble", Carry(kCdShdrClsFeature, -1));
  // The preset goes through float first because a uniform carries floats; compared as a double it
  // could differ in the last digits.
  EXPECT_EQ(Value(none, "yeuScale"), Vals{F(static_cast<float>(pv->shdrDef.marbleScale))});
}

TEST_F(MatlUni, WoodAndTheNoiseShaders) {
  const int data = Data("CdSdWood");
  // Fields 23, 24 and 25 get 3, 4 and 5, three different numbers, so that swapped components of
  // the noise scale would show.
  for (int f : {23, 24, 25}) Num(data, f, f - 20);
  Num(data, 26, 0.5);
  std::vector<Uni> u = Run("Wood", data);
  EXPECT_EQ(Value(u, "yeuNoiseMap"), Vals{F(static_cast<float>(JgNoiseId))});
  EXPECT_EQ(Value(u, "yeuNoiseScale"), (Vals{3, 4, 5}));
  EXPECT_EQ(Value(u, "yeuScale"), Vals{0.5});
  EXPECT_EQ(Value(u, "yeuRingFreq"), Vals{F(static_cast<float>(pv->shdrDef.woodRingFreq))});
  // The same data again: Granite sends one noise scale, the preset, although fields 23 to 25 are
  // filled.
  u = Run("Granite", data);
  EXPECT_EQ(Value(u, "yeuNoiseMap"), Vals{F(static_cast<float>(JgNoiseId))});
  EXPECT_EQ(Value(u, "yeuNoiseScale"), Vals{F(static_cast<float>(pv->shdrDef.graniteNoiseScale))});
}

TEST_F(MatlUni, MetalFromItsFieldsAndDefaults) {
  const int data = Data("CdSdMetal");
  Num(data, 11, 0x00FF00);
  // Field 22 is the percentage applied to the colour in field 11: 0x00FF00 at 50 gives {0, 0.5,
  // 0}.
  Num(data, 22, 50);
  Num(data, 24, 80);
  Num(data, 28, 0.25);
  Num(data, 32, 0.5);
  const std::vector<Uni> u = Run("Metal", data);
  EXPECT_EQ(Value(u, "yeuColor"), (Vals{0.0, 0.5, 0.0}));
  // No field is set for it, so this is the white preset at 40 per cent. The division is done in
  // float as 40.0f / 100.0f, because the double 0.4 is a different number.
  EXPECT_EQ(Value(u, "yeuSpecularColor"), (Vals{F(40.0f / 100.0f), F(40.0f / 100.0f), F(40.0f / 100.0f)}));
  EXPECT_EQ(Value(u, "yeuShininess"), Vals{F(80.0f / 100.0f)});
  EXPECT_EQ(Value(u, "yeuAlpha"), Vals{0.75}) << "field 28 is a fraction";
  EXPECT_EQ(Value(u, "yeuEmission"), Vals{0.0});
  EXPECT_EQ(Value(u, "yeuRefractionIdx"), Vals{2.5});
  EXPECT_EQ(Value(u, "yeuRoughness"), Vals{0.5});
  EXPECT_EQ(Value(u, "yeuEnvRatio"), Vals{F(30.0f / 100.0f)});
  EXPECT_EQ(Value(u, "yeuScale"), Vals{3.0});
  // With no name in field 7 the table of metal presets is not consulted.
  EXPECT_EQ(GlRecCountOf("ShdrMetalData"), 0);
  // The environment map is the one the display bound.
  GlRecEntry env = Entry("diShdrAddEnv");
  EXPECT_EQ(Value(u, "yeuEnvMap"), Vals{static_cast<double>(env.ints[0])});
  // The binding has to come before the first uniform, since that uniform carries the number of the
  // bound texture.
  EXPECT_LT(GlRecFind("diShdrAddEnv", 0), GlRecFind("AddUniValue", 0));
}

TEST_F(MatlUni, AMetalPresetIgnoresTheFields) {
  const int data = Data("CdSdMetal");
  Str(data, 7, "Gold");
  // Fields 11 to 33 all get 7, so a value read from a field in place of the preset would stand
  // out.
  for (int f = 11; f <= 33; ++f) Num(data, f, 7);
  const std::vector<Uni> u = Run("MetalMatte", data);
  const YsDi::_DfaceAt& g = *ShdrMetalData("Gold");
  // Comparing the whole list also shows that MetalMatte sends no map. The sums are done in float
  // and then widened, as the shader's values are: the alpha is 1 minus the transparency, and the
  // environment ratio is a percentage.
  EXPECT_EQ(
      u,
      (std::vector<Uni>{
          {"yeuColor",
           {F(g.diffuseColor.r * g.diffuse), F(g.diffuseColor.g * g.diffuse), F(g.diffuseColor.b * g.diffuse)}},
          {"yeuSpecularColor",
           {F(g.specularColor.r * g.specular), F(g.specularColor.g * g.specular), F(g.specularColor.b * g.specular)}},
          {"yeuShininess", {F(g.shininess)}},
          {"yeuAlpha", {F(1.0f - g.transparency)}},
          {"yeuEmission", {F(g.emission)}},
          {"yeuRefractionIdx", {F(g.refractionIdx)}},
          {"yeuRoughness", {F(g.roughness)}},
          {"yeuEnvRatio", {F(g.envRatio / 100.0f)}},
          {"yeuScale", {F(g.scale)}},
      }));
  GlRecEntry preset = Entry("ShdrMetalData");
  EXPECT_STREQ(preset.text, "Gold");
}

TEST_F(MatlUni, BrushedAndCastMetalBindTheirNormalMapsAroundTheValues) {
  struct Case {
    const char* shader;
    std::string tail;
  };
  for (const Case& c : {Case{"MetalBrushed", "/shaders/textures/brushed_NRM.png"},
                        Case{"MetalCast", "/shaders/textures/cast_NRM.png"}}) {
    const std::vector<Uni> u = Run(c.shader, Data("CdSdMetal"));
    GlRecEntry bind = Entry("diTxtrDecalEnable");
    const std::string path = bind.text;
    ASSERT_GE(path.size(), c.tail.size()) << c.shader;
    // Just the end of the path is compared, because the folder before it depends on where the
    // shaders are found.
    EXPECT_EQ(path.substr(path.size() - c.tail.size()), c.tail);
    // Not there: bound with nothing, the uniform names no texture.
    EXPECT_EQ(bind.status, 1) << c.shader;
    EXPECT_EQ(Value(u, "yeuNormalMap"), Vals{0.0}) << c.shader;
    // With the image: its texture, modes 2, 2, on, repeat 1, alpha 1.
    DiTestAddImage(path.c_str(), 4, 4);
    const std::vector<Uni> w = Run(c.shader, Data("CdSdMetal"));
    bind = Entry("diTxtrDecalEnable");
    EXPECT_STREQ(bind.text, path.c_str()) << "the path is kept";
    EXPECT_EQ(std::vector<int>(bind.ints, bind.ints + 5), (std::vector<int>{2, 2, 1, 1, 0})) << c.shader;
    EXPECT_EQ(bind.reals[0], 1.0);
    // Rules out 0, the value of a failed binding, which would let the next comparison pass without
    // any texture.
    EXPECT_NE(bind.ints[5], 0);
    EXPECT_EQ(Value(w, "yeuNormalMap"), Vals{static_cast<double>(bind.ints[5])}) << c.shader;
    // Unbound after the last metal value.
    EXPECT_GT(GlRecFind("diTxtrDisable", 0), GlRecFindLast("AddUniValue")) << c.shader;
    EXPECT_EQ(JgGLTextureType, 0x1234);
  }
}

TEST_F(MatlUni, ChromeBindsItsEnvironmentImage) {
  const int data = Data("CdSdChrome");
  Num(data, 21, 0.25);
  char* file = nullptr;
  // The caller owns the path returned and frees it below, after the last comparison that uses it.
  // Registering that same path lets the shader's own lookup find the image.
  ASSERT_EQ(CdShdrChromeFileName(data, 2, &file), 0);
  DiTestAddImage(file, 16, 16);
  const std::vector<Uni> u = Run("Chrome", data);
  GlRecEntry bind = Entry("diTxtrDecalEnable");
  EXPECT_STREQ(bind.text, file);
  JkMemFree(&file);
  EXPECT_EQ(Value(u, "yeuEnvMap"), Vals{static_cast<double>(bind.ints[5])});
  EXPECT_EQ(Value(u, "yeuEnvRatio"), Vals{0.25});
  EXPECT_EQ(Value(u, "yeuColor"), (Vals{0.5, 0.25, 0.125}));
  // Unbound before the colour.
  EXPECT_LT(GlRecFind("diTxtrDisable", 0), GlRecFindLast("AddUniValue"));
}

// Without memory for the environment image's path Chrome binds nothing and
// still sets its colour and closing uniforms.
TEST_F(MatlUni, ChromeWithoutItsImagePathSetsTheRest) {
  const int data = Data("CdSdChrome");
  const NameList whole = Cat({"yeuEnvMap", "yeuEnvRatio", "yeuColor"}, kTail);
  const NameList rest = Cat({"yeuColor"}, kTail);
  int failures = 0;
  bool done = false;
  // Each turn makes a later allocation fail, until a run needs fewer than n. If a run makes three,
  // n = 1 to 3 fail and n = 4 ends the loop with the full list. The limit of 50 keeps it from
  // running on for ever.
  for (long n = 1; !done && n < 50; ++n) {
    GlRecClear();
    const long before = JkMemTestAllocCount();
    JkMemTestFailAt(n);
    diShdrMaterialOn(data, "Chrome");
    // Disarmed straight after the call, so that nothing allocated while checking can meet the
    // failure.
    JkMemTestFailAt(0);
    const NameList got = Names(Uniforms());
    done = JkMemTestAllocCount() - before < n;  // the failure point lies past the run
    if (done) {
      EXPECT_EQ(got, whole);
    } else {
      ++failures;
      EXPECT_EQ(got, rest) << n;
      EXPECT_EQ(GlRecCountOf("diTxtrDecalEnable"), 0) << n;
    }
  }
  EXPECT_TRUE(done);
  // Without this the loop could end on its first turn with no failure tried at all.
  EXPECT_GE(failures, 1);
}

TEST_F(MatlUni, TextureAndThreadsBindTheTextureMap) {
  struct Case {
    const char* shader;
    const char* command;
    bool carried;            // switched on for a feature naming the input data
    std::vector<int> modes;  // the decal call's first five words
    double alpha;
    std::string image;
    Vals trans;
  };
  // Threads takes the image and transparency of a texture map when its data is one. For other
  // commands, an added thread or a hole, it binds the built-in thread image with modes 1 and 3 and
  // full alpha. The empty last list means that yeuTrans is not sent.
  const Case cases[] = {
      {"Texture", "CdTMap", false, {2, 2, 1, 1, 0}, 0.5, kMapImage, Vals{0.5}},
      {"Texture", "CdTMap", true, {2, 2, 1, 1, 0}, 0.5, kMapImage, Vals{0.5}},
      {"Threads", "CdTMap", false, {2, 2, 1, 1, 0}, 0.5, kMapImage, Vals{}},
      {"Threads", "CdThrdAdd", false, {1, 3, 1, 1, 0}, 1.0, threadImage, Vals{}},
      {"Threads", "FtHoleMain", true, {1, 3, 1, 1, 0}, 1.0, threadImage, Vals{}},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.shader) + " " + c.command + (c.carried ? " feature" : "");
    const int data = std::string(c.command) == "CdTMap" ? TexMap() : Data(c.command);
    const std::vector<Uni> u = Run(c.shader, c.carried ? Carry(kCdShdrClsFeature, data) : data);
    GlRecEntry bind = Entry("diTxtrDecalEnable");
    EXPECT_EQ(std::vector<int>(bind.ints, bind.ints + 5), c.modes) << what;
    EXPECT_EQ(bind.reals[0], c.alpha) << what;
    EXPECT_EQ(bind.text, c.image) << what;
    EXPECT_EQ(Value(u, "yeuColorMap"), Vals{static_cast<double>(bind.ints[5])}) << what;
    EXPECT_EQ(Value(u, "yeuTrans"), c.trans) << what;
    EXPECT_EQ(Value(u, "yeuBackColor"), (Vals{0.25, 0.25, 1.0})) << what;
    EXPECT_GT(GlRecFind("diTxtrDisable", 0), GlRecFindLast("AddUniValue")) << what;
    EXPECT_EQ(JgGLTextureType, 0x1234) << what;
  }
}

TEST_F(MatlUni, AnUnreadableTextureMapSetsNothingAndBindsNothing) {
  // The three kinds of unusable data: a map whose image was never registered, a map with no image
  // named, and another command whose field 2 does name a readable image. The last shows that the
  // command counts as well as the image.
  const int missing = Data("CdTMap");
  Str(missing, 2, "/maps/gone.png");
  const int blank = Data("CdTMap");
  const int solid = Data("CdSdWood");
  Str(solid, 2, kMapImage);
  for (const char* shader : {"Texture", "Threads"}) {
    for (int data : {missing, blank, solid, Carry(kCdShdrClsFeature, solid)}) {
      // Run also expects the status 0, so unusable data counts as success with nothing sent.
      EXPECT_EQ(Run(shader, data), std::vector<Uni>{}) << shader << " " << data;
      EXPECT_EQ(GlRecCountOf("diTxtrDecalEnable"), 0) << shader;
      EXPECT_EQ(GlRecCountOf("diTxtrDisable"), 0) << shader;
    }
  }
  EXPECT_EQ(JgGLTextureType, 0x1234);
}

TEST_F(MatlUni, AnImageThatCannotBeBoundNamesNoTexture) {
  // A left-over number makes a stale answer visible: a shader that sent the current texture after
  // a failed binding would give 55 instead of 0.
  YeDispPriVars::get(nullptr)->curTexture = 55;  // bound before, by someone else
  // A display texture whose embedded bytes are no image the display reads
  // (a texture map's image is found readable before it is bound).
  int img = -1, t = -1;
  // DispTex is not used here because it registers the image, and this case needs one that the
  // display cannot read.
  ASSERT_EQ(CdEmbedCreate("junk.png", "junk", 4, &img), 0);
  ASSERT_EQ(CdDispTextureCreate(img, 1, 2, 3, 1, &t), 0);
  const std::vector<Uni> u = Run("DispTexture", t);
  EXPECT_EQ(Entry("diTxtrDecalEnable").status, 1);
  EXPECT_EQ(Value(u, "yeuColorMap"), Vals{0.0});
  // The unbinding still happens once, even though the binding failed.
  EXPECT_EQ(GlRecCountOf("diTxtrDisable"), 1);
}

TEST_F(MatlUni, DispTextureChoosesItsColourMapByDimension) {
  struct Case {
    int dimension;
    const char* map;
    const char* other;
  };
  for (const Case& c : {Case{1, "yeuColorMap1D", "yeuColorMap"}, Case{2, "yeuColorMap", "yeuColorMap1D"}}) {
    const std::vector<Uni> u = Run("DispTexture", DispTex(c.dimension));
    EXPECT_EQ(Value(u, "yeuDim"), Vals{static_cast<double>(c.dimension)});
    // Value gives an empty list for a name that is not there, so this says that the map of the
    // other dimension was not sent.
    EXPECT_EQ(Value(u, c.other), Vals{}) << c.dimension;
    EXPECT_EQ(Value(u, "yeuTrans"), Vals{1.0});
    GlRecEntry bind = Entry("diTxtrDecalEnable");
    EXPECT_EQ(Value(u, c.map), Vals{static_cast<double>(bind.ints[5])}) << c.dimension;
    // The first word is the texture's own dimension and the second the 3 that DispTex passes when
    // making it, so both come from the object and not from fixed modes.
    EXPECT_EQ(std::vector<int>(bind.ints, bind.ints + 4), (std::vector<int>{c.dimension, 3, 1, 1}));
    EXPECT_EQ(bind.text, temp->path() + "/grain.png");
  }
  // An object that is no display texture: nothing.
  EXPECT_EQ(Run("DispTexture", Data("CdTMap")), std::vector<Uni>{});
  // Run cleared the log first, so the bindings made in the loop above are not counted.
  EXPECT_EQ(GlRecCountOf("diTxtrDecalEnable"), 0);
  EXPECT_EQ(JgGLTextureType, 0x1234);
}

}  // namespace
