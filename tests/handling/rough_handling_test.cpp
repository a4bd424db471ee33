// Random keys and clicks through every form. ROUGH_SEED=n gives other ones than those of every day.

#include "handling/fidget.hpp"
#include "handling/whole_office.hpp"
#include "office/sample_county.hpp"
#include "platform/forms/form.hpp"
#include "shell/data/data_folder.hpp"
#include "shell/framework/own_pads.hpp"
#include "support/files/snapshot.hpp"
#include "support/files/table_checks.hpp"

#include <QApplication>

#include <set>

namespace {

constexpr int shares = 4;
constexpr int actsPerVisit = 80;

/// What a user can bring about, and is rightly told of.
bool isUsersDoing(const std::string& failure) {
    constexpr std::array known{"is in use",
                               "No table to import from",
                               "services.ini",
                               "dwsfmast.dbf",
                               "is too large for the field",
                               "Enter the name of the PDF file",
                               "control.mem is damaged: it is not a table"};
    return std::ranges::any_of(known, [&](const char* text) { return failure.find(text) != failure.npos; });
}

/// Whether there is a county, and which share of the forms is visited.
using Share = std::tuple<bool, int>;

class RoughHandlingTest : public support::WholeOfficeTest, public testing::WithParamInterface<Share> {
protected:
    RoughHandlingTest() {
        if (hasCounty)
            office::addSampleCounty(30);
        // The log itself may be purged on the way.
        auto& onFailure = application.desktop().onFailure;
        onFailure = [log = onFailure](const std::string& failure) {
            EXPECT_TRUE(isUsersDoing(failure)) << failure;
            log(failure);
        };
    }

    /// The ways to open each form. Those in which records are entered come up in every share.
    std::vector<std::pair<std::string, forms::Action>> visits() {
        std::vector<std::pair<std::string, forms::Action>> all;
        int turn = 0;
        for (const shell::OwnPad& pad : shell::ownPads())
            for (const shell::OwnBar& bar : pad.bars)
                if (turn++ % shares == share || bar.program == "guard" || bar.program == "vtroad")
                    all.emplace_back(bar.program, [this, bar] { open(bar.program); });
        for (const HiddenForm& form : hiddenForms())
            if (turn++ % shares == share && shell::tableExists(workspace, form.table))
                all.emplace_back(form.program, [this, form] { openHidden(form); });
        return all;
    }

    void visit(const forms::Action& openForm) {
        const forms::Desktop& desktop = application.desktop();
        for (int act = 0; act < actsPerVisit; ++act) {
            // An export sets this, and a Data Location chosen afterwards would be looked for below it.
            application.settings().set("cfsysdrv", "");
            checkDataLocation();
            const bool asked = !clerk.interruption().empty() || QApplication::activePopupWidget();
            if (!asked && !desktop.activeForm()) {
                closeEverything();
                openForm();
                if (clerk.interruption().empty())
                    clerk.press(fidget.oneIn(2) ? "Ctrl+E" : "Ctrl+N");
            } else if (!asked && act % 20 == 19) {
                clerk.press("Ctrl+S");
            } else if (!asked && fidget.oneIn(25)) {
                clerk.menu(fidget.anyOf(liveBars()));
            } else {
                fidget.act();
            }
            if (const forms::Form* form = desktop.activeForm())
                windowsSeen.insert(form->windowTitle().toStdString());
        }
        closeEverything();
    }

    void checkDataLocation() const {
        const tables::Path data = tables::resolvePath(shell::dataFolder(workspace));
        if (!std::filesystem::equivalent(data, folder.path() / "DATA"))
            throw std::runtime_error("The Data Location has become " + data.string());
    }

    /// Checks the tags of the tables that have been written to, and names those tables.
    std::string checkChangedTables(const support::Snapshot& before) {
        std::set<tables::Path> changed;
        for (const auto& [name, bytes] : support::snapshot("DATA"))
            if (const auto old = before.find(name); old == before.end() || old->second != bytes)
                changed.insert(tables::companionPath(tables::Path("DATA") / name, ".dbf"));
        std::string names;
        for (const tables::Path& table : changed) {
            if (!std::filesystem::exists(table))
                continue;
            if (!tables::Cursor(table).tags().empty()) {
                EXPECT_TRUE(support::tagsEqualRecords(table));
            }
            names += table.stem().string() + ' ';
        }
        return names;
    }

    const bool hasCounty = std::get<0>(GetParam());
    const int share = std::get<1>(GetParam());
    const unsigned seed = qEnvironmentVariableIntValue("ROUGH_SEED") * 2 * shares + 2 * share + hasCounty;
    support::Fidget fidget{clerk, application.desktop(), seed};
    std::set<std::string> windowsSeen;
};

TEST_P(RoughHandlingTest, BreaksNothing) {
    // On a real screen an exported workbook would be handed to another program.
    ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
    for (const auto& [program, openForm] : visits()) {
        SCOPED_TRACE(program);
        const support::Snapshot before = support::snapshot("DATA");
        visit(openForm);
        RecordProperty("written in " + program, checkChangedTables(before));
    }
    RecordProperty("inputs", fidget.inputs());
    RecordProperty("windows", testing::PrintToString(windowsSeen));
}

INSTANTIATE_TEST_SUITE_P(, RoughHandlingTest, testing::Combine(testing::Bool(), testing::Range(0, shares)),
                         [](const auto& run) {
                             return (std::get<0>(run.param) ? "County" : "Empty") +
                                    std::to_string(std::get<1>(run.param));
                         });

} // namespace
