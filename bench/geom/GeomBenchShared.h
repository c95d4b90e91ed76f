#pragma once
// What the geometry benchmark's files share: the seeded generator of their
// data, the timer of one run, and the arc-length tables of --table.
#include <chrono>
#include <functional>

namespace geombench {

// A small generator of its own (splitmix64), so that runs compare.
struct Rng {
  unsigned long long s;
  double uni() {
    unsigned long long z = (s += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return static_cast<double>((z ^ (z >> 31)) >> 11) * 0x1.0p-53;
  }
};

// The seconds one run of f takes.
inline double Seconds(const std::function<void()>& f) {
  auto a = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
}

// The arc-length tables --table prints after the evaluation cases.
void ArcLengthTable();
void FarArcLengthTable();
void HostileLengthTable();

}  // namespace geombench
