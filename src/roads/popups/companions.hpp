#pragma once

#include "shell/popups/copies.hpp"

// What a chosen road section brings along into each of the family's tables. A set includes the field that
// was picked for, which gets the key once more.
namespace roads::companions {

shell::Copies guard();
shell::Copies culvert();
/// For `sign`, `sign2` and `signpic`.
shell::Copies sign();
/// The call log, without its location.
shell::Copies zlogRoad();
shell::Copies zlogLocation();
shell::Copies hinv();
shell::Copies permits();
shell::Copies oh1();

// The work records come without their township, on which the pickers differ.

shell::Copies rm3head();
/// For `rm3det`, `rm3time` and `workfile`.
shell::Copies workLine();
shell::Copies project();

} // namespace roads::companions
