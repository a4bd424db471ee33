/*
 * Pairs the fields that place a structure on the road with a work record's names for them, and
 * turns the pairs into the copies made when a structure is picked.
 */
#include "shell/popups/structure_copies.hpp"

#include <array>
#include <map>

namespace shell {

// The two name lists match by position, so entry i of one must mean the same as entry i of the
// other: for rm3head, loccode pairs with roadsec. A table that is not listed makes at() throw
// std::out_of_range.
std::vector<LocationField> locationFields(std::string_view table, Extent extent) {
    using FieldNames = std::array<std::string_view, 7>;
    const FieldNames structure{"route_no", "road_name", "log_point", "loccode", "fromloc", "toloc", "unit"};
    const std::map<std::string_view, FieldNames> workRecords{
        {"rm3det", {"route", "rdname", "blog", "loccode", "bloc", "eloc", "twp"}},
        {"rm3time", {"route", "rdname", "blog", "loccode", "bloc", "eloc", "twp"}},
        {"rm3head", {"rtno", "rdname", "log_point", "roadsec", "bloc", "eloc", "twp"}},
        {"project", {"route", "roadname", "beglog", "loccode", "fromloc", "toloc", "twp"}},
        {"zlog", {"route", "rdname", "log_point", "loccode", "location", "toloc", "twp"}},
    };

    const FieldNames& record = workRecords.at(table);
    std::vector<LocationField> fields;
    for (std::size_t i = 0; i < structure.size(); ++i)
        if (extent == Extent::Stretch || structure[i] != "toloc")
            fields.push_back({std::string(structure[i]), std::string(record[i])});
    return fields;
}

Companion withLocation(const std::string& target, const Copies& further, Extent extent) {
    Copies location;
    for (const LocationField& field : locationFields(tables::aliasOf(target), extent))
        location.push_back(copy(field.ofWorkRecord, field.ofStructure).whenSet());
    return {target, location + further};
}

} // namespace shell
