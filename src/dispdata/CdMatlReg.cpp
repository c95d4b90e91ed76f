// The registry of the material shaders with the display, and the lookups
// that name a face's shader and the chrome shader's environment image.
#include <cstring>
#include <memory>
#include <new>

#include "access/ActiveBinKeepScope.h"
#include "access/CdNameValid.h"
#include "access/CdObjLink.h"
#include "common/DbMsg.h"
#include "core/DmFile.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkPath.h"
#include "core/JkStr.h"
#include "core/JkTime.h"
#include "disp/DispPubVars.h"
#include "disp/DispText.h"
#include "dispdata/CdMatlInt.h"
#include "dispdata/CdMatlShdr.h"
#include "drawtable/CdTMap.h"
#include "feature/CdEmbed.h"
#include "feature/CdHole.h"
#include "input/InData.h"
#include "input/JkInp.h"
#include "om/OmHandle.h"

using namespace cd_matl;

namespace {

// The message that warns of a missing shader image, and how many clock
// units pass before it is given again.
constexpr int kMsgImageMissing = 1435;
constexpr int kWarnInterval = 30;
// Field 9 names the shader outright.
constexpr int kFieldShader = 9;
constexpr int kNameBytes = 256;
// The warning level of the log.
constexpr int kLevelWarning = 1;

// One instance per class gives the table plain function pointers of a single type. Running out of
// memory yields null rather than an exception, which CdMatlRegister passes on.
template <class T>
YsDi::Material* Make() {
  return new (std::nothrow) T();
}

// The name serves twice: as the key in the display's registry and as the name handed to Init, from
// where clones take it over.
struct Entry {
  const char* name;
  YsDi::Material* (*make)();
};

// The table's order is the order of registration. "Texture" and "Threads" must stay spelt as
// ByCommand returns them.
const Entry kShaders[] = {
    {"Checker", Make<Checker>},
    {"Chrome", Make<Chrome>},
    {"Granite", Make<Granite>},
    {"Marble", Make<Marble>},
    {"Metal", Make<Metal>},
    {"MetalBrushed", Make<MetalBrushed>},
    {"MetalCast", Make<MetalCast>},
    {"MetalMatte", Make<MetalMatte>},
    {"Plastic", Make<Plastic>},
    {"Texture", Make<Texture>},
    {"DispTexture", Make<DispTexture>},
    {"Threads", Make<Threads>},
    {"Wood", Make<Wood>},
};

// The class of an object, or -1 for an index below 1, a handle that cannot be updated or one
// without an object. Carrier refuses -1, so callers need no check of their own.
int ClassOf(int index) {
  JsObjHandle h{index, nullptr, 0};
  if (index < 1 || OmUpdHandle(&h) != 0 || !h.obj) return -1;
  return h.obj->classId;
}

bool Carrier(int cls) { return cls == kCdShdrClsFeature || cls == kCdShdrClsTexture; }

// Writes text when it fits: 0, else 1 (logged) with name left empty.
int Put(char* name, int size, const char* text) {
  const std::size_t n = std::strlen(text);
  // The terminator counts: "Texture" has 7 characters and needs a size of 8.
  if (n + 1 > static_cast<std::size_t>(size)) return DbErrLog(kDbErrBadArg, "CdShdrGetTexName");
  std::memcpy(name, text, n + 1);
  return 0;
}

// The shader a command draws with, null when it has none.
const char* ByCommand(const char* command, bool holes) {
  if (std::strcmp(command, "CdTMap") == 0) return "Texture";
  if (std::strcmp(command, "CdThrdAdd") == 0) return "Threads";
  if (!holes) return nullptr;
  if (IsHoleCmd(command)) return "Threads";
  if (std::strcmp(command, "CdTextOnSurf2") == 0) return "Texture";
  return nullptr;
}

// The environment image's path in path (kPathSize bytes) from the field.
void ChromePath(int data, int field, char (&path)[kPathSize]) {
  // One cache serves both fallbacks below, which is right only because both ask for the same file.
  static char fallback[kPathSize];
  static bool filled = false;
  if (JkInpStrUtil(data, field, sizeof path, path) != 0 || JkStrIsBlank(path)) {
    std::memcpy(path, ShaderImage(fallback, filled, "default.jpg"), sizeof path);
    return;
  }
  // Whether the path had a last part that could be taken is kept in named; without it neither the
  // embedded copy nor the search is tried.
  char name[kNameBytes] = {};
  const bool named = JkPathName(path, name, sizeof name) == 0;
  const YeDispPubVars* v = YeDispPubVars::get(nullptr);
  // Embedded copies are looked up unless the display's record forbids it; with no record at all
  // the lookup goes ahead.
  if (named && CdNameIsOkUtil(name, sizeof name, 0) && !(v && v->noEmbedImages)) {
    char temp[kPathSize] = {};
    // A failed lookup ends with the default image, whereas a successful one that leaves temp empty
    // goes on with the path as given.
    if (CdEmbedTemp2(name, temp, sizeof temp) != 0) {
      std::memcpy(path, ShaderImage(fallback, filled, "default.jpg"), sizeof path);
      return;
    }
    // No embedded copy: the named file itself.
    if (temp[0]) std::memcpy(path, temp, sizeof path);
  }
  // Equal strings mean the path has no folder part, so "a.jpg" is searched for and "pics/a.jpg" is
  // left alone. When the search finds nothing the bare name stays.
  if (named && std::strcmp(path, name) == 0) {
    char found[kPathSize] = {};
    if (DmFileFind(name, sizeof found, found) == 0) std::memcpy(path, found, sizeof path);
  }
}

// The interval is shared by all paths: after a warning at clock 100, a different missing image at
// 120 is passed over in silence, and the next warning can come at 130. The warned flag lets the
// first one through even when the clock itself is still below 30.
void WarnMissing(const char* path) {
  static bool warned = false;
  static int last = 0;
  if (diImageFileExists(path)) return;
  const int now = JkTime();
  if (warned && now - last < kWarnInterval) return;
  warned = true;
  last = now;
  JkErrLogMsg(0, kLevelWarning, "CdShdrChromeFileName", 0, JkMsg(JkDbMsgID(), kMsgImageMissing));
}

}  // namespace

