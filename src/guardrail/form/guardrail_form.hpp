#pragma once

#include "roads/gps/geocoder.hpp"
#include "shell/forms/vtform.hpp"

namespace guardrail {

/// The guardrail data-entry form, but for the choice of its pages, in which the test copy differs.
class GuardrailForm : public shell::vtframe {
public:
    void positioncursor() override;
    void cmdBrowse() override;

protected:
    using Geocoder = roads::GeocoderInView;

    explicit GuardrailForm(const shell::Call& call);

    forms::Page recordPage();
    forms::Page notesPage();
    forms::Page picturesPage();
    /// `furtherPoints` stand below the beginning point, and `furtherView` beside the photograph.
    forms::Page gpsPage(const forms::Items& furtherPoints, Geocoder forPhotograph,
                        const forms::Item& furtherView);
    forms::Item endingPoint();
    /// The globe with its buttons, and the button of the web map.
    forms::Item globe();

private:
    using Reading = bool (*)(tables::Workspace&, forms::Prompts&);

    forms::Item location();
    /// The boxes of two fields, and below them their difference, which is never stored.
    forms::Items measure(const char* beginning, const char* end, const char* total);
    forms::Item pictureGroup(int number);
    forms::Button positionButton(const std::string& caption, Reading read, Geocoder geocoder = nullptr);

    void lookUpSection();
    bool keepsAddedSection();
    void selectPicture(const std::string& source);
};

/// Adds the form as `guard`.
void addGuardrailForm(shell::Catalog& catalog);

} // namespace guardrail
