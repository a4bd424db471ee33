/*
 * Runs outside programs to read PDF files and workbooks, and turns what they print into plain
 * strings for tests to compare. Both readers go through outputOf, whose expectations mark the
 * running test as failed but still return the output.
 */
#include "support/documents/documents.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

namespace support {
namespace {

// Each cell is an array of three texts, and part picks one of them: 0 the value, 1 the format, 2
// the font.
Sheet::Grid gridOf(const QJsonArray& rows, int part) {
    Sheet::Grid grid;
    for (const auto& row : rows) {
        grid.emplace_back();
        for (const auto& cell : row.toArray())
            grid.back().push_back(cell[part].toString().toStdString());
    }
    return grid;
}

} // namespace

std::string outputOf(const std::string& program, const std::vector<std::string>& arguments) {
    QStringList words;
    for (const std::string& argument : arguments)
        words << QString::fromStdString(argument);
    QProcess process;
    process.start(QString::fromStdString(program), words);
    // Waits without a limit, and also fails when the program could not be started.
    EXPECT_TRUE(process.waitForFinished(-1)) << program;
    EXPECT_EQ(process.exitCode(), 0) << program;
    EXPECT_EQ(process.readAllStandardError().toStdString(), "") << program;
    return process.readAllStandardOutput().toStdString();
}

std::vector<std::string> readPdf(const tables::Path& file) {
    std::vector<std::string> pages(1);
    for (const char c : outputOf("pdftotext", {"-layout", file.string(), "-"})) {
        // pdftotext ends each page with a form feed, so "A\fB\f" gives A, B and an empty last
        // entry, which is dropped below.
        if (c == '\f')
            pages.emplace_back();
        else if (c != ' ' || !pages.back().ends_with(' '))
            pages.back() += c;
    }
    pages.pop_back();
    return pages;
}

Sheet readWorkbook(const tables::Path& file) {
    // Debian's modules belong to the system's Python, which need not be the first on the PATH.
    const std::string output = outputOf("/usr/bin/python3", {READ_WORKBOOK, file.string()});
    const QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(output));
    const QJsonArray rows = json["rows"].toArray();
    // The order must be that of the members of Sheet.
    Sheet sheet{json["name"].toString().toStdString(), gridOf(rows, 0), gridOf(rows, 1), gridOf(rows, 2)};
    for (const auto& width : json["widths"].toArray())
        sheet.widths.push_back(width.toDouble());
    for (const QString& key : json["setup"].toObject().keys())
        sheet.setup[key.toStdString()] = json["setup"][key].toString().toStdString();
    return sheet;
}

} // namespace support
