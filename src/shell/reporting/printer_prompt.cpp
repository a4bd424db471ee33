#include "shell/reporting/printer_prompt.hpp"

#include "platform/tables/text.hpp"
#include "shell/framework/dialog.hpp"

#include <QWidget>

#include <algorithm>
#include <array>

using namespace forms;
using reports::PrintSettings;

namespace shell {
namespace {

constexpr auto toFile = "A PDF file";

const std::vector<std::string> sidesEntries{"One-sided", "Two-sided, long edge", "Two-sided, short edge"};
const std::vector<std::string> colourEntries{"Color", "Gray"};

/// The papers offered, with the names that a printer's saved options give them.
struct Paper {
    QPageSize::PageSizeId id;
    std::string caption;
    std::array<std::string_view, 2> names;
};

const std::vector<Paper>& papers() {
    static const std::vector<Paper> all{
        {QPageSize::Letter, "Letter (8.5 x 11 in)", {"Letter", "na_letter_8.5x11in"}},
        {QPageSize::Legal, "Legal (8.5 x 14 in)", {"Legal", "na_legal_8.5x14in"}},
        {QPageSize::Tabloid, "Tabloid (11 x 17 in)", {"Tabloid", "na_ledger_11x17in"}},
        {QPageSize::A4, "A4 (210 x 297 mm)", {"A4", "iso_a4_210x297mm"}},
    };
    return all;
}

std::vector<std::string> paperEntries() {
    std::vector<std::string> entries;
    for (const Paper& paper : papers())
        entries.push_back(paper.caption);
    return entries;
}

std::size_t paperPlace(QPageSize::PageSizeId id) {
    const auto found = std::ranges::find(papers(), id, &Paper::id);
    return found == papers().end() ? 0 : found - papers().begin();
}

/// What the options saved with a printer say of the prompt's choices; the others stay as they are.
void takeSaved(const reports::Destination& destination, PrintSettings& settings) {
    for (const auto& [name, value] : destination.options) {
        if (name == "sides")
            settings.sides = value == "two-sided-long-edge"    ? PrintSettings::Sides::LongEdge
                             : value == "two-sided-short-edge" ? PrintSettings::Sides::ShortEdge
                                                               : PrintSettings::Sides::One;
        else if (name == "print-color-mode")
            settings.grey = value == "monochrome";
        else if (name == "media" || name == "PageSize")
            for (const Paper& paper : papers())
                if (std::ranges::find(paper.names, value) != paper.names.end())
                    settings.paper = paper.id;
    }
}

/// The printer's place among the destinations, where the prompt starts; their count for a file.
std::size_t startingPlace(const std::vector<reports::Destination>& destinations,
                          const PrintSettings& settings) {
    if (settings.toFile || destinations.empty())
        return destinations.size();
    const auto named = std::ranges::find(destinations, settings.printer, &reports::Destination::name);
    if (!settings.printer.empty() && named != destinations.end())
        return named - destinations.begin();
    const auto standard = std::ranges::find_if(destinations, &reports::Destination::isDefault);
    return standard == destinations.end() ? 0 : standard - destinations.begin();
}

/// The item, dimmed at every refresh of its form unless `condition` holds.
Item dimmedUnless(const Item& item, std::function<bool()> condition) {
    return {[item, condition = std::move(condition)](Form& form) {
        Piece piece = item.build(form);
        form.onRefresh([widget = piece.widget, condition] { widget->setEnabled(condition()); });
        return piece;
    }};
}

} // namespace

bool askPrinter(const Call& call, const PrinterChoice& choice, PrintSettings& settings) {
    const std::vector<reports::Destination>& destinations = choice.printers.destinations;
    std::vector<std::string> printers;
    for (const reports::Destination& each : destinations)
        printers.push_back(each.isDefault ? each.name + " (the default)" : each.name);
    printers.emplace_back(toFile);

    PrintSettings start = settings;
    const std::size_t place = startingPlace(destinations, settings);
    // A printer that the run has not chosen yet starts with what is saved for it.
    if (place < destinations.size() && destinations[place].name != settings.printer)
        takeSaved(destinations[place], start);
    const bool report = choice.purpose == PromptFor::Report;

    Dialog dialog(call, report ? "Print" : "Print Setup");
    dialog.setObjectName("printerPrompt");
    tables::Workspace& chosen = dialog.workspace();
    const auto sidesOf = [](PrintSettings::Sides sides) { return sidesEntries.at(std::size_t(sides)); };
    // Another printer brings what is saved for it.
    const auto picked = [&] {
        const std::size_t now = dialog.chosen("printer", printers);
        if (now >= destinations.size())
            return;
        PrintSettings saved = start;
        takeSaved(destinations[now], saved);
        chosen.set("sides", sidesOf(saved.sides));
        chosen.set("colour", colourEntries[saved.grey]);
        chosen.set("paper", papers()[paperPlace(saved.paper)].caption);
    };
    bool collate = start.collate;

    Items body;
    if (!choice.hint.empty())
        body.push_back(note(choice.hint));
    // A file is written as the report looks, on one side; a printer takes no file name.
    const auto forAPrinter = [&] { return dialog.chosen("printer", printers) < destinations.size(); };
    Items printer{dialog.choice("printer", "Name", printers, place).onChanged(picked)};
    // Each report goes into a file of its own.
    if (report)
        printer.push_back(dimmedUnless(dialog.box("printfile", "File", start.file).width(48).wide(),
                                       [&] { return !forAPrinter(); }));
    body.push_back(group("Printer", printer));
    if (report)
        body.push_back(
            group("Pages and copies",
                  row(dialog.box("frompage", "Pages from", 1.0).mask("9999"),
                      dialog.box("topage", "to", double(choice.pageCount)).mask("9999")),
                  row(dialog.box("copies", "Copies", double(std::max(1, start.copies))).mask("999"),
                      dialog.check("C&ollate", collate))));
    Items options{
        dimmedUnless(dialog.choice("sides", "Sides", sidesEntries, std::size_t(start.sides)), forAPrinter),
        dimmedUnless(dialog.choice("colour", "Color", colourEntries, start.grey), forAPrinter)};
    // The paper serves the run, as the printer does.
    if (!report)
        options.push_back(dialog.choice("paper", "Paper", paperEntries(), paperPlace(start.paper)));
    body.push_back(group("Options", options));

    PrintSettings taken = start;
    const auto holds = [&](int) {
        const std::size_t printer = dialog.chosen("printer", printers);
        taken.toFile = printer >= destinations.size();
        if (!taken.toFile) {
            taken.printer = destinations[printer].name;
            taken.saved = destinations[printer].options;
        }
        taken.sides =
            PrintSettings::Sides(std::min(dialog.chosen("sides", sidesEntries), sidesEntries.size() - 1));
        taken.grey = dialog.chosen("colour", colourEntries) == 1;
        if (!report) {
            taken.paper = papers()[std::min(dialog.chosen("paper", paperEntries()), papers().size() - 1)].id;
            return true;
        }
        // Only Print Setup shows the paper: another printer chosen here brings the paper saved for it.
        if (!taken.toFile && taken.printer != start.printer) {
            PrintSettings saved = taken;
            takeSaved(destinations[printer], saved);
            taken.paper = saved.paper;
        }
        taken.file = tables::trim(chosen.text("printfile"));
        taken.from = int(chosen.number("frompage"));
        taken.to = int(chosen.number("topage"));
        taken.copies = int(chosen.number("copies"));
        taken.collate = collate;
        if (taken.toFile && taken.file.empty()) {
            dialog.prompts().tell("Enter the name of the file to print to");
            return false;
        }
        if (taken.from < 1 || taken.to < taken.from || taken.to > choice.pageCount) {
            dialog.prompts().tell("The report has pages 1 to " + std::to_string(choice.pageCount));
            return false;
        }
        if (taken.copies < 1) {
            dialog.prompts().tell("Print at least one copy");
            return false;
        }
        return taken.toFile || !choice.atPrint || choice.atPrint();
    };
    if (!dialog.ask(column(body), {report ? "&Print" : "OK"}, holds))
        return false;
    settings = taken;
    return true;
}

} // namespace shell
