#pragma once

#include "shell/call.hpp"

#include <QString>

class QLineEdit;
class QPlainTextEdit;

namespace forms {
class Desktop;
}

// What the Edit menu does.
namespace shell {

enum class Edit { Undo, Redo, Cut, Copy, Paste, Clear, SelectAll };

/// The text box or memo box that the user is in, if any. It is changed as by typing, so its mask holds.
class ActiveText {
public:
    explicit ActiveText(const forms::Desktop& desktop);

    explicit operator bool() const { return line_ || memo_; }
    bool writable() const;
    bool allows(Edit command) const;
    void edit(Edit command);

    QString text() const;
    /// Where the selection begins and ends; both are the caret when there is none.
    std::pair<int, int> selection() const;
    void select(int start, int length);
    void replaceSelection(const QString& text);

private:
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
};

/// Find, Find Again and Replace in the active text. A search runs on from the caret, and round to it again.
class TextSearch {
public:
    explicit TextSearch(const Call& call) : call_(call) {}

    bool mayFind() const;
    bool mayReplace() const;
    void find();
    void findAgain();
    void replace();

private:
    ActiveText active() const;
    Qt::CaseSensitivity sensitivity() const { return matchCase_ ? Qt::CaseSensitive : Qt::CaseInsensitive; }
    bool selectNext(int from);
    void replaceAll();

    const Call& call_;
    QString sought_;
    QString replacement_;
    bool matchCase_ = false;
};

} // namespace shell
