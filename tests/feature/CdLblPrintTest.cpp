// The printed form of labels and the shared dimension answers.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "feature/CdLblPrint.h"
#include "feature/CdObjCommon.h"

// Pins the text that label words turn into, from the plain word list to the nested readable form
// and the two dump writers, and the 2 and 3 that the dimension handlers store through a message. A
// label is an int array ended by 0, and that last word does not show up in the text. The printers
// hand back an allocated string, which the caller compares and then gives back with JkMemFree.
// Failures are judged by the return value and by the error count, so a test clears the count
// before relying on it.
TEST(CdLblPrintBuf2, PrintsTheWordsSeparatedByBlanksIntoANewText) {
  const struct {
    std::vector<int> label;
    const char* text;
  } cases[] = {
      {{5, 0}, "5"},
      {{-44, 12, -7, 3, 0}, "-44 12 -7 3"},
      {{2147483647, -2147483647 - 1, 0}, "2147483647 -2147483648"},
  };
  for (const auto& c : cases) {
    char* text = nullptr;
    // Starting at -1 makes a length that is left unwritten fail the size check. The terminator is
    // not counted: "5" gives 1 and "-44 12 -7 3" gives 11.
    int len = -1;
    ASSERT_EQ(CdLblPrintBuf2(c.label.data(), &len, 1, 0, 0, &text), 0);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, c.text);
    EXPECT_EQ(len, static_cast<int>(std::string(c.text).size()));
    JkMemFree(&text);
  }
}

TEST(CdLblPrintBuf2, NothingToPrintFailsWithoutAText) {
  JkErrTestClear();
  const int empty[] = {0};
  // A non-null junk address shows that the call itself resets the text to null when there is
  // nothing to print. The test does not free it.
  char* text = reinterpret_cast<char*>(1);
  int len = -1;
  EXPECT_EQ(CdLblPrintBuf2(empty, &len, 1, 0, 0, &text), 1);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(len, 0);
  EXPECT_EQ(JkErrTestCount(), 0);  // an answer, not a fault
  EXPECT_EQ(CdLblPrintBuf2(nullptr, &len, 1, 0, 0, &text), 1);
  EXPECT_EQ(CdLblPrintBuf2(empty, &len, 1, 0, 0, nullptr), 1);
  // The empty label logged nothing, so these two come from the null label and the null text
  // pointer.
  EXPECT_EQ(JkErrTestCount(), 2);
}

TEST(CdObjDimAnswer, WritesTheDimensionIntoTheSecondWord) {
  int dim = 0;
  JsObjMsg m;
  JsObjMsgInit(&m, 54);
  // The message carries addresses as integers, so the handler writes its answer into dim through
  // arg2.
  m.arg2 = reinterpret_cast<uintptr_t>(&dim);
  EXPECT_EQ(CdObjDimAnswer2(nullptr, &m), 0);
  EXPECT_EQ(dim, 2);
  EXPECT_EQ(CdObjDimAnswer3(nullptr, &m), 0);
  EXPECT_EQ(dim, 3);
  JkErrTestClear();
  m.arg2 = 0;
  EXPECT_EQ(CdObjDimAnswer3(nullptr, &m), 1);
  EXPECT_EQ(CdObjDimAnswer2(nullptr, nullptr), 1);
  EXPECT_EQ(JkErrTestCount(), 2);
}

namespace {

// The readable form of each label kind, as this folder's README gives it.
TEST(CdLblPrintNice, EachKindReadsAsTheReadmeWritesIt) {
  // In the edge row the words -43 12 1 -1 are read as a complete inner face, and the following -1
  // 2 -1 are the edge's own, printed as a dash, 2 and a dash. A -1 in the feature place reads "no
  // feature" instead. A kind that cannot be read falls back to its plain words.
  const struct {
    std::vector<int> label;
    const char* text;
  } cases[] = {
      {{-43, 12, 3, -1, 0}, "face(feature 12, 3, -)"},
      {{-42, -16, 1, 2, 3, 1, 2, 0}, "shell(uid 1.2.3, 1, 2)"},
      {{-47, -1, 4, -1, 0}, "vertex(no feature, 4, -)"},
      {{-69, 12, 3, 4, 0}, "geometry(feature 12, 3, 4)"},
      {{-46, -43, 12, 1, -1, -1, 2, -1, 0}, "edge(face(feature 12, 1, -), -, 2, -)"},
      {{-129, 12, 2, 7, -1, 0}, "blend face(feature 12; 7 -)"},
      {{-130, -43, 12, 1, -1, 2, -1, 0}, "derived face(face(feature 12, 1, -), 2, -)"},
      {{-148, -43, 12, 1, -1, 3, -1, 0}, "merged face(face(feature 12, 1, -), 3, -)"},
      {{-183, -43, 12, 1, -1, 0}, "parent face(feature 12, 1, -)"},
      {{-51, -70, 4, 1, 2, 0}, "skip sketch geometry(feature 4, 1, 2)"},
      {{-181, -43, 12, 1, -1, 8, 9, 0}, "pick face(feature 12, 1, -) in 8 9"},
      {{-181, 14, 8, 0}, "pick object 14 in 8"},
      {{-2, 5, 0}, "(unreadable) -2 5"},
      {{0}, "(no label)"},
  };
  for (const auto& c : cases) {
    char* text = nullptr;
    // The status is 0 even for the unreadable and the empty label, unlike CdLblPrintBuf2, which
    // answers 1 when there is nothing to print.
    ASSERT_EQ(CdLblNiceText(c.label.data(), &text), 0) << c.text;
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, c.text);
    JkMemFree(&text);
  }
  char* text = nullptr;
  ASSERT_EQ(CdLblNiceText(nullptr, &text), 0);
  EXPECT_STREQ(text, "(no label)");
  JkMemFree(&text);
}

// The dump lines: the plain words, then the readable form.
TEST(CdLblPrintNice, TheDumpLinesGoToTheStream) {
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  JsObjMsg ctx{};
  ctx.arg1 = reinterpret_cast<uintptr_t>(f);
  ctx.depth = 249;  // one level below the top: one indent
  const int label[] = {-43, 12, 3, -1, 0};
  EXPECT_EQ(CdLblPrint(&ctx, label), 0);
  EXPECT_EQ(CdLblPrint_Nice(&ctx, label), 0);
  // The writes left the position at the end of the file, so a read without the rewind would find
  // nothing.
  std::rewind(f);
  char buf[128] = {};
  const size_t n = std::fread(buf, 1, sizeof(buf) - 1, f);
  std::fclose(f);
  EXPECT_EQ(std::string(buf, n), "  -43 12 3 -1\n  face(feature 12, 3, -)\n");
}

}  // namespace
