#pragma once

#include "shell/catalog.hpp"

namespace program {

/// The programs of every folder. This is the only place that knows them all.
shell::Catalog wholeCatalog();

} // namespace program
