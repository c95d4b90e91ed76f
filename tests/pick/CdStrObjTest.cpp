// The texts of string objects (class 131): the layer named after "LAYER="
// and the substitution of one text for another.
#include <gtest/gtest.h>

#include <string>

#include "ClassObjFixture.h"
#include "DbLogged.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "om/OmArray.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmLbl.h"
#include "om/OmObj.h"
#include "om/OmUndo.h"
#include "pick/CdStrObj.h"

namespace {

class CdStrObjTest : public ClassObjTest {
 protected:
  // A string object of the text (its terminating 0 stored), or of the bytes
  // given as they are.
  int Str(const std::string& text, int cls = kCdStrObjClass) { return Raw(text.c_str(), text.size() + 1, cls); }
  int Raw(const char* bytes, size_t size, int cls = kCdStrObjClass) { return AddRaw(cls, bytes, size); }
  std::string Text(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    if (OmUpdHandle(&h) != 0 || !h.obj || h.obj->size < 1) return "<none>";
    return std::string(static_cast<const char*>(h.obj->record), static_cast<size_t>(h.obj->size - 1));
  }
};

TEST_F(CdStrObjTest, FindLayerWantsTheExactNameToTheEnd) {
  const struct {
    const char* text;
    const char* name;
    int answer;
  } cases[] = {
      {"LAYER=Walls", "Walls", 1},
      {"prefix LAYER = Walls", " Walls", 1},
      {"LAYER=Walls", "walls", 0},
      {"LAYER=Walls and more", "Walls", 0},
      {"LAYER=Wall", "Walls", 0},
      {"LAYER=Walls2", "Walls", 0},
      {"LAYER Walls", "Walls", 0},
      {"=Walls LAYER", "Walls", 0},
      {"Walls", "Walls", 0},
      {"LAYER=", "", 1},
      {"", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    JsObjHandle h{Str(c.text), nullptr, 0};
    EXPECT_EQ(CdStrObjFindLayer(&h, c.name), c.answer);
  }
}

// Objects that are not string objects, records without their terminating
// 0, missing arguments: 0, nothing logged by the search itself.
TEST_F(CdStrObjTest, FindLayerAnswersZeroForWhatIsNoText) {
  JsObjHandle other{Str("LAYER=A", kOmClassString), nullptr, 0};
  EXPECT_EQ(CdStrObjFindLayer(&other, "A"), 0);
  const char unterminated[7] = {'L', 'A', 'Y', 'E', 'R', '=', 'A'};
  JsObjHandle raw{Raw(unterminated, sizeof(unterminated)), nullptr, 0};
  EXPECT_EQ(CdStrObjFindLayer(&raw, "A"), 0);
  JsObjHandle good{Str("LAYER=A"), nullptr, 0};
  EXPECT_EQ(CdStrObjFindLayer(&good, nullptr), 0);
  EXPECT_EQ(CdStrObjFindLayer(nullptr, "A"), 0);
  JsObjHandle gone{9999, nullptr, 0};
  EXPECT_EQ(CdStrObjFindLayer(&gone, "A"), 0);
}

// The last occurrence replaced (never the keyword's letters), the record
// sized to the new text, the object's index kept.
TEST_F(CdStrObjTest, SubstReplacesTheLastOccurrence) {
  const struct {
    const char* text;
    const char* from;
    const char* to;
    const char* result;
  } cases[] = {
      {"LAYER=Walls", "Walls", "0", "LAYER=0"},
      {"LAYER=A", "A", "A much longer layer name than before", "LAYER=A much longer layer name than before"},
      {"a-b-a", "a", "xy", "a-b-xy"},
      {"LAYER=L", "L", "0", "LAYER=0"},
      {"LAYER=AYER", "AYER", "B", "LAYER=B"},
      {"LAYER=Walls", "Walls", "", "LAYER="},
      {"LAYER=Walls", "Doors", "0", "LAYER=Walls"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const int idx = Str(c.text);
    JsObjHandle h{idx, nullptr, 0};
    EXPECT_EQ(CdStrObjSubst(&h, c.from, c.to), 0);
    EXPECT_EQ(Text(idx), c.result);
    EXPECT_EQ(Head(idx)->size, static_cast<int>(std::string(c.result).size() + 1));
    EXPECT_EQ(Head(idx)->classId, kCdStrObjClass);
  }
}

// The object keeps its label through the substitution, and no second
// object stays behind.
TEST_F(CdStrObjTest, SubstKeepsTheObjectsLabelAndLeavesNoCopy) {
  const int idx = Str("LAYER=Walls");
  const int label[3] = {7, 8, 0};
  JsObjHandle h{idx, nullptr, 0};
  ASSERT_EQ(OmLblSet(&h, label), 0);
  const int next = Str("next");  // the index after the object's
  EXPECT_EQ(CdStrObjSubst(&h, "Walls", "0"), 0);
  const int* got = OmLblPtr(&h);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got[0], 7);
  EXPECT_EQ(got[1], 8);
  EXPECT_EQ(got[2], 0);
  EXPECT_EQ(Text(next), "next");
  EXPECT_EQ(Text(next + 1), "<none>");
}

// Another class or no text: 0 and nothing changed; missing arguments or an
// empty text to replace: 1, logged.
TEST_F(CdStrObjTest, SubstRefusals) {
  const int manager = Str("LAYER=A", kOmClassString);
  JsObjHandle other{manager, nullptr, 0};
  EXPECT_EQ(CdStrObjSubst(&other, "A", "B"), 0);
  EXPECT_EQ(Text(manager), "LAYER=A");
  const int idx = Str("LAYER=A");
  JsObjHandle h{idx, nullptr, 0};
  JkErrTestClear();
  EXPECT_EQ(CdStrObjSubst(&h, "", "B"), 1);
  EXPECT_EQ(CdStrObjSubst(&h, nullptr, "B"), 1);
  EXPECT_EQ(CdStrObjSubst(&h, "A", nullptr), 1);
  EXPECT_EQ(CdStrObjSubst(nullptr, "A", "B"), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 4);
  EXPECT_EQ(Text(idx), "LAYER=A");
}

// Each allocation failing in turn: 1 and the text as it was; no second
// object stays behind.
TEST_F(CdStrObjTest, SubstAllocationFailuresLeaveTheText) {
  const int idx = Str("LAYER=Walls");
  const int next = Str("next");
  int n = 1;
  for (; n < 200; ++n) {
    JsObjHandle h{idx, nullptr, 0};
    JkMemTestFailAt(n);
    const int st = CdStrObjSubst(&h, "Walls", "0");
    JkMemTestFailAt(0);
    if (st == 0) break;
    ASSERT_EQ(st, 1) << n;
    EXPECT_EQ(Text(idx), "LAYER=Walls") << n;
    EXPECT_EQ(Text(next + 1), "<none>") << n;
  }
  EXPECT_GT(n, 1);
  EXPECT_LT(n, 200);
  EXPECT_EQ(Text(idx), "LAYER=0");
}

}  // namespace
