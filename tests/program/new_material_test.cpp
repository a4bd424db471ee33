/*
 * Adds an inventory item through the picker that the guardrail form opens, picks it there by its
 * name, and then checks in the table's own files that each tag of `raw` holds the new record.
 */
#include "shell/data/settings.hpp"
#include "support/files/table_checks.hpp"
#include "support/office/office_test.hpp"

namespace {

/// In a county whose files another program wrote, with tags of `raw` that this one never uses.
class NewMaterialTest : public support::OfficeTest {
protected:
    NewMaterialTest() { useCounty(); }

    void openMaterials() {
        clerk.clickBox("guard.material");
        clerk.press("F10");
        clerk.expectWindow("Select Materials");
    }
};

TEST_F(NewMaterialTest, AnItemAddedFromTheGuardrailFormCanBePickedAndIsInEveryTag) {
    open("guard");
    clerk.click("Edit");
    const std::string before = clerk.shown("guard.material");
    openMaterials();
    clerk.click("Add NEW Inventory Item");
    clerk.expectWindow("RAW3");
    clerk.fill("rawpop.tagnum", "rub rail");
    clerk.fill("rawpop.supname", "A NEW SUPPLIER");
    clerk.fill("rawpop.acost", "12.5");
    clerk.fill("rawpop.rcvdate", "03042025");
    clerk.click("End Edit/SAVE");
    // Saving the new item does not choose it: back on the guardrail form, the material is the one
    // shown before the picker opened.
    EXPECT_EQ(clerk.shown("guard.material"), before);

    openMaterials();
    clerk.type("RUB R");
    clerk.press("Enter");
    clerk.click("Save");
    EXPECT_THAT(column("guard", "material"), testing::Contains("RUB RAIL"));

    // The new record is the last one, so its number equals the record count, and that number is
    // looked for in each tag.
    const tables::Cursor raw = table("raw");
    EXPECT_TRUE(support::tagsEqualRecords(raw.path()));
    for (const tables::Tag& tag : raw.tags())
        EXPECT_THAT(support::recordsInTag(raw.path(), tag.name), testing::Contains(raw.recordCount()))
            << tag.name;
}

} // namespace
