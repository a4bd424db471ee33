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

/// The papers offered, with their captions.
struct Paper {
    QPageSize::PageSizeId id;
    std::string caption;
};

/// The usual papers, and any other that the run or a printer's saved options hold, so that such a paper is
/// shown as it is.
std::vector<Paper> papersOffered(const std::vector<reports::Destination>& destinations,
                                 const PrintSettings& settings) {
    std::vector<Paper> offered{
        {QPageSize::Letter, "Letter (8.5 x 11 in)"},
        {QPageSize::Legal, "Legal (8.5 x 14 in)"},
        {QPageSize::Tabloid, "Tabloid (11 x 17 in)"},
        {QPageSize::A4, "A4 (210 x 297 mm)"},
    };
    const auto offer = [&](QPageSize::PageSizeId id) {
        if (id != QPageSize::Custom && std::ranges::find(offered, id, &Paper::id) == offered.end())
            offered.push_back({id, QPageSize(id).name().toStdString()});
    };
    offer(settings.paper);
    for (const reports::Destination& destination : destinations)
        for (const auto& [name, value] : destination.options)
            if (name == "media" || name == "PageSize")
                offer(reports::paperNamed(value));
    return offered;
}

std::vector<std::string> captionsOf(const std::vector<Paper>& papers) {
    std::vector<std::string> captions;
    for (const Paper& paper : papers)
        captions.push_back(paper.caption);
    return captions;
}

std::size_t paperPlace(const std::vector<Paper>& papers, QPageSize::PageSizeId id) {
    const auto found = std::ranges::find(papers, id, &Paper::id);
    return found == papers.end() ? 0 : found - papers.begin();
}

/// What the options saved with a printer say of the prompt's choices, and the usual ones where they say
/// nothing; the clerk's own stay as they are.
void takeSaved(const reports::Destination& destination, PrintSettings& settings) {
    const PrintSettings usual;
    if (!settings.byClerk.sides)
        settings.sides = usual.sides;
    if (!settings.byClerk.colour)
        settings.grey = usual.grey;
    if (!settings.byClerk.paper)
        settings.paper = usual.paper;
    for (const auto& [name, value] : destination.options) {
        if (name == "sides" && !settings.byClerk.sides)
            settings.sides = value == "two-sided-long-edge"    ? PrintSettings::Sides::LongEdge
                             : value == "two-sided-short-edge" ? PrintSettings::Sides::ShortEdge
                                                               : PrintSettings::Sides::One;
        else if (name == "print-color-mode" && !settings.byClerk.colour)
            settings.grey = value == "monochrome";
        else if ((name == "media" || name == "PageSize") && !settings.byClerk.paper)
            if (const QPageSize::PageSizeId paper = reports::paperNamed(value); paper != QPageSize::Custom)
                settings.paper = paper;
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
    const std::vector<Paper> paperList = papersOffered(destinations, start);
    const std::vector<std::string> paperCaptions = captionsOf(paperList);
    const auto sidesOf = [](PrintSettings::Sides sides) { return sidesEntries.at(std::size_t(sides)); };

    const auto paperShown = [&] {
        return paperList[std::min(dialog.chosen("paper", paperCaptions), paperList.size() - 1)].id;
    };
    // What the prompt shows of its own accord: a choice that differs from it is the clerk's, and stays.
    PrintSettings offered = start;
    const auto noteTheClerks = [&] {
        PrintSettings::Chosen& own = offered.byClerk;
        own.sides = own.sides || dialog.chosen("sides", sidesEntries) != std::size_t(offered.sides);
        own.colour = own.colour || (dialog.chosen("colour", colourEntries) == 1) != offered.grey;
        if (!report)
            own.paper = own.paper || paperShown() != offered.paper;
    };
    // Another printer brings what is saved for it, as soon as it is chosen.
    std::size_t shownPrinter = place;
    const auto picked = [&] {
        const std::size_t now = dialog.chosen("printer", printers);
        if (now == shownPrinter)
            return;
        shownPrinter = now;
        if (now >= destinations.size())
            return;
        noteTheClerks();
        takeSaved(destinations[now], offered);
        if (!offered.byClerk.sides)
            chosen.set("sides", sidesOf(offered.sides));
        if (!offered.byClerk.colour)
            chosen.set("colour", colourEntries[offered.grey]);
        if (!report && !offered.byClerk.paper)
            chosen.set("paper", paperList[paperPlace(paperList, offered.paper)].caption);
    };
    bool collate = start.collate;

    Items body;
    if (!choice.hint.empty())
        body.push_back(note(choice.hint));
    // A file is written as the report looks, on one side; a printer takes no file name.
    const auto forAPrinter = [&] { return dialog.chosen("printer", printers) < destinations.size(); };
    Items printer{dialog.choice("printer", "Name", printers, place)};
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
        options.push_back(dialog.choice("paper", "Paper", paperCaptions, paperPlace(paperList, start.paper)));
    body.push_back(group("Options", options));
    // Before the boxes are shown anew, so that they show what the printer brought.
    dialog.onRefresh(picked);

    PrintSettings taken = start;
    const auto holds = [&](int) {
        picked();
        noteTheClerks();
        const std::size_t printer = dialog.chosen("printer", printers);
        taken.toFile = printer >= destinations.size();
        if (!taken.toFile) {
            taken.printer = destinations[printer].name;
            taken.saved = destinations[printer].options;
        }
        taken.byClerk = offered.byClerk;
        taken.sides =
            PrintSettings::Sides(std::min(dialog.chosen("sides", sidesEntries), sidesEntries.size() - 1));
        taken.grey = dialog.chosen("colour", colourEntries) == 1;
        if (!report) {
            taken.paper = paperShown();
            return true;
        }
        // Only Print Setup shows the paper: a printer chosen here brings the paper saved for it, unless the
        // clerk chose one there.
        if (!taken.toFile)
            taken.paper = offered.paper;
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
