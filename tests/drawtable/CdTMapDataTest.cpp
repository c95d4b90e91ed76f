// Texture-map source data: the carriers and kinds, the display settings of
// each kind, and the image path from the record through an embedded copy,
// the document's folders and the search path to a file that exists.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "ClassObjFixture.h"
#include "TempPathScope.h"
#include "annot/CdNum.h"
#include "base/ApBase.h"
#include "core/DmFile.h"
#include "core/JkMem.h"
#include "core/JkPath.h"
#include "disp/DispTest.h"
#include "drawtable/CdTMap.h"
#include "feature/CdEmbed.h"
#include "input/InData.h"
#include "input/JkInp.h"
#include "om/OmClass.h"
#include "om/OmIdxList.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"

namespace {

namespace fs = std::filesystem;

// The application's refresh of a number before it is read.
constexpr int kAppNumRefresh = 189;
// A class that carries no texture map.
constexpr int kOtherCls = 50;

// A stand-in carrier: its input data and a status its lookup fails with.
struct Carrier {
  int32_t data;
  // Nonzero is returned as the lookup's status before the answer is written; 0 lets it succeed.
  int32_t fail;
};

// Serves as the data method of the classes under test. It hands back the index alone, with a null
// obj, and accepts a message without a place for the answer.
int CarrierData(JsObjHandle* h, JsObjMsg* msg) {
  const auto* c = static_cast<const Carrier*>(h->obj->record);
  if (c->fail) return c->fail;
  if (auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2)) *out = JsObjHandle{c->data, nullptr, 0};
  return 0;
}

// A refresh that deletes the number it is asked to refresh, so that the
// number cannot be read.
int gDoomed = -1;
// Deletes from the active bin, so the doomed number has to live there. It reports 0 even then,
// which leaves the reader to notice the loss.
int DeleteDoomed(JsObjHandle* h) {
  if (h && h->idx == gDoomed) OmDocObjDelIdx(JgOm, JgOm->activeBin, h->idx);
  return 0;
}

// The bytes of a small image the display can read.
const std::string kImage = "P6 4 4\n255\n";

// An allocated path released at scope end.
struct Path {
  char* p = nullptr;
  // The tested functions hand over allocated text; each Path frees its own, so a Path must not be
  // copied or share its pointer.
  ~Path() { JkMemFree(&p); }
  std::string str() const { return p ? p : "<null>"; }
};

// Prepares classes, folders and start-up settings, and offers builders for the input. Data makes
// an input-data record for a command, Str and Num fill its fields, Carry wraps it in an object of
// a class, and File and Folder make real paths below root. Search paths and kept state outlive the
// fixture, so they are cleared on both sides of a test.
class CdTMapData : public ClassObjTest {
 protected:
  void SetUp() override {
    ClassObjTest::SetUp();
    DiTestReset();
    CdNumClassSetup();
    CdEmbedClassSetup();
    // kOtherCls gets a working data method too, so that a refusal of that class rests on the class
    // and not on a missing method.
    for (int cls : {kCdTMapClsFeature, kCdTMapClsTexture, kOtherCls}) OmMethodSet(cls, kOmMethodData, CarrierData);
    temp = std::make_unique<TempPathScope>("tmap");
    root = temp->path() + "/folders";
    fs::create_directories(root);
    JkPathTestClear();
    DmPathTestClear();
    CdTMapTestReset();
    savedTrans = JgTMapTrans;
    savedRepeat = JgTMapRepeat;
    JgTMapTrans = 100;
    JgTMapRepeat = 1;
  }
  void TearDown() override {
    JgTMapTrans = savedTrans;
    JgTMapRepeat = savedRepeat;
    // Taken away after each test, since DeleteDoomed would otherwise stay installed. The cast
    // gives nullptr the function type that it lacks by itself.
    Halvern::Tarvo::Ap::Base::instance()->setFunction(kAppNumRefresh, static_cast<ApBaseFunc>(nullptr));
    CdTMapTestReset();
    JkPathTestClear();
    DmPathTestClear();
    for (int cls : {kCdTMapClsFeature, kCdTMapClsTexture, kOtherCls})
      OmMethodSet(cls, kOmMethodData, static_cast<JfOmMethodFn>(nullptr));
    temp.reset();
    DiTestReset();
    ClassObjTest::TearDown();
  }
  int Data(const char* command) {
    int idx = -1;
    EXPECT_EQ(InDataCreate(command, 1, 40, &idx), 0);
    return idx;
  }
  // A failed assertion returns from Str only; the calling test goes on.
  void Str(int data, int field, const char* text) { ASSERT_EQ(JkLogStr(data, field, text), 0); }
  // The field holds the number's index, not its value. The index is returned for the test that
  // deletes the number before it is read.
  int Num(int data, int field, double v) {
    JsObjHandle n{};
    EXPECT_EQ(CdNumCreate(kCdNumPlain, v, 0, 0, nullptr, -1, nullptr, &n), 0);
    JsObjHandle list{data, nullptr, 0};
    EXPECT_EQ(OmIdxListSet(&list, n.idx, field, 2), 0);
    return n.idx;
  }
  int Carry(int cls, int data, int fail = 0) {
    const Carrier c{data, fail};
    return AddRaw(cls, &c, sizeof c);
  }
  // An image file below the test's folders; its full path.
  std::string File(const std::string& rel) {
    // rel has to be relative: joining an absolute path would drop root and write outside the
    // test's folders.
    const fs::path p = fs::path(root) / rel;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << kImage;
    return p.string();
  }
  std::string Folder(const std::string& rel) {
    const fs::path p = fs::path(root) / rel;
    fs::create_directories(p);
    return p.string();
  }

