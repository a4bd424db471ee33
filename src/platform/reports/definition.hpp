#pragma once

#include <optional>
#include <string>
#include <vector>

// What a report prints. The files in reports/ say the same in JSON; docs/reports.md describes them.
namespace reports {

/// One captioned value: a column of a list, or a box of a record's card.
struct Cell {
    std::string caption;
    /// An expression over the record or, after the related table's name and a point, over the related one.
    /// Without it the cell is room to write in.
    std::string value;
    double width = 1;   ///< relative to the other cells of its row
    std::string format; ///< of a number: "0", "0.0000", "$#,##0.00"
    bool totalled = false;
    std::vector<std::string> choices; ///< boxes to tick, in place of a value
};

struct Row {
    std::vector<Cell> cells;
    std::string section;   ///< a subheading above the row
    double height = 0;     ///< at least, in points
    bool optional = false; ///< left out when all its values are blank
};

/// The expressions that give a picture's file and its caption.
struct PictureSource {
    std::string file;
    std::string caption;
};

/// Each record's `key` is sought in the order `tag` of `table`.
struct Relation {
    std::string table;
    std::string tag;
    std::string key;
};

struct Definition {
    std::string name; ///< as it was asked for
    std::string title;
    std::string titleVariable;    ///< when set, it heads the pages and `title` goes below it
    std::string subtitleVariable; ///< when set, it goes below the title
    std::string counted = "Records";
    bool landscape = false;

    // For a caller that has made no selection of its own.
    std::string table;
    std::vector<std::string> order; ///< expressions for `Cursor::select`

    std::optional<Relation> relation;
    /// A group begins where the first cell's value changes; the values of them all make its heading.
    std::vector<Cell> group;

    // What each record prints, from the top down. Any may be empty.
    Row columns; ///< its line of a list, whose captions head every page
    Row heading; ///< the shaded top of its card
    std::vector<Row> rows;
    std::vector<PictureSource> pictures;

    /// The cells of `columns`, `heading` and `rows` that have a value.
    std::vector<const Cell*> valueCells() const;
};

} // namespace reports
