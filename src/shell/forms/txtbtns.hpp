#pragma once

#include "platform/forms/layout.hpp"
#include "platform/tables/cursor.hpp"

class QPushButton;

namespace shell {

class vtform;

/// The record button bar: moves through a form's table, and adds, edits, saves and reverts its records.
/// The form is editable exactly while `EditMode` is true.
class txtbtns {
public:
    explicit txtbtns(vtform& form) : form_(form) {}

    bool EditMode = false; ///< adding or editing
    bool AddMode = false;
    bool TopFile = true;
    bool EndFile = false;
    /// Where Revert returns to.
    std::string OldAlias;
    tables::RecordNumber OldRec = 0;
    /// A detail table that is saved and reverted with the form's own.
    std::string GridAlias;
    /// True: Save and Revert act on those two tables. False: on every buffered table of the form.
    bool UseDataEnv = true;

    /// The buttons, and their keys.
    forms::Item build();

    /// Add while idle, Save otherwise.
    void cmdAdd();
    /// Edit while idle, Revert otherwise.
    void cmdEdit();
    /// To "TOP", "END", "NEXT" or "PREV".
    void Navigate(std::string_view direction);

    /// Notes the current record in `OldAlias` and `OldRec`.
    void remember();
    /// Remembers, and appends a blank record. False when the table takes none; the reason has been shown.
    bool AddRec();
    /// Commits all that is pending, or nothing; then it says why and returns false.
    [[nodiscard]] bool UpdateRows();
    void revertRows();
    bool hasPendingChanges() const;
    /// Sets `EditMode` and `AddMode`, and shows it.
    void setMode(bool editing, bool adding = false);
    /// Works out `TopFile` and `EndFile` after somebody else has moved the table, and shows the record.
    void findPosition();

    void ButtonRefresh();
    void NavRefresh();

private:
    std::vector<tables::Cursor*> lookedAfter() const;
    bool isSaved(tables::Update outcome, const tables::Cursor& table);

    vtform& form_;
    bool conflictShown_ = false;
    QPushButton* first_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* last_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* browse_ = nullptr;
};

} // namespace shell
