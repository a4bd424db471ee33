#pragma once

#include "platform/forms/form.hpp"
#include "support/office/office_test.hpp"

namespace guardrail {

class GuardrailTest : public support::OfficeTest {
protected:
    /// What some boxes of the active form show, with "|" between them.
    std::string shown(std::initializer_list<const char*> fields) const {
        std::string all;
        for (const char* field : fields)
            all += "|" + clerk.shown(std::string("guard.") + field);
        return all.substr(1);
    }

    /// The same for some fields of every saved guardrail.
    std::vector<std::string> saved(std::initializer_list<const char*> fields) {
        std::vector<std::string> rows;
        for (const char* field : fields) {
            const std::vector<std::string> values = column("guard", field);
            rows.resize(values.size());
            for (std::size_t row = 0; row < rows.size(); ++row)
                rows[row] += (field == *fields.begin() ? "" : "|") + values[row];
        }
        return rows;
    }

    void addNumbered(std::initializer_list<const char*> numbers) {
        for (const char* number : numbers)
            add("guard", {{"guard_no", number}});
    }
};

} // namespace guardrail
