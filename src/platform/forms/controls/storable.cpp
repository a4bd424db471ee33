/*
 * Filters text down to what the code page can hold, for line edits through a validator and for
 * memos by stepping in before a key, a composed text or a paste reaches the editor.
 */
#include "platform/forms/controls/storable.hpp"

#include "platform/tables/text.hpp"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

namespace forms {
namespace {

// A character passes if it survives the way to the code page and back unchanged.
bool isStorable(const QString& character) {
    const std::string text = character.toStdString();
    return tables::fromCodePage(tables::toCodePage(text)) == text;
}

} // namespace

QString storable(const QString& given) {
    // A letter and its accent given apart, as some programs paste them, are one letter of the code page.
    const QString text = given.normalized(QString::NormalizationForm_C);
    if (isStorable(text))
        return text;
    QString kept;
    for (qsizetype at = 0; at < text.size(); ++at) {
        // A surrogate pair is tested as one character, as neither half means anything alone.
        const qsizetype length = text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        if (const QString character = text.mid(at, length); isStorable(character))
            kept += character;
        at += length - 1;
    }
    return kept;
}

void keepStorable(QString& text, int& caret) {
    if (const QString kept = storable(text); kept != text) {
        // The caret moves back by what was dropped before it: if only the third of four characters
        // goes, a caret at 3 lands at 2.
        caret = static_cast<int>(storable(text.left(caret)).size());
        text = kept;
    }
}

QValidator::State StorableText::validate(QString& text, int& caret) const {
    keepStorable(text, caret);
    // Unfit characters are taken out in place, so no input is ever refused as a whole.
    return Acceptable;
}

void MemoText::keyPressEvent(QKeyEvent* event) {
    // Keys without text, such as the arrows, compare equal and pass on. A refused key is accepted,
    // so that no parent widget gets it.
    if (storable(event->text()) != event->text())
        return event->accept();
    QPlainTextEdit::keyPressEvent(event);
}

void MemoText::inputMethodEvent(QInputMethodEvent* event) {
    // Text still being composed stays as it is; only the committed part is filtered.
    QInputMethodEvent kept(event->preeditString(), event->attributes());
    kept.setCommitString(storable(event->commitString()), event->replacementStart(),
                         event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&kept);
}

void MemoText::insertFromMimeData(const QMimeData* source) {
    if (!source->hasText())
        return QPlainTextEdit::insertFromMimeData(source);
    // Only the plain text is handed on, without the source's other formats.
    QMimeData kept;
    kept.setText(storable(source->text()));
    QPlainTextEdit::insertFromMimeData(&kept);
}

} // namespace forms
