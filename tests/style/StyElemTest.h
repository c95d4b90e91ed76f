#pragma once
// What the tests of the style types share: a working manager with an
// active ISO standard, the host's message function recorded, and writing
// and reading one element.
#include <gtest/gtest.h>

#include <rapidxml/rapidxml.hpp>

#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "DbLogged.h"
#include "base/ApBase.h"
#include "core/JkFnDef.h"
#include "startup/DbInit.h"
#include "style/CdStyFamily.h"
#include "style/CdStyMgr.h"
#include "style/CdStyXml.h"
#include "style/StyXmlReader.h"
#include "style/StyXmlWriter.h"

namespace StyTest {

using Doc = rapidxml::xml_document<char>;
using JK::STYMGR::StyXmlReader;
using JK::STYMGR::StyXmlWriter;

inline void Clear(YsStdStyMgr& m) { std::memset(static_cast<void*>(&m), 0, sizeof m); }

// What the host's function 113 was given: "text|kind".
inline std::vector<std::string> gShown;
inline int Show(const char* text, int kind) {
  gShown.push_back(std::string(text) + "|" + std::to_string(kind));
  return 0;
}

class Fixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(JkDbInit(0, 0), 0); }
  void SetUp() override {
    Clear(YgStyMgr);
    Halvern::Tarvo::Ap::Base::instance()->reset();
    gShown.clear();
    YgStyLoadInLocalFlg = 0;
    savedStd = JgCdDwgStd;
    JkErrTestClear();
    // The active standard: ISO, based on ISO.
    YgStyMgr.version = 3;
    YgStyMgr.activeStd = 2;
    YgStyMgr.std[1].ID = 2;
    YgStyMgr.std[1].Base = 2;
  }
  void TearDown() override {
    Halvern::Tarvo::Ap::Base::instance()->reset();
    JgCdDwgStd = savedStd;
    Clear(YgStyMgr);
  }
  int savedStd = 0;
};

// The style font and the font system's default font set to "Style Font"
// and "System Font" for a scope.
class FontsScope {
 public:
  FontsScope() {
    std::memcpy(font_, YgStyDefFont, sizeof font_);
    std::memcpy(def_, JgFnDefName, sizeof def_);
    std::strcpy(YgStyDefFont, "Style Font");
    std::strcpy(JgFnDefName, "System Font");
  }
  ~FontsScope() {
    std::memcpy(YgStyDefFont, font_, sizeof font_);
    std::memcpy(JgFnDefName, def_, sizeof def_);
  }
  FontsScope(const FontsScope&) = delete;
  FontsScope& operator=(const FontsScope&) = delete;

 private:
  char font_[sizeof YgStyDefFont];
  char def_[sizeof JgFnDefName];
};

// The names of the attributes of the one element the writer function
// wrote.
inline std::vector<std::string> Written(const std::function<void(StyXmlWriter&)>& write) {
  Doc doc;
  StyXmlWriter w(doc);
  write(w);
  std::vector<std::string> names;
  for (auto* a = doc.last_node()->first_attribute(); a; a = a->next_attribute()) names.emplace_back(a->name());
  return names;
}

// The value of an attribute of the one element the writer function wrote,
// "(none)" when it has none.
inline std::string WrittenValue(const std::function<void(StyXmlWriter&)>& write, const char* name) {
  Doc doc;
  StyXmlWriter w(doc);
  write(w);
  const auto* a = doc.last_node()->first_attribute(name);
  return a ? std::string(a->value(), a->value_size()) : "(none)";
}

// A record read from the element text by the type's element reader.
template <class R>
R ReadElem(int (*read)(StyXmlReader&, R&, int, int*), const std::string& text, int full, int* nameMsg = nullptr) {
  Doc doc;
  EXPECT_EQ(CdStyXmlFromMem(doc, text.c_str()), 0) << text;
  StyXmlReader r(doc);
  EXPECT_TRUE(r.enterElement(doc.first_node()->name()));
  R rec;
  CdStyRecClear(rec);
  int n = 0;
  EXPECT_EQ(read(r, rec, full, nameMsg ? nameMsg : &n), 0);
  return rec;
}

