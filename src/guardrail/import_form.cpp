#include "guardrail/import_form.hpp"

#include "platform/tables/error.hpp"
#include "platform/tables/text.hpp"
#include "shell/catalog.hpp"
#include "shell/data/ranges.hpp"
#include "shell/forms/rptform.hpp"

#include <array>

using namespace forms;

namespace guardrail {
namespace {

/// A variable of the dialog, and the field of `tbvdparm` that keeps it from one import to the next.
struct Parameter {
    const char* variable;
    const char* field;
};

constexpr std::array<Parameter, 9> parameters{{
    {"getfile1", "filesel"},
    {"routeb6", "route1"},
    {"routee6", "route2"},
    {"roadnameb6", "rdname1"},
    {"roadnamee6", "rdname2"},
    {"unitb6", "twp1"},
    {"unite6", "twp2"},
    {"dateb6", "date1"},
    {"datee6", "date2"},
}};

shell::Ranges ranges() {
    using namespace shell;
    return {
        textRange("Route", "routeb6", "routee6", "route_no", 7)
            .status("Press F10 for Popup of Valid Routes")
            .lookUp(),
        textRange("Road Name", "roadnameb6", "roadnamee6", "road_name", 32)
            .status("Press F10 for Popup of Valid Road Names")
            .lookUp(),
        textRange("Township I.D.", "unitb6", "unite6", "unit", 3)
            .status("Press F10 for Popup of Valid Townships")
            .lookUp(),
        dateRange("Date Last Updated", "dateb6", "datee6", "date"),
    };
}

tables::Cursor openSource(const std::string& name) {
    if (tables::isBlank(name))
        throw tables::Error("No table to import from has been named.");
    const bool bare = !tables::resolvePath(name).has_extension();
    // Its index does not count: the records are read in their stored order.
    return tables::Cursor(tables::resolvePath(bare ? name + ".dbf" : name), {.withoutIndex = true});
}

/// A source is appended whole or not at all. Index Data Files does not reach a table outside the data
/// folder, so the clerk is sent to whoever keeps it.
void refuseUnlessWhole(const tables::Cursor& source) {
    // What keeps records or memos of the source out of sight.
    const std::vector<tables::Finding> found = source.findings();
    if (found.empty())
        return;
    std::string text = "No guardrail records were appended, since the table " +
                       tables::pathText(source.path()) + " could not be read whole:";
    for (const tables::Finding& finding : found)
        text += "\n\n" + finding.found;
    throw tables::Error(text + "\n\nNothing in this program mends a table that it imports from: the program "
                               "that keeps it, or a copy from before the damage, does. Then append again.");
}

class impguard : public shell::rptform {
public:
    explicit impguard(const shell::Call& call)
        : rptform(call, "Import Records To Guardrail File ", "Select Records for Import"),
          tbvdparm_(openOwn("tbvdparm")), guard_(open("guard")) {
        for (const Parameter& parameter : parameters)
            workspace().declare(parameter.variable, tbvdparm_.get(parameter.field));

        const int longestPath = tbvdparm_.field("filesel").width;
        setBody(column(group("Table to Import", line(box("getfile1").mask(anyText(longestPath)).wide(),
                                                     button("&Select File", [this] { selectFile(); }))),
                       group("Ranges", shell::rangeRows(ranges()))));
        setFooter(buttons(actionButton("&Append Records", "Printer"), exitButton()));
        usePopups("tbvdpop");
    }

private:
    void selectFile() {
        const FileChoice tables{.title = "Select File", .kind = "Tables", .extensions = "dbf"};
        workspace().set("getfile1", prompts().chooseFile(tables));
    }

    void cmdopts() override {
        tables::Cursor source = openSource(workspace().text("getfile1"));
        refuseUnlessWhole(source);
        std::size_t appended = 0;
        try {
            appended =
                guard_.appendFrom(source, shell::everyBound(workspace(), ranges()), [this](std::size_t read) {
                    prompts().progress("Reading record " + std::to_string(read));
                });
        } catch (const tables::Error&) {
            refuseUnlessWhole(source); // with what the reading found on its way
            throw;
        }
        prompts().tell("Guardrail records have been appended: " + std::to_string(appended) +
                       (appended == 1 ? " record." : " records."));
        // The dialog closes even when its parameters cannot be kept: a second try would import twice.
        desktop().guarded([this] { keepParameters(); });
        release();
    }

    void keepParameters() {
        tables::Row row;
        for (const Parameter& parameter : parameters)
            row.emplace_back(parameter.field, workspace().get(parameter.variable));
        tbvdparm_.goTop();
        if (!tbvdparm_.eof())
            tbvdparm_.set(row);
    }

    tables::Cursor& tbvdparm_;
    tables::Cursor& guard_;
};

} // namespace

void addImportForm(shell::Catalog& catalog) {
    catalog.add("impguard", shell::opens<impguard>);
}

} // namespace guardrail
