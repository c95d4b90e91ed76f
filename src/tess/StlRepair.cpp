// Repair of facet sets through the repair library's mesh: loading, the
// repair steps in their fixed order with their messages, and the copy back.
#include "tess/StlRepair.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>

#include "core/JkMem.h"
#include "core/JkStr.h"
#include "tess/StlMesh.h"
#include "tess/TessErr.h"
#include "tess/TessInit.h"

namespace {

// The mesh released on every exit.
struct MeshScope {
  // Value-initialised, so the destructor finds null pointers even when nothing was loaded.
  stl_file mesh{};
  ~MeshScope() {
    stl_clear_error(&mesh);  // the library releases nothing of a mesh in error
    stl_close(&mesh);
  }
};

// The library keeps its error as a flag in the mesh, so one query after a step also reports an
// error left by an earlier unchecked call.
int Failed(stl_file* mesh, const char* step) {
  if (!stl_get_error(mesh)) return 0;
  return TessErrLog(TESS_ERR_STL_REPAIR, step);
}

// Compares facets matched on all three edges with the facet count; an empty mesh (0 >= 0) counts
// as connected, so the removal and filling steps are skipped for it.
bool AllConnected(const stl_file* mesh) { return mesh->stats.connected_facets_3_edge >= mesh->stats.number_of_facets; }

// The statistics report of the repair library, which writes to a stream,
// passed on to the console output.
void PrintStats(stl_file* mesh) {
  char* text = nullptr;
  size_t size = 0;
  // Without a stream the report is dropped silently, since the repair does not depend on it.
  FILE* f = open_memstream(&text, &size);
  if (!f) return;
  char name[] = "facets";
  stl_stats_out(mesh, f, name);
  // Closing comes first: text is only sure to point at the finished, terminated buffer once the
  // stream is flushed or closed. The buffer is then ours to free.
  std::fclose(f);
  if (text) JkPrintf("%s", text);
  std::free(text);
}

// Needs max and min seeded from a real vertex beforehand; starting from zeros would pull the
// origin into the box.
void Widen(stl_file* mesh, const stl_vertex& v) {
  mesh->stats.max.x = std::max(mesh->stats.max.x, v.x);
  mesh->stats.max.y = std::max(mesh->stats.max.y, v.y);
  mesh->stats.max.z = std::max(mesh->stats.max.z, v.z);
  mesh->stats.min.x = std::min(mesh->stats.min.x, v.x);
  mesh->stats.min.y = std::min(mesh->stats.min.y, v.y);
  mesh->stats.min.z = std::min(mesh->stats.min.z, v.z);
}

}  // namespace

int STLOpenFromFacets(stl_file* mesh, int* count, JsStlFacet** facets) {
  // Overwrites the whole record without releasing anything, so the mesh must not own memory on
  // entry.
  std::memset(mesh, 0, sizeof *mesh);
  const int n = *count;
  mesh->stats.type = inmemory;
  mesh->stats.number_of_facets = n;
  mesh->stats.original_num_facets = n;
  mesh->stats.volume = -1.0f;
  // Half as much again leaves space for facets added by hole filling: 5 facets give room for 7,
  // and 0 gives 1, because calloc of zero bytes may return null and would look like a failure.
  const int room = std::max(1, n + n / 2);
  mesh->stats.facets_malloced = room;
  // The repair library frees and grows these with the C allocator.
  mesh->facet_start = static_cast<stl_facet*>(std::calloc(static_cast<size_t>(room), sizeof(stl_facet)));
  mesh->neighbors_start = static_cast<stl_neighbors*>(std::calloc(static_cast<size_t>(room), sizeof(stl_neighbors)));
  if (!mesh->facet_start || !mesh->neighbors_start) {
    // One of the two may have succeeded. Both are freed and nulled so that a later stl_close does
    // not free them again.
    std::free(mesh->facet_start);
    std::free(mesh->neighbors_start);
    mesh->facet_start = nullptr;
    mesh->neighbors_start = nullptr;
    mesh->stats.number_of_facets = 0;
    return TessErrLog(TESS_ERR_NO_MEMORY, "STLOpenFromFacets");
  }
  STLLoadFacets(mesh, 0, 1, count, facets);
  return 0;
}

