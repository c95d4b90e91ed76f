// Loading style files: a file into a manager with the working set kept, its
// refusals; the library's styles added to the working set with their marks;
// the default point and line styles ensured.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "DataWithout.h"

#include "access/CdPathAct.h"
#include "base/ApBase.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkTime.h"
#include "curve/CdCurveState.h"
#include "display/CdDispAttr.h"
#include "startup/DbInit.h"
#include "style/CdStyFamily.h"
#include "style/CdStyId.h"
#include "style/CdStyLoad.h"
#include "style/CdStyMgr.h"

namespace {

using Halvern::Tarvo::Ap::Base;

void Clear(YsStdStyMgr& m) { std::memset(static_cast<void*>(&m), 0, sizeof m); }

template <class R>
R& Put(R* array, int id, const char* name, uint8_t state = 0) {
  R& r = array[id - 1];
  CdStyRecClear(r);
  r.ID = id;
  r.state = state;
  std::strcpy(r.Style_Name, name);
  return r;
}

const char* kFile =
    "<Tarvo_Standard_Style app_version=\"2100\" version=\"3\"><Style><TextStyle>"
    "<Text_Style Style_Name=\"A\"/><Text_Style Style_Name=\"T\"/></TextStyle></Style>"
    "<Standard><Standard_ Standard_Name=\"ISO\" Base=\"2\" Text=\"T\"/></Standard></Tarvo_Standard_Style>";

class LoadTest : public ::testing::Test {
 protected:
  // The library starts without the shipped style library, so that the
  // cases choose what is found and the start-up case starts afresh.
  static void SetUpTestSuite() {
    noLibrary = std::make_unique<DataWithout>("supp/YeDefStdSty.yestd");
    ASSERT_EQ(JkDbInit(0, 0), 0);
  }
  static void TearDownTestSuite() { noLibrary.reset(); }
  static inline std::unique_ptr<DataWithout> noLibrary;
  void SetUp() override {
    Clear(YgStyMgr);
    Clear(YgOrigStdSty);
    Clear(YgDefStdSty);
    Base::instance()->reset();
    JkErrTestClear();
    JkTimeTestSet(7000);
    YgStyLoadInLocalFlg = 0;
    JgCdDwgStd = 2;
    path = "/tmp/tarvo-style-load-" + std::to_string(::getpid()) + ".xml";
  }
  void TearDown() override {
    JkMemTestFailAt(0);
    std::remove(path.c_str());
    JkTimeTestSet(0);
    JgCdDwgStd = 0;
    Clear(YgStyMgr);
    Clear(YgOrigStdSty);
    Clear(YgDefStdSty);
  }
  void File(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  std::string path;
};

TEST_F(LoadTest, AFileIsLoadedIntoAManagerAndTheWorkingSetIsKept) {
  Put(YgStyMgr.hat, 3, "Mine");
  YgStyLoadInLocalFlg = kStyLibrary;
  File(kFile);
  ASSERT_EQ(CdStyLoad(path.c_str(), &YgOrigStdSty), 0);
  EXPECT_EQ(YgOrigStdSty.appVersion, 2100);
  EXPECT_EQ(YgOrigStdSty.version, 3);
  EXPECT_EQ(YgOrigStdSty.activeStd, 2);
  EXPECT_STREQ(YgOrigStdSty.text[1].Style_Name, "T");
  EXPECT_EQ(YgOrigStdSty.text[1].state, kStyLibrary);
  EXPECT_EQ(YgOrigStdSty.std[0].refs[kStyText - 2], 2);
  EXPECT_EQ(YgOrigStdSty.hat[2].ID, 0);
  EXPECT_STREQ(YgStyMgr.hat[2].Style_Name, "Mine");
  EXPECT_EQ(YgStyMgr.text[0].ID, 0);
  // Into the working set itself: it stays as it was.
  ASSERT_EQ(CdStyLoad(path.c_str(), &YgStyMgr), 0);
  EXPECT_EQ(YgStyMgr.text[0].ID, 0);
  // Without versions: both 0.
  File("<Tarvo_Standard_Style/>");
  ASSERT_EQ(CdStyLoad(path.c_str(), &YgDefStdSty), 0);
  EXPECT_EQ(YgDefStdSty.appVersion, 0);
  EXPECT_EQ(YgDefStdSty.version, 0);
}

TEST_F(LoadTest, ARefusedLoadLeavesTheTargetAndTheWorkingSet) {
  Put(YgOrigStdSty.text, 1, "Kept");
  Put(YgStyMgr.hat, 3, "Mine");
  const long live = JkMemTestLiveBlocks();
  const std::string files[] = {"<Tarvo_Standard_Style><Style", "<Other_Root/>", ""};
  for (const std::string& f : files) {
    SCOPED_TRACE(f);
    File(f);
    EXPECT_EQ(CdStyLoad(path.c_str(), &YgOrigStdSty), 1);
    EXPECT_STREQ(YgOrigStdSty.text[0].Style_Name, "Kept");
    EXPECT_STREQ(YgStyMgr.hat[2].Style_Name, "Mine");
  }
  EXPECT_EQ(CdStyLoad("/nonexistent/x.yestd", &YgOrigStdSty), 1);
  File(kFile);
  JkMemTestFailAt(1);
  EXPECT_EQ(CdStyLoad(path.c_str(), &YgOrigStdSty), 1);
  JkMemTestFailAt(0);
  EXPECT_STREQ(YgOrigStdSty.text[0].Style_Name, "Kept");
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
  // A library that is not found: 1, the flag restored.
  YgStyLoadInLocalFlg = 1;
  EXPECT_EQ(CdStyLoadDefFile(&YgOrigStdSty, kStyLibrary), 1);
  EXPECT_EQ(YgStyLoadInLocalFlg, 1);
}

TEST_F(LoadTest, TheLibraryIsAddedToTheWorkingSet) {
  // The document: text "T" at 1, hatch "Own" at 2.
  Put(YgStyMgr.text, 1, "T", kStyUsed);
  Put(YgStyMgr.hat, 2, "Own");
  // The library: text "T" at 1 and "L" at 3; hatch "H" at 2 (taken in the
  // document: the lowest free id, 1); standard "ISO" at 1 naming text 3 and
  // hatch 2.
  Put(YgDefStdSty.text, 1, "T", kStyLibrary);
  Put(YgDefStdSty.text, 3, "L", kStyLibrary);
  Put(YgDefStdSty.hat, 2, "H", kStyLibrary);
  YsDftStd& s = YgDefStdSty.std[0];
  s.ID = 1;
  std::strcpy(s.Standard_Name, "ISO");
  s.refs[kStyText - 2] = 3;
  s.refs[kStyHat - 2] = 2;
  s.refs[kStyLnr - 2] = 5;  // a style the library lacks
  ASSERT_EQ(CdStyAddLocalStyles(), 0);
  EXPECT_EQ(YgStyMgr.text[0].state, kStyUsed | kStyLibrary);  // the document's kept
  EXPECT_STREQ(YgStyMgr.text[2].Style_Name, "L");
  EXPECT_STREQ(YgStyMgr.hat[0].Style_Name, "H");
  const YsDftStd& got = YgStyMgr.std[0];
  EXPECT_STREQ(got.Standard_Name, "ISO");
  EXPECT_EQ(got.refs[kStyText - 2], 3);
  EXPECT_EQ(got.refs[kStyHat - 2], 1);
  EXPECT_EQ(got.refs[kStyLnr - 2], 0);
  // Added again: every name is there, the standard marked.
  ASSERT_EQ(CdStyAddLocalStyles(), 0);
  EXPECT_EQ(YgStyMgr.text[3].ID, 0);
  EXPECT_EQ(YgStyMgr.std[0].state, kStyLibrary);
  EXPECT_EQ(YgStyMgr.std[1].ID, 0);
}

TEST_F(LoadTest, OldSetsMarkTheActiveStandardsStyles) {
  struct Case {
    int appVersion;
    bool tables, weldTables, text;
  } cases[] = {
      {1700, true, true, true}, {1900, false, true, true}, {2100, false, false, true}, {2300, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.appVersion);
    Clear(YgStyMgr);
    YsDftStd& s = YgStyMgr.std[0];
    s.ID = 1;
    std::strcpy(s.Standard_Name, "A");
    s.refs[kStyTblUsr - 2] = 1;
    s.refs[kStyTblWeld - 2] = 1;
    s.refs[kStyText - 2] = 1;
    s.refs[kStyHat - 2] = 0;
    Put(YgStyMgr.tblUsr, 1, "U");
    Put(YgStyMgr.tblWeld, 1, "W");
    Put(YgStyMgr.text, 1, "T");
    YgStyMgr.activeStd = 1;
    YgStyMgr.appVersion = c.appVersion;
    ASSERT_EQ(CdStyAddLocalStyles(), 0);
    EXPECT_EQ(YgStyMgr.tblUsr[0].state == kStyUsed, c.tables);
    EXPECT_EQ(YgStyMgr.tblWeld[0].state == kStyUsed, c.weldTables);
    EXPECT_EQ(YgStyMgr.text[0].state == kStyUsed, c.text);
  }
}

TEST_F(LoadTest, DefaultPointAndLineStylesAreEnsured) {
  const JsWireAt savedPnt = JgCdPntAt, savedWire = JgCdWireAt;
  const int savedPntLayer = JgCdPntLayer, savedWireLayer = JgCdWireLayer;
  JgCdPntAt = JsWireAt{5, 2, 1, 0};
  // No point style: one made from the current attributes.
  YsPointSty& line = Put(YgStyMgr.line, 4, "Ln", kStyUsed);
  line.Color = 7;
  line.Layer = 12;
  YgStyMgr.defStyle[kStyLine - 2] = 9;  // a free slot: not a default
  ASSERT_EQ(CdStyLoadSetDefault(), 0);
  const int p = YgStyMgr.defStyle[kStyPoint - 2];
  ASSERT_EQ(p, 1);
  EXPECT_STREQ(YgStyMgr.point[0].Style_Name, JkMsg(JkDbMsgID(), kStyMsgDefPntLine));
  EXPECT_EQ(YgStyMgr.point[0].state, kStyUsed);
  EXPECT_EQ(YgStyMgr.point[0].Color, 5);
  EXPECT_EQ(YgStyMgr.point[0].Create_Time, 7000);
  // The first used line style became the default; the current wire took it.
  EXPECT_EQ(YgStyMgr.defStyle[kStyLine - 2], 4);
  EXPECT_EQ(JgCdWireAt.color, 7);
  EXPECT_EQ(JgCdWireLayer, 12);
  // A default standing: the current point attributes take it.
  YgStyMgr.point[0].Color = 9;
  ASSERT_EQ(CdStyLoadSetDefault(), 0);
  EXPECT_EQ(JgCdPntAt.color, 9);
  EXPECT_EQ(YgStyMgr.point[1].ID, 0);
  JgCdPntAt = savedPnt;
  JgCdWireAt = savedWire;
  JgCdPntLayer = savedPntLayer;
  JgCdWireLayer = savedWireLayer;
}

// The start-up runs once per process: it is watched in a child.
TEST_F(LoadTest, TheStartUpLoadsTheLibraryAndChoosesTheConfiguredStandard) {
  const std::string dir = "/tmp/tarvo-style-data-" + std::to_string(::getpid());
  std::filesystem::create_directories(dir + "/supp");
  std::ofstream(dir + "/supp/YeDefStdSty.yestd", std::ios::binary)
      << "<Tarvo_Standard_Style app_version=\"2300\" version=\"3\"><Style><HatStyle>"
         "<Hat_Style Style_Name=\"H\"/></HatStyle></Style><Standard>"
         "<Standard_ Standard_Name=\"ansi\" Base=\"1\"/><Standard_ Standard_Name=\"ISO\" Base=\"2\"/>"
         "<Standard_ Standard_Name=\"ANSI\" Base=\"1\"/></Standard></Tarvo_Standard_Style>";
  EXPECT_EXIT(
      {
        ::setenv("TARVO_DATA_DIR", dir.c_str(), 1);
        const bool ok = CdStyStartUp("Ansi") == 0 && YgOrigStdSty.activeStd == 3 &&
                        YgOrigStdSty.hat[0].state == kStyLibrary && YgOrigStdSty.appVersion == 2300 &&
                        std::memcmp(&YgOrigStdSty, &YgDefStdSty, sizeof YgDefStdSty) == 0 && CdStyStartUp("ISO") == 0 &&
                        YgDefStdSty.activeStd == 3;  // once only
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  std::filesystem::remove_all(dir);
}

}  // namespace
