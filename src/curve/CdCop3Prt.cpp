// The dump of the Cop3 object (message 1): its items line by line, stopped
// after a fixed number of counted lines.
#include "curve/CdCop3Msg.h"

#include <cstdarg>
#include <cstdio>

#include "curve/CdCop3MsgInt.h"
#include "om/OmGlobals.h"
#include "om/OmMsg.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db::Cop3MsgInt;

namespace {

constexpr int kMsgClassName = 150;

// Dump lines through the dump context, counted until the limit.
class Printer {
 public:
  explicit Printer(JsObjMsg* msg) : msg_(msg) {}
  void Line(const char* fmt, ...) __attribute__((format(printf, 2, 3))) {
    char text[512];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(text, sizeof text, fmt, ap);
    va_end(ap);
    CdPrtLine(msg_, text);
  }
  // Counts k lines; true once past the limit (the three dots written).
  bool Count(int k) {
    count_ += k;
    if (count_ <= kCdCop3PrtMaxLines) return false;
    for (int i = 0; i < 3; ++i) CdPrtLine(msg_, "     .\n");
    stopped_ = true;
    return true;
  }
  bool Stopped() const { return stopped_; }

 private:
  JsObjMsg* msg_;
  int count_ = 0;
  bool stopped_ = false;
};

int Prt(JsObjHandle* h, JsObjMsg* msg) {
  int n = 0;
  const float* s = Values(h, &n);
  CdPrtHeader(msg, Label(kMsgClassName), n >= 1 ? Ival(s[0]) : 0);
  Printer p(msg);
  auto points = [&](const float* v, int k) {
    for (int i = 0; i < k; ++i) {
      p.Line("   (%g,%g,%g)\n", v[3 * i], v[3 * i + 1], v[3 * i + 2]);
      if (p.Count(1)) return true;
    }
    return false;
  };
  Walk(s, n, [&](const Item& it) {
    const float* v = it.v;
    switch (it.kind) {
      case kCop3Line:
        p.Line("   [%s]\n", Label(142));
        for (int i = 0; i < 2; ++i) p.Line("   (%g,%g,%g)\n", v[3 * i], v[3 * i + 1], v[3 * i + 2]);
        return p.Count(2) ? 1 : 0;
      case kCop3Pline:
      case kCop3PntSet:
      case kCop3MrkPntSet: {
        const int k = Ival(v[0]);
        p.Line("   [%s]\n", Label(it.kind == kCop3Pline ? 145 : 110));
        p.Line("   %s=%d\n", Label(432), k);
        return points(v + (it.kind == kCop3MrkPntSet ? 10 : 7), k) ? 1 : 0;
      }
      case kCop3Circle:
      case kCop3Circle2:
        p.Line("   [%s]\n", Label(147));
        p.Line("   %s=%g\n", Label(60), v[12]);
        return p.Count(2) ? 1 : 0;
      case kCop3Arc:
        p.Line("   [%s]\n", Label(148));
        p.Line("   %s=%g\n", Label(60), v[12]);
        p.Line("   %s=%g, %s=%g\n", Label(76), v[13], Label(77), v[14]);
        return p.Count(3) ? 1 : 0;
      case kCop3Curve: {
        const int a = Ival(v[1]), b = Ival(v[2]);
        p.Line("   [%s]\n", Label(1090));
        p.Line("   %s=%g\n", Label(39), v[0]);
        p.Line("   %s=%d\n", Label(440), a);
        p.Line("   %s=%d\n", Label(432), b);
        if (p.Count(4)) return 1;
        for (int i = 0; i < 4 * a + 4 * b; ++i) {
          p.Line("   %g\n", v[10 + i]);
          if (p.Count(1)) return 1;
        }
        return 0;
      }
      case kCop3ClrPntSet: {
        const int k = Ival(v[0]);
        p.Line("   [%s]\n", Label(110));
        p.Line("   %s=%d\n", Label(432), k);
        p.Line("   %s\n", Label(1259));
        const float* pts = v + 9;
        const float* col = pts + 3 * k;
        for (int i = 0; i < k; ++i) {
          p.Line("   (%g,%g,%g) (%d,%d,%d)\n", pts[3 * i], pts[3 * i + 1], pts[3 * i + 2], Ival(col[3 * i]),
                 Ival(col[3 * i + 1]), Ival(col[3 * i + 2]));
          if (p.Count(1)) return 1;
        }
        return 0;
      }
      default: return 0;
    }
  });
  CdPrtNewLine(msg);
  return OmDocObjMsgInh2(JgOm, h->obj->bin, h, msg);
}

}  // namespace

int CdCop3Prt(JsObjHandle* h, JsObjMsg* msg) { return Guarded<Prt>(h, msg); }
