// Texture maps: the carriers of a texture map, its kind by the command of
// its input data, and the display settings and image the display takes.
#include "drawtable/CdTMap.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "access/ActiveBinKeepScope.h"
#include "access/CdObjLink.h"
#include "annot/CdNum.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "feature/CdHole.h"
#include "input/InData.h"
#include "input/InpDataCopy.h"
#include "input/JkInp.h"
#include "om/OmHandle.h"
#include "om/OmTypes.h"

using Halvern::Tarvo::Db::ActiveBinKeepScope;

namespace {

// Fields of the input data read here, and the class of their numbers.
constexpr int kFieldImage = 2;      // "CdTMap": the image file name
constexpr int kFieldTrans = 6;      // "CdTMap": transparency percentage
constexpr int kFieldRepeat = 20;    // "CdTMap": the repeat switch
constexpr int kFieldTextImage = 6;  // "CdTextOnSurf2": the image file name
constexpr int kNumClass = 81;

int ClassOf(int index) {
  JsObjHandle h{index, nullptr, 0};
  if (index < 1 || OmUpdHandle(&h) != 0 || !h.obj) return -1;
  return h.obj->classId;
}

bool CarrierClass(int cls) { return cls == kCdTMapClsFeature || cls == kCdTMapClsTexture; }

// The command of an input data record into command (kCdTMapNameSize bytes);
// false when it cannot be read.
bool Command(int data, char (&command)[kCdTMapNameSize]) {
  JsObjHandle h{data, nullptr, 0};
  int version = 0;
  if (InDataInq(&h, command, &version) != 0) return false;
  command[kCdTMapNameSize - 1] = '\0';
  return true;
}

// The commands whose input data makes its object a texture carrier.
bool CarrierCommand(const char* command) {
  return std::strcmp(command, "CdTMap") == 0 || IsHoleCmd(command) || std::strcmp(command, "CdThrdAdd") == 0 ||
         std::strcmp(command, "CdTextOnSurf2") == 0;
}

// The carrier test of CdTMapFtrDataGet without the bin scope.
int CarrierData(int index, int* data) {
  if (!CarrierClass(ClassOf(index))) return 1;
  JsObjHandle h{index, nullptr, 0};
  if (OmBinObjInactive(nullptr, &h)) return 1;
  JsObjHandle d{-1, nullptr, 0};
  const int st = CdObjGetData(&h, &d);
  if (st != 0) return st;
  if (d.idx == -1) return 1;
  char command[kCdTMapNameSize] = {};
  if (!Command(d.idx, command) || !CarrierCommand(command)) return 1;
  *data = d.idx;
  return 0;
}

// The input data a texture map's index stands for: a carrier's, or the
// index itself.
int DataOf(int index, int* data) {
  *data = index;
  if (!CarrierClass(ClassOf(index))) return 0;
  return CarrierData(index, data);
}

int KindOf(int data) {
  char command[kCdTMapNameSize] = {};
  int kind = kCdTMapKindImage;
  if (Command(data, command)) CdTMapKindFromName(command, &kind);
  return kind;
}

// A stored number cut to a whole number; values beyond the int range stop
// at its ends, and a value that is no number is 0.
int Whole(double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

// The number of a field of class 81: 0 and *value when it reads; 1 when the
// field holds no number; 2 when it holds one that cannot be read.
int Number(int data, int field, int* value) {
  JsObjHandle n{-1, nullptr, 0};
  if (InGetItem(data, field, kNumClass, &n, nullptr) != 0) return 1;
  double v = 0.0;
  if (CdNumInq(&n, nullptr, &v) != 0) return 2;
  *value = Whole(v);
  return 0;
}

}  // namespace

int CdTMapFtrDataGet(int index, int* data) {
  if (!data) return DbErrLog(kDbErrNullArg, "CdTMapFtrDataGet");
  try {
    const ActiveBinKeepScope keep;
    return CarrierData(index, data);
  } catch (...) {
    return DbErrCaught("CdTMapFtrDataGet");
  }
}

int CdObjTMapDataChk(int index, int* data) {
  if (!data) return DbErrLog(kDbErrNullArg, "CdObjTMapDataChk");
  *data = -1;
  try {
    const ActiveBinKeepScope keep;
    int record = -1;
    const int st = CarrierData(index, &record);
    if (st != 0) return st;
    return CdDataCopy(record, data);
  } catch (...) {
    return DbErrCaught("CdObjTMapDataChk");
  }
}

int CdTMapGetNameFromFtr(int index, char* name) {
  if (!name) return DbErrLog(kDbErrNullArg, "CdTMapGetNameFromFtr");
  try {
    const ActiveBinKeepScope keep;
    JsObjHandle h{index, nullptr, 0};
    JsObjHandle data{-1, nullptr, 0};
    const int st = CdObjGetData(&h, &data);
    if (st != 0 || data.idx == -1) return st;
    char command[kCdTMapNameSize] = {};
    if (Command(data.idx, command)) std::memcpy(name, command, sizeof command);
    return 0;
  } catch (...) {
    return DbErrCaught("CdTMapGetNameFromFtr");
  }
}

int CdTMapKindFromName(const char* name, int* kind) {
  if (!name || !kind) return DbErrLog(kDbErrNullArg, "CdTMapKindFromName");
  struct Row {
    const char* command;
    int kind;
  };
  static constexpr Row kRows[] = {
      {"CdTMap", kCdTMapKindImage},       {"CdThrdAdd", kCdTMapKindThread}, {"CdSdCheck", kCdTMapKindSolid},
      {"CdSdGranite", kCdTMapKindSolid},  {"CdSdMarble", kCdTMapKindSolid}, {"CdSdWood", kCdTMapKindSolid},
      {"CdTextOnSurf2", kCdTMapKindText},
  };
  // Hole commands are tried right after "CdTMap".
  if (std::strcmp(name, "CdTMap") != 0 && IsHoleCmd(name)) {
    *kind = kCdTMapKindThread;
    return 0;
  }
  for (const Row& r : kRows) {
    if (std::strcmp(name, r.command) == 0) {
      *kind = r.kind;
      return 0;
    }
  }
  return 1;
}

int CdTMapKindGet(int data) {
  try {
    const ActiveBinKeepScope keep;
    return KindOf(data);
  } catch (...) {
    DbErrCaught("CdTMapKindGet");
    return kCdTMapKindImage;
  }
}

int CdTMapGetData(int index, int* mode1, int* repeat, int* mode2, float* alpha, char** file) {
  if (!mode1 || !repeat || !mode2 || !alpha || !file) return DbErrLog(kDbErrNullArg, "CdTMapGetData");
  *file = nullptr;
  try {
    const ActiveBinKeepScope keep;
    int data = -1;
    const int found = DataOf(index, &data);
    if (found != 0) return found;
    int st = 0;
    switch (KindOf(data)) {
      case kCdTMapKindImage: {
        int trans = JgTMapTrans;
        Number(data, kFieldTrans, &trans);
        int rep = JgTMapRepeat;
        if (Number(data, kFieldRepeat, &rep) == 2) rep = 0;
        *mode1 = 2;
        *mode2 = 2;
        *repeat = rep;
        *alpha = static_cast<float>(trans / 100.0);
        st = CdTMapInpFileGet(data, kFieldImage, file);
        break;
      }
      case kCdTMapKindThread: {
        *mode1 = 1;
        *repeat = 1;
        *mode2 = 3;
        *alpha = 1.0f;
        st = JkMemAlloc(kCdTMapPathSize, file);
        if (st == 0) {
          (*file)[0] = '\0';
          st = CdTMapDefBitmapGet(kCdTMapPathSize, *file);
        }
        break;
      }
      case kCdTMapKindText:
        *mode1 = 2;
        *repeat = 0;
        *mode2 = 2;
        *alpha = 1.0f;
        st = CdTMapInpFileGet(data, kFieldTextImage, file);
        break;
      default: return 1;
    }
    if (st != 0) return st;
    return CdTMapFileResolve(file);
  } catch (...) {
    return DbErrCaught("CdTMapGetData");
  }
}

int CdTMapGetFileOrig(int index, int size, char* buf) {
  if (size < 1) return 0;
  if (!buf) return 1;
  buf[0] = '\0';
  try {
    const ActiveBinKeepScope keep;
    int data = -1;
    const int found = DataOf(index, &data);
    if (found != 0) return found;
    const int kind = KindOf(data);
    if (kind == kCdTMapKindThread) return CdTMapDefBitmapGet(size, buf);
    if (kind != kCdTMapKindImage && kind != kCdTMapKindText) return 1;
    char name[kCdTMapPathSize] = {};
    if (JkInpStrUtil(data, kind == kCdTMapKindImage ? kFieldImage : kFieldTextImage, sizeof name, name) != 0) return 1;
    // A name cut to the buffer would name another file.
    if (JkStrCpy(buf, name, size) != 0) {
      buf[0] = '\0';
      return DbErrLog(kDbErrBadArg, "CdTMapGetFileOrig: the name does not fit");
    }
    return 0;
  } catch (...) {
    buf[0] = '\0';
    return DbErrCaught("CdTMapGetFileOrig");
  }
}
