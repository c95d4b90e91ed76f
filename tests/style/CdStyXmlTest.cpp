// Style XML in memory and in style files: printing into a core block,
// parsing back with and without the UTF-8 byte-order mark, the file layer.
#include <gtest/gtest.h>

#include <rapidxml/rapidxml.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#include "core/JkMem.h"
#include "style/CdStyXml.h"

namespace {

using Doc = rapidxml::xml_document<char>;

void BuildStyles(Doc& doc, const char* font = "Caf\xE9") {
  auto* root = doc.allocate_node(rapidxml::node_element, "Styles");
  auto* text = doc.allocate_node(rapidxml::node_element, "Text");
  text->append_attribute(doc.allocate_attribute("Font", font));
  root->append_node(text);
  doc.append_node(root);
}

std::string TempPath(const char* name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir && *dir ? dir : "/tmp") + "/" + name + std::to_string(::getpid());
}

TEST(StyXmlToMem, BlockHasThePrintedLengthWithTheFinalLineEndZeroed) {
  Doc doc;
  BuildStyles(doc);
  int length = -1;
  char* block = nullptr;
  ASSERT_TRUE(CdStyXmlToMem(doc, &length, &block));
  const std::string expect = "<Styles>\n\t<Text Font=\"Caf\xE9\"/>\n</Styles>\n\n";
  ASSERT_EQ(length, static_cast<int>(expect.size()));
  EXPECT_EQ(block[length - 1], '\0');
  EXPECT_EQ(std::string(block), expect.substr(0, expect.size() - 1));
  JkMemFree(&block);
}

TEST(StyXmlToMem, AnEmptyDocumentGivesFalseAndLeavesTheOutputs) {
  Doc doc;
  int length = 77;
  char marker = 'x';
  char* block = &marker;
  EXPECT_FALSE(CdStyXmlToMem(doc, &length, &block));
  EXPECT_EQ(length, 77);
  EXPECT_EQ(block, &marker);
  EXPECT_FALSE(CdStyXmlToMem(doc, nullptr, &block));
}

TEST(StyXmlFromMem, PrintedBlockParsesBackToTheSameTree) {
  Doc out;
  BuildStyles(out);
  int length = 0;
  char* block = nullptr;
  ASSERT_TRUE(CdStyXmlToMem(out, &length, &block));
  Doc in;
  ASSERT_TRUE(CdStyXmlFromMem(in, block));
  JkMemFree(&block);  // the document keeps its own copy
  auto* text = in.first_node("Styles")->first_node("Text");
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text->first_attribute("Font")->value(), "Caf\xE9");
}

TEST(StyXmlFromMem, AByteOrderMarkTextIsConvertedAndOutlivesItsBuffers) {
  Doc doc;
  {
    std::string text = "\xEF\xBB\xBF<Styles><Text Font=\"Caf\xC3\xA9\"/></Styles>";
    ASSERT_TRUE(CdStyXmlFromMem(doc, text.c_str()));
    text.assign(text.size(), '#');  // the caller's text is gone
  }
  auto* text = doc.first_node("Styles")->first_node("Text");
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text->first_attribute("Font")->value(), "Caf\xE9");
}

TEST(StyXmlFromMem, RefusedTextsGiveFalse) {
  struct Case {
    const char* name;
    const char* text;
  };
  const Case cases[] = {
      {"null text", nullptr},
      {"malformed", "<Styles><Text></Styles>"},
      {"mark, character outside the code page", "\xEF\xBB\xBF<S a=\"\xE4\xB8\xAD\"/>"},
      {"mark, malformed UTF-8", "\xEF\xBB\xBF<S a=\"\xC3\"/>"},
      // Character references that would decode to a zero byte.
      {"reference of NUL", "<S a=\"x&#0;y\"/>"},
      {"reference without digits", "<S a=\"x&#;y\"/>"},
      {"reference of a letter", "<S a=\"x&#a;y\"/>"},
      {"hexadecimal reference without digits", "<S a=\"x&#x;y\"/>"},
      {"hexadecimal reference of NUL", "<S>&#x00;</S>"},
      {"reference without its end", "<S a=\"&#65\"/>"},
  };
  for (const Case& c : cases) {
    Doc doc;
    EXPECT_FALSE(CdStyXmlFromMem(doc, c.text)) << c.name;
  }
}

