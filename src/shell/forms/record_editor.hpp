#pragma once

#include "shell/forms/rptform.hpp"

namespace shell {

/// A modal dialog on the current record of one of its caller's tables, which ends by "End Edit/SAVE" or
/// "End Edit/REVERT" and leaves its answer in `keepedit`. Its close box reverts, asking first when something
/// was changed.
class RecordEditor : public rptform {
public:
    RecordEditor(const Call& caller, const std::string& caption, const std::string& heading,
                 const std::string& alias);

protected:
    tables::Cursor& record() const { return record_; }
    forms::Items endButtons();

    /// What SAVE does before the form closes; false, after saying why, keeps it open.
    virtual bool keep() { return true; }

private:
    void save();
    void revert();
    bool mayClose() override;

    tables::Cursor& record_;
    tables::Row onOpening_;
};

} // namespace shell
