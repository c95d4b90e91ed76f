// After start-up the three trace classes answer their messages, with the
// display names of the library's message file.
#include <gtest/gtest.h>

#include <cstring>

#include "sketch/CdTrace.h"
#include "sketch/CdTrcedg.h"
#include "sketch/CdTrcvtx.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "startup/DbInit.h"

namespace {

TEST(DbTraceInit, TheTraceClassesAreRegisteredWithTheirNames) {
  // Start-up has to come first, because it registers the three classes. The create calls take no
  // document, so the new one is made current through JgOm before they run.
  ASSERT_EQ(JkDbInit(0, 0), 0);
  JsObjDoc* doc = nullptr;
  ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
  JgOm = doc;
  JsObjHandle t{-1, nullptr, 0}, e{-1, nullptr, 0}, v{-1, nullptr, 0};
  ASSERT_EQ(CdTraceCreate(&t), 0);
  const JsCdTrcedgData ed{1, 0, 1, 1, 1};
  ASSERT_EQ(CdTrcedgCreate(&ed, &e), 0);
  const JsCdTrcvtxData vd{{0, 0}, 0, 0, 0, 0, 0, 0, 1};
  ASSERT_EQ(CdTrcvtxCreate(&vd, &v), 0);
  struct Case {
    int idx;
    const char* name;
    int size;
  };
  const Case cases[] = {{t.idx, "Trace", 96}, {e.idx, "Trace edge", 72}, {v.idx, "Trace vertex", 104}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JsObjMsg m;
    // The message is set up anew before each question, as its answer comes back in the message
    // itself: the name as a pointer in arg2, the size in the method field that held the question.
    JsObjMsgInit(&m, kOmMethodClassName);
    ASSERT_EQ(OmDocObjMsgIdx(doc, doc->activeBin, c.idx, &m), 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(m.arg2), c.name);
    JsObjMsgInit(&m, kOmMethodSize);
    ASSERT_EQ(OmDocObjMsgIdx(doc, doc->activeBin, c.idx, &m), 0);
    EXPECT_EQ(static_cast<int>(m.method), c.size);
  }
  // The global is cleared before the document is freed, so that it never points at a freed
  // document.
  JgOm = nullptr;
  OmDocFree(&doc);
  JkDbExit();
}

}  // namespace