TEST(StyXmlFromMem, WellFormedReferencesReadAndPrintBack) {
  Doc doc;
  ASSERT_TRUE(CdStyXmlFromMem(doc, "<S a=\"&#65;&#x42;&amp;\">&#x63;</S>"));
  EXPECT_STREQ(doc.first_node("S")->first_attribute("a")->value(), "AB&");
  EXPECT_STREQ(doc.first_node("S")->value(), "c");
  int length = 0;
  char* block = nullptr;
  ASSERT_TRUE(CdStyXmlToMem(doc, &length, &block));
  Doc again;
  EXPECT_TRUE(CdStyXmlFromMem(again, block));
  EXPECT_STREQ(again.first_node("S")->first_attribute("a")->value(), "AB&");
  JkMemFree(&block);
}

TEST(StyXmlFile, WrittenFileCarriesTheMarkAndReadsBack) {
  const std::string path = TempPath("styxml");
  Doc out;
  BuildStyles(out);
  ASSERT_TRUE(CdStySaveFile(path.c_str(), out));
  std::FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  char head[8] = {};
  ASSERT_EQ(std::fread(head, 1, 5, f), 5u);
  std::fclose(f);
  EXPECT_EQ(std::string(head, 5), "\xEF\xBB\xBF<S");
  Doc in;
  ASSERT_TRUE(CdStyLoadFile(path.c_str(), in));
  EXPECT_STREQ(in.first_node("Styles")->first_node("Text")->first_attribute("Font")->value(), "Caf\xE9");
  std::remove(path.c_str());
}

std::string FileText(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return "(none)";
  std::string text;
  char buf[256];
  for (size_t n; (n = std::fread(buf, 1, sizeof(buf), f)) > 0;) text.append(buf, n);
  std::fclose(f);
  return text;
}

TEST(StyXmlFile, AFailedWriteLeavesTheFileThatWasThere) {
  const std::string path = TempPath("styxml-keep");
  Doc good;
  BuildStyles(good);
  ASSERT_TRUE(CdStySaveFile(path.c_str(), good));
  const std::string before = FileText(path);
  // A byte the code page cannot convert fails the write.
  Doc bad;
  BuildStyles(bad, "\x8F");
  EXPECT_FALSE(CdStySaveFile(path.c_str(), bad));
  EXPECT_EQ(FileText(path), before);
  EXPECT_EQ(FileText(path + ".tmp" + std::to_string(::getpid())), "(none)");
  EXPECT_FALSE(CdStySaveFile("", good));
  std::remove(path.c_str());
}

TEST(StyXmlFile, AWriteThroughALinkReplacesTheLinkedFile) {
  const std::string real = TempPath("styxml-real");
  const std::string link = TempPath("styxml-link");
  std::remove(link.c_str());
  ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
  Doc out;
  BuildStyles(out);
  ASSERT_TRUE(CdStySaveFile(link.c_str(), out));
  char target[512] = {};
  ASSERT_GT(::readlink(link.c_str(), target, sizeof(target) - 1), 0);
  EXPECT_EQ(std::string(target), real);  // still a link
  EXPECT_EQ(FileText(link), FileText(real));
  EXPECT_EQ(FileText(real).substr(0, 3), "\xEF\xBB\xBF");
  std::remove(link.c_str());
  std::remove(real.c_str());
}

TEST(StyXmlFile, MissingAndMalformedFilesGiveFalse) {
  Doc doc;
  EXPECT_FALSE(CdStyLoadFile(TempPath("styxml-none").c_str(), doc));
  EXPECT_FALSE(CdStyLoadFile(nullptr, doc));
  const std::string path = TempPath("styxml-bad");
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("<Styles><Text>", f);
  std::fclose(f);
  EXPECT_FALSE(CdStyLoadFile(path.c_str(), doc));
  f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("\xEF\xBB\xBF<S a=\"\xE4\xB8\xAD\"/>", f);  // a character outside the local code page
  std::fclose(f);
  EXPECT_FALSE(CdStyLoadFile(path.c_str(), doc));
  std::remove(path.c_str());
}

}  // namespace
