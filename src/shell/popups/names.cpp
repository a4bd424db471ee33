/*
 * Tests a name against whole names or fragments at fixed places.
 */
#include "shell/popups/names.hpp"

#include "platform/tables/text.hpp"

#include <algorithm>

namespace shell {

bool NameTest::matches(std::string_view name) const {
    if (position == 0)
        return tables::trimRight(name) == text;
    // "ro" at 3 fits "vtroad". The length test keeps substr() from throwing.
    return position <= name.size() && name.substr(position - 1).starts_with(text);
}

bool Names::matches(std::string_view name) const {
    return std::ranges::any_of(tests, [name](const NameTest& test) { return test.matches(name); });
}

} // namespace shell
