#pragma once

#include "platform/forms/pages.hpp"
#include "shell/forms/app_form.hpp"
#include "shell/forms/txtbtns.hpp"

namespace shell {

/// The maintenance form class: one table, a record at a time, under the record button bar. A form opens any
/// further tables, then declares its boxes with `setFields`.
class vtform : public AppForm {
public:
    vtform(const Call& caller, const tables::TableDeclaration& table, const std::string& caption,
           const std::string& heading, std::string_view order = {});

    const std::string& alias() const { return declaration_.name; }
    tables::Cursor* table() final { return &table_; }
    txtbtns Txtbtns1{*this};

    // What the bar asks of the form.

    /// After Add, Edit and Revert: puts the cursor on the first field.
    virtual void positioncursor() = 0;
    /// Appends the record for Add; false leaves the bar idle.
    virtual bool addRecord() { return Txtbtns1.AddRec(); }
    /// Before every commit.
    virtual void beforeSave() {}
    /// Unless the form has a browse of its own: a read-only browse window over the table.
    virtual void cmdBrowse();

    bool mayMove() const override { return !Txtbtns1.EditMode; }
    void tableMoved() override { Txtbtns1.findPosition(); }
    void saveEdits() override;
    void revertEdits() override;

protected:
    /// The boxes of the form's own table.
    const forms::FieldBoxes field;

    void setFields(const forms::Item& body);
    /// Opens a further table whose changes wait for Save.
    tables::Cursor& openBuffered(const std::string& table, std::string_view order = {});
    bool mayClose() override;

private:
    const tables::TableDeclaration& declaration_;
    tables::Cursor& table_;
};

/// The same with a page frame.
class vtframe : public vtform {
public:
    using vtform::vtform;

protected:
    void setPages(std::vector<forms::Page> pages);

    forms::Pages* vtframe1 = nullptr;
};

} // namespace shell
