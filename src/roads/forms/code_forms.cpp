#include "roads/forms/forms.hpp"
#include "roads/tables.hpp"
#include "shell/forms/vtform.hpp"

namespace roads {
namespace {

/// The form of a table of codes, each with a description and notes. The code is the table's first field.
class CodeForm : public shell::vtform {
public:
    CodeForm(const shell::Call& call, const tables::TableDeclaration& table, const std::string& caption,
             const std::string& heading, std::string_view order = {})
        : vtform(call, table, caption, heading, order), code_(table.fields.front().name) {
        setFields(forms::group("Code", field(code_), field("desc"), field("notes").lines(6)));
    }

    void positioncursor() override { focusBox(alias() + "." + code_); }

private:
    std::string code_;
};

struct rdclass : CodeForm {
    explicit rdclass(const shell::Call& call)
        : CodeForm(call, rdclassTable(), "RDCLASS", "Road Class Table File", "class") {}
};

struct rdtype : CodeForm {
    explicit rdtype(const shell::Call& call)
        : CodeForm(call, rdtypeTable(), "RDTYPE", "Road Surface Type Table File") {}
};

} // namespace

void openClassForm(const shell::Call& call) {
    shell::opens<rdclass>(call);
}

void openSurfaceTypeForm(const shell::Call& call) {
    shell::opens<rdtype>(call);
}

} // namespace roads
