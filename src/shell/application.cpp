#include "shell/application.hpp"

#include "platform/forms/desktop/desktop.hpp"
#include "platform/reports/reports.hpp"
#include "platform/tables/cursor.hpp"
#include "platform/tables/error.hpp"
#include "platform/tables/files/failures.hpp"
#include "platform/tables/text.hpp"
#include "shell/catalog.hpp"

namespace shell {
namespace {

// The key programs: forms listen for F5 and F6, while their status texts invite F10 and F11.

void f10key(forms::Prompts& prompts) {
    prompts.typeKey(forms::Key::F5);
}

void f11key(forms::Prompts& prompts) {
    prompts.typeKey(forms::Key::F6);
}

/// What mends damage that a walk meets in an index, which is rebuilt from the records, or in a memo file,
/// which nothing here rebuilds. A record says it itself.
std::optional<tables::Finding::Mend> mendOf(const tables::Damaged& damage) {
    const std::string kind = tables::lower(damage.file().extension().string());
    if (kind == ".cdx")
        return tables::Finding::Mend::IndexAgain;
    if (kind == ".fpt")
        return tables::Finding::Mend::RestoreFile;
    return std::nullopt;
}

std::string explain(const Catalog& catalog, const std::exception& failure) {
    std::string text = failure.what();
    if (dynamic_cast<const tables::MissingTag*>(&failure))
        text += "\nPlease run \"Index Data Files\" from the System menu.";
    if (const auto* missing = dynamic_cast<const tables::MissingField*>(&failure);
        missing && !text.ends_with("mends this."))
        text += "\n" +
                std::string(tables::sayMend(catalog.mendOfMissingField(missing->table(), missing->field())));
    const auto* damage = dynamic_cast<const tables::Damaged*>(&failure);
    if (const auto mend = damage ? mendOf(*damage) : std::nullopt; mend && !text.ends_with("mends this."))
        text += "\n" + std::string(tables::sayMend(*mend));
    return text;
}

} // namespace

void Application::tellFindings(const tables::Cursor& table) {
    std::vector<tables::Finding> findings = table.findings();
    // Only where the update gives the table the field is the update its mend.
    for (tables::Finding& finding : findings)
        if (finding.mend == tables::Finding::Mend::UpdateStructure)
            finding.mend = catalog_.mendOfMissingField(table.path(), finding.missingField);
    const tables::Path identity = tables::fileIdentity(table.path());
    // Found sound, as after a mend: the same damage coming back is told again.
    if (findings.empty()) {
        toldOfFindings_.erase(identity);
        return;
    }
    const std::string said = tables::sayFindings(findings);
    std::string& told = toldOfFindings_[identity];
    if (told == said)
        return;
    told = said;
    desktop_->alert("The table " + table.path().stem().string() + " was found amiss:\n\n" + said);
}

Application::Application(const Catalog& catalog)
    : catalog_(catalog), printSettings_(std::make_unique<reports::PrintSettings>()),
      desktop_(std::make_unique<forms::Desktop>()) {
    settings_.set("popfield1", " ");
    desktop_->explain = [this](const std::exception& failure) { return explain(catalog_, failure); };
    desktop_->bindKey(Qt::Key_F10, [this] { f10key(*desktop_); });
    desktop_->bindKey(Qt::Key_F11, [this] { f11key(*desktop_); });
}

Application::~Application() = default;

void Application::run(std::string_view program) {
    Call{*this, workspace_}.run(program);
}

forms::Prompts& Call::prompts() const {
    return application.desktop();
}

void Call::run(std::string_view program) const {
    application.catalog().program(program)(*this);
}

} // namespace shell
