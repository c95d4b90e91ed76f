// The installed faces (fontconfig) and their FreeType faces, kept for the
// process.
#include "win/WinFonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <tuple>
#include <utility>

#include "core/JkPath.h"
#include "win/WinErr.h"
#include "win/WinGdi.h"

namespace {

// Lists the outline faces fontconfig finds and opens them through FreeType, keeping both in one
// process-wide state. WinFacesGet works out where the fonts come from, either the TARVO_FONT_DIR
// folder alone or the system configuration plus the Windows directory's Fonts folder, and rebuilds
// the list only when that source changes. WinFaceOpen takes an entry of that list and opens its
// file once per file and index, starting the FreeType library on first need.
struct FaceKey {
  std::string file;
  int index;
  bool operator<(const FaceKey& o) const { return std::tie(file, index) < std::tie(o.file, o.index); }
};

struct State {
  bool listed = false;
  std::string source;  // what the list was read from
  std::vector<WinFace> faces;
  std::map<FaceKey, FT_Face> open;
  FT_Library lib = nullptr;
  // Faces belong to the library, so they are released before it.
  ~State() {
    for (auto& f : open) FT_Done_Face(f.second);
    if (lib) FT_Done_FreeType(lib);
  }
};

State& St() {
  static State s;
  return s;
}

// The first value of the property, or an empty string when the pattern has none; List relies on
// that to drop faces without a family or file.
std::string Str(FcPattern* p, const char* obj) {
  FcChar8* v = nullptr;
  return FcPatternGetString(p, obj, 0, &v) == FcResultMatch && v ? reinterpret_cast<const char*>(v) : "";
}
int Int(FcPattern* p, const char* obj, int dflt) {
  int v = 0;
  return FcPatternGetInteger(p, obj, 0, &v) == FcResultMatch ? v : dflt;
}

// Text for an XML element.
std::string Escaped(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

// The faces of a configuration.
bool List(FcConfig* cfg, std::vector<WinFace>* out) {
  // A pattern with no properties matches every font of the configuration.
  FcPattern* pat = FcPatternCreate();
  FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_WEIGHT, FC_SLANT, FC_FILE, FC_INDEX, FC_FONTFORMAT,
                                     FC_OUTLINE, static_cast<char*>(nullptr));
  FcFontSet* set = pat && os ? FcFontList(cfg, pat, os) : nullptr;
  if (pat) FcPatternDestroy(pat);
  if (os) FcObjectSetDestroy(os);
  if (!set) return false;
  for (int i = 0; i < set->nfont; ++i) {
    FcPattern* p = set->fonts[i];
    FcBool outline = FcFalse;
    // Bitmap-only faces, and those that do not say, are left out.
    if (FcPatternGetBool(p, FC_OUTLINE, 0, &outline) != FcResultMatch || !outline) continue;
    WinFace f;
    f.family = Str(p, FC_FAMILY);
    f.style = Str(p, FC_STYLE);
    f.file = Str(p, FC_FILE);
    if (f.family.empty() || f.file.empty()) continue;
    f.index = Int(p, FC_INDEX, 0);
    const int w = Int(p, FC_WEIGHT, FC_WEIGHT_REGULAR);
    // Weights collapse to two: FC_WEIGHT_BOLD and heavier become 700, everything lighter,
    // demi-bold included, 400.
    f.weight = w >= FC_WEIGHT_BOLD ? 700 : 400;
    f.italic = Int(p, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN;
    const std::string format = Str(p, FC_FONTFORMAT);
    f.trueType = format == "TrueType" || format == "CFF";
    out->push_back(std::move(f));
  }
  FcFontSetDestroy(set);
  // fontconfig promises no order, so sorting makes the list repeatable; within a family, regular
  // comes before bold and upright before italic.
  std::sort(out->begin(), out->end(), [](const WinFace& a, const WinFace& b) {
    return std::tie(a.family, a.weight, a.italic, a.file, a.index) <
           std::tie(b.family, b.weight, b.italic, b.file, b.index);
  });
  return true;
}

}  // namespace

const std::vector<WinFace>* WinFacesGet() {
  State& s = St();
  try {
    const char* dir = std::getenv("TARVO_FONT_DIR");
    char win[MAX_PATH] = {};
    const bool own = dir && *dir;
    if (!own && GetWindowsDirectoryA(win, sizeof win) == 0) win[0] = 0;
    // The prefix keeps a private folder and a Windows directory of the same path from counting as
    // one source.
    const std::string source = own ? std::string("dir:") + dir : std::string("system:") + win;
    // The environment is read on every call, so a changed folder takes effect at the next one.
    if (s.listed && s.source == source) return &s.faces;
    FcConfig* cfg = own ? FcConfigCreate() : FcInitLoadConfigAndFonts();
    if (!cfg) {
      WinErrLog(kWinErrFontList, "WinFacesGet");
      return nullptr;
    }
    bool ok = true;
    if (own) {
      // The folder alone, with a cache folder of its own (a configuration
      // without one complains on the console).
      const std::string xml = "<fontconfig><dir>" + Escaped(dir) + "</dir><cachedir>" +
                              Escaped((std::filesystem::temp_directory_path() / "tarvo-fontconfig").string()) +
                              "</cachedir></fontconfig>";
      ok = FcConfigParseAndLoadFromMemory(cfg, reinterpret_cast<const FcChar8*>(xml.c_str()), FcFalse) == FcTrue &&
           FcConfigBuildFonts(cfg) == FcTrue;
    } else if (win[0]) {
      const std::string fonts = std::string(win) + "/Fonts";
      // Adds to the system fonts already loaded; a missing folder just leaves those.
      if (JkPathIsDir(fonts.c_str())) FcConfigAppFontAddDir(cfg, reinterpret_cast<const FcChar8*>(fonts.c_str()));
    }
    std::vector<WinFace> faces;
    if (ok) ok = List(cfg, &faces);
    FcConfigDestroy(cfg);
    if (!ok) {
      WinErrLog(kWinErrFontList, "WinFacesGet");
      return nullptr;
    }
    // The state changes only after a complete listing, so a failure keeps the earlier list and the
    // next call tries again. The vector returned is the same object each time, but its elements
    // are replaced here, so references to single faces do not outlive a change of source.
    s.faces = std::move(faces);
    s.source = source;
    s.listed = true;
    return &s.faces;
  } catch (...) {
    WinErrCaught("WinFacesGet");
    return nullptr;
  }
}

FT_Library WinFreeType() {
  State& s = St();
  // A failed start leaves lib null, so the next call tries again.
  if (!s.lib && FT_Init_FreeType(&s.lib) != 0) {
    s.lib = nullptr;
    WinErrLog(kWinErrFreeType, "WinFreeType");
  }
  return s.lib;
}

FT_Face WinFaceOpen(const WinFace& face) {
  try {
    State& s = St();
    const FaceKey key{face.file, face.index};
    auto it = s.open.find(key);
    // The same FT_Face is handed to each caller and stays owned by the state: callers must not
    // free it, and a size set on it is seen by the others.
    if (it != s.open.end()) return it->second;
    FT_Library lib = WinFreeType();
    if (!lib) return nullptr;
    FT_Face ft = nullptr;
    if (FT_New_Face(lib, face.file.c_str(), face.index, &ft) != 0 || !ft) {
      WinErrLog(kWinErrFaceFile, "WinFaceOpen", face.file.c_str());
      return nullptr;
    }
    s.open.emplace(key, ft);
    return ft;
  } catch (...) {
    WinErrCaught("WinFaceOpen");
    return nullptr;
  }
}
