// Component file paths: the folder stored relative to the assembly's,
// resolved again, and put on the search paths while the file is loaded.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CompFixture.h"
#include "assembly/CdCompRelPath.h"
#include "core/DmFile.h"
#include "core/JkConfig.h"
#include "core/JkGlobals.h"
#include "om/OmBin.h"

namespace {

using assy_test::CompTest;
using Halvern::Tarvo::Db::CdCompPathScope;

// Checks how a component's folder is turned into stored text and back, and how that folder takes
// part in the file search. The tests on texts alone write made-up paths into the bins and touch no
// disk. The last two need real files, since they tell the order of the search folders by which
// probe.txt is found first.
class CompPath : public CompTest {
 protected:
  // The version and the search paths are global, so both are brought to a known state before the
  // test and again after it.
  void SetUp() override {
    CompTest::SetUp();
    savedVersion = JgFtrVersion;
    JgFtrVersion = 2400;
    DmPathTestClear();
  }
  void TearDown() override {
    JgFtrVersion = savedVersion;
    DmPathTestClear();
    JkConfigTestSet(kCdCompAutoRecordPaths, nullptr);
    for (JsObjBin* b : bins) OmBinUnMap(b);
    // Skipped when Tmp was not called, since there is then no folder to remove.
    if (!tmp.empty()) std::filesystem::remove_all(tmp);
    CompTest::TearDown();
  }
  // A second open bin named name whose file is path; the fixture's bin is
  // active again afterwards. Its id.
  int FileBin(const char* name, const char* path) {
    // The new bin becomes active, which gives access to it; its path is then written by hand, so
    // no file has to exist there.
    EXPECT_EQ(OmBinSetTarget(name, 2, 1), 0);
    JsObjBin* b = doc->activeBin;
    bins.push_back(b);
    std::snprintf(b->path, sizeof(b->path), "%s", path);
    EXPECT_EQ(OmBinSetActive(0), 0);
    return b->id;
  }
  // An empty path makes the assembly one without a folder.
  void AsmPath(const char* path) { std::snprintf(bin->path, sizeof(bin->path), "%s", path); }
  std::string Stored(int comp) { return Text(C(comp)->relPath); }
  // A folder of the test's own.
  std::string Tmp() {
    // The folder is made on the first call and shared by later ones, so a test can build several
    // paths below it.
    if (tmp.empty()) {
      std::string pattern = "/tmp/tarvo_comppath_XXXXXX";
      // mkdtemp writes the name it chose over the X characters, so it needs a writable buffer and
      // not a literal.
      EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
      tmp = pattern;
    }
    return tmp;
  }
  // Creates the parent folders as well and leaves an empty file; the search needs no more than its
  // presence.
  static void Touch(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
  }
  // Gives the full path of the first match on the search paths, or an empty text when there is
  // none.
  static std::string Found(const char* name) {
    char out[512] = {};
    return DmFileFind(name, sizeof(out), out) == 0 ? out : "";
  }

