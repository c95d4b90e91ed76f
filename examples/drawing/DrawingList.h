#pragma once
// What a bin holds of drawings, read back through the library's exported
// operations: its sheets with their drawings, each view with its kind,
// scale and what it shows, each dimension with its value as printed, the
// notes and the tables with their cells. Shared by the drawing example,
// which compares it with what it made, and the document viewer.
#include <string>
#include <vector>

#include "om/OmTypes.h"

struct DrawingList {
  struct Sheet {
    int idx;
    std::string name;
    int drawings;       // drawings in its folder
    int activeDrawing;  // -1 none
  };
  struct Drawing {
    int idx;
    std::string name;
    std::string size;  // the paper size's name
    double scale;
    double paper[4];                          // the paper box: x min, x max, y min, y max
    int views, dims, texts, tables, hatches;  // its content groups' members
  };
  struct View {
    int idx;
    std::string name;  // its first name
    int type;          // view type
    std::string kind;  // the type's name
    double scale;
    double origin[2];     // on the sheet
    int visible, hidden;  // curves of its visible and hidden-line lists
  };
  struct Dim {
    int idx;
    int type;
    double value;
    std::string text;  // the value as printed: prefix and value at its precision
  };
  struct Note {
    int idx;
    std::string text;
  };
  struct Table {
    int idx;
    std::string name;
    int rows, cols;
    std::vector<std::string> cells;  // row-major
  };
  std::vector<Sheet> sheets;
  std::vector<Drawing> drawings;
  std::vector<View> views;
  std::vector<Dim> dims;
  std::vector<Note> notes;
  std::vector<Table> tables;
};

// The drawings of the active bin. 0; 1 when the bin cannot be walked or
// an object of a drawing cannot be read (what was read stays in *out).
int ListDrawings(DrawingList* out);
// The list printed, one line an object: sheets indented by four, what
// they hold by six.
void PrintDrawings(const DrawingList& list);
