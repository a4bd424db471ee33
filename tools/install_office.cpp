// Writes what the program needs to run into a folder, with an invented county if one is asked for.

#include "office/office.hpp"
#include "office/sample_county.hpp"

#include <charconv>
#include <filesystem>
#include <iostream>
#include <optional>
#include <vector>

namespace {

// Checks the command line, makes the target folder the current one, and runs the installation
// steps inside it. parse yields a Request or nothing, and carryOut gets only a complete one, so a
// wrong command line touches no file and ends with exit code 2. A standard exception thrown during
// the work ends with exit code 1.
struct Request {
    std::filesystem::path folder;
    // Presence asks for the sample, not the value: 0 is a valid request, so don't test it as a
    // number.
    std::optional<int> sampleRuns;
};

std::optional<int> countIn(std::string_view text) {
    int count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    // from_chars stops at the first character it can't use, so for "12x" the end stands before the
    // x and the text is refused. Empty text and an overflowing number come back as errors, and
    // "-5" parses but fails the range.
    if (error != std::errc() || end != text.data() + text.size() || count < 0 ||
        count > office::mostSampleRuns)
        return std::nullopt;
    return count;
}

std::optional<Request> parse(const std::vector<std::string_view>& arguments) {
    // With the folder forgotten, "--sample 50" would otherwise pass its first word off as the
    // folder.
    if (arguments.empty() || arguments[0].starts_with('-'))
        return std::nullopt;
    if (arguments.size() == 1)
        return Request{arguments[0]};
    if (arguments.size() == 3 && arguments[1] == "--sample" && countIn(arguments[2]))
        return Request{arguments[0], countIn(arguments[2])};
    return std::nullopt;
}

void carryOut(const Request& request) {
    std::filesystem::create_directories(request.folder);
    // The steps below work on paths relative to the current folder, so this comes before them, and
    // after the folder exists.
    std::filesystem::current_path(request.folder);
    office::install(request.sampleRuns ? office::sampleOwner() : office::Owner());
    office::installUpdateFolders();
    if (request.sampleRuns)
        office::addSampleCounty(*request.sampleRuns);
}

} // namespace

int main(int argc, char* argv[]) {
    const std::optional<Request> request = parse({argv + 1, argv + argc});
    if (!request) {
        std::cerr
            << "usage: install_office FOLDER [--sample RUNS]\n"
               "Adds what is missing from an installation, and writes the structure update's templates afresh.\n"
               "No other file that exists is overwritten.\n"
               "--sample fills its empty tables with an invented county of 0 to "
            << office::mostSampleRuns << " guardrail runs.\n";
        return 2;
    }
    try {
        carryOut(*request);
    } catch (const std::exception& failure) {
        std::cerr << "install_office: " << failure.what() << '\n';
        return 1;
    }
}
