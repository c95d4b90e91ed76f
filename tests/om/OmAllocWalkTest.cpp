// Allocation failures walked over whole operations, through the core's
// memory hook (which the manager's containers pass too) and through a
// failing operator new: net deletion, net copy, list copy, load, save, replace and
// start-up each fail with status 1, one log entry, no block left behind and
// nothing changed, at every point.
#include <cstdio>
#include <filesystem>
#include <functional>

#include "OmFileFixture.h"
#include "core/TestFailingNew.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmInh.h"
#include "om/OmUndo.h"

using namespace omtest;

namespace {

enum class Hook { Memory, OperatorNew };

// The log's entries, for a failure message.
std::string Entries() {
  std::string t;
  for (int i = 0; i < JkErrTestCount(); ++i) {
    JkErrLogEntry e{};
    if (JkErrTestEntry(i, &e) == 0) t += std::to_string(e.number) + " " + e.text + "\n";
  }
  return t;
}

struct Walked {
  long failures = 0;
  bool through = false;
};

// Runs op with its k-th allocation failing, k = 1, 2, ... until it gets
// through: each failing run answers 1 with one log entry, leaves the live
// blocks as they were and passes unchanged(); the run that gets through
// answers 0. A run gets through when it makes fewer than k allocations
// (memory hook), or answers 0 without a log entry (operator new: the hook
// has no count, and a failure it swallowed would show as a wrong result).
Walked Walk(const char* what, Hook hook, const std::function<int()>& op, const std::function<void()>& unchanged) {
  SCOPED_TRACE(std::string(what) + (hook == Hook::Memory ? ", memory hook" : ", operator new"));
  Walked w;
  for (long k = 1; k < 20000; ++k) {
    JkErrTestClear();
    const long live = JkMemTestLiveBlocks();
    const long calls = JkMemTestAllocCount();
    if (hook == Hook::Memory)
      JkMemTestFailAt(k);
    else
      TestFailNewAt(k);
    const int rc = op();
    JkMemTestFailAt(0);
    TestFailNewAt(0);
    const bool through = hook == Hook::Memory ? JkMemTestAllocCount() - calls < k : (rc == 0 && JkErrTestCount() == 0);
    if (through) {
      EXPECT_EQ(rc, 0);
      w.through = true;
      return w;
    }
    SCOPED_TRACE("allocation " + std::to_string(k));
    ++w.failures;
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(JkErrTestCount(), 1) << Entries();
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
    unchanged();
    if (::testing::Test::HasFatalFailure()) return w;
  }
  ADD_FAILURE() << "never got through";
  return w;
}

constexpr int kSelfDelClass = 410;  // method 22 deletes the object itself
int SelfDelete(JsObjHandle* h, JsObjMsg* m) {
  return OmDocObjDel(reinterpret_cast<JsObjDoc*>(m->arg3), reinterpret_cast<JsObjBin*>(m->arg4), h);
}

class OmAllocWalk : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    OmReviseSet(kSelfDelClass, nullptr, 0, sizeof(RawRec));
    OmMethodSet(kSelfDelClass, 22, static_cast<JfOmMethodFn>(SelfDelete));
  }
  void TearDown() override {
    if (doc) doc->undoOn = 0;
    OmMethodSet(kSelfDelClass, 22, static_cast<JfOmMethodFn>(nullptr));
    DocTest::TearDown();
  }
  // In b: a group head whose members are a raw object, an owner with two
  // attached objects, an object deleted by its own method 22 and a copy-class
  // object forwarding to an object outside the group. Returns the head.
  int Net(JsObjBin* b) {
    RawRec r{};
    JsObjHandle head{-1, nullptr, 0};
    EXPECT_EQ(OmDocHeadCreate(doc, b, 0, 0, &head), 0);
    const int out = Add(b, kRawClass, 0, &r, sizeof r);
    NetRec fwd{out, -1, JsUid{0, 9, 1}};
    int members[4] = {Add(b, kRawClass, 0, &r, sizeof r), Add(b, kRawClass, 0, &r, sizeof r),
                      Add(b, kSelfDelClass, 0, &r, sizeof r), Add(b, kNetClass, 0, &fwd, sizeof fwd)};
    for (int m : members) EXPECT_EQ(OmDocGrpIns(doc, b, head.idx, m, -2), 0);
    JsObjHandle owner{members[1], nullptr, 0};
    for (int i = 0; i < 2; ++i) {
      int a = Add(b, kRawClass, 0, &r, sizeof r);
      EXPECT_EQ(OmDocObjAddInh(doc, b, &owner, &a), 0);
    }
    return head.idx;
  }
  int Count(JsObjBin* b) {
    int n = 0;
    for (int i = 1; i < 64; ++i) n += Obj(b, i) != nullptr;
    return n;
  }
  JsObjBin* Empty(const char* name) {
    const std::vector<uint8_t> empty = Bytes(doc->bins[0]);
    JsObjBin* b = nullptr;
    EXPECT_EQ(OmBinLoadMem(empty.data(), empty.size(), name, &b), 0);
    strcpy(b->name, name);
    return b;
  }
};