  std::unique_ptr<TempPathScope> temp;
  std::string root;
  int savedTrans = 0, savedRepeat = 0;
};

// Names have to match in full and in case: cdtmap and CdTMapX fail. On failure the kind is left as
// it was, which the 99 shows.
TEST_F(CdTMapData, KindsByExactCommandName) {
  struct Case {
    const char* command;
    int status;
    int kind;  // 99: left alone
  };
  const Case cases[] = {
      {"CdTMap", 0, kCdTMapKindImage},
      {"FtHoleMain", 0, kCdTMapKindThread},
      {"FtAssemHole", 0, kCdTMapKindThread},
      {"CdThrdAdd", 0, kCdTMapKindThread},
      {"CdSdCheck", 0, kCdTMapKindSolid},
      {"CdSdGranite", 0, kCdTMapKindSolid},
      {"CdSdMarble", 0, kCdTMapKindSolid},
      {"CdSdWood", 0, kCdTMapKindSolid},
      {"CdTextOnSurf2", 0, kCdTMapKindText},
      {"cdtmap", 1, 99},
      {"CdTMapX", 1, 99},
      {"CdTextOnSurf", 1, 99},
      {"", 1, 99},
  };
  for (const Case& c : cases) {
    int kind = 99;
    EXPECT_EQ(CdTMapKindFromName(c.command, &kind), c.status) << c.command;
    EXPECT_EQ(kind, c.kind) << c.command;
    // CdTMapKindGet has no failure to report: for a command that CdTMapKindFromName refuses it
    // answers image.
    EXPECT_EQ(CdTMapKindGet(Data(c.command)), c.kind == 99 ? kCdTMapKindImage : c.kind) << c.command;
  }
  // An index of -1 and a carrier without input data also count as image.
  EXPECT_EQ(CdTMapKindGet(-1), kCdTMapKindImage);
  EXPECT_EQ(CdTMapKindGet(Carry(kOtherCls, -1)), kCdTMapKindImage);
  JkErrTestClear();
  int kind = 99;
  EXPECT_EQ(CdTMapKindFromName(nullptr, &kind), 1);
  EXPECT_EQ(CdTMapKindFromName("CdTMap", nullptr), 1);
  EXPECT_EQ(JkErrTestCount(), 2);
}

