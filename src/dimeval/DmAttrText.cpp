// The comma-separated text form of the dimension attribute record and the
// control-code conversion of early texts.
#include "dimeval/DmAttrText.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "core/JkStr.h"
#include "dimeval/DimenErr.h"

namespace {

constexpr size_t kField = 32;  // the converted text field

// The runs of the record that the text form writes: the first field and
// the number of fields; each run is contiguous in the record.
struct Run {
  size_t first;
  int count;
};
constexpr Run kIntRuns[] = {
    {offsetof(JsDimAttr, extLnColor), 10},  // the colours .. the text style word
    {offsetof(JsDimAttr, altUnit), 32},     // the alternate unit .. the balloon size type
    {offsetof(JsDimAttr, blnAux), 20},      // the balloon words .. the object flags
};
constexpr Run kRealRuns[] = {
    {offsetof(JsDimAttr, altFac), 16},      // the alternate factor .. terminator size 2
    {offsetof(JsDimAttr, cenMarkSize), 8},  // the centre-mark size .. the hatch angle
};
constexpr bool Ends(const Run& r, size_t last, size_t width) { return last == r.first + (r.count - 1) * width; }
static_assert(Ends(kIntRuns[0], offsetof(JsDimAttr, txtAux), 4) &&
                  Ends(kIntRuns[1], offsetof(JsDimAttr, blnSizeType), 4) &&
                  Ends(kIntRuns[2], offsetof(JsDimAttr, clFlags), 4) &&
                  Ends(kRealRuns[0], offsetof(JsDimAttr, trmSize2), 8) &&
                  Ends(kRealRuns[1], offsetof(JsDimAttr, dtmtHatAng), 8),
              "the runs of the text form are contiguous");

class Writer {
 public:
  Writer(char* buf, int size) : buf_(buf), size_(size) {}
  void Put(const char* t) {
    if (JkStrCat(buf_, t, size_) != 0) cut_ = true;
  }
  // A text field, never read past its n bytes.
  void Text(const char* field, size_t n) {
    char t[129];  // the widest text field and a terminator
    const size_t len = strnlen(field, n < sizeof t ? n : sizeof t - 1);
    std::memcpy(t, field, len);
    t[len] = '\0';
    Put(t);
    Put(",");
  }
  // A run of integers as "%d," or of reals as "%.4f,".
  template <class T>
  void Values(const JsDimAttr* a, const Run& r) {
    for (int i = 0; i < r.count; ++i) {
      T v{};
      std::memcpy(&v, reinterpret_cast<const char*>(a) + r.first + i * sizeof v, sizeof v);
      char t[64];
      if constexpr (std::is_same_v<T, double>)
        JkSprintf(t, sizeof t, "%.4f,", v);
      else
        JkSprintf(t, sizeof t, "%d,", v);
      Put(t);
    }
  }
  bool cut() const { return cut_; }

 private:
  char* buf_;
  int size_;
  bool cut_ = false;
};

}  // namespace

int dmAttrEncode(char* buf, int size, const JsDimAttr* a) {
  if (!buf || size < 1 || !a) return DimenErrLog(kDimenErrNullArg, "dmAttrEncode");
  Writer w(buf, size);
  w.Text(a->prefix, sizeof a->prefix);
  w.Text(a->suffix, sizeof a->suffix);
  w.Text(a->altSuffix, sizeof a->altSuffix);
  w.Text(a->tolPlus, sizeof a->tolPlus);
  w.Text(a->tolMinus, sizeof a->tolMinus);
  w.Text(a->angTolPlus, sizeof a->angTolPlus);
  w.Text(a->angTolMinus, sizeof a->angTolMinus);
  for (const Run& r : kIntRuns) w.Values<int32_t>(a, r);
  for (const Run& r : kRealRuns) w.Values<double>(a, r);
  return w.cut() ? 1 : 0;
}

int dmAttrStrConvert(char* text) {
  if (!text) return DimenErrLog(kDimenErrNullArg, "dmAttrStrConvert");
  const size_t prefixLen = std::strlen(kDmAttrCodePrefix);
  const size_t lastPrefix = kField - 1 - prefixLen;  // 26: the prefix and the terminator fit
  char out[kField];
  size_t o = 0;
  const size_t len = strnlen(text, kField);
  for (size_t i = 0; i < len && o < kField - 1; ++i) {
    if (text[i] != kDmAttrOldCode) {
      out[o++] = text[i];
    } else if (o <= lastPrefix) {
      std::memcpy(out + o, kDmAttrCodePrefix, prefixLen);
      o += prefixLen;
    } else {
      out[o++] = '*';
    }
  }
  out[o] = '\0';
  std::memcpy(text, out, o + 1);
  return 0;
}
