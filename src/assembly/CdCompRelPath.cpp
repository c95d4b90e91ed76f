// Component file paths: the component's folder stored relative to the
// assembly's folder, resolved again, and put on the search paths while the
// component's file is loaded.
#include "assembly/CdCompRelPath.h"

#include <cstring>
#include <string>

#include "access/CdScope.h"
#include "access/CdVersion.h"
#include "assembly/CdAssyHnd.h"
#include "assembly/CdComp.h"
#include "assembly/CdCompRec.h"
#include "common/DbMsg.h"
#include "core/DmFile.h"
#include "core/JkConfig.h"
#include "core/JkFile.h"
#include "core/JkPath.h"
#include "core/JkStr.h"
#include "om/OmArray.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmName.h"
#include "om/OmObj.h"

using Halvern::Tarvo::Db::CdCompPathScope;

using namespace Halvern::Tarvo::Db::Assy;

namespace {

using R = JsCdComp;
constexpr int kRelVersion = 2300;
// The split of a folder keeps at most this many parts of up to 127
// characters; a folder beyond that is stored absolute.
constexpr int kParts = 32;
constexpr int kPartCap = 128;

JsObjBin* ActiveBin() { return JgOm ? JgOm->activeBin : nullptr; }

R* Comp(JsObjHandle* h) { return CdCompRecOf(nullptr, h); }

bool IsSep(char c) { return c == '\\' || c == '/'; }

// The folder without trailing separators (a lone root separator kept).
std::string Trimmed(const std::string& f) {
  std::string s = f;
  while (s.size() > 1 && IsSep(s.back())) s.pop_back();
  return s;
}

// The text before ":" and a separator, "" without a drive.
std::string Drive(const std::string& f) {
  const size_t c = f.find(':');
  if (c == std::string::npos || c + 1 >= f.size() || !IsSep(f[c + 1])) return "";
  return f.substr(0, c);
}

// A folder of a file path: the path itself when it is a folder, else the
// folder part of it.
std::string FolderOf(const char* path) {
  if (!path || !*path) return "";
  if (JkPathIsDir(path)) return path;
  char dir[kCdCompPathCap] = {};
  if (JkPathDir(path, dir, sizeof(dir)) != 0) return "";
  return dir;
}

// The relative form of folder comp seen from folder asm. 0 with *out; 1
// when the component folder is shorter than the assembly's where it must
// lie below it, or the result does not fit kCdCompPathCap.
int Relative(const std::string& comp, const std::string& asmF, std::string* out) {
  if (!JkStrSame(Drive(comp).c_str(), Drive(asmF).c_str())) {
    *out = comp;
  } else {
    static thread_local char cp[kParts][kPartCap];
    static thread_local char ap[kParts][kPartCap];
    int nc = 0;
    int na = 0;
    const bool split = JkStrParse128(comp.c_str(), "\\/", kParts, cp, &nc) == 0 &&
                       JkStrParse128(asmF.c_str(), "\\/", kParts, ap, &na) == 0;
    if (!split) {
      // More or longer folders than the split keeps: the relative form
      // would be wrong, the absolute folder is kept.
      *out = comp;
    } else {
      int k = 0;
      while (k < nc && k < na && JkStrSame(cp[k], ap[k])) ++k;
      if (k < na) {
        std::string r = "\\";
        for (int i = k; i < na; ++i) r += "..\\";
        for (int i = k; i < nc; ++i) {
          if (i > k) r += "\\";
          r += cp[i];
        }
        *out = r;
      } else {
        const long diff = static_cast<long>(comp.size()) - static_cast<long>(asmF.size());
        if (diff < 0) return 1;
        // A separator and at least one character make a tail.
        *out = std::string(".\\") + (diff > 1 ? comp.substr(asmF.size() + 1) : std::string());
      }
    }
  }
  return out->size() < static_cast<size_t>(kCdCompPathCap) ? 0 : 1;
}

// Resolves a text holding "..\" against folder asmF: joined, then the dots
// resolved lexically (a folder without a leading separator, such as a
// drive, keeps its first part).
int Resolve(const std::string& asmF, const char* text, char* path) {
  const std::string joined = asmF + text;
  char out[kCdCompPathCap] = {};
  const bool rooted = !joined.empty() && IsSep(joined[0]);
  if (JkPathReal(rooted ? nullptr : "/", joined.c_str(), out, sizeof(out)) != 0) return 1;
  const char* body = rooted ? out : out + 1;
  if (!rooted && out[0] != '/') return 1;
  return JkStrCpy(path, body, kCdCompPathCap) != 0 ? 1 : 0;
}

// CdActCompPath, telling whether a component folder scope was opened.
int ActPath(JsObjHandle* h, bool* pushed) {
  *pushed = false;
  const R* r = Comp(h);
  if (!r) return 1;
  if (r->relPath < 1) return 0;
  char file[kCdCompPathCap] = {};
  JkStrCpy(file, OmNameGet(&r->file), kCdCompPathCap);
  if (file[0] && OmBinIsMapped(file)) return OmBinIsMapped(file);
  char folder[kCdCompPathCap] = {};
  if (CdCompPathGet(h, folder) != 0) return 0;
  char full[kCdCompPathCap] = {};
  if (JkSprintf(full, sizeof(full), "%s%c%s", folder, '\\', file) != 0 ||
      std::strlen(folder) + 1 + std::strlen(file) >= static_cast<size_t>(kCdCompPathCap))
    return 0;
  if (!JkFileExists(full)) return 0;
  if (JkConfigYes(kCdCompAutoRecordPaths)) {
    char active[kCdCompPathCap] = {};
    DmPathActiveGet(active, sizeof(active));
    DmPathDel(folder);
    DmPathAdd(folder);
    return DmPathActive(active);
  }
  const int st = DmCompPathActive(full);
  *pushed = st == 0;
  return st;
}

}  // namespace

