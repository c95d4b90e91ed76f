// Embedded objects (class 153): making, finding and saving them, the
// temporary file of a name (a plain file name only), the stored form, copy
// and deletion with their bytes, the refusals and allocation failures.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "DbLogged.h"
#include "FeatureDoc.h"
#include "StoreReload.h"
#include "TempPathScope.h"
#include "core/JkFile.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "disp/DispTest.h"
#include "feature/CdEmbed.h"
#include "om/OmCopy.h"

namespace {

class Embed : public FeatureDoc {
 protected:
  void SetUp() override {
    FeatureDoc::SetUp();
    DiTestReset();
    temp = std::make_unique<TempPathScope>("emb");
    tmp = temp->path();
  }
  void TearDown() override {
    temp.reset();
    DiTestReset();
    FeatureDoc::TearDown();
  }
  // The file's bytes, "(none)" when it cannot be read.
  static std::string FileText(const std::string& path) {
    long size = 0;
    void* p = JkMap(path.c_str(), &size);
    if (!p) return "(none)";
    std::string out(static_cast<const char*>(p), static_cast<size_t>(size));
    JkUnMap(p);
    return out;
  }
  std::unique_ptr<TempPathScope> temp;
  std::string tmp;
};

}  // namespace

TEST_F(Embed, ANameTakenAsAPlainFileNameGetsItsFileInTheTemporaryFolder) {
  int logo = -1, deep = -1;
  ASSERT_EQ(CdEmbedCreate("logo.bmp", "BMlogo", 6, &logo), 0);
  ASSERT_EQ(CdEmbedCreate("../../secret.bmp", "BMdeep", 6, &deep), 0);
  EXPECT_EQ(CdEmbedFind("logo.bmp"), logo);
  EXPECT_EQ(CdEmbedFind("nothing"), -1);
  struct Case {
    const char* name;
    int status;
    const char* file;  // the path's file name in the folder, "" for an empty path
    const char* text;  // what the file holds
  };
  const Case cases[] = {
      {"logo.bmp", 0, "logo.bmp", "BMlogo"},
      {"../../secret.bmp", 0, "secret.bmp", "BMdeep"},   // stays in the folder
      {"c:\\\\x\\\\logo.bmp", 0, "logo.bmp", "BMlogo"},  // the plain name is looked up too
      {"missing.bmp", 0, "", ""},
      {"dir/", 1, "", ""},
      {"..", 1, "", ""},
      {"", 1, "", ""},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(tmp);
    std::filesystem::create_directory(tmp);
    char path[1024] = "x";
    EXPECT_EQ(CdEmbedTemp2(c.name, path, sizeof path), c.status) << c.name;
    const std::string want = *c.file ? tmp + "/" + c.file : "";
    EXPECT_EQ(std::string(path), want) << c.name;
    if (*c.file) {
      EXPECT_EQ(FileText(want), c.text) << c.name;
    }
  }
  // An image the display holds already is not written again.
  std::filesystem::remove_all(tmp);
  std::filesystem::create_directory(tmp);
  DiTestAddImage((tmp + "/logo.bmp").c_str(), 4, 4);
  char path[1024] = "";
  EXPECT_EQ(CdEmbedTemp2("logo.bmp", path, sizeof path), 0);
  EXPECT_EQ(std::string(path), tmp + "/logo.bmp");
  EXPECT_EQ(FileText(path), "(none)");
  // A path that does not fit, and a folder that cannot take the file.
  char small[8] = "x";
  EXPECT_EQ(CdEmbedTemp2("logo.bmp", small, sizeof small), 1);
  EXPECT_STREQ(small, "");
  std::snprintf(JgPathTemp, sizeof JgPathTemp, "%s", (tmp + "/no/such").c_str());
  EXPECT_EQ(CdEmbedTemp2("logo.bmp", path, sizeof path), 1);
  EXPECT_STREQ(path, "");
  EXPECT_EQ(CdEmbedTemp2(nullptr, path, sizeof path), 1);
}

TEST_F(Embed, TheBytesComeBackFromTheFileAndGoWithACopyAndADeletion) {
  int e = -1;
  ASSERT_EQ(CdEmbedCreate("a.png", "PNGdata!", 8, &e), 0);
  int empty = -1;
  ASSERT_EQ(CdEmbedCreate("empty", nullptr, 0, &empty), 0);
  int st = -1;
  JsObjBin* const original = bin;
  JsObjBin* loaded = feature_store_test::Reloaded(bin, &st);
  ASSERT_EQ(st, 0);
  doc->activeBin = bin = loaded;
  const std::string out = tmp + "/out";
  ASSERT_EQ(CdEmbedSave(CdEmbedFind("a.png"), out.c_str()), 0);
  EXPECT_EQ(FileText(out), "PNGdata!");
  ASSERT_EQ(CdEmbedSave(CdEmbedFind("empty"), out.c_str()), 0);
  EXPECT_EQ(FileText(out), "");
  doc->activeBin = bin = original;
  OmBinClose(&loaded);
  int copy = -1;
  ASSERT_EQ(OmCopyData(doc->activeSlot, e, doc->activeSlot, &copy), 0);
  ASSERT_EQ(CdEmbedSave(copy, out.c_str()), 0);
  EXPECT_EQ(FileText(out), "PNGdata!");
  const int before = Live();
  JsObjHandle c{copy, nullptr, 0};
  ASSERT_EQ(OmDocNetDel(doc, bin, &c), 0);
  EXPECT_EQ(Live(), before - 2);
  // Refusals.
  const int plain = Plain();
  EXPECT_EQ(CdEmbedSave(plain, out.c_str()), 1);
  int idx = 5;
  EXPECT_EQ(CdEmbedCreate(nullptr, "x", 1, &idx), 1);
  EXPECT_EQ(idx, -1);
  EXPECT_EQ(CdEmbedCreate("n", nullptr, 3, &idx), 1);
  EXPECT_EQ(CdEmbedCreate("n", "x", -1, &idx), 1);
  EXPECT_EQ(Live(), before - 2 + 1);
  // Damaged records.
  JsCdEmbed bad[3] = {};
  std::memset(bad[0].name, 'n', sizeof(bad[0].name));
  bad[0].data = -1;
  bad[1].data = -1;
  bad[1].size = 4;  // bytes without their data object
  bad[2].data = 0;
  for (const JsCdEmbed& r : bad) {
    TearDown();
    SetUp();
    EXPECT_EQ(feature_store_test::LoadRaw(doc, bin, kCdEmbedClass, &r, sizeof(r)), 1);
    EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
  }
}

TEST_F(Embed, AMakerThatRunsOutOfMemoryLeavesNothing) {
  bool failed = false;
  for (long n = 1; n < 60; ++n) {
    const int before = Live();
    JkMemTestFailAt(n);
    int idx = 7;
    const int st = CdEmbedCreate("a.png", "PNGdata!", 8, &idx);
    JkMemTestFailAt(0);
    if (st == 0) break;
    failed = true;
    EXPECT_EQ(st, 1);
    EXPECT_EQ(idx, -1);
    EXPECT_EQ(Live(), before) << n;
  }
  EXPECT_TRUE(failed);
}
