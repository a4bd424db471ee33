#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

/// A test on the name of a pick's target: the whole name, or a fragment at a fixed place. Letter case counts.
struct NameTest {
    NameTest(const char* whole) : text(whole) {}
    NameTest(std::string text, std::size_t position = 0) : text(std::move(text)), position(position) {}

    bool matches(std::string_view name) const;

    std::string text;
    std::size_t position = 0; ///< counted from 1; 0 for the whole name
};

inline NameTest at(std::size_t position, std::string fragment) {
    return {std::move(fragment), position};
}

/// One test, or several in braces of which any may hold.
struct Names {
    Names(const char* whole) : tests{NameTest(whole)} {}
    Names(const std::string& whole) : tests{NameTest(whole)} {}
    Names(const NameTest& test) : tests{test} {}
    Names(std::initializer_list<NameTest> tests) : tests(tests) {}

    bool matches(std::string_view name) const;

    std::vector<NameTest> tests;
};

} // namespace shell
