// Pipes as engineers name them: a nominal size and a schedule for the bore,
// a material for the wall's roughness. Tables of numbers in inches, looked
// up by name; a name the tables do not hold is refused with what they do.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kirnov {

// The bore of a pipe of a nominal size and schedule, inches.
struct PipeBore {
  double outside = 0;
  double wall = 0;
  double inside = 0;  // outside - 2 wall
};

// A look-up's answer: the value, or the refusal that says what the tables
// hold instead.
template <typename Value>
struct Lookup {
  std::optional<Value> value;
  std::string fault;
};

// A nominal pipe size written as "2", "1.5", "1-1/2" or "3/4", in inches;
// nothing for text that is not such a number.
std::optional<double> nominalSizeOf(std::string_view text);
// The size as the tables write it: "1-1/2".
std::string nominalSizeText(double nps);

// The bore of the nominal size and schedule ("40", "STD", "XS", "10S").
Lookup<PipeBore> pipeBore(double nps, std::string_view schedule);
// The schedules the tables list for a nominal size, in the tables' order.
std::vector<std::string> schedulesOf(double nps);
// The nominal sizes the tables list, smallest first.
std::vector<double> nominalSizes();

// A wall material by name and its absolute roughness, inches. A figure
// published as a range takes the range's geometric middle.
struct Material {
  const char* name;
  double roughness;  // in
  double least;      // the published range, in (least == most: one figure)
  double most;
  const char* source;
};

const std::vector<Material>& materials();
Lookup<Material> materialNamed(std::string_view name);

}  // namespace kirnov
