// The names the object classes answer (method 9) once the library has
// started: each class its own text of the message file, no two alike.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "OmTestAdd.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmTypes.h"
#include "startup/DbInit.h"

namespace {

class DbClassNames : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(JkDbInit(0, 0), 0);
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc_), 0);
    saved_ = JgOm;
    JgOm = doc_;
  }
  static void TearDownTestSuite() {
    JgOm = saved_;
    OmDocFree(&doc_);
    JkDbExit();
  }

  // The name an object of class cls answers, added with a zeroed record far
  // larger than any class's (so that no handler refuses it as short); ""
  // when it answers none, "(failed)" when the message fails.
  static std::string NameOf(int cls) {
    static std::vector<unsigned char> record(16384);
    std::memset(record.data(), 0, record.size());
    JsOmAddHead add = TestAddHead(record.data(), record.size(), OmClassWord(static_cast<uint16_t>(cls), 0));
    JsObjHandle h{-1, nullptr, 0};
    if (OmDocObjAdd(doc_, doc_->activeBin, &add, &h) != 0) return "(failed)";
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodClassName);
    const int rc = OmDocObjMsgIdx(doc_, doc_->activeBin, h.idx, &m);
    std::string name = rc != 0 ? "(failed)" : m.arg2 ? reinterpret_cast<const char*>(m.arg2) : "";
    return name;
  }
  static bool Names(int cls) {
    JfOmMethodFn fn = nullptr;
    return OmMethodGet(cls, kOmMethodClassName, &fn) == 0 && fn;
  }

  static inline JsObjDoc* doc_ = nullptr;
  static inline JsObjDoc* saved_ = nullptr;
};

// The body's classes and the classes whose numbers another class's text
// also had: each answers its own name.
TEST_F(DbClassNames, EachClassAnswersItsOwnName) {
  const struct {
    int cls;
    const char* name;
  } cases[] = {
      {40, "Brep"},
      {41, "Shape"},
      {42, "Shell"},
      {43, "Face"},
      {44, "Loop"},
      {45, "Coedge"},
      {46, "Edge"},
      {47, "Vertex"},
      {49, "NURBS surface"},
      {54, "NURBS curve"},
      {52, "Transformation matrix"},
      {94, "Position matrix"},
      {57, "Line (single precision)"},
      {72, "Part entity"},
      {58, "2D line"},
      {62, "3D arc"},
      {456, "Display shape"},
      {457, "Display face"},
      {458, "Display edge"},
      {459, "Display dimension"},
      {460, "Display texture"},
      {81, "Number"},
      {82, "Pick path"},
      {99, "Hierarchy reference"},
      {114, "Alignment"},
      {193, "3D constraint"},
      {88, "Component"},
      {89, "Part"},
      {117, "Texture location"},
      {159, "Per-vertex facet record"},
      {301, "Part attribute"},
  };
  for (const auto& c : cases) EXPECT_EQ(NameOf(c.cls), c.name) << "class " << c.cls;
}

// Every class that answers a name answers a text of its own: none answers
// an empty text or fails, and no two answer the same.
TEST_F(DbClassNames, EveryNamingClassHasATextNoOtherClassHas) {
  std::map<std::string, int> byName;
  int naming = 0;
  for (int cls = 0; cls < OmClassInqMax(); ++cls) {
    if (!Names(cls)) continue;
    ++naming;
    const std::string name = NameOf(cls);
    EXPECT_FALSE(name.empty()) << "class " << cls << " answers no name";
    EXPECT_NE(name, "(failed)") << "class " << cls;
    const auto [it, fresh] = byName.emplace(name, cls);
    EXPECT_TRUE(fresh) << "classes " << it->second << " and " << cls << " both answer \"" << name << "\"";
  }
  EXPECT_GT(naming, 100);
}

}  // namespace
