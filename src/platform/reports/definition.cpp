/*
 * Turns the JSON reports among the program's resources into `Definition` values. `loadDefinition`
 * first has `membersOf` merge a file with those it is "like", then converts the members one by one
 * with the small readers above it. The readers are lenient: a member that is absent or of the
 * wrong type gets a default, while a file that can't be opened or parsed throws.
 */
#include "platform/reports/reports.hpp"
#include "platform/tables/text.hpp"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace reports {
namespace {

std::string textOf(const QJsonValue& json, const std::string& otherwise = {}) {
    return json.isString() ? json.toString().toStdString() : otherwise;
}

// Anything but an array gives an empty list, because `toArray` does.
template <class Read>
auto listOf(const QJsonValue& json, Read read) {
    std::vector<decltype(read(json))> list;
    for (const auto& item : json.toArray())
        list.push_back(read(item));
    return list;
}

std::vector<std::string> textsOf(const QJsonValue& json) {
    return listOf(json, [](const QJsonValue& item) { return textOf(item); });
}

// A cell is an array read by position, and positions past its end give the defaults, so ["Name"]
// is a caption over blank room of width 1. The second position serves two ends: a text there
// becomes the value and leaves `choices` empty, an array becomes the choices and leaves the value
// empty.
Cell cellOf(const QJsonValue& json) {
    return {.caption = textOf(json[0]),
            .value = textOf(json[1]),
            .width = json[2].toDouble(1),
            .format = textOf(json[3]),
            .totalled = textOf(json[4]) == "total",
            .choices = textsOf(json[1])};
}

// A bare array is short for a row with nothing but cells; looking up "section" and the rest in it
// finds nothing and gives the defaults.
Row rowOf(const QJsonValue& json) {
    return {.cells = listOf(json.isArray() ? json : json["cells"], cellOf),
            .section = textOf(json["section"]),
            .height = json["height"].toDouble(),
            .optional = json["optional"].toBool()};
}

PictureSource pictureOf(const QJsonValue& json) {
    return {textOf(json[0]), textOf(json[1])};
}

/// The file's members, over those of the definition that it is "like".
QJsonObject membersOf(const std::string& name) {
    QFile file(QString::fromStdString(":/reports/" + tables::lower(tables::trim(name)) + ".json"));
    if (!file.open(QIODevice::ReadOnly))
        throw Error("There is no report named " + name + ".");
    QJsonParseError fault;
    const QJsonObject own = QJsonDocument::fromJson(file.readAll(), &fault).object();
    if (fault.error != QJsonParseError::NoError)
        throw Error("The report " + name + " is damaged: " + fault.errorString().toStdString() + ".");

    // The base goes in first and may itself be "like" another. A member of the file then replaces
    // the base's whole: its "rows" stand in place of the base's rows and are not added to them.
    QJsonObject members = own.contains("like") ? membersOf(textOf(own["like"])) : QJsonObject();
    for (const QString& key : own.keys())
        members[key] = own[key];
    return members;
}

} // namespace

// The pointers lead into this definition, so they hold while it lives and its cells are neither
// moved nor changed in number.
std::vector<const Cell*> Definition::valueCells() const {
    std::vector<const Cell*> found;
    const auto search = [&](const Row& row) {
        for (const Cell& cell : row.cells)
            if (!cell.value.empty())
                found.push_back(&cell);
    };
    search(columns);
    search(heading);
    for (const Row& row : rows)
        search(row);
    return found;
}

Definition loadDefinition(std::string_view name) {
    const QJsonValue json = membersOf(std::string(name));
    // An absent "counted" keeps the default of the struct, "Records", where the other texts become
    // empty.
    Definition definition{.name = tables::trim(name),
                          .title = textOf(json["title"]),
                          .titleVariable = textOf(json["titleVariable"]),
                          .subtitleVariable = textOf(json["subtitleVariable"]),
                          .counted = textOf(json["counted"], Definition().counted),
                          .landscape = json["landscape"].toBool(),
                          .table = textOf(json["table"]),
                          .order = textsOf(json["order"]),
                          .group = listOf(json["group"], cellOf),
                          .columns = rowOf(json["columns"]),
                          .heading = rowOf(json["heading"]),
                          .rows = listOf(json["rows"], rowOf),
                          .pictures = listOf(json["pictures"], pictureOf)};
    if (const QJsonValue relation = json["relation"]; relation.isObject())
        definition.relation = {textOf(relation["table"]), textOf(relation["tag"]), textOf(relation["key"])};
    return definition;
}

// Sorted by file name, without the extension, as `loadDefinition` takes them.
std::vector<std::string> definitionNames() {
    std::vector<std::string> names;
    for (const QFileInfo& file : QDir(":/reports").entryInfoList(QDir::Files, QDir::Name))
        names.push_back(file.baseName().toStdString());
    return names;
}

} // namespace reports