TEST_F(CdTMapData, TheCommandOfTheFeaturesInputData) {
  const int data = Data("CdThrdAdd");
  struct Case {
    const char* what;
    int index;
    int status;
    const char* name;
  };
  // A feature without input data is no error: status 0 with the name untouched, so a caller has to
  // preset the buffer to notice it. A lookup status such as 4 comes through unchanged.
  const Case cases[] = {
      {"input data", Carry(kCdTMapClsFeature, data), 0, "CdThrdAdd"},
      {"no input data", Carry(kCdTMapClsFeature, -1), 0, "kept"},
      {"lookup fails", Carry(kCdTMapClsFeature, data, 4), 4, "kept"},
  };
  for (const Case& c : cases) {
    char name[kCdTMapNameSize] = "kept";
    EXPECT_EQ(CdTMapGetNameFromFtr(c.index, name), c.status) << c.what;
    EXPECT_STREQ(name, c.name) << c.what;
  }
  JkErrTestClear();
  EXPECT_EQ(CdTMapGetNameFromFtr(Carry(kCdTMapClsFeature, data), nullptr), 1);
  EXPECT_EQ(JkErrTestCount(), 1);
}

// Runs two lookups side by side: CdTMapFtrDataGet names the carrier's own input data,
// CdObjTMapDataChk a copy of it. They agree in status but differ on failure, where the first
// leaves its output alone (77) and the second sets it to -1.
TEST_F(CdTMapData, CarriersAndTheInputDataTheyName) {
  struct Case {
    const char* what;
    int cls;
    const char* command;  // null: no input data
    int fail;
    bool inactive;
    int status;
  };
  const Case cases[] = {
      {"feature, texture map", kCdTMapClsFeature, "CdTMap", 0, false, 0},
      {"texture object, text on a surface", kCdTMapClsTexture, "CdTextOnSurf2", 0, false, 0},
      {"hole feature", kCdTMapClsFeature, "FtHoleMain", 0, false, 0},
      {"added thread", kCdTMapClsFeature, "CdThrdAdd", 0, false, 0},
      {"procedural texture", kCdTMapClsFeature, "CdSdWood", 0, false, 1},
      {"another command", kCdTMapClsFeature, "FtExtrude", 0, false, 1},
      {"another class", kOtherCls, "CdTMap", 0, false, 1},
      {"inactive", kCdTMapClsFeature, "CdTMap", 0, true, 1},
      {"no input data", kCdTMapClsFeature, nullptr, 0, false, 1},
      {"lookup fails", kCdTMapClsFeature, "CdTMap", 4, false, 4},
  };
  for (const Case& c : cases) {
    const int data = c.command ? Data(c.command) : -1;
    const int index = Carry(c.cls, data, c.fail);
    // Class, command and data of the inactive row are still right, so this bit alone accounts for
    // the refusal.
    if (c.inactive) Head(index)->flags |= 0x10;
    int got = 77;
    EXPECT_EQ(CdTMapFtrDataGet(index, &got), c.status) << c.what;
    EXPECT_EQ(got, c.status == 0 ? data : 77) << c.what;
    int copy = 77;
    EXPECT_EQ(CdObjTMapDataChk(index, &copy), c.status) << c.what;
    if (c.status != 0) {
      EXPECT_EQ(copy, -1) << c.what;
      continue;
    }
    // The caller's own copy of the record.
    EXPECT_GE(copy, 1) << c.what;
    EXPECT_NE(copy, data) << c.what;
    JsObjHandle h{copy, nullptr, 0};
    char command[kCdTMapNameSize] = {};
    int version = 0;
    ASSERT_EQ(InDataInq(&h, command, &version), 0) << c.what;
    EXPECT_STREQ(command, c.command) << c.what;
  }
  EXPECT_EQ(CdTMapFtrDataGet(-3, nullptr), 1);
}

