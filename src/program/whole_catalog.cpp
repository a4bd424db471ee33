/*
 * Passes one catalog through the `add` functions of the program folders in turn and returns it by
 * value, so each call builds a catalog of its own.
 */
#include "program/whole_catalog.hpp"

#include "guardrail/programs.hpp"
#include "pickers/assets/programs.hpp"
#include "pickers/work/programs.hpp"
#include "roads/programs.hpp"
#include "shell/programs.hpp"
#include "utilities/programs.hpp"

namespace program {

shell::Catalog wholeCatalog() {
    shell::Catalog catalog;
    shell::addPrograms(catalog);
    roads::addPrograms(catalog);
    guardrail::addPrograms(catalog);
    utilities::addPrograms(catalog);
    pickers::addAssetPrograms(catalog);
    pickers::addWorkPrograms(catalog);
    return catalog;
}

} // namespace program
