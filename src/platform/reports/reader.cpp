/*
 * Supplies what a report shows: headings from the source's variables, with fallbacks, and the
 * values of expressions for each record. forEachRecord moves the cursors, and value, when called
 * from its visit, reads them where they stand. A variable of blanks counts as a missing one.
 */
#include "platform/reports/reader.hpp"

#include "platform/tables/text.hpp"

namespace reports {

std::string Reader::date() const {
    const std::string date = variable("cfsysdate");
    return date.empty() ? tables::Date::today().text() : date;
}

std::string Reader::title() const {
    const std::string title = variable(definition_.titleVariable);
    return title.empty() ? definition_.title : title;
}

// A title from the variable displaces the definition's own, which then moves down here; the
// subtitle variable shows only while the title variable is blank.
std::string Reader::subtitle() const {
    return variable(definition_.titleVariable).empty() ? variable(definition_.subtitleVariable)
                                                       : definition_.title;
}

void Reader::forEachRecord(const std::function<void()>& visit) const {
    constexpr std::size_t progressStep = 100;
    tables::Cursor& records = source_.records;
    tables::Cursor* related = definition_.relation ? source_.related : nullptr;
    if (related)
        related->setOrder(definition_.relation->tag);

    const tables::RecordNumber stood = records.recordNumber();
    try {
        std::size_t done = 0;
        for (records.goTop(); !records.eof(); records.skip()) {
            // The related cursor has to move before visit, which may read both.
            if (related)
                related->seek(records.evaluate(definition_.relation->key));
            visit();
            if (++done % progressStep == 0 && source_.progress)
                source_.progress(done);
        }
    } catch (...) {
        // The caller's cursor goes back to its record also when visit or progress throws.
        records.goTo(stood);
        throw;
    }
    records.goTo(stood);
}

tables::Value Reader::value(const std::string& expression) const {
    if (expression.empty())
        return {};
    if (definition_.relation) {
        // With a relation to the table town, town.name is evaluated as name on the related cursor.
        const std::string prefix = definition_.relation->table + '.';
        if (expression.starts_with(prefix))
            return source_.related ? source_.related->evaluate(expression.substr(prefix.size()))
                                   : tables::Value();
    }
    return source_.records.evaluate(expression);
}

std::string Reader::variable(const std::string& name) const {
    return source_.variables.has(name) ? tables::trim(source_.variables.get(name).display()) : "";
}

} // namespace reports
