/*
 * Adds typing to the table combo: the list gains a text part, completes each printable key from
 * its items, and on leaving may store a new value in the table. The list class handles keys and
 * completion, while the combo class handles the table and the question to the user. The adding is
 * done before the base class leaves, while the table is still filtered.
 */
#include "pickers/work/combos/typing_combo.hpp"

#include "pickers/work/combos/table_combo.hpp"
#include "platform/forms/controls/storable.hpp"
#include "platform/forms/form.hpp"
#include "platform/tables/error.hpp"

#include <QKeyEvent>
#include <QLineEdit>

namespace pickers {
namespace {

/// A plain drop-down list until it is first changed; from then on it has a text part.
class TypeAheadList : public forms::DropDown {
public:
    // Without NoInsert, Enter in the text part would put an item on the list that the table does
    // not hold.
    explicit TypeAheadList(const forms::Form& form) : DropDown(form) {
        setInsertPolicy(NoInsert);
        connect(this, &QComboBox::activated, this, &TypeAheadList::allowTyping);
    }

    // Has to be set before the first key or choice, as allowTyping() reads it just once, when it
    // makes the text part.
    int longestText = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const QString typed = event->text();
        // Backspace, arrows and the like fail this test and reach the base class without
        // completion, so a user can shorten a text without having it filled up again.
        const bool printable = typed.size() == 1 && typed[0] >= u' ' && typed[0] <= u'~' &&
                               event->modifiers() != Qt::AltModifier;
        if (printable)
            allowTyping();
        DropDown::keyPressEvent(event);
        if (printable)
            complete(typedPrefix(typed));
    }

private:
    void allowTyping() {
        if (isEditable())
            return;
        // Making the list editable brings in Qt's own completer, which would compete with
        // complete(). The old text is selected so that the first key replaces it.
        setEditable(true);
        setCompleter(nullptr);
        setValidator(new forms::StorableText(this));
        lineEdit()->setMaxLength(longestText);
        lineEdit()->selectAll();
    }

    // Runs after the key was handled, so the cursor stands behind the new character. With "Ma" and
    // the cursor at 2, it joins "M" and the typed "a", which keeps the user's own letter case. A
    // blank prefix comes back empty and fits the first item.
    QString typedPrefix(const QString& typed) const {
        const int before = lineEdit()->cursorPosition();
        const QString prefix =
            before > 0 ? currentText().left(before - 1) + typed : typed + currentText().trimmed();
        return prefix.trimmed().isEmpty() ? QString() : prefix;
    }

    /// Shows the first item that begins so, with its rest selected for the next key to replace.
    void complete(const QString& prefix) {
        for (int row = 0; row < count(); ++row) {
            const QString item = itemText(row);
            if (!item.startsWith(prefix, Qt::CaseInsensitive))
                continue;
            const int rest = int(item.size() - prefix.size());
            setCurrentIndex(row);
            setEditText(item);
            // The negative length selects backwards and leaves the cursor behind the prefix. For
            // "Ma" and "Maple" the rest is 3: "ple" is selected, the cursor stands at 2, and the
            // next key replaces the selection.
            lineEdit()->setSelection(int(item.size()), -rest);
            setProperty("lastdisplayvalue", item);
            setProperty("lastselstart", int(prefix.size()));
            setProperty("lastsellength", rest);
            return;
        }
    }
};

class TypingCombo : public TableCombo {
public:
    TypingCombo(forms::Form& form, const Combo& combo, TypeAheadList* list)
        : TableCombo(form, combo, list), list_(list) {
        list->longestText = keyField().width;
    }

    bool isTextBox() const override { return list_->isEditable(); }

    bool leave() override {
        // The table is searched last, and just for a text that could be added, since the search
        // moves the cursor.
        if (form().editable() && !list_->currentText().trimmed().isEmpty() && !isInTable())
            offerToAdd();
        return TableCombo::leave();
    }

private:
    void show(const tables::Value& value, bool active) override {
        TableCombo::show(value, active);
        if (QLineEdit* text = list_->lineEdit()) {
            text->setReadOnly(!form().editable());
            if (active)
                text->selectAll();
        }
    }

    bool isInTable() {
        // The filter may have been lifted since the combo was entered. With it, a value that
        // exists only under another question counts as missing.
        narrow();
        tables::Cursor& rows = table();
        for (rows.goTop(); !rows.eof(); rows.skip())
            if (rows.get(keyField().name) == typed())
                return true;
        return false;
    }

    void offerToAdd() {
        const std::string untitled = " "; // an empty title would stand for the application's
        if (!form().prompts().confirm(
                "This value was not found in the table,\nDo you want to save it in the table?",
                forms::Icon::Question, untitled)) {
            list_->setCurrentIndex(-1);
            list_->clearEditText();
            return;
        }
        tables::Cursor& rows = table();
        rows.append({{keyField().name, *typed()}});
        if (rows.buffered() && rows.update() != tables::Update::Saved) {
            // The pending record must go before the error is thrown, or it would stay in the
            // buffer. The error also skips the commit and the rest of leaving.
            rows.revertRecord();
            throw tables::Error(
                "The value could not be saved, because another user is working on the table.");
        }
        commit();
        // Rereading puts the new value on the list and keeps the text on display.
        readRows();
    }

    TypeAheadList* list_;
};

} // namespace

// The bare new is owned in the end: the base constructor makes the form the parent of the list,
// and the form deletes it.
std::unique_ptr<forms::Control> makeTypingCombo(forms::Form& form, const Combo& combo) {
    return std::make_unique<TypingCombo>(form, combo, new TypeAheadList(form));
}

} // namespace pickers
