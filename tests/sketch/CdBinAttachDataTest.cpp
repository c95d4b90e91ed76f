// The release of a bin's attached assembly data: the trees go, the bin's
// pointer is cleared, and a bin without any (or none) is left alone.
#include <gtest/gtest.h>

#include "access/CdAsmCtxNode.h"
#include "om/OmDoc.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "sketch/CdBinAttachData.h"

namespace {

using JK::AssyCtx::BinAttachedAssemOwnAtData;

TEST(BinAttachData, TheAttachedTreesGoAndThePointerIsCleared) {
  ASSERT_EQ(OmInit(), 0);
  JsObjDoc* doc = nullptr;
  ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
  JsObjBin* bin = doc->activeBin;
  ASSERT_NE(BinAttachedAssemOwnAtData::OfOrCreate(bin), nullptr);
  ASSERT_NE(bin->attached, nullptr);
  EXPECT_EQ(CdBinAttachDataDestroy(bin), 0);
  EXPECT_EQ(bin->attached, nullptr);
  EXPECT_EQ(BinAttachedAssemOwnAtData::Of(bin), nullptr);
  // Nothing attached, or no bin: nothing to do.
  EXPECT_EQ(CdBinAttachDataDestroy(bin), 0);
  EXPECT_EQ(CdBinAttachDataDestroy(nullptr), 0);
  ASSERT_NE(BinAttachedAssemOwnAtData::OfOrCreate(bin), nullptr);
  EXPECT_EQ(CdBinAttachDataDestroyCb(bin), 0);
  EXPECT_EQ(bin->attached, nullptr);
  OmDocFree(&doc);
}

}  // namespace