TEST_F(OmAllocWalk, AFailedNetDeletionLeavesTheBinAsItWas) {
  strcpy(bin->name, "net");
  const int head = Net(bin);
  const std::vector<uint8_t> before = Bytes(bin);
  strcpy(bin->name, "source");
  for (Hook hook : {Hook::Memory, Hook::OperatorNew})
    for (int undo : {0, 1}) {
      SCOPED_TRACE(undo ? "undo on" : "undo off");
      JsObjBin* net = nullptr;
      ASSERT_EQ(OmBinLoadMem(before.data(), before.size(), "net.bin", &net), 0);
      doc->undoOn = undo;
      ASSERT_EQ(OmXnStart(0), 0);
      const int pos = OmXnOpCnt();
      const Walked w = Walk(
          "net deletion", hook, [&] { return OmDocNetDelIdx(doc, net, head); },
          [&] {
            EXPECT_EQ(Bytes(net), before);
            EXPECT_EQ(OmXnOpCnt(), pos);
          });
      EXPECT_TRUE(w.through);
      EXPECT_GT(w.failures, 10);
      EXPECT_EQ(Count(net), 1);  // the object the net only forwards messages to stays
      if (undo) {
        ASSERT_EQ(OmXnUndoTo(pos), 0);
        EXPECT_EQ(Bytes(net), before);
      }
      OmBinClose(&net);
    }
}

TEST_F(OmAllocWalk, AFailedNetOrListCopyAddsNothing) {
  JsObjBin* dst = Empty("copy-target");
  const int head = Net(bin);
  doc->bins[1] = bin;
  doc->bins[2] = dst;
  const std::vector<uint8_t> src0 = Bytes(bin), dst0 = Bytes(dst);
  auto same = [&] {
    EXPECT_EQ(Bytes(bin), src0);
    EXPECT_EQ(Bytes(dst), dst0);
  };
  for (Hook hook : {Hook::Memory, Hook::OperatorNew})
    for (int undo : {0, 1}) {
      SCOPED_TRACE(undo ? "undo on" : "undo off");
      doc->undoOn = undo;
      ASSERT_EQ(OmXnStart(0), 0);
      const int pos = OmXnOpCnt();
      int copy = -1;
      Walked w = Walk(
          "net copy", hook, [&] { return OmCopyData(1, head, 2, &copy); }, same);
      ASSERT_TRUE(w.through);
      EXPECT_GT(w.failures, 10);
      EXPECT_EQ(Count(dst), 8);  // the head, its four members, two attached, the forwarded one
      ASSERT_EQ(OmXnUndoTo(pos), 0);
      if (!undo) {
        for (int i = 1; i < 64; ++i) OmDocObjDelIdx(doc, dst, i);
        dst->modified = 0;
      }
      ASSERT_EQ(Count(dst), 0);
      int roots[2] = {head, 2};
      int copies[2] = {-1, -1};
      w = Walk(
          "list copy", hook, [&] { return OmCopyListData(2, 1, roots, 2, copies); },
          [&] {
            EXPECT_EQ(Count(dst), 0);
            EXPECT_EQ(Bytes(bin), src0);
          });
      ASSERT_TRUE(w.through);
      EXPECT_EQ(Count(dst), 8);
      for (int i = 1; i < 64; ++i) OmDocObjDelIdx(doc, dst, i);
    }
  doc->bins[1] = doc->bins[2] = nullptr;
  OmBinClose(&dst);
}

TEST_F(OmAllocWalk, AFailedLoadLeavesNothingOpen) {
  Net(bin);
  strcpy(bin->name, "walked");
  const std::string path = OutDir("om-alloc-walk") + "/a-file-with-a-long-name-to-report.bin";
  strcpy(bin->tempPath, (path + ".tmp").c_str());
  ASSERT_EQ(OmBinSave(0, bin, 0), 0);
  ASSERT_EQ(std::rename(bin->tempPath, path.c_str()), 0);
  strcpy(bin->name, "source");
  const std::vector<uint8_t> file = ReadBytes(path);
  for (Hook hook : {Hook::Memory, Hook::OperatorNew}) {
    JsObjBin* back = nullptr;
    const Walked w = Walk(
        "load", hook, [&] { return OmBinLoad(path.c_str(), nullptr, &back); },
        [&] {
          EXPECT_EQ(back, nullptr);
          EXPECT_EQ(OmBinPtr("walked"), nullptr);
        });
    ASSERT_TRUE(w.through);
    EXPECT_EQ(Bytes(back), file);
    OmBinClose(&back);
  }
  // A file the loader refuses, with the failure in the report itself.
  std::vector<uint8_t> cut(file.begin(), file.begin() + 20);
  const std::string bad = OutDir("om-alloc-walk") + "/a-cut-file-with-a-long-name-to-report.bin";
  {
    std::ofstream f(bad, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(cut.data()), static_cast<std::streamsize>(cut.size()));
  }
  for (long k = 1; k < 8; ++k) {
    SCOPED_TRACE(k);
    JkErrTestClear();
    const long live = JkMemTestLiveBlocks();
    JsObjBin* back = nullptr;
    TestFailNewAt(k);
    EXPECT_EQ(OmBinLoad(bad.c_str(), nullptr, &back), 1);
    TestFailNewAt(0);
    EXPECT_EQ(back, nullptr);
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
    // One entry, unless the failure hit the error log's own memory.
    EXPECT_LE(JkErrTestCount(), 1);
  }
}

