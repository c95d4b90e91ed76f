// The SVG writer of the drawing example: the sheet drawn through the
// library's display passes into the display layer's draw log, then each
// entry of the log that draws (polylines, lines, circles, arcs, texts,
// filled polygons) written as SVG, through the matrix and in the colour and
// line attributes in force when it was drawn. Sheet millimetres, y up on
// the sheet and down in the picture.
#include "DrawLogSvg.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/JkMsg.h"
#include "curve/CdCop2.h"
#include "access/CdTarg.h"
#include "display/CdDispState.h"
#include "display/CdDraw.h"
#include "gl/GlRec.h"
#include "om/OmGlobals.h"

namespace {

double gPageH = 210.0;          // the page's height: y goes down in the picture
constexpr int kNotDrawn = 255;  // the line type that draws nothing

struct Pt {
  double x, y;
};

// A point of an entry through the matrix in force, in picture coordinates.
Pt Map(const GlRecState& s, const double* p, int dim) {
  const double x = p[0], y = p[1], z = dim > 2 ? p[2] : 0.0;
  const JsMat3& m = s.matrix;
  double X = x, Y = y;
  if (!m.ident) {
    X = m.m[0][0] * x + m.m[0][1] * y + m.m[0][2] * z + m.m[0][3];
    Y = m.m[1][0] * x + m.m[1][1] * y + m.m[1][2] * z + m.m[1][3];
  }
  return {X, gPageH - Y};
}

// The scale the matrix in force gives lengths (radii, text heights).
double Scale(const GlRecState& s) {
  if (s.matrix.ident) return 1.0;
  return std::hypot(s.matrix.m[0][0], s.matrix.m[1][0]);
}

std::string Colour(const GlRecState& s) {
  // White on the screen's dark ground is black on paper.
  if (s.rgb[0] > 200 && s.rgb[1] > 200 && s.rgb[2] > 200) return "#000000";
  char c[8];
  std::snprintf(c, sizeof c, "#%02x%02x%02x", s.rgb[0], s.rgb[1], s.rgb[2]);
  return c;
}

std::string Stroke(const GlRecState& s) {
  std::string a = "fill=\"none\" stroke=\"" + Colour(s) + "\" stroke-width=\"" +
                  std::to_string(s.lineWidth > 1 ? 0.5 : 0.25) + "\"";
  if (s.lineStyle != 0) a += " stroke-dasharray=\"2,1\"";  // hidden, centre and other broken lines
  return a;
}

std::string Escape(const char* text) {
  std::string out;
  for (const char* c = text; *c; ++c) switch (*c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += *c;
    }
  return out;
}

// A 2D picture stream (the floats of a "diDrawCop2" entry: its command
// count, then per command its kind and operands) as SVG: lines,
// polylines, circles, arcs and filled areas, through the transforms the
// stream pushes and the matrix in force.
std::string Cop2(const GlRecEntry& e, int* counted) {
  const int n = e.nInts >= 7 ? e.ints[6] : 0;
  if (e.dim != 2 || e.nPoints * 2 < n || n < 1) return "";
  std::vector<float> f(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) f[static_cast<size_t>(k)] = static_cast<float>(e.points[k]);
  GlRecState s = e.state;
  // The pen the stream is drawn with: colour, line type, width.
  for (int c = 0; c < 3; ++c) s.rgb[c] = static_cast<uint8_t>(e.ints[1 + c]);
  s.lineStyle = static_cast<uint8_t>(e.ints[4]);
  s.lineWidth = static_cast<uint8_t>(e.ints[5]);
  std::vector<JsMat3> pushed;
  std::string out;
  char buf[160];
  auto at = [&](double x, double y) {
    const double p[2] = {x, y};
    return Map(s, p, 2);
  };
  auto line = [&](const float* p, int count) {
    std::string pts;
    for (int i = 0; i < count; ++i) {
      const Pt q = at(p[2 * i], p[2 * i + 1]);
      std::snprintf(buf, sizeof buf, "%s%.3f,%.3f", i ? " " : "", q.x, q.y);
      pts += buf;
    }
    ++*counted;
    out += "<polyline points=\"" + pts + "\" " + Stroke(s) + "/>\n";
  };
  const int commands = static_cast<int>(f[0]);
  int k = 1;
  for (int c = 0; c < commands && k < n; ++c) {
    const int kind = static_cast<int>(f[static_cast<size_t>(k)]);
    const float* o = f.data() + k + 1;
    const int left = n - k - 1;
    const int len = CdCop2CmdLen(kind, o, left);
    if (len < 0 || len > left) break;
    switch (kind) {
      case kCop2Line: line(o, 2); break;
      case kCop2Pline:
        if (o[0] >= 2 && 1 + 2 * static_cast<int>(o[0]) <= len) line(o + 1, static_cast<int>(o[0]));
        break;
      case kCop2PlineSet: {
        int j = 1;
        for (int m = 0; m < static_cast<int>(o[0]) && j < len; ++m) {
          const int pts = static_cast<int>(o[j]);
          if (pts >= 2 && j + 1 + 2 * pts <= len) line(o + j + 1, pts);
          j += 1 + 2 * pts;
        }
        break;
      }
      case kCop2Circle:
      case kCop2Circle20:
      case kCop2Circle22: {
        const Pt q = at(o[0], o[1]);
        std::snprintf(buf, sizeof buf, "<circle cx=\"%.3f\" cy=\"%.3f\" r=\"%.3f\" ", q.x, q.y, o[2] * Scale(s));
        out += buf + Stroke(s) + "/>\n";
        ++*counted;
        break;
      }
      case kCop2Arc: {
        const double r = o[2], a0 = o[3], a1 = o[4];
        const Pt p0 = at(o[0] + r * std::cos(a0), o[1] + r * std::sin(a0));
        const Pt p1 = at(o[0] + r * std::cos(a1), o[1] + r * std::sin(a1));
        const double sweep = std::fmod(a1 - a0 + 4 * M_PI, 2 * M_PI);
        std::snprintf(buf, sizeof buf, "<path d=\"M %.3f %.3f A %.3f %.3f 0 %d 0 %.3f %.3f\" ", p0.x, p0.y,
                      r * Scale(s), r * Scale(s), sweep > M_PI ? 1 : 0, p1.x, p1.y);
        out += buf + Stroke(s) + "/>\n";
        ++*counted;
        break;
      }
      case kCop2Area: {
        // Triangles (mode 4), a strip (5) or a fan (6) of n points.
        const int m = static_cast<int>(o[0]), count = static_cast<int>(o[1]);
        if (2 + 2 * count > len || count < 3) break;
        const float* p = o + 2;
        auto tri = [&](int a, int b, int c2) {
          std::string pts;
          for (int i : {a, b, c2}) {
            const Pt q = at(p[2 * i], p[2 * i + 1]);
            std::snprintf(buf, sizeof buf, "%.3f,%.3f ", q.x, q.y);
            pts += buf;
          }
          out += "<polygon points=\"" + pts + "\" fill=\"" + Colour(s) + "\" stroke=\"" + Colour(s) +
                 "\" stroke-width=\"0.05\"/>\n";
        };
        for (int i = 0; i + 2 < count; i += m == 4 ? 3 : 1) {
          if (m == 6)
            tri(0, i + 1, i + 2);
          else
            tri(i, i + 1, i + 2);
        }
        ++*counted;
        break;
      }
      case kCop2Push: {
        // mode, angle, x, y: the picture turned by the angle about (x, y)
        // and moved there.
        pushed.push_back(s.matrix);
        const double a = o[1], x = o[2], y = o[3], ca = std::cos(a), sa = std::sin(a);
        JsMat3 m{};
        m.m[0][0] = ca;
        m.m[0][1] = -sa;
        m.m[1][0] = sa;
        m.m[1][1] = ca;
        m.m[2][2] = 1;
        m.m[0][3] = x;
        m.m[1][3] = y;
        const JsMat3& b = s.matrix;
        JsMat3 r{};
        if (b.ident) {
          r = m;
        } else {
          for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 4; ++j) {
              double v = j == 3 ? b.m[i][3] : 0.0;
              for (int q = 0; q < 3; ++q) v += b.m[i][q] * m.m[q][j];
              r.m[i][j] = v;
            }
        }
        s.matrix = r;
        break;
      }
      case kCop2Pop:
        if (!pushed.empty()) {
          s.matrix = pushed.back();
          pushed.pop_back();
        }
        break;
      default: break;  // pens, values, extents, layers, images: nothing to draw
    }
    k += 1 + len;
  }
  return out;
}

