#pragma once

#include <QPlainTextEdit>
#include <QString>

namespace forms {

/// The text without the characters that the tables' code page cannot hold, which a save would otherwise
/// turn into a look-alike letter or "?".
QString storable(const QString& text);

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
