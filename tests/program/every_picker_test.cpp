/*
 * Drives the pickers of the catalog in two ways. The first test works the windows: it presses the
 * buttons, cancels, then picks the first row and compares the key handed back with one read
 * straight from the table. The second opens no window; it turns the key rules and companions into
 * cases, prepares the records and variables they write to, and runs their copies directly.
 */
#include "office/sample_county.hpp"
#include "platform/forms/form.hpp"
#include "platform/tables/error.hpp"
#include "platform/tables/text.hpp"
#include "support/office/office_test.hpp"

using namespace shell;
using tables::Value;

namespace {

/// One way through a picker's key rule or companions: a target that leads there, and all that it may write.
struct Case {
    // A reference, so the catalog's pickers must outlive the cases.
    const Picker& picker;
    std::string target;
    Copies writes;
};

// Positions count from 1, and 0 asks for the text alone. Position 3 with "AB" gives "__AB", where
// the text starts at the third character.
std::string nameThatFits(const NameTest& test) {
    return test.position == 0 ? test.text : std::string(test.position - 1, '_') + test.text;
}

std::vector<Case> casesOf(const Picker& picker) {
    std::vector<Case> cases;
    for (const KeyCase& keyCase : picker.variables)
        for (const NameTest& test : keyCase.targets.tests) {
            const std::string target = nameThatFits(test);
            // A key rule without a column of its own falls back on the picker's key.
            const Copy key = copy(target, keyCase.column.empty() ? picker.key : keyCase.column);
            cases.push_back({picker, target, Copies{key} + keyCase.further});
        }
    for (const Companion& companion : picker.companions)
        for (const NameTest& test : companion.targets.tests)
            cases.push_back({picker, nameThatFits(test), companion.copies});
    return cases;
}

// The ampersand only marks the access key in a caption; the clerk looks for the caption without
// it.
std::string withoutAccessKey(std::string caption) {
    std::erase(caption, '&');
    return caption;
}

class EveryPickerTest : public support::OfficeTest {
protected:
    EveryPickerTest() {
        office::addSampleCounty(30);
        for (const char* name : {"guard", "rdmast", "rdhist", "sign"})
            workspace.add(name, table(name)).setBuffered(true);
        // These open a table already in use a second time, under another alias.
        workspace.add("sign2", table("sign")).setBuffered(true);
        workspace.add("rawpop", table("raw")).setBuffered(true);
    }

    void openPicker(const Picker& picker) {
        // Declared blank each time, so that a cancelled picker can be told from one that wrote a
        // key.
        workspace.declare(target, "");
        popUp(picker.name, target);
        clerk.expectWindow(picker.caption);
    }

    void press(const Picker& picker, const PickerButton& button) {
        SCOPED_TRACE(button.caption);
        openPicker(picker);
        clerk.click(withoutAccessKey(button.caption));
        if (button.action) {
            clerk.expectWindow(clerk.form().windowTitle().toStdString());
            clerk.click("End Edit/REVERT");
        } else {
            // A button without an action leads to its twin, or back to the same picker when it
            // names none.
            clerk.expectWindow(catalog.pickers().at(button.twin.empty() ? picker.name : button.twin).caption);
            clerk.press("Esc");
        }
        clerk.expectWindow("");
        EXPECT_EQ(workspace.get(target), "");
    }

    /// The sibling programs' records and variables, with all that any case writes or reckons with.
    void openCallersRecords(const std::vector<Case>& cases) {
        // Keyed by alias, then by field; the empty alias gathers plain variables.
        std::map<std::string, std::map<std::string, Value>> records;
        for (const Case& one : cases) {
            const tables::Cursor chosen = table(one.picker.table);
            const Pick probe(workspace, chosen, one.target);
            for (const Copy& write : one.writes) {
                // A destination with an alias keeps it, while a bare one belongs to the target's:
                // "x" with target "guard.y" is filed under "guard". The first value stored for a
                // field wins, as emplace never overwrites.
                const bool named = !tables::aliasOf(write.destination).empty();
                const std::string alias = tables::aliasOf(named ? write.destination : one.target);
                records[alias].emplace(tables::lower(tables::fieldOf(write.destination)),
                                       sample(write, probe));
            }
        }
        for (auto& [alias, fields] : records) {
            // Insert leaves existing entries alone, so these two defaults give way to values
            // already sampled.
            fields.insert({{"fuelqty", 2}, {"paytype", ""}});
            if (alias.empty())
                for (const auto& [variable, value] : fields)
                    workspace.declare(variable, value);
            else if (!workspace.isOpen(alias))
                record(alias, {fields.begin(), fields.end()});
        }
    }

    /// A value of the right type. What is worked out from a record that is not open yet is a number.
    static Value sample(const Copy& write, const Pick& probe) {
        try {
            return write.source(probe);
        } catch (const tables::Error&) {
            return 0;
        }
    }

    const std::string target = "picked";
};

TEST_F(EveryPickerTest, ListsRowsAnswersItsButtonsAndHandsBackAKey) {
    for (const auto& [name, picker] : catalog.pickers()) {
        SCOPED_TRACE(name);
        for (const auto* buttons : {&picker.sorts, &picker.buttons})
            for (const PickerButton& button : *buttons)
                press(picker, button);

        openPicker(picker);
        ASSERT_FALSE(clerk.rows().empty());
        clerk.press("Enter");
        clerk.expectWindow("");

        // Works out the expected key without the picker, using the same order and filter, since
        // Enter takes the first row listed.
        tables::Cursor first = table(picker.table, picker.order);
        if (picker.listing.filter)
            first.setFilter(picker.listing.filter(workspace));
        first.goTop();
        EXPECT_EQ(workspace.get(target), picker.defaultWrite ? first.get(picker.key) : "");
    }
}

// Every copy is made whatever its conditions answer, so that no misspelt column can hide behind one.
TEST_F(EveryPickerTest, CopiesOnlyColumnsThatItsTableHas) {
    std::vector<Case> cases;
    for (const auto& [name, picker] : catalog.pickers())
        std::ranges::copy(casesOf(picker), std::back_inserter(cases));
    // Needs the cases of all pickers at once: an alias is opened a single time, with the fields
    // gathered for it from every case.
    openCallersRecords(cases);

    for (const Case& one : cases) {
        const tables::Cursor chosen = table(one.picker.table);
        // A lambda lets one EXPECT_NO_THROW cover the copies and the final apply, and each case
        // starts with a fresh Pick.
        const auto makeAll = [&] {
            Pick pick(workspace, chosen, one.target);
            for (const Copy& write : one.writes) {
                for (const Copy::Condition& condition : write.conditions)
                    condition(pick);
                pick.set(write.destination, write.source(pick));
            }
            pick.apply();
        };
        EXPECT_NO_THROW(makeAll()) << one.picker.name << " for " << one.target;
    }
}

} // namespace
