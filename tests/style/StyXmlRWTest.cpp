// The reader and writer of style elements: the value encodings both ways,
// the cursor's moves, the declaration and layout of a written style file,
// and the refusal of texts nested deeper than a style file.
#include <gtest/gtest.h>

#include <rapidxml/rapidxml.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "DbLogged.h"
#include "TestOut.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "startup/DbInit.h"
#include "style/CdStyXml.h"
#include "style/StyXmlReader.h"
#include "style/StyXmlWriter.h"

namespace {

using Doc = rapidxml::xml_document<char>;
using JK::STYMGR::StyXmlReader;
using JK::STYMGR::StyXmlWriter;

// The reader entered into the one element of the text.
struct Parsed {
  Doc doc;
  // EXPECT is used because a gtest ASSERT cannot stand in a constructor, so a text that fails to
  // parse is reported and the test still runs on. The document is a member because the readers
  // walk its nodes: the Parsed object must outlive its reader.
  explicit Parsed(const char* text) { EXPECT_EQ(CdStyXmlFromMem(doc, text), 0) << text; }
};

// The value a writer gives one attribute.
std::string Written(void (*set)(StyXmlWriter&)) {
  // A plain function pointer is enough as parameter because the lambdas passed in capture nothing.
  // The value comes back as a std::string, copied before the document and its memory go at the
  // return.
  Doc doc;
  StyXmlWriter w(doc);
  w.beginElement("E");
  set(w);
  // The element has to be ended before the lookup, since it joins the document at its end and not
  // at its beginning. Without this call last_node("E") would find nothing.
  w.endElement();
  return doc.last_node("E")->first_attribute("v")->value();
}

// All three getters parse the same integer and differ in how much of it they keep. 300 is 256 +
// 44, so both byte forms give 44; -1 gives 255 unsigned and -1 signed. Values beyond int are
// clamped first: 99999999999 becomes 2147483647, whose low byte is 255, and the negative one
// becomes the smallest int, whose low byte is 0.
TEST(StyXmlReader, IntegersReadTheirLeadingDigitsAndBytesTheLowEightBits) {
  Parsed p(
      "<E a=\"12abc\" b=\"abc\" c=\"300\" d=\"-1\" e=\"256\" f=\" +7\" g=\"99999999999\" h=\"-99999999999\""
      " i=\"-128\" j=\"\"/>");
  StyXmlReader r(p.doc);
  ASSERT_TRUE(r.enterElement("E"));
  // The smallest int is spelled -2147483647 - 1 because 2147483648 does not fit an int before the
  // minus is applied.
  const struct {
    const char* name;
    int asInt;
    unsigned char asByte;
    signed char asChar;
  } cases[] = {
      {"a", 12, 12, 12},      {"b", 0, 0, 0}, {"c", 300, 44, 44},         {"d", -1, 255, -1},
      {"e", 256, 0, 0},       {"f", 7, 7, 7}, {"g", 2147483647, 255, -1}, {"h", -2147483647 - 1, 0, 0},
      {"i", -128, 128, -128}, {"j", 0, 0, 0},
  };
  for (const auto& c : cases) {
    // No case expects 5, so a getter that answered true without storing would show. That matters
    // for "abc" and the empty value, which store 0.
    int i = 5;
    unsigned char u = 5;
    signed char s = 5;
    EXPECT_TRUE(r.getInt(c.name, &i));
    EXPECT_TRUE(r.getUChar(c.name, &u));
    EXPECT_TRUE(r.getChar(c.name, &s));
    EXPECT_EQ(i, c.asInt) << c.name;
    EXPECT_EQ(u, c.asByte) << c.name;
    EXPECT_EQ(s, c.asChar) << c.name;
  }
  // A missing attribute answers false and leaves the target alone, so a caller can set its default
  // beforehand.
  int missing = 77;
  EXPECT_FALSE(r.getInt("x", &missing));
  EXPECT_EQ(missing, 77);
}

TEST(StyXmlReader, BoolsRealsAndStringsFollowTheirEncodings) {
  Parsed p("<E t=\"true\" T=\"True\" d=\"2.5\" x=\"abc\" n=\"1.000000e+15\" s=\"longer text\"/>");
  StyXmlReader r(p.doc);
  ASSERT_TRUE(r.enterElement("E"));
  bool b = false;
  EXPECT_TRUE(r.getBool("t", &b));
  EXPECT_TRUE(b);
  // The comparison is case-sensitive: "True" is present, so the getter answers true, yet the value
  // stored is false. It overwrites the true left by the line before.
  EXPECT_TRUE(r.getBool("T", &b));
  EXPECT_FALSE(b);
  // Reals differ from integers on text without a number: getInt stores 0 for "abc", while
  // getDouble and getFloat keep what the target held. The true answer says that the attribute
  // exists, not that it was converted.
  double d = 9.0;
  EXPECT_TRUE(r.getDouble("x", &d));  // no number: kept
  EXPECT_EQ(d, 9.0);
  EXPECT_TRUE(r.getDouble("d", &d));
  EXPECT_EQ(d, 2.5);
  EXPECT_TRUE(r.getDouble("n", &d));
  EXPECT_EQ(d, 1e15);
  float f = 3.0f;
  EXPECT_TRUE(r.getFloat("x", &f));
  EXPECT_EQ(f, 3.0f);
  EXPECT_TRUE(r.getFloat("d", &f));
  EXPECT_EQ(f, 2.5f);
  // Seven bytes hold six characters and the terminator, so "longer text" is cut to "longer". The
  // size passed is the whole buffer, terminator included.
  char s[7] = "zzzzzz";
  EXPECT_TRUE(r.getStr("s", s, sizeof s));
  EXPECT_STREQ(s, "longer");
  EXPECT_FALSE(r.getStr("none", s, sizeof s));
  EXPECT_STREQ(s, "longer");
}

TEST(StyXmlReader, NamesMatchExactlyAndTheFirstOfTwoWins) {
  // The parser accepts the repeated v, and lookup by name stops at the first. The second can be
  // reached through the attribute cursor.
  Parsed p("<E ID=\"4\" v=\"first\" v=\"second\" e=\"\"/>");
  StyXmlReader r(p.doc);
  ASSERT_TRUE(r.enterElement("E"));
  int id = -1;
  EXPECT_FALSE(r.getInt("id", &id));
  EXPECT_EQ(id, -1);
  std::string v;
  EXPECT_TRUE(r.getAttr("v", v));
  EXPECT_EQ(v, "first");
  // An empty value counts as present: the getter answers true and replaces the "first" still held
  // in v.
  EXPECT_TRUE(r.getAttr("e", v));
  EXPECT_EQ(v, "");
  // The attribute cursor walks the attributes of a name, or all of them.
  std::string n;
  // The first step lands on v="first" and the second on v="second". A third finds no more, and
  // attrPair then fails until firstAttr places the cursor again.
  ASSERT_TRUE(r.firstAttr("v"));
  ASSERT_TRUE(r.nextAttr("v"));
  EXPECT_TRUE(r.attrPair(n, v));
  EXPECT_EQ(v, "second");
  EXPECT_FALSE(r.nextAttr("v"));
  EXPECT_FALSE(r.attrPair(n, v));
  // A null name means no filter, so the cursor starts at the first attribute in document order,
  // ID.
  ASSERT_TRUE(r.firstAttr(nullptr));
  EXPECT_TRUE(r.attrPair(n, v));
  EXPECT_EQ(n, "ID");
  EXPECT_FALSE(r.firstAttr("w"));
}

TEST(StyXmlReader, TheCursorEntersSiblingsInOrderAndLeavesBack) {
  Parsed p("<Root><A k=\"1\"/><B/><A k=\"2\">text</A></Root>");
  StyXmlReader r(p.doc);
  // The search covers direct children, not deeper descendants. A failed enter does not move the
  // cursor, which is why Root can be entered next.
  EXPECT_FALSE(r.enterElement("A"));  // not a child of the document
  ASSERT_TRUE(r.enterElement("Root"));
  ASSERT_TRUE(r.enterElement("A"));
  int k = 0;
  EXPECT_TRUE(r.getInt("k", &k));
  EXPECT_EQ(k, 1);
  // The step goes by name: it passes over <B/> and lands on the second A.
  ASSERT_TRUE(r.nextSibling("A"));
  EXPECT_TRUE(r.getInt("k", &k));
  EXPECT_EQ(k, 2);
  EXPECT_STREQ(r.elementText(), "text");
  EXPECT_STREQ(r.elementName(), "A");
  ASSERT_TRUE(r.previousSibling("A"));
  EXPECT_TRUE(r.getInt("k", &k));
  EXPECT_EQ(k, 1);
  ASSERT_TRUE(r.nextSibling("A"));
  // Stepping off the end loses the element but not its container. Reads and further steps fail
  // from here, and leaveElement is the way back to Root.
  EXPECT_FALSE(r.nextSibling("A"));  // off the end: no cursor element
  EXPECT_EQ(r.elementName(), nullptr);
  EXPECT_FALSE(r.getInt("k", &k));
  EXPECT_FALSE(r.nextSibling("A"));
  ASSERT_TRUE(r.leaveElement());  // back to the container
  EXPECT_STREQ(r.elementName(), "Root");
  ASSERT_TRUE(r.leaveElement());
  // An empty name and a null one mean different things: the document node exists and has no name,
  // whereas a cursor that ran off the end has no node at all.
  EXPECT_STREQ(r.elementName(), "");  // the document node
  EXPECT_FALSE(r.leaveElement());
  Doc empty;
  StyXmlReader e(empty);
  EXPECT_FALSE(e.enterElement("Root"));
  EXPECT_FALSE(e.enterElement(""));
}

TEST(StyXmlWriter, ValuesAreWrittenInTheirEncodings) {
  EXPECT_EQ(Written([](StyXmlWriter& w) { w.setDouble("v", 0.5); }), "0.500000");
  // Six decimals are written, so 0.0000004 rounds to zero and does not survive a round trip.
  EXPECT_EQ(Written([](StyXmlWriter& w) { w.setDouble("v", 0.0000004); }), "0.000000");
  EXPECT_EQ(Written([](StyXmlWriter& w) { w.setInt("v", -3); }), "-3");
  EXPECT_EQ(Written([](StyXmlWriter& w) { w.setBool("v", false); }), "false");
  EXPECT_EQ(Written([](StyXmlWriter& w) { w.setBool("v", true); }), "true");
  EXPECT_EQ(Written([](StyXmlWriter& w) { w.setFloat("v", 1.25f); }), "1.250000");
  // The tree holds the raw character. Escaping to &lt; happens when the document is printed, so
  // escaping here as well would do it twice.
  EXPECT_EQ(Written([](StyXmlWriter& w) { w.setStr("v", "a<b"); }), "a<b");
  EXPECT_EQ(Written([](StyXmlWriter& w) { w.setStr("v", nullptr); }), "");
  // Where six decimals pass 15 characters the exponent form keeps the value.
  EXPECT_EQ(Written([](StyXmlWriter& w) { w.setDouble("v", 99999999.0); }), "99999999.000000");
  // In fixed form 1e15 would take 16 digits, a point and six decimals, 23 characters. The
  // 99999999.000000 above is exactly 15 and stays fixed.
  EXPECT_EQ(Written([](StyXmlWriter& w) { w.setDouble("v", 1e15); }), "1.000000e+15");
  // The sign counts towards the 15: -9999999.000000 just fits, while -10000000.000000 would take
  // 16 and so switches to the exponent form.
  EXPECT_EQ(Written([](StyXmlWriter& w) { w.setDouble("v", -9999999.0); }), "-9999999.000000");
  EXPECT_EQ(Written([](StyXmlWriter& w) { w.setDouble("v", -1e7); }), "-1.000000e+07");
  EXPECT_EQ(Written([](StyXmlWriter& w) { w.setDouble("v", -1.5e308); }), "-1.500000e+308");
}

TEST(StyXmlWriter, ElementsEnterTheTreeAtTheirEnd) {
  Doc doc;
  StyXmlWriter w(doc);
  // Attributes, text and an end all need an open element. Without one the calls answer false.
  EXPECT_FALSE(w.setAttr("a", "1"));  // no element begun
  EXPECT_FALSE(w.setText("t"));
  EXPECT_FALSE(w.endElement());
  w.beginElement("Root");
  w.setInt("n", 1);
  w.beginElement("Child");
  w.setText("body");
  w.endElement();
  w.beginElement("Late");
  // The declaration is in the document before any element has been ended, so first_node() finds it
  // and not Root. It is a processing-instruction node, not rapidxml's own declaration type, and
  // code that looks for the root has to ask by name or take the last node.
  auto* decl = doc.first_node();
  ASSERT_NE(decl, nullptr);
  EXPECT_EQ(decl->type(), rapidxml::node_pi);
  EXPECT_EQ(doc.first_node("Root"), nullptr);  // not in the tree before its end
  // Ends close the innermost open element first, so the order of these two calls decides who
  // becomes the parent.
  w.endElement();                              // Late into Root
  w.endElement();                              // Root into the document
  ASSERT_NE(doc.first_node("Root"), nullptr);
  EXPECT_STREQ(doc.first_node("Root")->first_node("Child")->value(), "body");
}

TEST(StyXmlFile, AWrittenFileHasTheMarkTheDeclarationAndTabsAndReadsBack) {
  // The process id in the name keeps test processes that run side by side from writing the same
  // file.
  const std::string path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/styrw" +
                           std::to_string(::getpid()) + ".xml";
  Doc out;
  {
    StyXmlWriter w(out);
    w.beginElement("Style");
    w.setInt("version", 3);
    w.beginElement("LinearStyle");
    w.beginElement("Linear_Style");
    // In memory the é is the single byte E9. The file holds it as the UTF-8 pair C3 A9, and
    // reading turns it back into E9, which the end of the round trip checks.
    w.setStr("Style_Name", "Caf\xE9 & <Co>");
    w.setDouble("Scale", 1.5);
    w.endElement();
    w.beginElement("Linear_Style");
    w.setStr("Style_Name", "Second");
    w.endElement();
    w.endElement();
    w.endElement();
  }
  ASSERT_EQ(CdStyXmlFileWrite(path.c_str(), out), 0);
  // Binary mode keeps line ends untranslated, as the comparison is byte for byte.
  std::ifstream f(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // The file form adds two things to the text CdStyXmlToMem makes: the three-byte mark in front
  // and one more newline at the end.
  const std::string expect =
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
      "<Style version=\"3\">\n"
      "\t<LinearStyle>\n"
      "\t\t<Linear_Style Style_Name=\"Caf\xC3\xA9 &amp; &lt;Co&gt;\" Scale=\"1.500000\"/>\n"
      "\t\t<Linear_Style Style_Name=\"Second\"/>\n"
      "\t</LinearStyle>\n"
      "</Style>\n\n";
  EXPECT_EQ(bytes, expect);
  Doc in;
  ASSERT_EQ(CdStyXmlFileRead(path.c_str(), in), 0);
  StyXmlReader r(in);
  ASSERT_TRUE(r.enterElement("Style"));
  int version = 0;
  EXPECT_TRUE(r.getInt("version", &version));
  EXPECT_EQ(version, 3);
  ASSERT_TRUE(r.enterElement("LinearStyle"));
  ASSERT_TRUE(r.enterElement("Linear_Style"));
  char name[256];
  EXPECT_TRUE(r.getStr("Style_Name", name, sizeof name));
  EXPECT_STREQ(name, "Caf\xE9 & <Co>");
  double scale = 0;
  EXPECT_TRUE(r.getDouble("Scale", &scale));
  EXPECT_EQ(scale, 1.5);
  ASSERT_TRUE(r.nextSibling("Linear_Style"));
  EXPECT_TRUE(r.getStr("Style_Name", name, sizeof name));
  EXPECT_STREQ(name, "Second");
  // The file also seeds the style XML fuzz target.
  const std::filesystem::path seeds = std::filesystem::path(TarvoTestOutDir()) / "style-seeds";
  std::filesystem::create_directories(seeds);
  // The seed is stored without its first three bytes, the UTF-8 mark, so it begins at the
  // declaration.
  std::ofstream(seeds / "written-file.xml", std::ios::binary) << bytes.substr(3);
  std::remove(path.c_str());
}

TEST(StyXmlReader, CopyingAnElementWritesItsAttributesTextAndChildren) {
  Parsed p("<Root><A k=\"1\" j=\"2\"><B>inner</B><C/></A></Root>");
  StyXmlReader r(p.doc);
  ASSERT_TRUE(r.enterElement("Root"));
  ASSERT_TRUE(r.enterElement("A"));
  Doc out;
  {
    // No element is open in the writer, so the copied A becomes the root of the new document. The
    // copy goes down the whole subtree, and the cursor must come back up to A.
    StyXmlWriter w(out);
    EXPECT_TRUE(r.copyElementTo(w));
  }
  EXPECT_STREQ(r.elementName(), "A");  // the cursor is back where it was
  int length = 0;
  char* block = nullptr;
  // The text block is allocated for the caller, who releases it with JkMemFree.
  ASSERT_EQ(CdStyXmlToMem(out, &length, &block), 0);
  EXPECT_EQ(std::string(block),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<A k=\"1\" j=\"2\">\n\t<B>inner</B>\n\t<C/>\n</A>\n");
  JkMemFree(&block);
  // A has no sibling of its name, so this step deliberately leaves the cursor without an element.
  // The copy below then has nothing to write and answers false.
  ASSERT_TRUE(r.nextSibling("A") == false);
  Doc none;
  StyXmlWriter w2(none);
  EXPECT_FALSE(r.copyElementTo(w2));
}

// Tests that read the log's texts: the library's alert file is loaded.
class StyXmlDepth : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(JkDbInit(0, 0), 0); }
};

