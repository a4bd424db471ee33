/*
 * Builds the sample county step by step, once six of its tables are known to hold no records. One
 * list of sections, planned from `runs`, feeds both the roads and the guardrail.
 */
#include "office/sample_county.hpp"

#include "office/asset_tables.hpp"
#include "office/county/county.hpp"
#include "office/new_tables.hpp"
#include "office/work_tables.hpp"
#include "platform/tables/error.hpp"

namespace office {
namespace {

void requireNoRecords(const DataFolder& data) {
    for (const char* table : {"guard", "rdmast", "rdhist", "town", "rdclass", "rdtype"})
        if (tables::Cursor(data.file(table)).recordCount() > 0)
            throw tables::Error("The table " + tables::pathText(data.file(table)) +
                                " has records, so no sample county is added.");
}

} // namespace

Owner sampleOwner() {
    return {"Alderwick County Engineer", "410 Courthouse Square", "Alderwick, OH 44790", "330-555-0140",
            "330-555-0141"};
}

void addSampleCounty(int runs) {
    const DataFolder data;
    // Must stay ahead of the steps below, which write: a throw here comes before any sample row is
    // added.
    requireNoRecords(data);
    addTownships();
    addRoadCodes();
    const std::vector<Section> sections = planRoads(runs);
    addRoads(data, sections);
    addGuardrail(data, sections, runs);
    addAssetTables();
    addWorkTables();
}

} // namespace office