// Source and mesh share the index i, so facet_start must already have room for *count facets. With
// firstFlag 0 the box continues from the one already in the statistics.
void STLLoadFacets(stl_file* mesh, int first, int firstFlag, int* count, JsStlFacet** facets) {
  const int n = *count;
  bool init = firstFlag != 0;
  for (int i = first; i < n; ++i) {
    const JsStlFacet& src = (*facets)[i];
    stl_facet& dst = mesh->facet_start[i];
    dst.normal = {static_cast<float>(src.n[0]), static_cast<float>(src.n[1]), static_cast<float>(src.n[2])};
    for (int k = 0; k < 3; ++k) {
      dst.vertex[k] = {static_cast<float>(src.v[k][0]), static_cast<float>(src.v[k][1]),
                       static_cast<float>(src.v[k][2])};
    }
    std::memset(dst.extra, 0, sizeof dst.extra);
    if (init) {
      mesh->stats.max = mesh->stats.min = dst.vertex[0];
      // A coordinate difference, not a length: (0,0,0) to (3,4,0) gives 4, not 5.
      const float dx = std::fabs(dst.vertex[0].x - dst.vertex[1].x);
      const float dy = std::fabs(dst.vertex[0].y - dst.vertex[1].y);
      const float dz = std::fabs(dst.vertex[0].z - dst.vertex[1].z);
      mesh->stats.shortest_edge = std::max({dx, dy, dz});
      init = false;
    }
    for (const stl_vertex& v : dst.vertex) Widen(mesh, v);
  }
  stl_stats& s = mesh->stats;
  s.size = {s.max.x - s.min.x, s.max.y - s.min.y, s.max.z - s.min.z};
  s.bounding_diameter = std::sqrt(s.size.x * s.size.x + s.size.y * s.size.y + s.size.z * s.size.z);
}

int STLFixBackwardsEdges(stl_file* mesh) {
  using Key = std::array<float, 9>;
  std::set<Key> seen;
  int kept = 0;
  for (int i = 0; i < mesh->stats.number_of_facets; ++i) {
    const stl_facet& f = mesh->facet_start[i];
    std::array<std::array<float, 3>, 3> v{};
    for (int k = 0; k < 3; ++k) v[k] = {f.vertex[k].x, f.vertex[k].y, f.vertex[k].z};
    // Sorting the vertices gives rotated and mirrored copies of a triangle the same key.
    // Coordinates must match exactly as floats, and the normal is not compared.
    std::sort(v.begin(), v.end());
    Key key{};
    for (int k = 0; k < 3; ++k) std::copy(v[k].begin(), v[k].end(), key.begin() + 3 * k);
    if (!seen.insert(key).second) continue;
    // kept never exceeds i, so compacting in place cannot overwrite a facet not yet read; the
    // earliest copy is the one that stays.
    mesh->facet_start[kept++] = f;
  }
  mesh->stats.facets_removed += mesh->stats.number_of_facets - kept;
  mesh->stats.number_of_facets = kept;
  // These counts describe the set before compaction and are cleared ahead of the recount.
  mesh->stats.connected_edges = 0;
  mesh->stats.connected_facets_1_edge = 0;
  mesh->stats.connected_facets_2_edge = 0;
  mesh->stats.connected_facets_3_edge = 0;
  mesh->stats.backwards_edges = 0;
  // Facets have moved, so the old neighbour records index the wrong places; matching must run
  // before the neighbours are verified.
  stl_check_facets_exact(mesh);
  stl_verify_neighbors(mesh);
  return Failed(mesh, "the duplicate facet correction");
}

