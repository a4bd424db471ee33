#pragma once

#include <QIcon>

namespace shell {

enum class Glyph {
    None,
    New,
    Open,
    Save,
    Revert,
    Print,
    Reports,
    Cut,
    Copy,
    Paste,
    Top,
    Previous,
    Next,
    Bottom,
    GoTo,
    Locate,
    Ascending,
    Descending,
    Filter,
};

inline constexpr int glyphSize = 18;

/// A line drawing for a menu bar and its toolbar button.
QIcon iconOf(Glyph glyph);
/// The installation's image where there is one, and a road sign of our own otherwise.
QIcon applicationIcon();

} // namespace shell
