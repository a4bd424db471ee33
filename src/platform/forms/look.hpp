#pragma once

class QWidget;

namespace forms {

/// Gives the whole program its one style, font and palette.
void applyLook();

/// Sets a property that the style sheet selects on, and restyles the widget.
void setLookFlag(QWidget& widget, const char* flag, bool on);

/// How many pixels a box needs to show so many characters in the widget's font.
int widthOfCharacters(const QWidget& widget, int count, bool digits = false);

} // namespace forms
