#pragma once

#include "shell/popups/picker.hpp"

// Culverts, bridges, guardrails and signs name their place on the road alike. The sibling programs' work
// records (rm3det, rm3time, rm3head, project and zlog) each have names of their own for it.
namespace shell {

/// One piece of a location, under its two names.
struct LocationField {
    std::string ofStructure;
    std::string ofWorkRecord;
};

/// A sign stands at a point, and so has no to-location.
enum class Extent { Stretch, Point };

/// Route, road name, log point, road section, from- and to-location and township, as `table` names them.
std::vector<LocationField> locationFields(std::string_view table, Extent extent = Extent::Stretch);

/// The companion of a work record's field, such as "rm3det.guard_no": the chosen structure's location, of
/// which a blank or a zero never erases what the record holds, and then `further`.
Companion withLocation(const std::string& target, const Copies& further = {},
                       Extent extent = Extent::Stretch);

} // namespace shell