// Works on a float copy in the mesh, so a failure at any step leaves the caller's count, capacity
// and array as they were. A null array is accepted only with a count of 0.
int STLRepairFacets(int* count, int* capacity, JsStlFacet** facets) {
  if (!count || !capacity || !facets || *count < 0 || (*count > 0 && !*facets)) {
    return TessErrLog(TESS_ERR_BAD_ARG, "STLRepairFacets");
  }
  // Quiet mode drops more than messages: the nearby check, the volume calculation and the report
  // are skipped too, so the same facets can come out differently.
  const bool quiet = JgApplStockLoad != 0;
  const auto say = [quiet](const char* text) {
    if (!quiet) JkPrintf("%s\n", text);
  };
  MeshScope scope;
  stl_file* mesh = &scope.mesh;
  if (int st = STLOpenFromFacets(mesh, count, facets)) return st;
  say("done reading facets");
  say("Checking exact...");
  stl_check_facets_exact(mesh);
  if (Failed(mesh, "the exact check")) return 1;
  stl_stats& s = mesh->stats;
  // The connected counts are cumulative: a facet with three matched edges is in all of them. With
  // 10 facets and counts 9, 7 and 4 for one, two and three edges, 3 facets have one bad edge, 2
  // have two and 1 has three.
  s.facets_w_1_bad_edge = s.connected_facets_2_edge - s.connected_facets_3_edge;
  s.facets_w_2_bad_edge = s.connected_facets_1_edge - s.connected_facets_2_edge;
  s.facets_w_3_bad_edge = s.number_of_facets - s.connected_facets_1_edge;
  if (!quiet) {
    if (!AllConnected(mesh)) {
      // One iteration at tolerance 0; each further one would grow it by the
      // bounding diameter / 1e7.
      const float tolerance = 0.0f;
      const int iterations = 1;
      for (int i = 1; i <= iterations; ++i) {
        // edges_fixed runs on across passes, so the difference is this pass's share.
        const int fixedBefore = s.edges_fixed;
        JkPrintf("Checking nearby. Tolerance= %f Iteration=%d of %d...\n", tolerance, i, iterations);
        stl_check_facets_nearby(mesh, tolerance);
        if (Failed(mesh, "the nearby check")) return 1;
        JkPrintf("  Fixed %d edges.\n", s.edges_fixed - fixedBefore);
      }
    } else {
      say("All facets connected.  No nearby check necessary.");
    }
  }
  if (!AllConnected(mesh)) {
    say("Removing unconnected facets...");
    stl_remove_unconnected_facets(mesh);
  } else {
    say("No unconnected need to be removed.");
  }
  // Asked again because the removal changes both the facets and their connection counts.
  if (!AllConnected(mesh)) {
    say("Filling holes...");
    stl_fill_holes(mesh);
#ifdef TARVO_ADMESH_FILL_KEEPS_HASH
    // With this macro set, the hash tables are released here after filling, and nulled so no
    // dangling pointer stays in the mesh.
    std::free(mesh->heads);
    std::free(mesh->tail);
    mesh->heads = nullptr;
    mesh->tail = nullptr;
#endif
    if (Failed(mesh, "the hole filling")) return 1;
  } else {
    say("No holes need to be filled.");
  }
  say("Checking normal directions...");
  // Directions go before values: this step may reverse a facet's vertex order, and the normal
  // values are computed from that order.
  stl_fix_normal_directions(mesh);
  say("Checking normal values...");
  stl_fix_normal_values(mesh);
  if (!quiet) {
    say("Calculating volume...");
    // Not only a statistic: the library reverses all facets when the volume comes out negative.
    stl_calculate_volume(mesh);
    say("Verifying neighbors...");
  }
  // Sets the backwards_edges count tested next, so it runs in quiet mode as well.
  stl_verify_neighbors(mesh);
  if (s.backwards_edges > 0 && AllConnected(mesh)) {
    say("Backwards Edges found.");
    say("Current Tesselation is Mobius.");
    say("Attempting to correct. Checking for duplicate triangles.");
    if (int st = STLFixBackwardsEdges(mesh)) {
      say("Mobuis Part could not be corrected.");
      return st;
    }
  }
  if (!quiet) PrintStats(mesh);
  // Copy back: the new array is had before the caller's is let go.
  const int n = s.number_of_facets;
  JsStlFacet* out = *facets;
  // The repaired set can be larger than the input. With capacity 12, 10 facets are written in
  // place, while 14 need a new array of exactly 14.
  if (*capacity < n) {
    out = nullptr;
    if (JkMemAlloc(sizeof(JsStlFacet) * static_cast<size_t>(n), &out) != 0) {
      return TessErrLog(TESS_ERR_NO_MEMORY, "STLRepairFacets");
    }
  }
  for (int i = 0; i < n; ++i) {
    const stl_facet& f = mesh->facet_start[i];
    for (int k = 0; k < 3; ++k) {
      // Coordinates return from float to double, so even an untouched facet may differ from its
      // input in the last digits.
      out[i].v[k][0] = f.vertex[k].x;
      out[i].v[k][1] = f.vertex[k].y;
      out[i].v[k][2] = f.vertex[k].z;
    }
    out[i].n[0] = f.normal.x;
    out[i].n[1] = f.normal.y;
    out[i].n[2] = f.normal.z;
  }
  if (out != *facets) {
    // Only now, with the new array filled, is the old one released; the caller owns the
    // replacement.
    JkMemFree(facets);
    *facets = out;
    *capacity = n;
  }
  *count = n;
  return 0;
}
