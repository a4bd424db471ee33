#include "shell/framework/identity.hpp"

#include "shell/framework/icons.hpp"

#include <QBoxLayout>
#include <QLabel>
#include <QSysInfo>

namespace shell {

QWidget* makeNameplate() {
    auto* image = new QLabel;
    image->setPixmap(applicationIcon().pixmap(84));

    auto* lines = new QVBoxLayout;
    lines->setSpacing(3);
    const auto addLine = [lines](const QString& text, const char* role) {
        auto* line = new QLabel(text);
        line->setObjectName(role);
        lines->addWidget(line);
    };
    addLine(identity::caption, "heading");
    addLine(identity::company, "");
    addLine(QString("Qt %1, Version 1.0").arg(qVersion()), "");
    addLine(identity::legalNotice, "note");

    auto* plate = new QWidget;
    auto* layout = new QHBoxLayout(plate);
    layout->setSpacing(20);
    layout->addWidget(image);
    layout->addLayout(lines, 1);
    return plate;
}

std::string machineAndUser() {
    return QSysInfo::machineHostName().toStdString() + " # " + loginName();
}

} // namespace shell
