#pragma once

#include "support/office/office_test.hpp"

#include <optional>

namespace support {

/// An installation in which any window can be opened, and from which no receiver can be reached.
class WholeOfficeTest : public OfficeTest {
protected:
    using MenuPath = std::vector<std::string>;

    /// A form that no menu opens, with the record that its caller would be on.
    struct HiddenForm {
        std::string program;
        std::string table;
        std::string alias;
    };

    WholeOfficeTest();

    /// The bars that are not dimmed just now.
    std::vector<MenuPath> liveBars();
    static std::vector<HiddenForm> hiddenForms();
    void openHidden(const HiddenForm& form);

    /// Closes every window by the means that a user has, saving nothing. Throws when one will not go.
    void closeEverything();

    /// The lines of the error log.
    static std::vector<std::string> loggedFailures();

private:
    /// The program does this when it goes to sleep, which it never does under an operator.
    void updateDimming();
    /// Declines the topmost question or closes the topmost window; false when there is none.
    bool backOut();

    std::optional<tables::Workspace> caller_;
};

} // namespace support
