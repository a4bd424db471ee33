/*
 * Turns declarations of drop-down lists into controls on a form. The functions below fill in a
 * `Combo` for one kind of list, some by altering the result of another. The conversion to
 * `forms::Item` then defers the building until a form is there to take the control.
 */
#include "pickers/work/combos/combos.hpp"

#include "pickers/work/combos/table_combo.hpp"
#include "pickers/work/combos/typing_combo.hpp"
#include "platform/forms/form.hpp"

namespace pickers {

// The lambda keeps its own copy of the combo, because the declaration is usually a temporary
// inside a `row(...)` and may be gone when the form is built.
Combo::operator forms::Item() const {
    return {[combo = *this](forms::Form& form) {
        forms::Control& control =
            form.add(combo.typeAhead ? makeTypingCombo(form, combo)
                                     : std::make_unique<TableCombo>(form, combo, new forms::DropDown(form)));
        return forms::Piece{.widget = control.widget(), .label = combo.caption};
    }};
}

Combo township(std::string source, std::string caption) {
    return {std::move(source), std::move(caption), "town", {{"unit", 60}, {"tname", 200}}};
}

Combo options(std::string source, std::string caption) {
    return {
        std::move(source), std::move(caption), "oh1opt", {{"option", 49}, {"desc", 350}}, accidentQuestion};
}

// Only the function that finds the question differs; the table `oh1opt` and its columns stay the
// same.
Combo sqlopt(std::string source, std::string caption) {
    Combo combo = options(std::move(source), std::move(caption));
    combo.question = accidentReportQuestion;
    return combo;
}

Combo account(std::string source, std::string caption) {
    Combo combo = options(std::move(source), std::move(caption));
    combo.typeAhead = true;
    return combo;
}

Combo cr87(std::string source, std::string caption) {
    return {std::move(source),
            std::move(caption),
            "copts",
            {{"option", 49}, {"desc", 250}, {"desc2", 250}},
            culvertQuestion};
}

// Keeps the columns of `cr87`, so `cr86opts` must also have `option`, `desc` and `desc2`.
Combo cr86(std::string source, std::string caption) {
    Combo combo = cr87(std::move(source), std::move(caption));
    combo.table = "cr86opts";
    combo.question = cr86Question;
    return combo;
}

} // namespace pickers