TEST_F(CdTMapData, TheDisplaySettingsOfEachKind) {
  const std::string wood = File("maps/wood.png");
  const std::string text = File("maps/text.png");
  // The hole and thread rows expect this file although their field 2 names wood.png, so it has to
  // come from the search path set next.
  const std::string thread = File("supp/" + std::string(kCdTMapThreadImage));
  ASSERT_EQ(JkPathSet(root.c_str()), 0);
  struct Case {
    const char* what;
    double trans, repeat;  // -1: no field
    const char* command;
    bool carried;
    int mode1, rep, mode2;
    float alpha;
    std::string file;
  };
  // Numbers are cut to whole ones before use: 55.9 per cent becomes 55 and alpha 0.55, 3.7 repeats
  // become 3. The hole row gives 40 and 0 yet expects alpha 1.0 and repeat 1, so it ignores both
  // fields; the text row gives repeat 5 and expects 0.
  const Case cases[] = {
      {"texture map, start-up defaults", -1, -1, "CdTMap", true, 2, 1, 2, 1.0f, wood},
      {"texture map, 40 per cent, no repeat", 40, 0, "CdTMap", false, 2, 0, 2, 0.4f, wood},
      {"a fraction of a per cent is cut", 55.9, 3.7, "CdTMap", false, 2, 3, 2, 0.55f, wood},
      {"hole", 40, 0, "FtHoleMain", true, 1, 1, 3, 1.0f, thread},
      {"added thread", -1, -1, "CdThrdAdd", false, 1, 1, 3, 1.0f, thread},
      {"text on a surface", -1, 5, "CdTextOnSurf2", true, 2, 0, 2, 1.0f, text},
  };
  for (const Case& c : cases) {
    const int data = Data(c.command);
    Str(data, 2, wood.c_str());
    // Field 6 has two uses: the image name for text on a surface, the transparency for CdTMap. The
    // text row therefore sets no transparency.
    if (std::strcmp(c.command, "CdTextOnSurf2") == 0) Str(data, 6, text.c_str());
    if (c.trans >= 0) Num(data, 6, c.trans);
    if (c.repeat >= 0) Num(data, 20, c.repeat);
    const int index = c.carried ? Carry(kCdTMapClsFeature, data) : data;
    int mode1 = -9, repeat = -9, mode2 = -9;
    float alpha = -9.0f;
    Path file;
    ASSERT_EQ(CdTMapGetData(index, &mode1, &repeat, &mode2, &alpha, &file.p), 0) << c.what;
    EXPECT_EQ(mode1, c.mode1) << c.what;
    EXPECT_EQ(repeat, c.rep) << c.what;
    EXPECT_EQ(mode2, c.mode2) << c.what;
    EXPECT_EQ(alpha, c.alpha) << c.what;
    EXPECT_EQ(file.str(), c.file) << c.what;
  }
  // Other start-up settings are taken as they stand.
  JgTMapTrans = 25;
  JgTMapRepeat = 0;
  const int data = Data("CdTMap");
  Str(data, 2, wood.c_str());
  int mode1 = 0, repeat = -9, mode2 = 0;
  float alpha = 0;
  Path file;
  ASSERT_EQ(CdTMapGetData(data, &mode1, &repeat, &mode2, &alpha, &file.p), 0);
  EXPECT_EQ(repeat, 0);
  EXPECT_EQ(alpha, 0.25f);
}

TEST_F(CdTMapData, NumbersThatCannotBeReadOrAreOutOfRange) {
  const std::string wood = File("wood.png");
  struct Case {
    const char* what;
    int field;
    double value;
    bool unreadable;
    int repeat;
    float alpha;
  };
  // An unreadable repeat gives 0, but an unreadable transparency falls back to the start-up 100,
  // so alpha is 1.0 and not 0.4. Values outside int stop at its ends: 1e30 becomes 2147483647, and
  // -1e30 gives alpha -21474836.48. Not-a-number becomes 0.
  const Case cases[] = {
      {"repeat unreadable", 20, 1, true, 0, 1.0f},
      {"transparency unreadable: the default", 6, 40, true, 1, 1.0f},
      {"repeat beyond the int range", 20, 1e30, false, 2147483647, 1.0f},
      {"transparency below it", 6, -1e30, false, 1, static_cast<float>(-2147483648.0 / 100.0)},
      {"repeat no number", 20, std::nan(""), false, 0, 1.0f},
  };
  auto* base = Halvern::Tarvo::Ap::Base::instance();
  ASSERT_EQ(base->setFunction(kAppNumRefresh, DeleteDoomed), 0);
  for (const Case& c : cases) {
    const int data = Data("CdTMap");
    Str(data, 2, wood.c_str());
    const int n = Num(data, c.field, c.value);
    // Set after the number is made, as its index is not known earlier; -1 spares the number in the
    // other rows.
    gDoomed = c.unreadable ? n : -1;
    int mode1 = 0, repeat = -9, mode2 = 0;
    float alpha = 0;
    Path file;
    EXPECT_EQ(CdTMapGetData(data, &mode1, &repeat, &mode2, &alpha, &file.p), 0) << c.what;
    EXPECT_EQ(repeat, c.repeat) << c.what;
    EXPECT_EQ(alpha, c.alpha) << c.what;
  }
  gDoomed = -1;
}

