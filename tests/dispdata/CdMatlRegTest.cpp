// The material shader registry: the thirteen prototypes in their order, a
// prototype that cannot be made, the input data behind a feature, the
// shader name of an object and the chrome shader's environment image.
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "MatlFixture.h"
#include "TempPathScope.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkTime.h"
#include "core/TestFailingNew.h"
#include "disp/DispShader.h"
#include "feature/CdEmbed.h"

namespace {

using matl_test::Carrier;
using matl_test::MatlTest;

// The test below compares this list with the recorded names as a sequence, so a shader added to
// the registry belongs here at the position where it is registered, not at the end by habit.
const char* const kOrder[] = {"Checker",    "Chrome",  "Granite", "Marble",      "Metal",   "MetalBrushed", "MetalCast",
                              "MetalMatte", "Plastic", "Texture", "DispTexture", "Threads", "Wood"};

TEST_F(MatlTest, RegistersTheThirteenShadersInOrder) {
  CdMatlRegister();
  std::vector<std::string> names;
  for (int i = 0; i < GlRecCount(); ++i) {
    GlRecEntry e{};
    ASSERT_EQ(GlRecGet(i, &e), 0);
    // The record may hold nothing but registrations here. Any other recorded call stops the test
    // at this line, before its text could be taken for a shader name.
    ASSERT_STREQ(e.call, "diMaterialRegister");
    EXPECT_EQ(e.ints[0], 1) << e.text << ": a prototype is given";
    names.push_back(e.text);
  }
  EXPECT_EQ(names, std::vector<std::string>(std::begin(kOrder), std::end(kOrder)));
  // Each name runs its own class, cloned for the face's input data.
  for (const char* n : kOrder) {
    // Cleared for each name, so that the single program counted below belongs to this name alone.
    GlRecClear();
    EXPECT_EQ(diShdrMaterialOn(0, n), 0) << n;
    EXPECT_EQ(GlRecCountOf("diShdrMaterialProgram"), 1) << n;
  }
}

TEST_F(MatlTest, ClonesAreOfTheClassWithTheDataAndName) {
  Marble proto;
  proto.Init(17, "Marble");
  // The caller owns what Clone returns and deletes it through the base pointer.
  std::unique_ptr<YsDi::Material> c(proto.Clone());
  ASSERT_NE(c, nullptr);
  // The clone is held as a base pointer, so the cast is what shows that Marble made a Marble and
  // not a plain Material.
  EXPECT_NE(dynamic_cast<Marble*>(c.get()), nullptr);
  EXPECT_EQ(c->InputIndex(), 17);
  EXPECT_STREQ(c->Name(), "Marble");
}

TEST_F(MatlTest, APrototypeThatCannotBeMadeRegistersItsNameWithNone) {
  // The failure hits the first new made after this line, so the case holds only while
  // CdMatlRegister allocates nothing before the Checker prototype. It is switched off right after
  // the call, before the checks allocate.
  TestFailNewAt(1);  // the first prototype
  CdMatlRegister();
  TestFailNewAt(0);
  GlRecEntry e{};
  ASSERT_EQ(GlRecGet(GlRecFind("diMaterialRegister", 0), &e), 0);
  EXPECT_STREQ(e.text, "Checker");
  EXPECT_EQ(e.ints[0], 0);
  // One failed prototype does not end the registration: Checker is still registered, with 0 for
  // its prototype, and the twelve after it follow.
  EXPECT_EQ(GlRecCountOf("diMaterialRegister"), 13);
  // The name draws nothing; the others still run.
  EXPECT_EQ(diShdrMaterialOn(0, "Checker"), 1);
  EXPECT_EQ(diShdrMaterialOn(0, "Chrome"), 0);
}

// CdShdrGetIdx over the carriers and what each refusal leaves.
TEST_F(MatlTest, InputDataOfAFeatureOrTexture) {
  const int data = Data("CdTMap");
  struct Case {
    const char* what;
    int index;
    int status;
    int out;
  };
  const int ftr = Carry(kCdShdrClsFeature, data);
  const int tex = Carry(kCdShdrClsTexture, data);
  const int none = Carry(kCdShdrClsFeature, -1);
  // The 5 is the status the carrier's lookup answers with. The table expects it passed on
  // unchanged, while the other refusals give 1.
  const int failing = Carry(kCdShdrClsFeature, data, 5);
  const int inactive = Carry(kCdShdrClsFeature, data);
  // Its input data is as good as that of the first feature, so the refusal comes from this flag
  // alone.
  Head(inactive)->flags |= 0x10;
  const Case cases[] = {
      {"feature", ftr, 0, data},        {"texture object", tex, 0, data}, {"no input data", none, 1, -7},
      {"lookup fails", failing, 5, -7}, {"inactive", inactive, 1, -7},    {"input data itself", data, 1, -7},
      {"no object", 9999, 1, -7},
  };
  for (const Case& c : cases) {
    // No object has index -7, so a refusal that wrote to the output would show.
    int out = -7;
    EXPECT_EQ(CdShdrGetIdx(c.index, &out), c.status) << c.what;
    EXPECT_EQ(out, c.out) << c.what;
  }
  EXPECT_EQ(CdShdrGetIdx(ftr, nullptr), 1);
}

// CdShdrGetTexName: field 9, the command, the feature's texture-map command.
TEST_F(MatlTest, ShaderNamesByFieldAndCommand) {
  struct Case {
    const char* what;
    const char* command;
    const char* field9;
    int status;
    const char* name;
  };
  // A filled field 9 is taken before the command is looked at: CdTMap alone gives Texture, with
  // Marble in field 9 it gives Marble. Extrude, which names nothing by itself, gives Wood in the
  // same way.
  const Case cases[] = {
      {"texture map", "CdTMap", nullptr, 0, "Texture"},   {"added thread", "CdThrdAdd", nullptr, 0, "Threads"},
      {"hole", "FtHoleMain", nullptr, 0, "Threads"},      {"text on a surface", "CdTextOnSurf2", nullptr, 0, "Texture"},
      {"procedural texture", "CdSdWood", nullptr, 1, ""}, {"unknown command", "Extrude", nullptr, 1, ""},
      {"field 9 wins", "CdTMap", "Marble", 0, "Marble"},  {"field 9 of any command", "Extrude", "Wood", 0, "Wood"},
  };
  for (const Case& c : cases) {
    const int data = Data(c.command);
    if (c.field9) Str(data, 9, c.field9);
    // The input data itself must give the same name as its two carriers, although CdShdrGetIdx
    // refuses it with status 1.
    for (int index : {data, Carry(kCdShdrClsFeature, data), Carry(kCdShdrClsTexture, data)}) {
      // Filled anew each time, so an empty name after a refusal proves that the buffer was
      // cleared.
      char name[128] = "stale";
      EXPECT_EQ(CdShdrGetTexName(index, name, sizeof name), c.status) << c.what;
      EXPECT_STREQ(name, c.name) << c.what;
    }
  }
}

// A feature whose input data cannot be taken: the command of its texture
// map still names "Texture" or "Threads", nothing else.
TEST_F(MatlTest, AFeatureWhoseDataLookupFailsFallsBackToItsTextureMapCommand) {
  struct Case {
    const char* command;
    int status;
    const char* name;
  };
  // The fallback knows fewer commands than the normal path: text on a surface and the hole have
  // names when their data can be read, but none here.
  const Case cases[] = {
      {"CdTMap", 0, "Texture"},
      {"CdThrdAdd", 0, "Threads"},
      {"CdTextOnSurf2", 1, ""},
      {"FtHoleMain", 1, ""},
  };
  for (const Case& c : cases) {
    const int data = Data(c.command);
    Str(data, 9, "Wood");                                  // not read: the input data is not taken
    // The last argument limits the failure to one lookup, so a later one can still reach the
    // command. Without it, as in the loop below, every lookup answers 5 and no name is found.
    const int ftr = Carry(kCdShdrClsFeature, data, 5, 1);  // the first lookup fails
    char name[128] = "stale";
    EXPECT_EQ(CdShdrGetTexName(ftr, name, sizeof name), c.status) << c.command;
    EXPECT_STREQ(name, c.name) << c.command;
  }
  // Without input data, with a lookup that keeps failing, or inactive
  // (the manager refuses it messages), nothing names a shader.
  const int inactive = Carry(kCdShdrClsFeature, Data("CdTMap"));
  Head(inactive)->flags |= 0x10;
  for (int ftr : {Carry(kCdShdrClsFeature, -1), Carry(kCdShdrClsFeature, Data("CdTMap"), 5), inactive}) {
    char name[128] = "stale";
    EXPECT_EQ(CdShdrGetTexName(ftr, name, sizeof name), 1);
    EXPECT_STREQ(name, "");
  }
}

TEST_F(MatlTest, ShaderNameRefusalsLeaveTheBufferEmpty) {
  char name[128] = "stale";
  EXPECT_EQ(CdShdrGetTexName(9999, name, sizeof name), 1);
  EXPECT_STREQ(name, "");
  // A name that does not fit is refused whole, logged.
  char small[4] = "abc";
  JkErrTestClear();
  // "Texture" needs eight bytes with its terminator and the buffer has four. The answer is an
  // empty string, not a cut "Tex" that could be taken for a name.
  EXPECT_EQ(CdShdrGetTexName(Data("CdTMap"), small, sizeof small), 1);
  EXPECT_STREQ(small, "");
  EXPECT_EQ(JkErrTestCount(), 1);
  EXPECT_EQ(CdShdrGetTexName(Data("CdTMap"), nullptr, 8), 1);
  EXPECT_EQ(CdShdrGetTexName(Data("CdTMap"), name, 0), 1);
}

// Adds embedded objects and a temporary directory to the base fixture. The directory is released
// before the base is torn down, and the test clock is set back so that no later test runs on it.
class ChromeFile : public MatlTest {
 protected:
  void SetUp() override {
    MatlTest::SetUp();
    CdEmbedClassSetup();
    temp = std::make_unique<TempPathScope>("matl");
  }
  void TearDown() override {
    temp.reset();
    JkTimeTestSet(0);
    MatlTest::TearDown();
  }
  std::string File(int data, int field = 2) {
    char* file = nullptr;
    EXPECT_EQ(CdShdrChromeFileName(data, field, &file), 0);
    // A null result becomes a visible text, since a std::string must not be built from a null
    // pointer. The copy is taken before the file name is freed.
    std::string s = file ? file : "(null)";
    JkMemFree(&file);
    return s;
  }
  static bool EndsWith(const std::string& s, const std::string& tail) {
    // The size test comes first because the subtraction is unsigned and would wrap for a short
    // string.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
  }
  std::unique_ptr<TempPathScope> temp;
};

TEST_F(ChromeFile, ABlankFieldGivesTheDefaultImage) {
  const int data = Data("CdSdChrome");
  const std::string absent = File(data);
  Str(data, 2, "   ");
  const std::string blank = File(data);
  EXPECT_TRUE(EndsWith(absent, "/shaders/textures/default.jpg")) << absent;
  EXPECT_EQ(blank, absent);
}

TEST_F(ChromeFile, TheEmbeddedCopyIsTakenUnlessEmbeddedImagesAreOff) {
  int img = -1;
  // The copy is stored under its bare name, yet the field below holds a full path: the match is
  // made on the last part of the path.
  ASSERT_EQ(CdEmbedCreate("env.png", "PNGenv", 6, &img), 0);
  const int data = Data("CdSdChrome");
  Str(data, 2, "/models/maps/env.png");
  EXPECT_EQ(File(data), temp->path() + "/env.png");
  EXPECT_TRUE(std::filesystem::exists(temp->path() + "/env.png"));
  pv->noEmbedImages = 1;
  EXPECT_EQ(File(data), "/models/maps/env.png");
  // A bare name not found on the search path stays as it is.
  Str(data, 2, "env.png");
  EXPECT_EQ(File(data), "env.png");
}

TEST_F(ChromeFile, ANamedFileWithoutAnEmbeddedCopyIsKept) {
  const int data = Data("CdSdChrome");
  Str(data, 2, "/models/maps/studio.png");
  EXPECT_EQ(File(data), "/models/maps/studio.png");
}

TEST_F(ChromeFile, AMissingImageIsWarnedOnceEveryThirtyTicks) {
  const int data = Data("CdSdChrome");
  Str(data, 2, "/models/maps/missing.png");
  auto warnings = [] {
    int n = 0;
    for (int i = 0; i < JkErrTestCount(); ++i) {
      JkErrLogEntry e{};
      if (JkErrTestEntry(i, &e) == 0 && std::strstr(e.text, "CdShdrChromeFileName")) {
        EXPECT_EQ(e.level, 1) << "a warning";
        ++n;
      }
    }
    return n;
  };
  // Clock values beyond any earlier case's, so the first call warns.
  JkErrTestClear();
  // The warning at ...000 silences the call at ...010, and the one at ...040 warns again because
  // thirty ticks have passed.
  JkTimeTestSet(2000000000);
  EXPECT_EQ(File(data), "/models/maps/missing.png");
  JkTimeTestSet(2000000010);
  EXPECT_EQ(File(data), "/models/maps/missing.png");
  EXPECT_EQ(warnings(), 1);
  JkTimeTestSet(2000000040);
  File(data);
  EXPECT_EQ(warnings(), 2);
  // An image that exists is not warned about.
  DiTestAddImage("/models/maps/found.png", 8, 8);
  Str(data, 2, "/models/maps/found.png");
  // Sixty ticks after the last warning, so the interval would allow another. The count stays at 2
  // only because the image exists.
  JkTimeTestSet(2000000100);
  EXPECT_EQ(File(data), "/models/maps/found.png");
  EXPECT_EQ(warnings(), 2);
}

TEST_F(ChromeFile, AFailedAllocationGivesNoFile) {
  const int data = Data("CdSdChrome");
  Str(data, 2, "/models/maps/studio.png");
  int st = 1;
  // Fails the first allocation, then the second and so on, until a call gets through without
  // meeting the failure. Each step of the function is thus made to fail once.
  for (long n = 1; st != 0 && n < 50; ++n) {
    // Starts as a non-null pointer, so the null checked below must have been written by the
    // failing call.
    char* file = reinterpret_cast<char*>(&st);
    JkMemTestFailAt(n);
    st = CdShdrChromeFileName(data, 2, &file);
    JkMemTestFailAt(0);
    if (st != 0) {
      EXPECT_EQ(st, 1) << n;
      EXPECT_EQ(file, nullptr) << n;
    } else {
      EXPECT_STREQ(file, "/models/maps/studio.png");
      JkMemFree(&file);
    }
  }
  // Tells a loop ended by success from one that ran out at fifty.
  EXPECT_EQ(st, 0);
  EXPECT_EQ(CdShdrChromeFileName(data, 2, nullptr), 1);
}

}  // namespace
