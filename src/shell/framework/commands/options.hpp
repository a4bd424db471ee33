#pragma once

#include "shell/call.hpp"

class QSettings;

namespace shell {

/// What Tools > Options sets; it is kept between runs.
struct Options {
    explicit Options(const QSettings& preferences);

    bool standardToolBar;
    bool navigationToolBar;
    bool quickStart; ///< shown as the program starts
};

void chooseOptions(const Call& call);

} // namespace shell