TEST_F(CdTMapData, FailuresAndWhatTheCallerIsLeft) {
  const int wood = Data("CdSdWood");
  Str(wood, 2, File("wood.png").c_str());
  const int blank = Data("CdTMap");
  Str(blank, 2, "   ");
  const int missing = Data("CdTMap");
  Str(missing, 2, "/nowhere/gone.png");
  int mode1 = 5, repeat = 5, mode2 = 5;
  float alpha = 5.0f;
  struct Case {
    const char* what;
    int index;
    int status;
    std::string file;
  };
  // A lookup status such as 6 is passed on, while the other rows give 1. A file not found still
  // hands over the stored path, so the caller has text to free even on failure.
  const Case cases[] = {
      {"procedural record", wood, 1, "<null>"},
      {"procedural feature is no carrier", Carry(kCdTMapClsFeature, wood), 1, "<null>"},
      {"carrier whose lookup fails", Carry(kCdTMapClsFeature, blank, 6), 6, "<null>"},
      {"blank image name", blank, 1, "<null>"},
      {"image found nowhere: the stored path is the caller's", missing, 1, "/nowhere/gone.png"},
  };
  for (const Case& c : cases) {
    Path file;
    // If the call left this in place, str() would read it and the destructor would free it.
    file.p = reinterpret_cast<char*>(0x1);  // overwritten before anything else
    EXPECT_EQ(CdTMapGetData(c.index, &mode1, &repeat, &mode2, &alpha, &file.p), c.status) << c.what;
    EXPECT_EQ(file.str(), c.file) << c.what;
  }
  EXPECT_EQ(mode1, 2);  // the last two came as far as the image
  JkErrTestClear();
  EXPECT_EQ(CdTMapGetData(missing, &mode1, &repeat, &mode2, &alpha, nullptr), 1);
  EXPECT_EQ(CdTMapGetData(missing, nullptr, &repeat, &mode2, &alpha, nullptr), 1);
  EXPECT_EQ(JkErrTestCount(), 2);
}

TEST_F(CdTMapData, TheStoredFileNameOfEachKind) {
  const int image = Data("CdTMap");
  Str(image, 2, "C:\\maps\\wood.png");
  const int text = Data("CdTextOnSurf2");
  Str(text, 6, "label.png");
  struct Case {
    const char* what;
    int index;
    int size;
    int status;
    const char* name;
  };
  // The name comes back as stored, folders included, and need not exist on disk. One that does not
  // fit is not cut: C:\maps\wood.png takes 17 bytes with its terminator, so size 8 gives status 1
  // and an empty string.
  const Case cases[] = {
      {"texture map", Carry(kCdTMapClsFeature, image), 64, 0, "C:\\maps\\wood.png"},
      {"text on a surface", text, 64, 0, "label.png"},
      {"thread, not found: the bare name", Data("CdThrdAdd"), 64, 0, kCdTMapThreadImage},
      {"procedural", Data("CdSdMarble"), 64, 1, ""},
      {"carrier whose lookup fails", Carry(kCdTMapClsFeature, image, 3), 64, 3, ""},
      {"too small", image, 8, 1, ""},
      {"size 0 does nothing", image, 0, 0, "kept"},
  };
  for (const Case& c : cases) {
    char buf[64] = "kept";
    EXPECT_EQ(CdTMapGetFileOrig(c.index, c.size, buf), c.status) << c.what;
    EXPECT_STREQ(buf, c.name) << c.what;
  }
  EXPECT_EQ(CdTMapGetFileOrig(image, 64, nullptr), 1);
}

