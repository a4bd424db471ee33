#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QValidator>

namespace forms {

/// The text, its letters composed with their accents, without the characters that the tables' code page
/// cannot hold, which a save would otherwise turn into a look-alike letter or "?".
QString storable(const QString& text);
/// Takes out of a text being typed what `storable` leaves out, with the caret where it stood among the rest.
void keepStorable(QString& text, int& caret);

/// Keeps out of a line of text what `storable` leaves out, wherever it is typed or pasted.
class StorableText : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& text, int& caret) const override;
};

/// The editor of a memo, which takes typed, pasted and composed text only as far as its table can hold it.
class MemoText : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
};

} // namespace forms
