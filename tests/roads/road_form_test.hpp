#pragma once

#include "support/office/office_test.hpp"

/// The road form on three roads: Elm (12) with two history rows, Ash (5) with one, and Oak without a number.
class RoadFormTest : public support::OfficeTest {
protected:
    RoadFormTest() {
        add("rdmast", {{"recnum", 12}, {"route", "B12"}, {"roadname", "Elm"}, {"notes", "OLD  "}});
        add("rdmast", {{"recnum", 5}, {"route", "B"}, {"roadname", "Ash"}});
        add("rdmast", {{"route", "A"}, {"roadname", "Oak"}});
        for (const auto& [road, accident] :
             {std::pair{12, "first"}, {5, "other"}, {0, "stray"}, {12, "second"}})
            add("rdhist", {{"recnum", road}, {"accident", accident}});
        table("rdrec").set("recnum", 41);
        workspace.set("cfsysdate", tables::Date(2011, 5, 17));
        open("vtroad");
    }

    /// Makes the sibling program's table of a picker, with one row that has this key.
    void offer(const std::string& name, const std::string& key) {
        const shell::Picker& picker = catalog.pickers().at(name);
        tables::TableDeclaration sibling{
            picker.table, {tables::character("inactive", 1)}, {{picker.order, picker.key}}};
        for (const forms::Column& column : picker.columns)
            sibling.fields.push_back(tables::character(column.field, 5));
        create(sibling, {{{picker.key, key}}});
    }
};
