// The material shaders' uniforms for 1,000 faces, each switched on for its
// own input data, round the procedural shaders, with the file searches the
// image paths cost: the shipped images (the chrome default, the two normal
// maps, the thread image) are each found once for the process, and a
// texture map whose stored image exists is not searched for at all.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "annot/CdNum.h"
#include "core/JkGlobals.h"
#include "core/JkPath.h"
#include "disp/DispShader.h"
#include "dispdata/CdMatlShdr.h"
#include "drawtable/CdTMap.h"
#include "feature/CdEmbed.h"
#include "gl/GlRec.h"
#include "input/InData.h"
#include "input/JkInp.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmIdxList.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFaces = 1000;
// The images found through a search: the chrome default, the brushed and
// cast normal maps and the thread image.
constexpr int kSearchedImages = 4;

// A face's material: the shader and the command of its input data.
struct Kind {
  const char* shader;
  const char* command;
};
const Kind kKinds[] = {
    {"Checker", "CdSdCheck"},   {"Chrome", "CdSdChrome"},      {"Granite", "CdSdGranite"}, {"Marble", "CdSdMarble"},
    {"Metal", "CdSdMetal"},     {"MetalBrushed", "CdSdMetal"}, {"MetalCast", "CdSdMetal"}, {"MetalMatte", "CdSdMetal"},
    {"Plastic", "CdSdPlastic"}, {"Texture", "CdTMap"},         {"Threads", "CdThrdAdd"},   {"Wood", "CdSdWood"},
};

void Image(const fs::path& p) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << "P6 4 4\n255\n";
}

// A document of 1,000 materials' input data, the shipped images in a folder
// of the run's own (the current folder while the run lasts) and on the
// search path, the temporary folder there too.
struct Scene {
  JsObjDoc* doc = nullptr;
  std::string root;
  fs::path cwd;
  std::vector<int> data;
  std::vector<const char*> shader;
  Scene() {
    char pattern[] = "/tmp/matl-bench-XXXXXX";
    root = mkdtemp(pattern) ? pattern : "";
    cwd = fs::current_path();
    fs::current_path(root);
    std::snprintf(JgPathTemp, sizeof JgPathTemp, "%s/temp", root.c_str());
    fs::create_directories(JgPathTemp);
    for (const char* f : {"default.jpg", "brushed_NRM.png", "cast_NRM.png"})
      Image(fs::path(root) / "shaders/textures" / f);
    Image(fs::path(root) / "supp" / kCdTMapThreadImage);
    Image(fs::path(root) / "maps/wood.png");
    JkPathSet(root.c_str());
    OmInit();
    OmDocNew(nullptr, &doc);
    JgOm = doc;
    CdNumClassSetup();
    CdEmbedClassSetup();
    CdMatlRegister();
    const std::string wood = root + "/maps/wood.png";
    for (int i = 0; i < kFaces; ++i) {
      const Kind& k = kKinds[i % (sizeof kKinds / sizeof kKinds[0])];
      int d = -1;
      InDataCreate(k.command, 1, 40, &d);
      if (std::string(k.shader) == "Texture") JkLogStr(d, 2, wood.c_str());
      data.push_back(d);
      shader.push_back(k.shader);
    }
  }
  ~Scene() {
    JgOm = nullptr;
    OmDocFree(&doc);
    fs::current_path(cwd);
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

// One scene for the process: the images found are kept for the process
// too, so every run must see the same folders.
Scene& TheScene() {
  static Scene s;
  return s;
}

void BM_UpdateUniforms(benchmark::State& state) {
  Scene& scene = TheScene();
  static const long long before = JkPathSearchCount();
  for (auto _ : state) {
    for (int i = 0; i < kFaces; ++i) {
      diShdrMaterialOn(scene.data[static_cast<size_t>(i)], scene.shader[static_cast<size_t>(i)]);
      diShaderOff();
    }
    GlRecClear();
  }
  state.SetItemsProcessed(state.iterations() * kFaces);
  // Searches since the first run began, over every run; the goal: no more
  // than the images searched.
  state.counters["pathSearches"] = static_cast<double>(JkPathSearchCount() - before);
  state.counters["searchedImages"] = kSearchedImages;
  state.counters["faces"] = kFaces;
}
BENCHMARK(BM_UpdateUniforms)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
