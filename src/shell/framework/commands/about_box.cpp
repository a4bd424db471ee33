/*
 * Shows the installation's details with a link to the maker's site, and separately looks up help
 * topics by number. The constructor lays out the whole box, and opened() then moves the focus. A
 * help topic appears in a dialog of its own, so zcallhelpid does not alter the box.
 */
#include "shell/framework/commands/about_box.hpp"

#include "platform/forms/qt_text.hpp"
#include "shell/framework/dialog.hpp"
#include "shell/framework/identity.hpp"

#include <QDesktopServices>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QUrl>

using namespace forms;

namespace shell {

app_aboutbox::app_aboutbox(const Call& call) : AppForm(call, "About " + std::string(identity::caption)) {
    const QSettings& kept = desktop().preferences();
    const QString site = kept.value("maker/site", "https://www.vantreo.example/").toString();
    const QString phone = kept.value("maker/phone", "(555) 555-0100").toString();
    // The address is captured by value, because the button calls this after the constructor has
    // returned.
    const auto visit = [this, site] {
        if (!QDesktopServices::openUrl(QUrl(site)))
            prompts().alert("No web browser could be started for " + site.toStdString());
    };

    traits.maximiseBox = false;
    setBody(column(custom(makeNameplate()),
                   group("This Installation", box("cfcompany", "Owner").wide().disabled(),
                         custom(new QLabel(identity::releaseDate), "Release Date"),
                         custom(new QLabel(phone), "Support Phone"))));
    // Filled in by into() while the footer is built, so it may be used only after setFooter.
    QPushButton* hyperlink = nullptr;
    setFooter(buttons(button("Go To Vantreo, Inc. Web Site", visit).into(hyperlink), gap(),
                      button("OK", [this] { release(); })));
    hyperlink->setObjectName("link");
    hyperlink->setCursor(Qt::PointingHandCursor);
    onKey(Qt::Key_Escape, [this] { release(); });
}

// Enter is to close the box, not to start a web browser.
void app_aboutbox::opened() {
    advance();
}

void app_aboutbox::zcallhelpid(int topic) {
    tables::Cursor help(tables::resolvePath("Riviviza.DBF"), {.readOnly = true});
    // With the filter set, goTop lands on the first record with this number, and end of file means
    // that there is none. If several share the number, the first is shown.
    help.setFilter({"helpid = ?", {topic}});
    help.goTop();
    if (help.eof())
        return prompts().alert("There is no help topic " + std::to_string(topic) + ".", Icon::Information);

    Dialog window(call(), "Help");
    window.setHeading(help.get("topic").display());
    auto* details = new QPlainTextEdit(qt(help.text("details")), &window);
    details->setObjectName("details");
    details->setReadOnly(true);
    details->setMinimumSize(520, 300);
    window.inform(custom(details));
}

} // namespace shell
