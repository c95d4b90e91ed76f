// Prompt options of input fields and their versioned text form.
#include "input/InpOpt.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "access/ActiveSlotScope.h"
#include "access/CdVersion.h"
#include "base/ApBase.h"
#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "input/InData.h"
#include "input/InpNet.h"
#include "om/OmGlobals.h"

using namespace Halvern::Tarvo::Db;
namespace Ap = Halvern::Tarvo::Ap;

namespace {

constexpr int kAppFieldKind = 94;
constexpr int kAppFieldOptions = 95;
constexpr size_t kVersionMax = 8;

// The bracketed text at p ("[...]"): its body and the position after "]".
bool Bracket(const char* p, std::string* body, const char** after) {
  if (*p != '[') return false;
  const char* end = std::strchr(p + 1, ']');
  if (!end) return false;
  body->assign(p + 1, end);
  *after = end + 1;
  return true;
}

const char* const kCurveFilters[] = {"At3",   "CECl", "CEClPnt", "Copy", "CP",   "Crv",   "CrvFac", "CrvPnt", "CvSfPnt",
                                     "DstGm", "EC",   "ECF",     "ECFD", "Ent3", "Ent3x", "Part",   "Pnt",    "Wire"};

}  // namespace

int InOptionsCpy(char* out, const char* source, int size) {
  if (!out || size < 1) return DbErrLog(kDbErrBadArg, "InOptionsCpy");
  out[0] = '\0';
  if (!source) return 0;
  try {
    std::string version, newer, older;
    const char *afterVer = nullptr, *afterNew = nullptr, *afterOld = nullptr;
    if (Bracket(source, &version, &afterVer) && version.size() <= kVersionMax) {
      const int v = std::atoi(version.c_str());
      if (v >= 1 && Bracket(afterVer, &newer, &afterNew) && Bracket(afterNew, &older, &afterOld)) {
        int cut = JkStrCpy(out, CdVersionLessThan(v) == 0 ? newer.c_str() : older.c_str(), size);
        return JkStrCat(out, afterOld, size) != 0 || cut != 0 ? 1 : 0;
      }
    }
    return JkStrCpy(out, source, size) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("InOptionsCpy");
  }
}

int CdDataInqFldOpt(int record, int field, char* text, int size, int* kind) {
  if (!text || !kind || size < 1) return DbErrLog(kDbErrNullArg, "CdDataInqFldOpt");
  text[0] = '\0';
  *kind = 0;
  try {
    std::optional<ActiveSlotScope> input;
    if (record >= 0) input.emplace(kInpSlotInput);
    JsObjHandle h{record < 0 ? -record : record, nullptr, 0};
    char name[sizeof(JsInData::name)] = {};
    int version = 0;
    if (InDataInq(&h, name, &version) != 0) return 1;
    const Ap::Base* base = Ap::Base::instance();
    if (auto* fk = base->functionAs<int(const char*, int)>(kAppFieldKind)) *kind = fk(name, field);
    if (*kind == -1) return 1;
    auto* fo = base->functionAs<const char*(const char*, int)>(kAppFieldOptions);
    const char* options = fo ? fo(name, field) : nullptr;
    if (!options) return 1;
    InOptionsCpy(text, options, size);
    return 0;
  } catch (...) {
    return DbErrCaught("CdDataInqFldOpt");
  }
}

int CdDataEdgeCrv(int record, int field) {
  int kind = 0;
  if (CdDataInqFldOpt(record, field, JgOmBuf, kOmBufSize, &kind) != 0) return 0;
  const std::string options = JgOmBuf;
  if (kind == 5) {
    if (options.find("hi_ent") == std::string::npos) return 0;
  } else if (kind != 6) {
    return 0;
  }
  if (options.find("/VICURV/") != std::string::npos) return 1;
  const size_t at = options.find("filter=");
  if (at == std::string::npos) return 0;
  std::string name = options.substr(at + 7);
  name = name.substr(0, name.find(','));
  JkStrClean(name.data());
  name.resize(std::strlen(name.c_str()));
  if (name.rfind("UiFi", 0) != 0) return 0;
  const std::string rest = name.substr(4);
  for (const char* f : kCurveFilters)
    if (JkStrSame(rest.c_str(), f)) return 1;
  return 0;
}