TEST_F(CdTMapData, TheThreadImageIsLookedUpOncePerProcess) {
  const std::string first = File("one/supp/" + std::string(kCdTMapThreadImage));
  File("two/supp/" + std::string(kCdTMapThreadImage));
  ASSERT_EQ(JkPathSet((root + "/one").c_str()), 0);
  const long long before = JkPathSearchCount();
  char buf[256] = {};
  ASSERT_EQ(CdTMapDefBitmapGet(sizeof buf, buf), 0);
  EXPECT_EQ(std::string(buf), first);
  // A later change of the search path does not change what is kept.
  JkPathTestClear();
  ASSERT_EQ(JkPathSet((root + "/two").c_str()), 0);
  char again[256] = {};
  ASSERT_EQ(CdTMapDefBitmapGet(sizeof again, again), 0);
  EXPECT_EQ(std::string(again), first);
  // Two calls and one search: the second was answered from what the first kept.
  EXPECT_EQ(JkPathSearchCount() - before, 1);
  // A small buffer neither cuts what is kept nor gets a cut path.
  CdTMapTestReset();
  // The reset just before drops the kept path, so this failing call is the one that searches. The
  // full path after it shows that the small size did not shorten what is kept.
  char small[8] = "kept";
  EXPECT_EQ(CdTMapDefBitmapGet(sizeof small, small), 1);
  EXPECT_STREQ(small, "");
  ASSERT_EQ(CdTMapDefBitmapGet(sizeof again, again), 0);
  EXPECT_EQ(std::string(again), root + "/two/supp/" + kCdTMapThreadImage);
}

TEST_F(CdTMapData, EmbeddedCopiesAndTheDocumentsFolders) {
  int embed = -1;
  ASSERT_EQ(CdEmbedCreate("inside.png", kImage.data(), static_cast<int>(kImage.size()), &embed), 0);
  const std::string docFile = File("doc/outside.png");
  ASSERT_EQ(DmPathAdd((root + "/doc").c_str()), 0);
  const std::string name33(29, 'n');  // with ".png", 33 bytes
  int longEmbed = -1;
  // The copy does exist, so the row that expects the stored name back tests the length and not a
  // missing copy.
  ASSERT_EQ(CdEmbedCreate((name33 + ".png").c_str(), kImage.data(), static_cast<int>(kImage.size()), &longEmbed), 0);
  const std::string tempCopy = temp->path() + "/inside.png";
  struct Case {
    const char* what;
    std::string stored;
    int status;
    std::string path;
  };
  // Status 0 does not mean that the file exists: none.png comes back as stored. Folders in a
  // stored name are dropped when looking for an embedded copy, but such a name is not looked up in
  // the document's folders, so /elsewhere/outside.png stays although doc holds an outside.png.
  const Case cases[] = {
      {"bare name, embedded: extracted", "inside.png", 0, tempCopy},
      {"a folder, name embedded: the temporary copy", "C:\\old\\inside.png", 0, tempCopy},
      {"bare name, not embedded: the document's folders", "outside.png", 0, docFile},
      {"a folder, not embedded: as stored", "/elsewhere/outside.png", 0, "/elsewhere/outside.png"},
      {"bare name found nowhere: as stored", "none.png", 0, "none.png"},
      {"33 bytes: never taken as embedded", name33 + ".png", 0, name33 + ".png"},
      {"blank", "  ", 1, "<null>"},
      // Nothing is written outside the temporary folder.
      {"a name that climbs out", "..\\..\\inside.png", 0, tempCopy},
      {"a name that names no file", "maps/..", 1, "<null>"},
  };
  for (const Case& c : cases) {
    // Removed before each row, or an earlier extraction would satisfy the check that this row
    // wrote the file.
    std::filesystem::remove(tempCopy);
    Path path;
    EXPECT_EQ(CdTMapEmbeddedFile(c.stored.c_str(), &path.p), c.status) << c.what;
    EXPECT_EQ(path.str(), c.path) << c.what;
    EXPECT_EQ(fs::exists(tempCopy), c.path == tempCopy) << c.what;
  }
  EXPECT_FALSE(fs::exists(temp->path() + "/" + name33 + ".png"));
  EXPECT_FALSE(fs::exists(fs::path(temp->path()).parent_path() / "inside.png"));
  // The field reader passes the field's text through the same steps.
  const int data = Data("CdTMap");
  Str(data, 4, "inside.png");
  Path path;
  ASSERT_EQ(CdTMapInpFileGet(data, 4, &path.p), 0);
  EXPECT_EQ(path.str(), tempCopy);
  Path none;
  EXPECT_EQ(CdTMapInpFileGet(data, 5, &none.p), 1);
  EXPECT_EQ(none.str(), "<null>");
}

