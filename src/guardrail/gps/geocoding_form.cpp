/*
 * Reverse geocodes the whole guardrail table in one pass, from the dialog registered as `getdadd`.
 * The form opens `guard` once and keeps its cursor; cmdopts hands that cursor to geocodeAll and
 * releases the form when the pass is over. geocodeAll moves the cursor from record to record while
 * one GeocodingRun gathers the answers and failures, which are reported together at the end.
 */
#include "guardrail/gps/position.hpp"
#include "guardrail/gps/programs.hpp"
#include "platform/geo/geocoding.hpp"
#include "platform/tables/text.hpp"
#include "roads/gps/geocoder.hpp"
#include "roads/gps/waiting.hpp"
#include "shell/catalog.hpp"
#include "shell/forms/rptform.hpp"

using namespace forms;
using tables::str;

namespace guardrail {
namespace {

void geocodeAll(tables::Cursor& guard, Prompts& prompts) {
    // It does not begin when every request is bound to fail.
    geo::requireGeocodingHost(geo::readServices().geocoding);
    // Takes googeod and not revgpsd, because googeod leaves out the reachability test that revgpsd
    // would make for a record.
    roads::GeocodingRun run(googeod, prompts);
    {
        // Between two records Esc stops the pass, and so does a service that has stopped answering.
        roads::GpsWork work(prompts, "Stopping after this record, as soon as the geocoding service answers");
        prompts.status("Esc stops the pass after the record at hand");
        for (guard.goTop(); !guard.eof() && !run.gaveUp() && !work.stopAsked(); guard.skip()) {
            const std::string attempt =
                "ATTEMPTING TO REVERSE GEO-CODE GUARDRAIL RECORD " + str(guard.recordNumber(), 5);
            // A zero in either coordinate counts as no position: a record with latitude 40.1 and
            // longitude 0 is passed over without a request.
            if (guard.number("latitude") == 0 || guard.number("longitude") == 0) {
                prompts.progress(attempt);
                continue;
            }
            prompts.mention(attempt);
            run.geocode(guard, work.waits());
        }
        // Takes down the Esc hint before `work` ends with this block, so that neither outlasts the
        // pass.
        prompts.status("");
    }
    run.reportFailures();
    // Records passed over for want of a position never reached `run`, so they are not in this
    // count.
    prompts.tell(" " + str(run.answered(), 5) + " Guardrail Master File Records updated");
}

class getdadd : public shell::rptform {
public:
    explicit getdadd(const shell::Call& call)
        : rptform(call, "Update Guardrail Records with Physical Address ", "Update Guardrail Master File"),
          guard_(open("guard")) {
        setBody(column(note("This option will attempt to find the Physical Address of each Guardrail by "),
                       note("using the Latitude and Longitude Values stored in the Guardrail record.")));
        setFooter(buttons(actionButton("&Continue", "Continue"), exitButton()));
    }

private:
    void cmdopts() override {
        geocodeAll(guard_, prompts());
        release();
    }

    tables::Cursor& guard_;
};

} // namespace

void addGeocodingForm(shell::Catalog& catalog) {
    catalog.add("getdadd", shell::opens<getdadd>);
}

} // namespace guardrail