// An entry's points in picture coordinates, as an SVG points list.
std::string Points(const GlRecEntry& e) {
  std::string pts;
  char buf[64];
  for (int i = 0; i < e.nPoints; ++i) {
    const Pt p = Map(e.state, e.points + i * e.dim, e.dim);
    std::snprintf(buf, sizeof buf, "%s%.3f,%.3f", i ? " " : "", p.x, p.y);
    pts += buf;
  }
  return pts;
}

// The placed values of the display layer's circle and arc buffers by kind
// and name ("diVBOCircle_" + name): centre x, y, z, radius, start, end.
std::map<std::string, std::vector<double>>& Buffers() {
  static std::map<std::string, std::vector<double>> buffers;
  return buffers;
}

// The SVG of one entry; empty when it draws nothing the picture shows.
std::string Element(const GlRecEntry& e, int* counted) {
  const std::string call0 = e.call;
  if ((call0 == "diVBOCircle_Create" || call0 == "diVBOArc_Create") && e.text && e.status == 0) {
    Buffers()[call0.substr(0, call0.size() - 6) + e.text].assign(e.reals, e.reals + e.nReals);
    return "";
  }
  const std::string call = e.call;
  const GlRecState& s = e.state;
  char buf[256];
  // A drawing entry answers whether it was hit (never outside a pick); a
  // buffer's draw answers 1 when it drew.
  const bool bufferDraw = call == "diVBOCircle_Draw" || call == "diVBOArc_Draw";
  if (s.pickPass || (e.status != 0 && !bufferDraw) || s.lineStyle == kNotDrawn) return "";
  if ((call == "entry.polyline" || call == "entry.polyline2" || call == "entry.line" || call == "diDrawLine") &&
      e.nPoints >= 2) {
    ++*counted;
    return "<polyline points=\"" + Points(e) + "\" " + Stroke(s) + "/>";
  }
  if (call == "entry.circle" && e.nPoints == 1 && e.nReals >= 1) {
    const Pt c = Map(s, e.points, e.dim);
    std::snprintf(buf, sizeof buf, "<circle cx=\"%.3f\" cy=\"%.3f\" r=\"%.3f\" ", c.x, c.y, e.reals[0] * Scale(s));
    ++*counted;
    return buf + Stroke(s) + "/>";
  }
  if (call == "entry.arc" && e.nPoints == 1 && e.nReals >= 3) {
    const double r = e.reals[0] * Scale(s), a0 = e.reals[1], a1 = e.reals[2];
    const Pt c = Map(s, e.points, e.dim);
    const double sweep = std::fmod(a1 - a0 + 4 * M_PI, 2 * M_PI);
    std::snprintf(buf, sizeof buf, "<path d=\"M %.3f %.3f A %.3f %.3f 0 %d 0 %.3f %.3f\" ", c.x + r * std::cos(a0),
                  c.y - r * std::sin(a0), r, r, sweep > M_PI ? 1 : 0, c.x + r * std::cos(a1), c.y - r * std::sin(a1));
    ++*counted;
    return buf + Stroke(s) + "/>";
  }
  if ((call == "entry.text" || call == "entry.sysText") && e.nPoints == 1 && e.text && *e.text) {
    const Pt p = Map(s, e.points, e.dim);
    std::snprintf(buf, sizeof buf,
                  "<text x=\"%.3f\" y=\"%.3f\" font-family=\"DejaVu Sans\" font-size=\"%.2f\" fill=\"%s\">", p.x, p.y,
                  3.5 * Scale(s), Colour(s).c_str());
    ++*counted;
    return buf + Escape(e.text) + "</text>";
  }
  if ((call == "diVBOCircle_Draw" || call == "diVBOArc_Draw") && e.text) {
    const auto it = Buffers().find(call.substr(0, call.size() - 4) + e.text);
    if (it == Buffers().end() || it->second.size() < 4) return "";
    const std::vector<double>& v = it->second;
    GlRecEntry c = e;
    c.call = v.size() >= 6 ? "entry.arc" : "entry.circle";
    c.status = 0;
    c.dim = 3;
    c.nPoints = 1;
    c.points = v.data();
    c.nReals = static_cast<int>(v.size()) - 3;
    for (int k = 0; k < c.nReals && k < 8; ++k) c.reals[k] = v[3 + static_cast<size_t>(k)];
    return Element(c, counted);
  }
  if (call == "diDrawCop2") return Cop2(e, counted);
  if (call == "entry.polygon" && e.nPoints >= 3) {
    ++*counted;
    return "<polygon points=\"" + Points(e) + "\" fill=\"" + Colour(s) + "\" stroke=\"none\"/>";
  }
  return "";
}

}  // namespace