TEST_F(CdTMapData, ResolvingSearchesOnlyTheBareNameInTheSearchFolders) {
  const std::string core = File("core/wood.png");
  const std::string docFile = File("doc/grain.png");
  // From deep/a/b, three steps up reach root, so ..\..\..\secret\key.png would lead to this
  // existing file if the stored folders were joined to a search folder.
  File("secret/key.png");
  ASSERT_EQ(JkPathSet((root + "/core").c_str()), 0);
  ASSERT_EQ(JkPathSet(Folder("deep/a/b").c_str()), 0);
  ASSERT_EQ(DmPathAdd((root + "/doc").c_str()), 0);
  // Registered with the display alone; the test writes no such file, so status 0 shows that the
  // display is asked too.
  DiTestAddImage("/known/by/display.png", 2, 2);
  struct Case {
    const char* what;
    std::string path;
    int status;
    std::string after;
  };
  // A path that works is kept; otherwise the last part, after either kind of slash, is searched
  // for: wood.png from C:\old\wood.png is found in core. On failure the text stays as it was.
  const Case cases[] = {
      {"exists as stored", core, 0, core},
      {"known to the display", "/known/by/display.png", 0, "/known/by/display.png"},
      {"moved: the core's search path", "C:\\old\\wood.png", 0, core},
      {"moved: the document's folders", "/old/grain.png", 0, docFile},
      {"the stored folders are not searched", "..\\..\\..\\secret\\key.png", 1, "..\\..\\..\\secret\\key.png"},
      {"nowhere", "/old/none.png", 1, "/old/none.png"},
      {"a folder names no file", "/old/", 1, "/old/"},
  };
  for (const Case& c : cases) {
    Path path;
    // Allocated with JkMemAlloc because the function may put another string in its place, and Path
    // releases whichever is there at the end.
    ASSERT_EQ(JkMemAlloc(c.path.size() + 1, &path.p), 0);
    std::memcpy(path.p, c.path.c_str(), c.path.size() + 1);
    EXPECT_EQ(CdTMapFileResolve(&path.p), c.status) << c.what;
    EXPECT_EQ(path.str(), c.after) << c.what;
  }
  char* none = nullptr;
  EXPECT_EQ(CdTMapFileResolve(&none), 1);
  EXPECT_EQ(CdTMapFileResolve(nullptr), 1);
}

// Repeats the call, failing its first allocation, then its second and so on, until a run gets
// through without reaching the chosen one. Each failed run has to give status 1 and hand over no
// path.
TEST_F(CdTMapData, AnImageThatCannotBeAllocatedLeavesNothing) {
  const int data = Data("CdTMap");
  Str(data, 2, File("wood.png").c_str());
  bool done = false;
  int failures = 0;
  for (long n = 1; !done && n < 64; ++n) {
    const long before = JkMemTestAllocCount();
    JkMemTestFailAt(n);
    int mode1 = 0, repeat = 0, mode2 = 0;
    float alpha = 0;
    Path file;
    const int st = CdTMapGetData(data, &mode1, &repeat, &mode2, &alpha, &file.p);
    // Switched off before the checks, so that no allocation after the call can meet the failure.
    JkMemTestFailAt(0);
    // Fewer requests than n means the n-th was not reached. If the call needs 3, runs 1 to 3 fail
    // and run 4 sees 3 < 4 and ends the loop. A refused request has to count as well, or run 1
    // would already look finished.
    done = JkMemTestAllocCount() - before < n;
    if (done) {
      EXPECT_EQ(st, 0);
      EXPECT_EQ(file.str(), File("wood.png"));
    } else {
      ++failures;
      EXPECT_EQ(st, 1) << n;
      EXPECT_EQ(file.str(), "<null>") << n;
    }
  }
  // False when the loop stopped at its limit of 63 runs without one clean run.
  EXPECT_TRUE(done);
  EXPECT_GE(failures, 1);
}

}  // namespace
