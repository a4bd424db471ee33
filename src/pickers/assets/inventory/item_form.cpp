/*
 * Lays out the inventory item form and attaches its checks to the boxes. The constructor builds
 * five groups, whose boxes are bound to fields of `rawpop`, and names `raw3pop` as the source of
 * popups. Moving through certain boxes then runs a rule on the record being edited: alignment and
 * the duplicate check, the vendor look-up, or the offer of maintenance codes. Saving is left to
 * AssetEditor.
 */
#include "pickers/assets/inventory/item_form.hpp"

#include "pickers/assets/asset_editor.hpp"
#include "pickers/assets/inventory/item_rules.hpp"
#include "shell/catalog.hpp"

using namespace forms;

namespace pickers {
namespace {

// The handlers given to the boxes capture `this`, so they must not outlive the form.
class raw3 : public AssetEditor {
public:
    explicit raw3(const shell::Call& call)
        : AssetEditor(call, "RAW3", "Edit Inventory Master File", "rawpop") {
        setBody(column(itemGroup(), beside(vendorGroup(), orderGroup()), beside(stockGroup(), otherGroup())));
        setFooter(buttons(endButtons()));
        usePopups("raw3pop");
    }

private:
    // The mask takes up to seven digits before the point and three after it.
    Box quantityBox(const std::string& field, const std::string& caption) const {
        return box(field, caption, "9,999,999.999");
    }

    // Item number and location both run the uniqueness check, because a change to either can
    // complete a pair that exists already.
    Item itemGroup() {
        // Aligns before checking, since the check compares the stored values: where numbers are
        // right-aligned, "A12   " must become "   A12" before it can equal another row's number.
        // The result decides whether the user may leave the box.
        const auto leaveItemNumber = [this] {
            rightj1("tagnum");
            return isUnique();
        };
        return group("Item",
                     // Two to a row, as in the groups below, so that the form fits the screen at 150%.
                     row(yesNoBox("acode", "Active?"),
                         box("tagnum", "Inventory Item:", upperText(18)).mayLeave(leaveItemNumber)),
                     row(textBox("loc", "Location:", 10).mayLeave([this] { return isUnique(); }),
                         textBox("loc2", "Shelf/Bin Location:", 10)),
                     row(textBox("desc", "Item Description:", 100).wide()),
                     row(textBox("catagory", "Item Category:", 3), textBox("type", "Type Item:", 10)),
                     row(textBox("invsrce", "Inventory Source:", 1), textBox("units", "Units:", 5)));
    }

    Item vendorGroup() {
        const std::string vendors = "Press F10 for Popup of Vendors";
        // Runs each time the user leaves the vendor number. The look-up does nothing once a vendor
        // name is present, so a name typed by hand survives; to fetch the name for a changed
        // number, the old name has to be cleared first.
        const auto leaveVendorNumber = [this] { lookUpVendor(workspace(), record()); };
        return group(
            "Vendor",
            row(box("supnum", "Vendor #:", "9999999").status(vendors).lookUp().onLeave(leaveVendorNumber),
                box("altsup", "Alternate Supplier #:", "9999999")),
            row(textBox("supname", "Vendor Name:", 40).status(vendors).lookUp()),
            row(box("phone", "Vendor Phone #:", "999-999-9999"), textBox("stag", "Vendor Item #:", 18)),
            row(textBox("code", "Budget Account", 18)));
    }

    // The actual cost takes three decimals, the retail cost two.
    Item orderGroup() {
        return group(
            "Cost and Orders",
            row(box("acost", "Actual Cost:", "999,999.999"), box("rtcost", "Retail Cost:", "999,999.99")),
            row(quantityBox("reoqty", "Reorder Quantity:"), quantityBox("rqtyord", "Maximum Qty To Order:")),
            row(quantityBox("qtyord", "Quantity On Order:"), box("orddate", "Date Last Ordered:")),
            row(textBox("jobnum", "Job # Ordered For:", 12)));
    }

    // The quantity on hand, its calculation date and `origqty` are disabled: the form shows them
    // but does not let the user type them. `origqty` has no caption because it shares a line with
    // the date.
    Item stockGroup() {
        return group(
            "Stock",
            row(quantityBox("qtyhand", "Quantity On Hand:").disabled(),
                line(box("calcdate", "Calculated:").disabled(), quantityBox("origqty", {}).disabled())),
            row(quantityBox("rcvqty", "Last Quantity Received:"), box("rcvdate", "Date Last Received:")),
            row(quantityBox("lastqty", "Last Quantity Used:"), box("selldate", "Date Last Used:")),
            row(quantityBox("sellqty", "Total Quantity Used:")),
            row(quantityBox("adjqty", "Last Adjustment Qty:"), box("adjdate", "Date Last Adjustment:")),
            row(quantityBox("piqty", "Qty On Hand-Physical Inventory:"),
                box("pidate", "Date-Physical Inventory:")));
    }

    Item otherGroup() {
        const Box vcode = textBox("vcode", "Maint. Code:", 6)
                              .status("Press F10 for Popup of Valid Maintenance Codes")
                              .lookUp()
                              .onEnter([this] { offerMaintenanceCodes(); });
        return group("Other", row(box("comments", "Comments:").lines(3).width(30)),
                     row(column(yesNoBox("anotheri", "Culvert/Bridge/Sign/Guardrail Inventory?"))),
                     row(line(vcode, label("FLEET"))));
    }

    /// Right-aligns the field where the marker `rightj` asks for that.
    void rightj1(const std::string& field) {
        if (hasMarker("rightj"))
            alignRight(field);
    }

    // Tells the user about a duplicate as well as returning false, so callers need no message of
    // their own.
    bool isUnique() {
        if (!isDuplicateItem(record()))
            return true;
        prompts().tell("Item already exists");
        return false;
    }

    // Runs on entry to the box. An item that already has a code is left alone, so that merely
    // passing through does not open the list.
    void offerMaintenanceCodes() {
        if (!record().get("vcode").isBlank())
            return;
        const std::string popfield = "rawpop.vcode";
        // The setting and the call carry the same target. The setting is written first so that it
        // is in place while `vcodepop` runs.
        application().settings().set("popfield1", popfield);
        // This may open nothing: `vcodepop` checks for a marker and for the code table before it
        // starts the picker.
        call(popfield).run("vcodepop");
    }
};

} // namespace

void addItemForm(shell::Catalog& catalog) {
    catalog.add("raw3", shell::opensModal<raw3>);
}

} // namespace pickers