int CdCompPathSet(JsObjHandle* h, int binId, const char* defaultPath, int preferOwnPath) {
  return Guard("CdCompPathSet", [&]() -> int {
    if (!Comp(h)) return 1;
    if (CdVersionLessThan(kRelVersion)) return 0;
    CdOmBinScopeRestore restore;
    const bool hasDefault = defaultPath && *defaultPath;
    // The component's folder.
    std::string comp = binId != 0 ? OmBinGetPath(binId) : "";
    if (comp.empty()) {
      if (!(preferOwnPath && hasDefault)) return 0;
      comp = FolderOf(defaultPath);
    }
    comp = Trimmed(comp);
    if (comp.empty()) return 0;
    // The assembly's folder.
    JsObjBin* cur = ActiveBin();
    if (!cur) return 0;
    const bool asmHasPath = cur->path[0] != '\0';
    std::string asmF;
    if (hasDefault && (!preferOwnPath || !asmHasPath))
      asmF = FolderOf(defaultPath);
    else
      asmF = FolderOf(cur->path);
    asmF = Trimmed(asmF);
    std::string rel;
    if (Relative(comp, asmF, &rel) != 0) return 1;
    if (OmUpdHandle(h) != 0) return 1;
    R* r = static_cast<R*>(h->obj->record);
    if (r->relPath < 1) {
      int str = -1;
      if (OmDocStringCreate(JgOm, ActiveBin(), rel.c_str(), 0, &str) != 0) return 1;
      if (OmUpdHandle(h) != 0 || CdDocCompTouch(JgOm, ActiveBin(), h) != 0) {
        OmDocNetDelIdx(JgOm, ActiveBin(), str);
        return 1;
      }
      static_cast<R*>(h->obj->record)->relPath = str;
      return 0;
    }
    char* stored = nullptr;
    if (OmBinStringInqStringPtr(ActiveBin(), r->relPath, &stored) == 0 && stored && JkStrSame(stored, rel.c_str()))
      return 0;
    return OmDocStringMod(JgOm, ActiveBin(), r->relPath, rel.c_str()) != 0 ? 1 : 0;
  });
}

int CdCompPathGet(JsObjHandle* h, char* path) {
  return Guard("CdCompPathGet", [&]() -> int {
    if (!path) return DbErrLog(kDbErrNullArg, "CdCompPathGet");
    path[0] = 0;
    const R* r = Comp(h);
    if (!r) return 1;
    JsObjBin* cur = ActiveBin();
    if (!cur) return 1;
    const int rel = r->relPath;
    if (rel < 1) return 1;
    char* text = nullptr;
    if (OmBinStringInqStringPtr(ActiveBin(), rel, &text) != 0 || !text) return 1;
    const std::string asmF = Trimmed(FolderOf(cur->path));
    int st = 0;
    if (std::strstr(text, "..\\")) {
      st = Resolve(asmF, text, path);
    } else if (text[0] == '.' && IsSep(text[1])) {
      const char* tail = text + 2;
      if (*tail)
        st = asmF.size() + 1 + std::strlen(tail) < static_cast<size_t>(kCdCompPathCap)
                 ? JkSprintf(path, kCdCompPathCap, "%s%c%s", asmF.c_str(), '\\', tail)
                 : 1;
      else
        st = JkStrCpy(path, asmF.c_str(), kCdCompPathCap);
    } else {
      st = std::strlen(text) < static_cast<size_t>(kCdCompPathCap) ? JkSprintf(path, kCdCompPathCap, "%s", text) : 1;
    }
    if (st != 0) path[0] = 0;
    return st != 0 ? 1 : 0;
  });
}

int CdActCompPath(JsObjHandle* h) {
  return Guard("CdActCompPath", [&] {
    bool pushed = false;
    return ActPath(h, &pushed);
  });
}

namespace Halvern::Tarvo::Db {

CdCompPathScope::CdCompPathScope(JsObjHandle* comp) : status_(0), pushed_(false) {
  try {
    status_ = ActPath(comp, &pushed_);
  } catch (...) {
    status_ = DbErrCaught("CdCompPathScope");
  }
}

CdCompPathScope::~CdCompPathScope() {
  if (pushed_) DmCompPathRestore();
}

}  // namespace Halvern::Tarvo::Db
