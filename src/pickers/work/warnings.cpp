/*
 * Registers one warning program for each kind of failed look-up; they differ only in their
 * message, and warning() builds them all.
 */
#include "pickers/work/warnings.hpp"

#include "pickers/work/bell.hpp"
#include "shell/catalog.hpp"

namespace pickers {
namespace {

shell::Program warning(const std::string& message) {
    // The message is captured by value, since the string made from the literal is gone once
    // registration ends.
    return [message](const shell::Call& call) {
        // Held in a named local so that the bell lasts until the alert returns; an unnamed one
        // would be destroyed at once.
        const Bell bell("urgent.wav");
        call.prompts().print({}); // the bell takes a line of the main window's text
        call.prompts().alert(message, forms::Icon::Exclamation, "W A R N I N G");
    };
}

} // namespace

void addWarnings(shell::Catalog& catalog) {
    catalog.add("warnemp", warning("Employee Not Found in Employee File"));
    catalog.add("warnopcd", warning("Work Code Not Found in Work Code Table File"));
    catalog.add("warneqp", warning("Equipment Not Found in Cost Table or Vehicle Master File"));
    catalog.add("warnmat", warning("Material Not Found in Cost Table or KVX Master File"));
    catalog.add("warndept", warning("Department Not Found in Department File"));
    catalog.add("warnvend", warning("Vendor Not Found in Vendor File"));
    catalog.add("warndate", warning("Date is not within pay period"));
    catalog.add("warnpayt", warning("Pay Type Not Found in Pay Types File"));
}

} // namespace pickers
