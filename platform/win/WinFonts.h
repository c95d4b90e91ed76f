#pragma once
// Internal: the installed faces as fontconfig lists them, and the FreeType
// faces the logical fonts draw with.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

// One installed face.
struct WinFace {
  std::string family;  // the face name
  std::string style;   // its style name
  int weight = 400;    // 400 regular ... 700 bold
  bool italic = false;
  bool trueType = false;  // a TrueType or OpenType outline
  std::string file;       // where it is
  int index = 0;          // the face's index in the file
};

// The installed faces, ordered by family (bytewise), then weight and slant:
// those of the folder $TARVO_FONT_DIR alone when it is set, else fontconfig's
// configured fonts and those of "<Windows>/Fonts". Read again when the
// variable changes. Null (logged) when they cannot be listed.
const std::vector<WinFace>* WinFacesGet();
// The FreeType face of an installed face, opened once and kept; null
// (logged) when it cannot be opened.
FT_Face WinFaceOpen(const WinFace& face);
// The process's FreeType library, started on first use; null (logged) when
// it cannot be.
FT_Library WinFreeType();
