// External links of objects: set, read back, refused when too long, gone
// with the object.
#include <string>

#include "OmFileFixture.h"
#include "om/OmLink.h"
#include "om/OmObj.h"

using namespace omtest;

namespace {

class OmLinkTest : public DocTest {
 protected:
  // Adds an object with a zeroed record and returns its index; the links tested here are set on it
  // separately.
  int Raw() {
    RawRec r{};
    return Add(bin, kRawClass, 0, &r, sizeof r);
  }
};

TEST_F(OmLinkTest, ALinkIsReadBackUntilItsObjectGoes) {
  JsObjHandle h{Raw(), nullptr, 0};
  JsOmLink l{};
  EXPECT_EQ(OmBinObjInqLink(bin, &h, &l), 1);
  ASSERT_EQ(OmBinObjSetLink(bin, &h, "parts/bracket.prt", "Bracket"), 0);
  ASSERT_EQ(OmBinObjInqLink(nullptr, &h, &l), 0);
  EXPECT_STREQ(l.file, "parts/bracket.prt");
  EXPECT_STREQ(l.name, "Bracket");
  ASSERT_EQ(OmDocObjDel(doc, bin, &h), 0);
  // An object added after the deletion must not inherit the old link. Since l still holds the
  // first link's texts, the empty file name below also shows that a failed inquiry clears the
  // result.
  JsObjHandle again{Raw(), nullptr, 0};
  EXPECT_EQ(OmBinObjInqLink(bin, &again, &l), 1);
  EXPECT_STREQ(l.file, "");
}

TEST_F(OmLinkTest, TooLongTextsAndDeadHandlesAreRefused) {
  JsObjHandle h{Raw(), nullptr, 0};
  // Each text is tried at 256 characters beside a short one, so either being too long is enough
  // for refusal.
  const std::string longText(256, 'a');
  EXPECT_EQ(OmBinObjSetLink(bin, &h, longText.c_str(), "n"), 1);
  EXPECT_EQ(OmBinObjSetLink(bin, &h, "f", longText.c_str()), 1);
  JsObjHandle dead{9999, nullptr, 0};
  JsOmLink l{};
  EXPECT_EQ(OmBinObjSetLink(bin, &dead, "f", "n"), 1);
  EXPECT_EQ(OmBinObjInqLink(bin, &dead, &l), 1);
  EXPECT_TRUE(Logged(kOmErrNoObject, "OmBinObjInqLink"));
}

}  // namespace