  int savedVersion = 0;
  std::string tmp;
  std::vector<JsObjBin*> bins;
};

// Text for a folder below the assembly's starts with a dot; text that climbs starts with a
// backslash and one pair of dots per level. From D:/A/B/E to D:/A/X the common part is D:/A, so
// two levels go up and X is added. Resolving drops those two levels again. The assembly's own
// slashes are kept, which explains the mixed D:/A/B\Parts.
TEST_F(CompPath, TheFolderIsStoredRelativeToTheAssemblysAndResolvedBack) {
  struct Case {
    const char* asmPath;   // the assembly's file
    const char* compPath;  // the component's file
    const char* stored;    // the text stored
    const char* back;      // what CdCompPathGet gives
  };
  const Case cases[] = {
      {"D:/A/B/asm.asm", "D:/A/B/Parts/bolt.prt", ".\\Parts", "D:/A/B\\Parts"},
      {"D:/A/B/asm.asm", "D:/A/B/bolt.prt", ".\\", "D:/A/B"},
      {"D:/A/B/asm.asm", "D:/A/B/P/bolt.prt", ".\\P", "D:/A/B\\P"},  // a one-letter folder
      {"D:/A/B/E/asm.asm", "D:/A/X/bolt.prt", "\\..\\..\\X", "D:/A/X"},
      {"D:/A/B/E/asm.asm", "D:/A/bolt.prt", "\\..\\..\\", "D:/A"},
      {"D:/A/B/asm.asm", "E:/P/bolt.prt", "E:/P", "E:/P"},  // another drive: absolute
      {"/srv/a/asm.asm", "/srv/b/c/bolt.prt", "\\..\\b\\c", "/srv/b/c"},
  };
  int n = 0;
  for (const Case& c : cases) {
    AsmPath(c.asmPath);
    // Each case gets a bin name of its own, f0.prt, f1.prt and so on, because the earlier bins
    // stay open until TearDown.
    const int id = FileBin(("f" + std::to_string(n++) + ".prt").c_str(), c.compPath);
    const int comp = Comp();
    JsObjHandle h{comp, nullptr, 0};
    ASSERT_EQ(CdCompPathSet(&h, id, nullptr, 0), 0) << c.compPath;
    EXPECT_EQ(Stored(comp), c.stored) << c.compPath;
    char back[kCdCompPathCap] = {};
    ASSERT_EQ(CdCompPathGet(&h, back), 0) << c.compPath;
    EXPECT_STREQ(back, c.back) << c.compPath;
  }
}

TEST_F(CompPath, AStoredTextIsReplacedOnlyWhenItDiffers) {
  AsmPath("D:/A/B/asm.asm");
  const int comp = Comp();
  JsObjHandle h{comp, nullptr, 0};
  const int one = FileBin("one.prt", "D:/A/B/Parts/one.prt");
  ASSERT_EQ(CdCompPathSet(&h, one, nullptr, 0), 0);
  const int str = C(comp)->relPath;
  // The change count of the string object shows whether it was written: the same folder must leave
  // it alone. A different folder then changes the text in the same object, so the component's
  // index for it stays valid.
  const int mods = Head(str)->modCount;
  ASSERT_EQ(CdCompPathSet(&h, one, nullptr, 0), 0);
  EXPECT_EQ(Head(str)->modCount, mods);
  const int two = FileBin("two.prt", "D:/A/B/Other/two.prt");
  ASSERT_EQ(CdCompPathSet(&h, two, nullptr, 0), 0);
  EXPECT_EQ(C(comp)->relPath, str);
  EXPECT_EQ(Stored(comp), ".\\Other");
}

TEST_F(CompPath, NothingIsStoredInOlderDocumentsOrWithoutAFolder) {
  AsmPath("D:/A/B/asm.asm");
  const int comp = Comp();
  JsObjHandle h{comp, nullptr, 0};
  const int id = FileBin("one.prt", "D:/A/B/Parts/one.prt");
  JgFtrVersion = 2299;
  // An older version is not an error: the status is 0 and the index stays -1.
  EXPECT_EQ(CdCompPathSet(&h, id, nullptr, 0), 0);
  EXPECT_EQ(C(comp)->relPath, -1);
  JgFtrVersion = 2400;
  // A bin without a file and no default to prefer: nothing.
  const int bare = FileBin("bare.prt", "");
  EXPECT_EQ(CdCompPathSet(&h, bare, "D:/A/B/Q/x.prt", 0), 0);
  EXPECT_EQ(C(comp)->relPath, -1);
  // With the default preferred it is the component's folder.
  EXPECT_EQ(CdCompPathSet(&h, bare, "D:/A/B/Q/x.prt", 1), 0);
  EXPECT_EQ(Stored(comp), ".\\Q");
}

TEST_F(CompPath, TheDefaultIsTheAssemblysFolderWhenItHasNoneOrOwnIsNotPreferred) {
  const int comp = Comp();
  JsObjHandle h{comp, nullptr, 0};
  const int id = FileBin("one.prt", "D:/A/B/Parts/one.prt");
  AsmPath("");
  // The assembly has no folder, so D:/A from the default text stands in for it and B/Parts
  // remains. The slash inside the remainder is kept as it was.
  ASSERT_EQ(CdCompPathSet(&h, id, "D:/A/asm.asm", 1), 0);
  EXPECT_EQ(Stored(comp), ".\\B/Parts");
  AsmPath("D:/A/B/asm.asm");
  // The last argument decides between two known assembly folders. With 0 the default D:/A/B/Parts
  // is used, which is the component's own folder, so no folder name remains; with 1 the assembly's
  // D:/A/B is used and Parts remains.
  ASSERT_EQ(CdCompPathSet(&h, id, "D:/A/B/Parts/asm.asm", 0), 0);  // own not preferred
  EXPECT_EQ(Stored(comp), ".\\");
  ASSERT_EQ(CdCompPathSet(&h, id, "D:/A/B/Parts/asm.asm", 1), 0);  // own preferred
  EXPECT_EQ(Stored(comp), ".\\Parts");
}

TEST_F(CompPath, BadRequestsStoreNothing) {
  const int plain = Plain();
  JsObjHandle p{plain, nullptr, 0};
  EXPECT_EQ(CdCompPathSet(&p, 0, "D:/A", 1), 1);
  // Filled beforehand so that the empty text afterwards is known to come from the failing call.
  char out[kCdCompPathCap] = "x";
  EXPECT_EQ(CdCompPathGet(&p, out), 1);
  EXPECT_STREQ(out, "");
  const int comp = Comp();
  JsObjHandle h{comp, nullptr, 0};
  EXPECT_EQ(CdCompPathGet(&h, out), 1);  // nothing stored
  EXPECT_EQ(CdCompPathGet(&h, nullptr), 1);
  AsmPath("D:/A/B/asm.asm");
  // Folders deeper than the split keeps are stored absolute.
  std::string deep = "D:";
  // Forty one-letter folders make a text of just 82 characters, so it is the depth and not the
  // length that leads to the absolute form.
  for (int i = 0; i < 40; ++i) deep += "/d";
  const int deepId = FileBin("deep.prt", (deep + "/deep.prt").c_str());
  ASSERT_EQ(CdCompPathSet(&h, deepId, nullptr, 0), 0);
  EXPECT_EQ(Stored(comp), deep);
  // A result beyond 256 characters is refused and nothing is stored.
  const int c2 = Comp();
  JsObjHandle h2{c2, nullptr, 0};
  std::string wide = "E:";
  // Nine folders of 30 letters with their slashes, after the two characters of the drive, make 281
  // characters, which is over the limit.
  for (int i = 0; i < 9; ++i) wide += "/" + std::string(30, 'w');
  const int wideId = FileBin("wide.prt", (wide + "/wide.prt").c_str());
  EXPECT_EQ(CdCompPathSet(&h2, wideId, nullptr, 0), 1);
  EXPECT_EQ(C(c2)->relPath, -1);
  // A stored text that fits but does not fit once joined to the assembly's
  // folder: refused, the output empty.
  const std::string longAsm = "D:/" + std::string(100, 'a') + "/" + std::string(100, 'a');
  AsmPath((longAsm + "/asm.asm").c_str());
  const int longId = FileBin("long.prt", (longAsm + "/" + std::string(60, 'b') + "/long.prt").c_str());
  const int c3 = Comp();
  JsObjHandle h3{c3, nullptr, 0};
  ASSERT_EQ(CdCompPathSet(&h3, longId, nullptr, 0), 0);
  EXPECT_EQ(Stored(c3), ".\\" + std::string(60, 'b'));
  std::snprintf(out, sizeof(out), "x");
  EXPECT_EQ(CdCompPathGet(&h3, out), 1);
  EXPECT_STREQ(out, "");
}

TEST_F(CompPath, AutoRecordKeepsTheActiveFolderAndMovesTheComponentsToTheEnd) {
  const std::string root = Tmp();
  AsmPath((root + "/asm.asm").c_str());
  Touch(root + "/sub/bolt.prt");
  // The same file name exists in both folders, so the path found tells which folder is searched
  // first.
  Touch(root + "/sub/probe.txt");
  Touch(root + "/other/probe.txt");
  std::filesystem::create_directories(root + "/active");
  const int comp = Comp();
  JsObjHandle h{comp, nullptr, 0};
  ASSERT_EQ(CdCompPathSet(&h, 0, (root + "/sub/bolt.prt").c_str(), 1), 0);
  ASSERT_EQ(Stored(comp), ".\\sub");
  char folder[kCdCompPathCap] = {};
  ASSERT_EQ(CdCompPathGet(&h, folder), 0);
  // The folder is added in the form CdCompPathGet returns, so that recording it again can
  // recognise the entry already there.
  ASSERT_EQ(DmPathAdd(folder), 0);
  ASSERT_EQ(DmPathAdd((root + "/other").c_str()), 0);
  ASSERT_EQ(DmPathActive((root + "/active").c_str()), 0);
  EXPECT_EQ(Found("probe.txt"), root + "/sub/probe.txt");
  ASSERT_EQ(JkConfigTestSet(kCdCompAutoRecordPaths, "yes"), 0);
  EXPECT_EQ(CdActCompPath(&h), 0);
  char active[kCdCompPathCap] = {};
  ASSERT_EQ(DmPathActiveGet(active, sizeof(active)), 0);
  EXPECT_EQ(std::string(active), root + "/active");
  // Still two entries: the component's folder was moved behind the other one and not added a
  // second time, which is why the search now finds the probe in other.
  EXPECT_EQ(DmPathTestCount(), 2);
  EXPECT_EQ(Found("probe.txt"), root + "/other/probe.txt");
}

TEST_F(CompPath, TheScopeMakesTheComponentsFolderFirstAndPutsItBack) {
  const std::string root = Tmp();
  AsmPath((root + "/asm.asm").c_str());
  Touch(root + "/sub/bolt.prt");
  Touch(root + "/sub/probe.txt");
  Touch(root + "/other/probe.txt");
  ASSERT_EQ(DmPathAdd((root + "/other").c_str()), 0);
  const int comp = Comp();
  JsObjHandle h{comp, nullptr, 0};
  ASSERT_EQ(CdCompPathSet(&h, 0, (root + "/sub/bolt.prt").c_str(), 1), 0);
  EXPECT_EQ(Found("probe.txt"), root + "/other/probe.txt");
  {
    // The inner block limits the scope's life. Its destructor takes the folder off again, so the
    // search after the block gives the same result as before it.
    CdCompPathScope scope(&h);
    EXPECT_EQ(scope.status(), 0);
    EXPECT_EQ(Found("probe.txt"), root + "/sub/probe.txt");
  }
  EXPECT_EQ(Found("probe.txt"), root + "/other/probe.txt");
  // A component whose file does not exist opens no folder: an enclosing
  // component folder stays in force after its scope.
  ASSERT_EQ(DmCompPathActive((root + "/sub/bolt.prt").c_str()), 0);
  const int missing = Comp();
  JsObjHandle m{missing, nullptr, 0};
  ASSERT_EQ(CdCompPathSet(&m, 0, (root + "/gone/x.prt").c_str(), 1), 0);
  { CdCompPathScope scope(&m); }
  // Had the scope closed a folder it did not open, the outer one would be gone and the probe in
  // other would be found instead.
  EXPECT_EQ(Found("probe.txt"), root + "/sub/probe.txt");
  // Ends the outer folder opened by hand; the status 0 shows that it was still there to be
  // restored.
  EXPECT_EQ(DmCompPathRestore(), 0);
}

}  // namespace
