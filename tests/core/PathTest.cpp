// Paths, search folders, files and document-management folders.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/DmFile.h"
#include "core/JkCoreAlert.h"
#include "core/JkFile.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkPath.h"
#include "core/CoreTestDirs.h"

namespace {

using coretest::ScopedEnv;
using coretest::ScratchDir;
namespace fs = std::filesystem;

// The search folders, the document-management folders and the alert log belong to the process, so
// they are emptied before each test. GoogleTest builds a new fixture object for every test, which
// gives each one its own scratch folder in dir_.
class Paths : public ::testing::Test {
 protected:
  void SetUp() override {
    JkPathTestClear();
    DmPathTestClear();
    JkErrTestClear();
  }
  void TearDown() override {
    JkPathTestClear();
    DmPathTestClear();
    // Lifts a refusal that a test has set but not reached the end to undo, as a failed ASSERT
    // leaves the test body at once.
    DmFileTestRefuse(nullptr);
  }
  ScratchDir dir_{"paths"};
};

// JkPathCompose works in place: the buffer holds the folder on entry and the joined path on
// return. An empty folder adds no separator, so the result is "n" and not "/n".
TEST_F(Paths, ComposeJoinsAndNormalisesSeparators) {
  char buf[64] = "C:\\parts";
  ASSERT_EQ(JkPathCompose(buf, sizeof buf, "a.jk", 0), 0);
  EXPECT_STREQ(buf, "C:/parts/a.jk");
  char empty[16] = "";
  ASSERT_EQ(JkPathCompose(empty, sizeof empty, "n", 0), 0);
  EXPECT_STREQ(empty, "n");
  // The joined path "/tmp/long-name" needs 15 bytes with its terminator, and only 8 are there.
  char small[8] = "/tmp";
  EXPECT_NE(JkPathCompose(small, sizeof small, "long-name", 0), 0);
  EXPECT_STREQ(small, "/tmp");  // unchanged when it does not fit
  char out[32];
  ASSERT_EQ(JkPathMk(out, sizeof out, "dir", "f.txt"), 0);
  EXPECT_STREQ(out, "dir/f.txt");
}

// JkPathDir gives an empty string for a bare name but keeps "/" for a file in the root, so the two
// stay distinct. A path that ends in a separator has no file name, and JkPathName fails on it.
TEST_F(Paths, DirNameAndRealSplitAndResolve) {
  char out[64];
  ASSERT_EQ(JkPathDir("a\\b\\c.jk", out, sizeof out), 0);
  EXPECT_STREQ(out, "a/b");
  ASSERT_EQ(JkPathDir("c.jk", out, sizeof out), 0);
  EXPECT_STREQ(out, "");
  ASSERT_EQ(JkPathDir("/c.jk", out, sizeof out), 0);
  EXPECT_STREQ(out, "/");
  char inPlace[32] = "/x/y/z.bmp";
  ASSERT_EQ(JkPathDir(inPlace), 0);
  EXPECT_STREQ(inPlace, "/x/y");
  ASSERT_EQ(JkPathName("/x/y/z.bmp", out, sizeof out), 0);
  EXPECT_STREQ(out, "z.bmp");
  EXPECT_NE(JkPathName("/x/y/", out, sizeof out), 0);
  // The backslashes count as separators: ".." drops "sub" and "." drops out.
  ASSERT_EQ(JkPathReal("/asm/sub", "..\\parts\\.\\p.jk", out, sizeof out), 0);
  EXPECT_STREQ(out, "/asm/parts/p.jk");
  // An absolute path ignores the base, and its trailing separator goes.
  ASSERT_EQ(JkPathReal("/asm", "/abs/q/", out, sizeof out), 0);
  EXPECT_STREQ(out, "/abs/q");
  // A null base stands for the current folder.
  ASSERT_EQ(JkPathReal(nullptr, "shaders", out, sizeof out), 0);
  EXPECT_EQ(std::string(out), (fs::current_path() / "shaders").string());
}

// At the root a surplus ".." is dropped, while a relative result has to keep it: "a" with
// "../../x" loses "a" to the first ".." and keeps the second, giving "../x". A relative path with
// nothing left becomes ".", and "..." is an ordinary name.
TEST_F(Paths, RealResolvesDotsAndRunsOfSeparators) {
  const struct {
    const char* base;
    const char* path;
    const char* real;
  } cases[] = {
      {"/a/b", "c//d/./e", "/a/b/c/d/e"},
      {"/a/b", "../../..", "/"},
      {"/a/b", "x/..", "/a/b"},
      {"/a/b/", "./", "/a/b"},
      {"a", "..", "."},
      {"a", "../../x", "../x"},
      {"/", "x/../../y", "/y"},
      {"/a", "//b///c//", "/b/c"},
      {"rel/", "./p.jk", "rel/p.jk"},
      {"/a", "b/../../../c/./d/..", "/c"},
      {"..", "../q", "../../q"},
      {"/a", "...", "/a/..."},
  };
  char out[64];
  for (const auto& c : cases) {
    ASSERT_EQ(JkPathReal(c.base, c.path, out, sizeof out), 0) << c.base << " " << c.path;
    EXPECT_STREQ(out, c.real) << c.base << " " << c.path;
  }
}

// Folders are tried in the order they were added, and the data directory comes last. T.LIB is in
// both "one" and "two", so the copy in "one" is found.
TEST_F(Paths, SearchPathFindsFilesInOrderThenTheDataDirectory) {
  dir_.Write("one/supp/T.LIB", "1");
  dir_.Write("two/supp/T.LIB", "2");
  dir_.Write("two/only.txt", "x");
  dir_.Write("data/supp/D.LIB", "d");
  ScopedEnv env("TARVO_DATA_DIR", (dir_.path() / "data").c_str());
  ASSERT_EQ(JkPathSet((dir_.path() / "one").c_str()), 0);
  ASSERT_EQ(JkPathSet((dir_.path() / "two").c_str()), 0);
  // Adding a folder again must not list it twice, hence the count of 2.
  ASSERT_EQ(JkPathSet((dir_.path() / "two").c_str()), 0);
  EXPECT_EQ(JkPathTestCount(), 2);
  EXPECT_EQ(JkPathSet(""), 1);
  char buf[512] = "T.LIB";
  // JkPathFindIn returns nonzero when it finds the file and 0 when it does not, the reverse of
  // JkPathFind and JkFileFind below. Its buffer holds the name on entry and keeps it unless the
  // whole path fits.
  ASSERT_NE(JkPathFindIn(buf, sizeof buf, "supp", 1), 0);
  EXPECT_EQ(std::string(buf), (dir_.path() / "one/supp/T.LIB").string());
  char d[512] = "D.LIB";
  ASSERT_NE(JkPathFindIn(d, sizeof d, "supp", 1), 0);
  EXPECT_EQ(std::string(d), (dir_.path() / "data/supp/D.LIB").string());
  char none[512] = "None.LIB";
  EXPECT_EQ(JkPathFindIn(none, sizeof none, "supp", 1), 0);
  EXPECT_STREQ(none, "None.LIB");
  char small[8] = "T.LIB";
  EXPECT_EQ(JkPathFindIn(small, sizeof small, "supp", 1), 0);  // found path does not fit
  EXPECT_STREQ(small, "T.LIB");
  char f[512] = "only.txt";
  ASSERT_EQ(JkPathFind(f, sizeof f), 0);
  EXPECT_EQ(std::string(f), (dir_.path() / "two/only.txt").string());
  char g[512] = "shaders";
  EXPECT_NE(JkPathFind(g, sizeof g), 0);
  EXPECT_STREQ(g, "shaders");
  // Writing this file creates the "shaders" folder, so the same search that has just failed now
  // succeeds.
  dir_.Write("two/shaders/textures/default.jpg", "j");
  ASSERT_EQ(JkPathFind(g, sizeof g), 0);  // a folder on the search path
  EXPECT_EQ(std::string(g), (dir_.path() / "two/shaders").string());
  char sub[512] = "shaders";
  EXPECT_EQ(JkPathFindIn(sub, sizeof sub, nullptr, 1), 0);  // finds files only
  EXPECT_STREQ(sub, "shaders");
  char found[256];
  ASSERT_EQ(JkFileFind("T.LIB", "supp", found, sizeof found), 0);
  EXPECT_NE(JkFileFind("YeDefStdSty.yestd", "supp", found, sizeof found), 0);
}

TEST_F(Paths, FoldersAreMadeAndChecked) {
  const fs::path file = dir_.path() / "a/b/c/file.jk";
  // The one-argument form makes the folders that lead to the file and leaves the last part alone.
  // The form with four arguments joins a path instead.
  ASSERT_EQ(JkPathMk(file.c_str()), 0);
  EXPECT_TRUE(fs::is_directory(dir_.path() / "a/b/c"));
  EXPECT_EQ(JkPathIsDir((dir_.path() / "a/b").c_str()), 1);
  EXPECT_EQ(JkPathIsDir(file.c_str()), 0);
  ASSERT_EQ(JkDirMk((dir_.path() / "supp").c_str()), 0);
  EXPECT_EQ(JkDirMk((dir_.path() / "supp").c_str()), 0);  // already there
  dir_.Write("plain", "x");
  // A plain file already has the name, so no folder can be made there. Unlike a folder that is
  // already present, this is a failure and is logged.
  EXPECT_EQ(JkDirMk((dir_.path() / "plain").c_str()), 1);
  EXPECT_GE(JkErrTestCount(), 1);
  ScopedEnv user("TARVO_USER_DIR", "/home/u/files");
  char out[64];
  ASSERT_EQ(JkPathUserFiles(out, sizeof out), 0);
  EXPECT_STREQ(out, "/home/u/files");
}

TEST_F(Paths, FileOpsOpenStatCopyAndNames) {
  const auto src = dir_.Write("src.txt", "hello");
  FILE* f = nullptr;
  ASSERT_EQ(JkFileOpen(&f, src.c_str(), "rb"), 0);
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  // f still holds the pointer of the closed file, so the check below shows that a failed open sets
  // it to null.
  EXPECT_EQ(JkFileOpen(&f, (dir_.path() / "none").c_str(), "rb"), 1);
  EXPECT_EQ(f, nullptr);
  EXPECT_EQ(JkFileExists(src.c_str()), 1);
  EXPECT_EQ(JkFileExists((dir_.path() / "none").c_str()), 0);
  struct stat st {};
  ASSERT_EQ(jkstat(src.c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 5);
  EXPECT_EQ(jkstat((dir_.path() / "none").c_str(), &st), 1);
  const fs::path dst = dir_.path() / "dst.txt";
  ASSERT_EQ(JkFileCpy(src.c_str(), dst.c_str()), 0);
  EXPECT_EQ(coretest::ReadAll(dst), "hello");
  EXPECT_EQ(JkFileCpy((dir_.path() / "none").c_str(), dst.c_str()), 1);
  char out[64];
  // Only the last extension goes. A dot in a folder name does not start one, nor does the dot that
  // begins ".hidden".
  ASSERT_EQ(JkFileRmExt("dir.v2/part.x.jk", out, sizeof out), 0);
  EXPECT_STREQ(out, "dir.v2/part.x");
  ASSERT_EQ(JkFileRmExt("dir.v2/part", out), 0);
  EXPECT_STREQ(out, "dir.v2/part");
  ASSERT_EQ(JkFileRmExt(".hidden", out), 0);
  EXPECT_STREQ(out, ".hidden");
  // In these cases an extension passes if it is a short run of letters after the last dot of the
  // file name. Digits, a hyphen, ten letters or nothing at all fail, and so does a dot that
  // belongs to the folder.
  const struct {
    const char* name;
    int valid;
  } exts[] = {{"part.jk", 1},      {"a/b.STL", 1},    {"Sketch.12", 0}, {"noext", 0},
              {"x.toolongext", 0}, {"dir.d/file", 0}, {"y.", 0},        {"z.a-b", 0}};
  for (const auto& c : exts) EXPECT_EQ(JkFileValidExt(c.name), c.valid) << c.name;
}

TEST_F(Paths, MapGivesAWritableTerminatedCopy) {
  const auto src = dir_.Write("font.txt", "A B C");
  // Taken before the file is mapped, so the comparison after JkUnMap shows that its memory has
  // been given back.
  const long live = JkMemTestLiveBlocks();
  long size = 0;
  char* p = static_cast<char*>(JkMap(src.c_str(), &size));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(size, 5);
  EXPECT_STREQ(p, "A B C");
  // The block is the caller's own copy: it can be cut into tokens by writing terminators, and the
  // file on disk stays as it was.
  p[1] = '\0';  // tokens split in place
  EXPECT_EQ(coretest::ReadAll(src), "A B C");
  EXPECT_EQ(JkUnMap(p), 0);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
  EXPECT_EQ(JkMap((dir_.path() / "none").c_str(), &size), nullptr);
  // The address of a local variable was never handed out by JkMap. JkUnMap has to recognise that
  // and return 1 rather than release it.
  int local = 0;
  EXPECT_EQ(JkUnMap(&local), 1);  // not a mapped block
  // An empty file gives an empty string and not null, so null can stand for failure alone.
  const auto empty = dir_.Write("empty.txt", "");
  char* e = static_cast<char*>(JkMap(empty.c_str()));
  ASSERT_NE(e, nullptr);
  EXPECT_STREQ(e, "");
  JkUnMap(e);
}

// The text is written to a temporary file, which then takes the target's name. The target
// therefore holds either the old text or the whole new one, and no temporary file stays behind.
TEST_F(Paths, SyncedWriteReplacesTheTargetWhole) {
  const auto target = dir_.Write("settings.cfg", "old");
  const std::string temp = (dir_.path() / "settings.cfg.tmp").string();
  const std::string text = "a = 1\nb = 2\n";
  ASSERT_EQ(JkFileWriteSynced(temp.c_str(), text.data(), text.size(), target.c_str()), 0);
  EXPECT_EQ(coretest::ReadAll(target), text);
  EXPECT_FALSE(fs::exists(temp));
  // Without a target the written file stays where it was written.
  const std::string plain = (dir_.path() / "plain.bin").string();
  ASSERT_EQ(JkFileWriteSynced(plain.c_str(), "xyz", 3), 0);
  EXPECT_EQ(coretest::ReadAll(plain), "xyz");
  EXPECT_EQ(JkErrTestCount(), 0);
}

// The caller gets the errno and decides what to report, which is why the alert log must stay
// empty. In the second case the file is written but the move to the target fails, so the written
// file has to be removed again. In the third the path was a folder before the call and must
// remain.
TEST_F(Paths, SyncedWriteFailuresGiveTheErrnoRemoveTheFileAndLogNothing) {
  const auto target = dir_.Write("kept.cfg", "old");
  fs::create_directories(dir_.path() / "folder");
  const struct {
    const char* name;
    std::string path;
    std::string target;
    int err;
    bool pathRemains;  // only what the call wrote is removed
  } cases[] = {
      {"no such folder", (dir_.path() / "none" / "x.tmp").string(), "", ENOENT, false},
      {"target in a missing folder", (dir_.path() / "x.tmp").string(), (dir_.path() / "none" / "x").string(), ENOENT,
       false},
      {"the path is a folder", (dir_.path() / "folder").string(), "", EISDIR, true},
  };
  for (const auto& c : cases) {
    int err = 0;
    // An empty target in the table is passed as null, which means a write with no move afterwards.
    EXPECT_EQ(JkFileWriteSynced(c.path.c_str(), "abc", 3, c.target.empty() ? nullptr : c.target.c_str(), &err), 1)
        << c.name;
    EXPECT_EQ(err, c.err) << c.name;
    EXPECT_EQ(fs::exists(c.path), c.pathRemains) << c.name;
  }
  EXPECT_EQ(coretest::ReadAll(target), "old");
  int err = 0;
  // A move whose source is missing must fail before it touches the target.
  EXPECT_EQ(JkFileRenameSynced((dir_.path() / "gone").c_str(), target.c_str(), &err), 1);
  EXPECT_EQ(err, ENOENT);
  EXPECT_EQ(coretest::ReadAll(target), "old");
  EXPECT_EQ(JkErrTestCount(), 0);
}

TEST_F(Paths, DmWriteCheckAndSameFolderRename) {
  const auto target = dir_.Write("bin.jk", "old");
  const auto temp = dir_.Write("bin.jk.tmp", "new");
  // DmFileWrite answers a question: 1 means the file may be written and 0 that it may not. Most
  // calls in this test use 0 for success instead.
  EXPECT_EQ(DmFileWrite(nullptr, target.c_str(), 1), 1);
  // Makes the check refuse this one path until it is called with null.
  DmFileTestRefuse(target.c_str());
  EXPECT_EQ(DmFileWrite(nullptr, target.c_str(), 1), 0);
  DmFileTestRefuse(nullptr);
  ASSERT_EQ(DmFileRename(temp.c_str(), target.c_str()), 0);
  EXPECT_EQ(coretest::ReadAll(target), "new");
  EXPECT_FALSE(fs::exists(temp));
  // A rename into another folder is refused and the target left alone.
  const auto other = dir_.Write("sub/x.tmp", "other");
  JkErrTestClear();
  EXPECT_EQ(DmFileRename(other.c_str(), target.c_str()), 1);
  EXPECT_EQ(coretest::ReadAll(target), "new");
  // The log was cleared just before the call, so the refused rename accounts for exactly one
  // alert.
  EXPECT_EQ(JkErrTestCount(), 1);
  EXPECT_EQ(DmFileRename((dir_.path() / "gone.tmp").c_str(), target.c_str()), 1);
  EXPECT_EQ(coretest::ReadAll(target), "new");
}

TEST_F(Paths, DmFoldersSearchComponentActiveThenDocumentFolders) {
  dir_.Write("comp/c.jk", "c");
  dir_.Write("act/c.jk", "a");
  dir_.Write("act/a.jk", "a");
  dir_.Write("doc/d.jk", "d");
  const std::string comp = (dir_.path() / "comp").string();
  const std::string act = (dir_.path() / "act").string();
  const std::string doc = (dir_.path() / "doc").string();
  ASSERT_EQ(DmPathAdd(doc.c_str()), 0);
  ASSERT_EQ(DmPathAdd(doc.c_str()), 0);
  EXPECT_EQ(DmPathTestCount(), 1);
  ASSERT_EQ(DmPathActive(act.c_str()), 0);
  char out[512];
  ASSERT_EQ(DmFileFind("d.jk", sizeof out, out), 0);
  EXPECT_EQ(std::string(out), doc + "/d.jk");
  ASSERT_EQ(DmFileFind("c.jk", sizeof out, out), 0);
  EXPECT_EQ(std::string(out), act + "/c.jk");
  // Takes the path of a file and uses its folder. asm.jk itself is never created.
  ASSERT_EQ(DmCompPathActive((comp + "/asm.jk").c_str()), 0);
  ASSERT_EQ(DmFileFind("c.jk", sizeof out, out), 0);
  EXPECT_EQ(std::string(out), comp + "/c.jk");
  ASSERT_EQ(DmCompPathRestore(), 0);
  // The component folder was set once, so a second restore has nothing to undo and returns 1.
  EXPECT_EQ(DmCompPathRestore(), 1);
  ASSERT_EQ(DmFileFind("c.jk", sizeof out, out), 0);
  EXPECT_EQ(std::string(out), act + "/c.jk");
  char saved[512];
  ASSERT_EQ(DmPathActiveGet(saved, sizeof saved), 0);
  EXPECT_EQ(std::string(saved), act);
  // doc was added twice above but stored once, so one removal takes it out and the next one fails.
  ASSERT_EQ(DmPathDel(doc.c_str()), 0);
  EXPECT_EQ(DmPathDel(doc.c_str()), 1);
  EXPECT_NE(DmFileFind("d.jk", sizeof out, out), 0);
  char inPlace[512] = "a.jk";
  ASSERT_EQ(DmPathFind(inPlace, sizeof inPlace), 0);
  EXPECT_EQ(std::string(inPlace), act + "/a.jk");
}

TEST_F(Paths, EveryFileSearchIsCountedFoundOrNot) {
  dir_.Write("one/supp/T.LIB", "1");
  dir_.Write("one/f.txt", "f");
  ASSERT_EQ(JkPathSet((dir_.path() / "one").c_str()), 0);
  // The count is compared with its value at this point, so searches made by earlier tests do not
  // matter.
  const long long before = JkPathSearchCount();
  char a[512] = "T.LIB";
  ASSERT_NE(JkPathFindIn(a, sizeof a, "supp", 1), 0);
  char b[512] = "f.txt";
  ASSERT_EQ(JkPathFind(b, sizeof b), 0);
  char c[512] = "none.txt";
  EXPECT_EQ(JkPathFind(c, sizeof c), 1);
  // The three are the JkPathFindIn call, the JkPathFind that succeeds and the one that finds
  // nothing.
  EXPECT_EQ(JkPathSearchCount() - before, 3);
  char out[512];
  // No document folder is set here: f.txt is found through the folder given to JkPathSet, so
  // DmFileFind falls back on the search path. The whole call still adds one, making four.
  ASSERT_EQ(DmFileFind("f.txt", sizeof out, out), 0);
  // The in-place form counts once, not once more for the search it makes.
  char d[512] = "f.txt";
  ASSERT_EQ(DmPathFind(d, sizeof d), 0);
  EXPECT_EQ(JkPathSearchCount() - before, 5);
  // Path splits and joins search nothing.
  char e[512] = "/x";
  ASSERT_EQ(JkPathCompose(e, sizeof e, "y", 0), 0);
  ASSERT_EQ(JkPathName("/x/y", out, sizeof out), 0);
  EXPECT_EQ(JkPathSearchCount() - before, 5);
}

}  // namespace
