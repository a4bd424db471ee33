#pragma once

#include "platform/forms/boxes.hpp"
#include "platform/forms/prompts.hpp"

namespace roads {

/// The boxes of a road section, as the road form and the road editor both show them: every field but the
/// points and their addresses. The two differ only in the Class box.
forms::Items roadSectionBoxes(forms::Prompts& prompts, const forms::Box& classBox);

/// The box of a field of the current road.
forms::Box roadBox(const std::string& field);

} // namespace roads