TEST_F(StyXmlDepth, ATextNestedDeeperThanAStyleFileIsRefused) {
  const auto nested = [](int depth, const char* open) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    return s;
  };
  // Clearing the log first ties the text checked below to this one parse.
  JkErrTestClear();
  Doc deep;
  // Deep enough that a parser descending once per level would run out of
  // stack; never parsed.
  EXPECT_EQ(CdStyXmlFromMem(deep, nested(200000, "<a>").c_str()), kCdStyXmlMalformed);
  // The byte gives the limit away: each "<a>" takes 3 bytes, so 256 openings fill bytes 0 to 767
  // and the refused 257th starts at 768.
  EXPECT_EQ(DbLoggedText(kDbErrStyXmlMalformed),
            "CdStyXmlFromMem: elements nested too deep at byte 768: the style text is not well-formed XML");
  // Comments, character data, declarations and closed elements do not
  // count; quoted '>' does not end a tag.
  std::string fine = "<!DOCTYPE x [<!ENTITY e \"<<<\">]><?pi <<<?><r q=\"a>b/>\">";
  for (int i = 0; i < 1000; ++i) fine += "<e/><!-- <<< --><![CDATA[<<<]]><f a='/>'></f>";
  // With <r> already open, 255 more levels make 256, the deepest text accepted. The thousand
  // closed siblings before them must have returned the count to 1, or this would be refused.
  fine += nested(255, "<d>");
  for (int i = 0; i < 255; ++i) fine += "</d>";
  fine += "</r>";
  Doc ok;
  EXPECT_EQ(CdStyXmlFromMem(ok, fine.c_str()), 0);
  Doc over;
  // One level more than the accepted text: <r> and 256 openings make 257.
  EXPECT_EQ(CdStyXmlFromMem(over, ("<r>" + nested(256, "<d>")).c_str()), kCdStyXmlMalformed);
  // Stray closing tags do not buy depth.
  Doc stray;
  // If closing tags could push the count below zero, 300 of them would offset the 300 openings
  // that follow.
  EXPECT_EQ(CdStyXmlFromMem(stray, (nested(300, "</x>") + nested(300, "<d>")).c_str()), kCdStyXmlMalformed);
  // A bracket outside a document type does not hide what follows.
  Doc hidden;
  // Brackets span a '>' just within a document type. Here the tag <!X[> ends at its own '>', so
  // the 300 openings after it are counted.
  EXPECT_EQ(CdStyXmlFromMem(hidden, ("<!X[>" + nested(300, "<d>") + "]>").c_str()), kCdStyXmlMalformed);
}

}  // namespace
