/*
 * Builds the description of the guardrail browse as one value: the ranges, the standing condition,
 * the sorts and the window. Nothing is queried here; GuardrailForm::cmdBrowse() hands the result
 * to shell::runRangeBrowse(). A range ties a begin and an end variable to a column or to an
 * expression over columns.
 */
#include "guardrail/form/browse.hpp"

#include "guardrail/tables.hpp"

using namespace shell;

namespace guardrail {

// The window keeps the address of guardTable(), so the declaration behind that reference has to
// outlive the value returned here.
RangeBrowse brsguard() {
    // The conditions repeat the expression of each range letter for letter, though in another
    // order than the boxes, so the two lists are changed together. The first sort is named by its
    // caption, "Guardrail Number", and not by its key, "guard_no". Total Feet is computed: a rail
    // from 100 to 350 feet counts as 250.
    return {
        .caption = "Guardrail Master File Browse",
        .ranges =
            {
                textRange("Route", "d1routeb6", "d1routee6", "route_no", 7)
                    .status("Press F10 for Popup of Valid Routes")
                    .lookUp(),
                textRange("Road Name", "d1roadnameb6", "d1roadnamee6", "road_name", 32)
                    .status("Press F10 for Popup of Valid Road Names")
                    .lookUp(),
                textRange("Township I.D.", "d1unitb6", "d1unite6", "unit", 3)
                    .status("Press F10 for Popup of Valid Townships")
                    .lookUp(),
                numberRange("Log Point", "d1logpointb6", "d1logpointe6", "log_point", "999.9999"),
                textRange("Material Makeup", "d1materialb6", "d1materiale6", "material", 18)
                    .narrowedTo(15)
                    .status("Press F10 for Popup of Valid Materials")
                    .lookUp(),
                textRange("Rail Type", "d1railtb6", "d1railte6", "railtype", 5),
                textRange("Guardrail Number", "d1gardnob6", "d1gardnoe6", "guard_no", 20)
                    .status("Press F10 for Popup of Valid Guardrails")
                    .lookUp(),
                textRange("Custom Code", "d1codeb6", "d1codee6", "code", 5),
                numberRange("Total Feet", "d1totfeetb6", "d1totfeete6", "endfeet - begfeet", "9,999,999.99"),
                dateRange("Survey Date", "d1dateb6", "d1datee6", "date"),
            },
        .always = "replacev >= 0",
        .conditions = {"log_point", "endfeet - begfeet", "date", "route_no", "road_name", "railtype",
                       "guard_no", "material", "code", "unit"},
        .sortVariable = "brs_srtd1",
        .sorts =
            {
                {"Route/Log Point", "route"},
                {"Material", "material"},
                {"Rail Type", "railtype"},
                {"Total Feet", "gfeet"},
                {"Guardrail Number", "guard_no"},
                {"Road Name", "roadname"},
            },
        .firstSort = "Guardrail Number",
        .dispatcher = "tbvdpop",
        .window = {.layout = "guard", .mayEdit = true, .mayDelete = true, .declaration = &guardTable()},
    };
}

} // namespace guardrail
