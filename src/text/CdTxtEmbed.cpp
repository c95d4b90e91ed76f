// Image items of text display lists turned into temporary image files.
#include "text/CdTxtEmbed.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "access/ActiveSlotScope.h"
#include "access/CdErr.h"
#include "access/CdNameText.h"
#include "access/CdTargSet.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "core/JkPath.h"
#include "disp/DispText.h"
#include "feature/CdEmbed.h"
#include "font/FontText.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"

using Halvern::Tarvo::Db::ActiveSlotScope;

namespace {

constexpr int kErrImageOpen = 708;
constexpr int kErrImageShort = 42;
constexpr int kPathMax = 512;
constexpr int kEmbedNameMax = 256;
constexpr int kEmbedNameShort = 32;

// The list as the walk reads it: total floats and bounded reads.
class Walk {
 public:
  Walk(const float* f, int total) : f_(f), total_(total) {}
  // The operand at i as a count (0 or more); false past the end or for a
  // count no list can hold.
  bool Count(long i, long* out) const {
    if (i < 0 || i >= total_) return false;
    const float v = f_[i];
    if (!std::isfinite(v) || v < 0 || v > static_cast<float>(total_) || v != std::floor(v)) return false;
    *out = static_cast<long>(v);
    return true;
  }
  // Operands after the code at pos; false when they cannot be read.
  bool Operands(long pos, int code, long* n) const {
    long a = 0, b = 0;
    switch (code) {
      case 1:
      case 10:
      case 15: *n = 2; return true;
      case 2:
      case 16: *n = 4; return true;
      case 3:
      case 7:
        if (!Count(pos + 1, &a)) return false;
        *n = 1 + 2 * a;
        return true;
      case 4: {
        if (!Count(pos + 1, &a)) return false;
        long sum = 0;
        for (long k = 0; k < a; ++k) {
          if (!Count(pos + 2 + k, &b)) return false;
          sum += b;
          if (sum > total_) return false;
        }
        *n = 1 + a + 2 * sum;
        return true;
      }
      case 5:
      case 8:
      case 12:
      case 20:
      case 22: *n = 3; return true;
      case 6:
      case 13: *n = 5; return true;
      case 9:
      case 11:
      case 14: *n = 1; return true;
      case 18: *n = 10; return true;
      case 21:
        if (!Count(pos + 2, &a)) return false;
        *n = 2 + 2 * a;
        return true;
      case kCdTxtOpImage:
        if (!Count(pos + 1, &a)) return false;
        *n = 1 + a + 4;
        return true;
      default: *n = 0; return true;
    }
  }

