#pragma once

#include "shell/forms/vtform.hpp"

namespace guardrail {

/// The guardrail data-entry form, but for the choice of its pages, in which the test copy differs.
class GuardrailForm : public shell::vtframe {
public:
    void positioncursor() override;
    void cmdBrowse() override;

protected:
    explicit GuardrailForm(const shell::Call& call);

    forms::Page recordPage();
    forms::Page notesPage();
    forms::Page picturesPage();

private:
    forms::Item location();
    forms::Item pictureGroup(int number);

    void lookUpSection();
    bool keepsAddedSection();
    void selectPicture(const std::string& source);
};

/// Adds the form as `guard`.
void addGuardrailForm(shell::Catalog& catalog);

} // namespace guardrail
