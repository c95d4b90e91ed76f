#pragma once
// Texture maps as the face display meets them, for the life of the scope:
// the material shaders registered, input data of a texture-map command
// whose image the display knows, and stand-in features (class 48) that
// name their input data.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "OmTestAdd.h"
#include "annot/CdNum.h"
#include "disp/DispTest.h"
#include "dispdata/CdMatlShdr.h"
#include "drawtable/CdTMap.h"
#include "input/InData.h"
#include "input/JkInp.h"
#include "om/OmGlobals.h"
#include "om/OmIdxList.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"

class TexMapScope {
 public:
  TexMapScope() {
    CdNumClassSetup();
    OmMethodSet(kCdTMapClsFeature, kOmMethodData, FtrData);
    CdMatlRegister();
    // The built-in thread image, wherever the search found it.
    char thread[kCdTMapPathSize] = {};
    EXPECT_EQ(CdTMapDefBitmapGet(sizeof thread, thread), 0);
    threadImage = thread;
    DiTestAddImage(thread, 4, 4);
  }
  ~TexMapScope() { OmMethodSet(kCdTMapClsFeature, kOmMethodData, static_cast<JfOmMethodFn>(nullptr)); }
  TexMapScope(const TexMapScope&) = delete;
  TexMapScope& operator=(const TexMapScope&) = delete;

  // Input data of the command; a non-null image goes in field 2 and is
  // made known to the display when known is set.
  int Data(const char* command, const char* image = nullptr, bool known = true) {
    int data = -1;
    EXPECT_EQ(InDataCreate(command, 1, 40, &data), 0);
    if (image) {
      EXPECT_EQ(JkLogStr(data, 2, image), 0);
      if (known) DiTestAddImage(image, 4, 4);
    }
    return data;
  }
  // A number in a field of the input data.
  void Num(int data, int field, double v) {
    JsObjHandle n{};
    ASSERT_EQ(CdNumCreate(kCdNumPlain, v, 0, 0, nullptr, -1, nullptr, &n), 0);
    JsObjHandle list{data, nullptr, 0};
    ASSERT_EQ(OmIdxListSet(&list, n.idx, field, 2), 0);
  }
  // A feature naming the input data, in the active bin.
  int Feature(int data) {
    int32_t rec = data;
    JsOmAddHead head = TestAddHead(&rec, sizeof rec, OmClassWord(static_cast<uint16_t>(kCdTMapClsFeature), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(JgOm, JgOm->activeBin, &head, &idx), 0);
    return idx;
  }

  std::string threadImage;

 private:
  static int FtrData(JsObjHandle* h, JsObjMsg* msg) {
    const int32_t data = *static_cast<const int32_t*>(h->obj->record);
    if (auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2)) *out = JsObjHandle{data, nullptr, 0};
    return 0;
  }
};
