/*
 * Collects the inventory, structure, cost and sign programs into one catalog by calling the add
 * function of each group. A new group under this folder needs its call here to be registered along
 * with the rest.
 */
#include "pickers/assets/programs.hpp"

#include "pickers/assets/costs/cost_pickers.hpp"
#include "pickers/assets/inventory/code_pickers.hpp"
#include "pickers/assets/inventory/item_form.hpp"
#include "pickers/assets/inventory/item_popups.hpp"
#include "pickers/assets/inventory/material_pickers.hpp"
#include "pickers/assets/signs/legends.hpp"
#include "pickers/assets/signs/numbering.hpp"
#include "pickers/assets/signs/reference_pickers.hpp"
#include "pickers/assets/signs/sign_form.hpp"
#include "pickers/assets/signs/sign_pickers.hpp"
#include "pickers/assets/signs/sign_popups.hpp"
#include "pickers/assets/structures/structure_pickers.hpp"

namespace pickers {

void addAssetPrograms(shell::Catalog& catalog) {
    // These four groups rely on each other by name: the material pickers run `raw3`, that form
    // uses `raw3pop`, and `raw3pop` opens the code pickers.
    addMaterialPickers(catalog);
    addInventoryCodePickers(catalog);
    addItemForm(catalog);
    addItemPopups(catalog);

    addStructurePrograms(catalog);
    addCostPickers(catalog);

    addSignPickers(catalog);
    addSignNumbering(catalog);
    addSignForm(catalog);
    addSignPopups(catalog);
    addLegendPrograms(catalog);
    addSignReferencePickers(catalog);
}

} // namespace pickers