 private:
  const float* f_;
  int total_;
};

// The path of an embedded file "*name" (through the embedded-object store).
int EmbedPath(const std::string& text, char* path) {
  std::string name = text.substr(1, kEmbedNameMax);
  std::vector<char> buf(name.begin(), name.end());
  buf.push_back('\0');
  if (name.size() > kEmbedNameShort && CdNameShorten(buf.data(), kEmbedNameShort + 1) != 0) return 1;
  return CdEmbedTemp2(buf.data(), path, kPathMax) != 0 ? 1 : 0;
}

// The path of image object "|index" of the active bin, its file written
// unless the display already holds it. kNotImage: not an image object (the
// item stays).
constexpr int kNotImage = 2;
int ImagePath(const std::string& text, char* path) {
  errno = 0;
  char* end = nullptr;
  const long idx = std::strtol(text.c_str() + 1, &end, 10);
  if (end == text.c_str() + 1 || *end != '\0' || errno != 0 || idx < 1 || idx > 0x7FFFFFFF) return kNotImage;
  JsObjHandle h{static_cast<int>(idx), nullptr, 0};
  if (OmUpdHandle(&h) != 0 || !h.obj || h.obj->classId != kCdClsImage) return kNotImage;
  char name[300];
  std::snprintf(name, sizeof name, "thm%s-%ld.bmp", JgOm && JgOm->activeBin ? JgOm->activeBin->name : "", idx);
  const size_t folder = std::strlen(JgPathTemp);
  if (folder >= static_cast<size_t>(kPathMax)) return DbErrLog(kDbErrBadArg, "CdTxtEmbedImage: temporary folder");
  std::memcpy(path, JgPathTemp, folder + 1);
  if (JkPathCompose(path, kPathMax, name, 0) != 0) return 1;
  if (diImageFileExists(path)) {
    std::remove(path);
    return 0;
  }
  std::FILE* f = std::fopen(path, "wb");
  if (!f) {
    CdErrStr(kErrImageOpen, path);
    return 1;
  }
  const size_t want = h.obj->size > 1 ? static_cast<size_t>(h.obj->size - 1) : 0;
  const size_t wrote = want ? std::fwrite(h.obj->record, 1, want, f) : 0;
  if (std::fclose(f) != 0 || wrote < want) CdErrStr(kErrImageShort, path);
  return 0;
}

// The list with the characters of the item at pos (n of them) replaced by
// path and its 0; *list and *total follow.
int Replace(float** list, int* total, long pos, long n, const char* path) {
  const long m = static_cast<long>(std::strlen(path)) + 1;
  const long newTotal = *total - n + m;
  float* out = nullptr;
  if (JkMemAlloc(static_cast<size_t>(newTotal) * sizeof(float), &out) != 0 || !out) return 1;
  const float* in = *list;
  std::memcpy(out, in, static_cast<size_t>(pos + 1) * sizeof(float));
  out[pos + 1] = static_cast<float>(m);
  for (long k = 0; k < m; ++k) out[pos + 2 + k] = static_cast<float>(static_cast<unsigned char>(path[k]));
  std::memcpy(out + pos + 2 + m, in + pos + 2 + n, static_cast<size_t>(*total - (pos + 2 + n)) * sizeof(float));
  out[0] = static_cast<float>(newTotal - 1);
  JkMemFree(list);
  *list = out;
  *total = static_cast<int>(newTotal);
  return 0;
}

int EmbedAll(float** list) {
  int total = 0;
  if (int st = diInqCopSize(*list, &total)) return st;
  if (total < kFnListHeader) return DbErrLog(kDbErrBadArg, "CdTxtEmbedImage: list shorter than its header");
  long items = 0;
  if (!Walk(*list, total).Count(1, &items)) return DbErrLog(kDbErrBadArg, "CdTxtEmbedImage: item count");
  long pos = kFnListHeader;
  for (long it = 0; it < items; ++it) {
    const Walk w(*list, total);
    if (pos >= total) return DbErrLog(kDbErrBadArg, "CdTxtEmbedImage: item past the list");
    const float codeF = (*list)[pos];
    const int code = std::isfinite(codeF) && std::fabs(codeF) < 1e6f ? static_cast<int>(codeF) : -1;
    long n = 0;
    if (!w.Operands(pos, code, &n) || pos + 1 + n > total)
      return DbErrLog(kDbErrBadArg, "CdTxtEmbedImage: item past the list");
    if (code == kCdTxtOpImage) {
      long len = 0;
      w.Count(pos + 1, &len);
      if (len > kCdTxtImageTextMax) return DbErrLog(kDbErrBadArg, "CdTxtEmbedImage: image text too long");
      std::string text;
      for (long k = 0; k < len; ++k) {
        const float c = (*list)[pos + 2 + k];
        if (c == 0.0f) break;
        text.push_back(static_cast<char>(static_cast<int>(c) & 0xFF));
      }
      if (!text.empty() && (text[0] == '*' || text[0] == '|')) {
        char path[kPathMax] = "";
        const int st = text[0] == '*' ? EmbedPath(text, path) : ImagePath(text, path);
        if (st == 1) return 1;
        if (st == 0) {
          if (Replace(list, &total, pos, len, path) != 0) return 1;
          n = 1 + static_cast<long>(std::strlen(path)) + 1 + 4;
        }
      }
    }
    pos += 1 + n;
  }
  return 0;
}

}  // namespace

int CdTxtEmbedImage(float** list) {
  try {
    if (!list) return DbErrLog(kDbErrNullArg, "CdTxtEmbedImage");
    if (!*list) return 0;
    if (!JgOm) return DbErrLog(kDbErrNullArg, "CdTxtEmbedImage: no document");
    ActiveSlotScope slot(JgOm->activeSlot);
    if (CdTargBin() != 0) return 1;
    return EmbedAll(list);
  } catch (...) {
    return DbErrCaught("CdTxtEmbedImage");
  }
}