void CdMatlRegister() {
  for (const Entry& e : kShaders) {
    // A null prototype skips Init but is still registered, so its name is known to the display.
    // Index 0 stands for no input data.
    YsDi::Material* m = e.make();
    if (m) m->Init(0, e.name);
    YsDi::diMaterialRegister(e.name, m);
  }
}

int CdShdrGetIdx(int index, int* dataIndex) {
  if (!dataIndex) return DbErrLog(kDbErrNullArg, "CdShdrGetIdx");
  try {
    // The class is checked before anything else, so an object of another class is logged while the
    // later refusals that answer 1 stay quiet here.
    if (!Carrier(ClassOf(index))) return DbErrLog(kDbErrBadArg, "CdShdrGetIdx");
    JsObjHandle h{index, nullptr, 0};
    if (OmBinObjInactive(nullptr, &h)) return 1;
    JsObjHandle data{-1, nullptr, 0};
    const int st = CdObjGetData(&h, &data);
    if (st != 0) return st;
    // The handle starts at -1, so a lookup that succeeds without finding input data is told apart
    // from a real index.
    if (data.idx == -1) return 1;
    *dataIndex = data.idx;
    return 0;
  } catch (...) {
    return DbErrCaught("CdShdrGetIdx");
  }
}

int CdShdrGetTexName(int index, char* name, int size) {
  if (!name || size < 1) return DbErrLog(kDbErrNullArg, "CdShdrGetTexName");
  try {
    name[0] = '\0';
    int data = index;
    // For an object of another class the first test fails and data keeps the index itself; for a
    // feature or texture CdShdrGetIdx replaces it. Only a carrier whose input data cannot be had
    // enters this branch.
    if (Carrier(ClassOf(index)) && CdShdrGetIdx(index, &data) != 0) {
      char command[kCdTMapNameSize] = {};
      if (CdTMapGetNameFromFtr(index, command) != 0) return 1;
      // With holes false only "CdTMap" and "CdThrdAdd" give a name here; hole commands and
      // "CdTextOnSurf2" count only when the input data was reached.
      const char* shader = ByCommand(command, false);
      return shader ? Put(name, size, shader) : 1;
    }
    if (JkInpStrUtil(data, kFieldShader, size, name) == 0 && name[0]) return 0;
    // Clears whatever a failed read may have left, so that the returns of 1 below leave the name
    // empty.
    name[0] = '\0';
    JsObjHandle h{data, nullptr, 0};
    char command[kCdTMapNameSize] = {};
    int version = 0;
    if (InDataInq(&h, command, &version) != 0) return 1;
    // Field 9 named nothing, so the command of the input data decides, hole commands included.
    const char* shader = ByCommand(command, true);
    return shader ? Put(name, size, shader) : 1;
  } catch (...) {
    if (name) name[0] = '\0';
    return DbErrCaught("CdShdrGetTexName");
  }
}

int CdShdrChromeFileName(int data, int field, char** file) {
  if (!file) return DbErrLog(kDbErrNullArg, "CdShdrChromeFileName");
  *file = nullptr;
  try {
    const Halvern::Tarvo::Db::ActiveBinKeepScope keep;
    char path[kPathSize] = {};
    ChromePath(data, field, path);
    // The warning does not change the outcome: the path is copied and returned whether or not the
    // image exists.
    WarnMissing(path);
    const std::size_t n = std::strlen(path) + 1;
    char* out = nullptr;
    const int st = JkMemAlloc(n, &out);
    // *file was set to null at the start and is assigned only after the copy, so the caller has
    // nothing to free here.
    if (st != 0) return st;
    std::memcpy(out, path, n);
    *file = out;
    return 0;
  } catch (...) {
    return DbErrCaught("CdShdrChromeFileName");
  }
}
