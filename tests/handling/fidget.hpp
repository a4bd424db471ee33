#pragma once

#include "support/operator/operator.hpp"

#include <random>

class QFileDialog;

namespace support {

/// Presses keys and clicks at random on whatever is in front. It cancels every printer dialog, and names
/// only files below the current folder: the boxes that hold a path are out of its reach while it lives.
class Fidget : public QObject {
public:
    Fidget(Operator& clerk, forms::Desktop& desktop, unsigned seed);

    /// One key, word or click.
    void act();

    /// From 0 to `count` - 1, and the same with every standard library.
    int below(std::size_t count) { return static_cast<int>(random_() % count); }
    bool oneIn(int count) { return below(count) == 0; }
    template <class List>
    auto anyOf(const List& list) {
        return list[below(std::size(list))];
    }

    /// The keys and clicks so far.
    int inputs() const { return inputs_; }

private:
    bool eventFilter(QObject* receiver, QEvent* event) override;

    void answerDialog(QDialog& dialog);
    void answerChooser(const QFileDialog& chooser);
    void workMenu(QWidget& popup);
    void workForm(forms::Form& form);
    void press(const std::string& key);
    void typeWord();
    template <class Widget>
    void clickAny(const QWidget& parent, Qt::MouseButton button = Qt::LeftButton, int times = 1);
    void click(const QWidget& widget, Qt::MouseButton button, int times);

    Operator& clerk_;
    forms::Desktop& desktop_;
    std::mt19937 random_;
    int inputs_ = 0;
};

} // namespace support