// A record written and read back in a form.
template <class R>
R RoundTrip(int (*write)(const R&, StyXmlWriter&, int), int (*read)(StyXmlReader&, R&, int, int*), const R& rec,
            int full) {
  Doc doc;
  {
    StyXmlWriter w(doc);
    write(rec, w, full);
  }
  StyXmlReader r(doc);
  EXPECT_TRUE(r.enterElement(doc.last_node()->name()));
  R back;
  CdStyRecClear(back);
  int n = 0;
  EXPECT_EQ(read(r, back, full, &n), 0);
  return back;
}

// A zero record with its header and trailer filled: id 7, create time 99,
// base standard 3, layer 12, reference count 2 (where the type has them),
// version 2, default, the name and "desc".
template <class R>
void Common(R& r, const char* name) {
  CdStyRecClear(r);
  r.ID = 7;
  r.Create_Time = 99;
  if constexpr (requires { r.Base_Standard; }) r.Base_Standard = 3;
  r.Layer = 12;
  if constexpr (requires { r.Ref_Num; }) r.Ref_Num = 2;
  r.Config_Version = 2;
  r.Default = 1;
  std::strcpy(r.Style_Name, name);
  std::strcpy(r.Description, "desc");
}

// What a short-form read gives back of r: no ids, the layers by name (the
// target has none, so -1), a text style named and not settled yet (-1; a
// text style's own reference the id read, 0).
template <class R>
R ShortForm(R r) {
  r.ID = 0;
  r.Create_Time = 0;
  if constexpr (requires { r.Ref_Num; }) r.Ref_Num = 0;
  r.Layer = -1;
  if constexpr (requires { r.Hidden_Layer; }) r.Hidden_Layer = -1;
  if constexpr (std::is_same_v<R, YsTextSty>)
    r.Text.Text_ID = 0;
  else if constexpr (requires { r.Text; })
    r.Text.Text_ID = -1;
  return r;
}

// A record written and read back: exactly in the full form, as ShortForm
// says in the short form.
template <class R>
void ExpectRoundTrips(int (*write)(const R&, StyXmlWriter&, int), int (*read)(StyXmlReader&, R&, int, int*), const R& r,
                      const char* type) {
  const R full = RoundTrip(write, read, r, 1);
  EXPECT_EQ(std::memcmp(&full, &r, sizeof r), 0) << type << " full";
  const R expect = ShortForm(r);
  const R shortForm = RoundTrip(write, read, r, 0);
  EXPECT_EQ(std::memcmp(&shortForm, &expect, sizeof r), 0) << type << " short";
}

// What FromAttr gives from the attribute record at for a type whose 128
// slots are all used: its status, and whether the record came back cleared
// but for its version (and the base standard 2 of the active standard
// where the type takes one).
template <class R, class A>
std::pair<int, bool> FromFullType(R (&slots)[kStyRecMax], int (*from)(const A&, R&), const A& at, int version = 1,
                                  int base = 2) {
  for (R& s : slots) s.ID = 1;
  R r;
  std::memset(static_cast<void*>(&r), 0x44, sizeof r);
  const int st = from(at, r);
  R expect;
  CdStyRecClear(expect);
  expect.Config_Version = version;
  if constexpr (requires { expect.Base_Standard; }) expect.Base_Standard = base;
  return {st, std::memcmp(&r, &expect, sizeof r) == 0};
}

// A writer of a zero record of a type, in a form.
template <class R>
std::function<void(StyXmlWriter&, int)> Of(int (*write)(const R&, StyXmlWriter&, int)) {
  return [write](StyXmlWriter& w, int full) {
    R r{};
    write(r, w, full);
  };
}

// Reads every element of the root's children in text with inp, each called
// with the reader on it; the statuses in order.
inline std::vector<int> ReadAll(const std::string& text, const char* elem,
                                const std::function<int(StyXmlReader&)>& inp) {
  Doc doc;
  EXPECT_EQ(CdStyXmlFromMem(doc, text.c_str()), 0) << text;
  StyXmlReader r(doc);
  std::vector<int> st;
  if (!r.enterElement(doc.first_node()->name()) || !r.enterElement(elem)) return st;
  do st.push_back(inp(r));
  while (r.nextSibling(elem));
  return st;
}

}  // namespace StyTest