int DrawSheetSvg(JsObjHandle* sheet, double width, double height, const char* path) {
  gPageH = height;
  // The sheet is what is rendered: dimensions and texts draw while the
  // target's path is the rendered one.
  const JsPickPath renderedBefore = JgCdCompRenderPpath;
  JgCdCompRenderPpath.count = JgTargObj ? JgTargObj->pathCount : 0;
  for (int i = 0; i < JgCdCompRenderPpath.count; ++i) JgCdCompRenderPpath.ent[i] = JgTargObj->path[i];
  // No window is open to cull small or outlying pictures against: the
  // whole sheet is drawn.
  const int autoHide = JgAutoHide;
  JgAutoHide = 0;
  GlRecClear();
  JkErrCntReset();
  const int rc = CdDraw(sheet);
  JgAutoHide = autoHide;
  JgCdCompRenderPpath = renderedBefore;
  if (rc != 0) {
    JkErrLogEntry why{};
    std::fprintf(stderr, "drawing: the sheet's display failed (status %d)%s%s\n", rc,
                 JkErrCnt() > 0 && JkErrLast(&why) == 0 ? ": " : "", JkErrCnt() > 0 ? why.text : "");
    return 1;
  }
  std::map<std::string, int> calls;
  std::vector<std::string> body;
  int drawn = 0;
  for (int i = 0; i < GlRecCount(); ++i) {
    GlRecEntry e{};
    if (GlRecGet(i, &e) != 0) continue;
    ++calls[e.call];
    if (std::string el = Element(e, &drawn); !el.empty()) body.push_back(el);
  }
  std::FILE* f = std::fopen(path, "w");
  if (!f) {
    std::fprintf(stderr, "drawing: %s cannot be written\n", path);
    return 1;
  }
  std::fprintf(f,
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%gmm\" height=\"%gmm\" viewBox=\"0 0 %g %g\">\n"
               "<rect x=\"0\" y=\"0\" width=\"%g\" height=\"%g\" fill=\"#ffffff\"/>\n",
               width, height, width, height, width, height);
  for (const std::string& el : body) std::fprintf(f, "%s\n", el.c_str());
  std::fprintf(f, "</svg>\n");
  const bool ok = std::fclose(f) == 0;
  std::printf("drew the sheet: %d log entries, %d drawn into %s (", GlRecCount(), drawn, path);
  bool first = true;
  for (const auto& [name, n] : calls) {
    std::printf("%s%s %d", first ? "" : ", ", name.c_str(), n);
    first = false;
  }
  std::printf(")\n");
  return ok ? 0 : 1;
}
