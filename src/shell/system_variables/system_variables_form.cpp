/*
 * Shows the program's settings, two marker files and the guardrail counter in one form, and stores
 * them at Confirm. The constructor opens the counter and prepares the variables, then builds the
 * groups whose boxes are bound to them. confirm validates the folder, copies the working values
 * into the settings, sets the markers, saves the settings and last commits the counter. The
 * counter lives in a buffered cursor, so mayClose asks about it separately when the form is left
 * in another way.
 */
#include "shell/system_variables/system_variables_form.hpp"

#include "platform/tables/text.hpp"
#include "shell/catalog.hpp"
#include "shell/data/data_folder.hpp"
#include "shell/data/settings.hpp"
#include "shell/forms/app_form.hpp"
#include "shell/system_variables/caps_lock.hpp"
#include "shell/system_variables/choices.hpp"

using namespace forms;

namespace shell {
namespace {

constexpr int addressWidth = 40;

/// A text that is longer already is not cut.
std::string filledTo(const std::string& text, std::size_t width) {
    // max keeps the width from falling below the text's length: 7 characters at width 45 get 38
    // blanks, while 60 characters stay 60.
    return tables::padRight(text, std::max(width, tables::length(text)));
}

class vtsysvar : public AppForm {
public:
    explicit vtsysvar(const Call& call) : AppForm(call, "System Variables") {
        // These two calls must precede the groups: counterBox tests gardnum_, and the boxes name
        // variables that takeWorkingCopies sets.
        openCounter();
        takeWorkingCopies();
        usePopups("tbvdpop");
        setBody(column(ownerGroup(), foldersGroup(), defaultsGroup()));
        setFooter(buttons(button("&Confirm", [this] { confirm(); }),
                          button("&Abort", [this] { release(); }).cancels()));
        escapeCancels();
        // These boxes are bound to the settings themselves, which keep what was typed even after Abort.
        keptOnLeaving({"cfaddr1", "cfaddr2", "cfphone", "cffax", "cfinvloc"});
    }

private:
    /// The form must open without the counter too, or a wrong Data Location could never be put right.
    void openCounter() {
        // A counter table without a record counts as no counter: gardnum_ stays null, and its
        // users test for that.
        if (!tableExists(workspace(), "gardnum") || open("gardnum").eof())
            return;
        gardnum_ = &workspace().cursor("gardnum");
        // Buffering holds an edited number back until commitCounter, and lets mayClose see that a
        // change is pending.
        gardnum_->setBuffered(true);
    }

    void takeWorkingCopies() {
        tables::Workspace& here = workspace();
        // mcfi1 and mcfbakdrv1 are edited in place of cfi and cfbakdrv, which stay as they were
        // unless the user confirms. cfinvloc has no such copy: it is padded here and edited
        // directly.
        here.settings().set("mcfi1", filledTo(here.text("cfi"), folderWidth));
        here.settings().set("mcfbakdrv1", filledTo(here.text("cfbakdrv"), folderWidth));
        here.settings().set("cfinvloc", filledTo(here.text("cfinvloc"), 10));
        // These two choices are not kept as settings: the presence of a marker file in the program
        // folder is the stored value.
        here.declare("winsize", markerExists(programFolder(here), "maxk") ? "Maximized" : "Normal");
        here.declare("capson", markerExists(programFolder(here), "capslock") ? "Yes" : "No");
    }

    Item addressBox(const std::string& setting, const std::string& caption) const {
        // A stored address of 55 characters can be edited in full in a box 40 wide; a shorter one
        // can grow to 40.
        const auto stored = static_cast<int>(tables::length(workspace().get(setting).text()));
        return box(setting, caption, anyText(std::max(stored, addressWidth))).width(addressWidth);
    }

    Item ownerGroup() const {
        return group("Owner", box("cfcompany", "Program Owner").width(addressWidth).disabled(),
                     addressBox("cfaddr1", "Address 1"), addressBox("cfaddr2", "Address 2"),
                     box("cfphone", "Phone", upperText(40)), box("cffax", "Fax", upperText(40)));
    }

    Item foldersGroup() {
        return group("Folders",
                     line(box("mcfi1", "Data Location", upperText(folderWidth)),
                          button("Select D&irectory", [this] { selectDirectory(); })),
                     box("mcfbakdrv1", "Backup Drive/Device", upperText(folderWidth)));
    }

    Item counterBox() const {
        const std::string caption = "Last Guardrail Number";
        // Without a counter a computed box takes the same place, so nothing is bound to a cursor
        // that is not there.
        if (gardnum_)
            return box("gardnum.lastgard", caption, upperText(20));
        return computedBox(caption, anyText(20), [] { return tables::Value("(no counter)"); });
    }

    Item defaultsGroup() const {
        return group(
            "Defaults",
            row(counterBox(), box("winsize", "Initial  Window Size").choices({"Maximized", "Normal"})),
            row(box("cfinvloc", "Default Inventory Location", upperText(10)),
                box("capson", "Caps Lock On?").choices({"Yes", "No"})));
    }

    void selectDirectory() {
        // Changes the working copy alone; the folder settings follow at Confirm.
        workspace().set("mcfi1", prompts().chooseFolder("Select Directory"));
        refresh();
    }

    void confirm() {
        // Checked before anything is written, so a folder that is too long leaves the folder
        // settings, markers and counter untouched and the form open.
        const std::optional<std::string> folder = asFolderSetting(workspace().text("mcfi1"));
        if (!folder) {
            prompts().alert("The Data Location is too long: with its closing backslash it may have " +
                            std::to_string(folderWidth) + " characters.");
            focusBox("mcfi1");
            return;
        }
        tables::Variables& settings = workspace().settings();
        // One Data Location goes to each name in folderSettings, so these settings cannot differ
        // after Confirm.
        for (const char* name : folderSettings)
            settings.set(name, *folder);
        // asFolderSetting trimmed the text, so the working copy is padded to its full width again.
        settings.set("mcfi1", filledTo(*folder, folderWidth));
        settings.set("cfbakdrv", workspace().text("mcfbakdrv1"));

        const bool capsLock = workspace().text("capson") == "Yes";
        setMarker(workspace(), prompts(), "maxk", workspace().text("winsize") == "Maximized");
        setMarker(workspace(), prompts(), "capslock", capsLock);
        // The marker records the choice, and this call applies it to the keyboard at once.
        setCapsLock(capsLock);

        saveSettings(settings);
        if (gardnum_)
            commitCounter(*gardnum_, prompts());
        release();
        prompts().typeKey(Key::AltS);
    }

    bool mayClose() override {
        if (!commit() || !gardnum_ || !gardnum_->hasPendingChanges())
            return true;
        // Reached only with a pending counter change. Stay alone keeps the form open; Save commits
        // the counter first.
        const Desktop::Unsaved answer = desktop().askAboutUnsaved(*this);
        if (answer == Desktop::Unsaved::Save)
            commitCounter(*gardnum_, prompts());
        return answer != Desktop::Unsaved::Stay;
    }

    tables::Cursor* gardnum_ = nullptr; ///< null when the data folder has no counter record
};

} // namespace

void addSystemVariablesForm(Catalog& catalog) {
    catalog.add("vtsysvar", opens<vtsysvar>);
}

} // namespace shell