TEST_F(OmAllocWalk, AFailedSaveLeavesNoFileNoBlockAndTheFileFlagCleared) {
  Net(bin);
  strcpy(bin->name, "saved");
  const std::vector<uint8_t> before = Bytes(bin);
  const std::string path = OutDir("om-alloc-save") + "/a-file-with-a-long-name-to-report.bin";
  const std::string tmp = path + ".tmp";
  for (Hook hook : {Hook::Memory, Hook::OperatorNew}) {
    std::remove(tmp.c_str());
    JgOmFileOpActive = 0;
    const Walked w = Walk(
        "save", hook,
        [&] {
          strcpy(bin->tempPath, tmp.c_str());
          return OmBinSave(0, bin, 0);
        },
        [&] {
          EXPECT_EQ(JgOmFileOpActive, 0);
          EXPECT_FALSE(std::filesystem::exists(tmp));
          EXPECT_EQ(bin->tempPath[0], 0);
          EXPECT_EQ(Bytes(bin), before);
        });
    ASSERT_TRUE(w.through);
    EXPECT_GE(w.failures, 1);
    EXPECT_EQ(JgOmFileOpActive, 0);
    EXPECT_EQ(ReadBytes(tmp), before);
    std::remove(tmp.c_str());
  }
}

TEST_F(OmAllocWalk, AFailedReplaceChangesNeitherObject) {
  doc->undoOn = 1;
  ASSERT_EQ(OmXnStart(0), 0);
  RawRec a{1, 1, 1, 1, 1};
  JsObjHandle ha{Add(bin, kRawClass, 0, &a, sizeof a), nullptr, 0};
  NetRec n{-1, -1, JsUid{}};
  JsObjHandle hb{Add(bin, kNetClass, 0, &n, sizeof n), nullptr, 0};
  const std::vector<uint8_t> before = Bytes(bin);
  for (Hook hook : {Hook::Memory, Hook::OperatorNew}) {
    ASSERT_EQ(OmXnStart(0), 0);
    const int pos = OmXnOpCnt();
    const Walked w = Walk(
        "replace", hook, [&] { return OmObjReplace(&ha, &hb, 0, 0, 0); }, [&] { EXPECT_EQ(Bytes(bin), before); });
    ASSERT_TRUE(w.through);
    EXPECT_GE(w.failures, 1);
    EXPECT_EQ(Obj(bin, ha.idx)->classId, kNetClass);
    EXPECT_EQ(Obj(bin, hb.idx), nullptr);
    ASSERT_EQ(OmXnUndoTo(pos), 0);
    ASSERT_EQ(Bytes(bin), before);
  }
}

TEST_F(OmAllocWalk, AFailedStartLeavesNoDocumentAndNoBin) {
  for (Hook hook : {Hook::Memory, Hook::OperatorNew}) {
    JsObjDoc* made = nullptr;
    const Walked w = Walk(
        "new document", hook, [&] { return OmDocNew(nullptr, &made); }, [&] { EXPECT_EQ(made, nullptr); });
    ASSERT_TRUE(w.through);
    EXPECT_GT(w.failures, 2);
    EXPECT_EQ(OmDocFree(&made), 0);
  }
  // A target bin by name: loaded from the current folder, or new when there
  // is no file of that name.
  Net(bin);
  const std::string dir = OutDir("om-alloc-target");
  strcpy(bin->name, "target-bin");
  strcpy(bin->tempPath, (dir + "/target-bin").c_str());
  ASSERT_EQ(OmBinSave(0, bin, 0), 0);
  strcpy(bin->name, "source");
  std::remove((dir + "/no-such-bin").c_str());
  char saved[256];
  std::memcpy(saved, OM.curDir, sizeof saved);
  std::snprintf(OM.curDir, sizeof(OM.curDir), "%s", dir.c_str());
  for (const char* name : {"target-bin", "no-such-bin"})
    for (Hook hook : {Hook::Memory, Hook::OperatorNew}) {
      SCOPED_TRACE(name);
      JsObjBin* slot = doc->bins[3];
      const Walked w = Walk(
          "target", hook, [&] { return OmBinSetTarget(name, 3, 0); },
          [&] {
            EXPECT_EQ(doc->bins[3], slot);
            EXPECT_EQ(OmBinPtr(name), nullptr);
          });
      ASSERT_TRUE(w.through);
      EXPECT_GT(w.failures, 1);
      JsObjBin* b = doc->bins[3];
      ASSERT_NE(b, nullptr);
      EXPECT_STREQ(b->name, name);
      EXPECT_EQ(Count(b), std::strcmp(name, "target-bin") == 0 ? 8 : 0);
      OmBinClose(&b);
      OmBinSetActive(0);
    }
  std::memcpy(OM.curDir, saved, sizeof saved);
}

}  // namespace
