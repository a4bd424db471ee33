#pragma once

#include "platform/tables/paths.hpp"

#include <map>
#include <string>
#include <vector>

// The program's documents as other people's readers see them. A reader's warning fails the test.
namespace support {

/// What a program prints. It must succeed.
std::string outputOf(const std::string& program, const std::vector<std::string>& arguments);

/// The text of each page, line by line, with every run of blanks as one blank.
std::vector<std::string> readPdf(const tables::Path& file);

struct Sheet {
    /// By row and column, from 0.
    using Grid = std::vector<std::vector<std::string>>;

    std::string name;
    Grid values;  ///< a text as it stands, "number 12.5" or "date 2024-02-29 00:00:00"
    Grid formats; ///< "0.00"
    Grid fonts;   ///< "Arial 8 bold"
    std::vector<double> widths;
    /// Any of "Print_Area", "Print_Titles", "header", "footer" and "page" ("paper 1, portrait, 1 by 99").
    std::map<std::string, std::string> setup;
};

Sheet readWorkbook(const tables::Path& file);

} // namespace support
